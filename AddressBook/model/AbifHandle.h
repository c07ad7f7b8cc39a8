// Owner of one library data handle: created with ABIFData_Create, freed with
// ABIFData_Delete when the owner lets go of it. Counts the handles alive, so tests can
// check that every path frees what it made.
#pragma once

#include <atomic>

#include "IFDLL/include/Tolvexa.h"

class CAbifHandle {
 public:
  CAbifHandle() = default;
  CAbifHandle(const CAbifHandle&) = delete;
  CAbifHandle& operator=(const CAbifHandle&) = delete;
  CAbifHandle(CAbifHandle&& other) noexcept : m_data(other.m_data) { other.m_data = nullptr; }
  CAbifHandle& operator=(CAbifHandle&& other) noexcept;
  ~CAbifHandle() { Reset(); }

  // A new empty handle; an empty owner when the library cannot make one.
  static CAbifHandle Create();
  // Handles made through this class and not yet freed.
  static int LiveCount() { return s_live.load(); }

  CAbifData* Get() const { return m_data; }
  explicit operator bool() const { return m_data != nullptr; }
  // Frees the handle now.
  void Reset();

 private:
  static std::atomic<int> s_live;
  CAbifData* m_data = nullptr;
};
