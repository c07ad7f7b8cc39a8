// A map from 16-bit entry number to a heap record that it owns: replacing, removing
// and emptying delete the records, and so does the destructor.
#pragma once

#include <cstddef>
#include <map>
#include <memory>

#include "platform/base/WinTypes.h"

template <class Value>
class CAdrMap {
 public:
  using Storage = std::map<WORD, std::unique_ptr<Value>>;

  CAdrMap() = default;
  CAdrMap(const CAdrMap&) = delete;
  CAdrMap& operator=(const CAdrMap&) = delete;
  virtual ~CAdrMap() = default;

  // The record stored under `key`, or nullptr.
  Value* Lookup(WORD key) const {
    const auto it = m_items.find(key);
    return it == m_items.end() ? nullptr : it->second.get();
  }
  // Stores `value` under `key`, deleting the record stored there before.
  void SetAt(WORD key, std::unique_ptr<Value> value) { m_items[key] = std::move(value); }
  // Deletes the record under `key`; false when there was none.
  bool RemoveKey(WORD key) { return m_items.erase(key) != 0; }
  void RemoveAll() { m_items.clear(); }

  std::size_t GetCount() const { return m_items.size(); }
  bool IsEmpty() const { return m_items.empty(); }
  typename Storage::const_iterator begin() const { return m_items.begin(); }
  typename Storage::const_iterator end() const { return m_items.end(); }

 private:
  Storage m_items;
};
