/*
 * Passes ownership of library handles along and frees them, with s_live rising on each successful
 * creation and falling on each deletion; a transfer itself leaves it unchanged.
 */
#include "AddressBook/model/AbifHandle.h"

std::atomic<int> CAbifHandle::s_live{0};

CAbifHandle& CAbifHandle::operator=(CAbifHandle&& other) noexcept {
  // Without this test, moving an owner onto itself would free its handle.
  if (this != &other) {
    Reset();
    m_data = other.m_data;
    other.m_data = nullptr;
  }
  return *this;
}

CAbifHandle CAbifHandle::Create() {
  CAbifHandle handle;
  handle.m_data = ABIFData_Create();
  if (handle.m_data != nullptr) ++s_live;
  return handle;
}

void CAbifHandle::Reset() {
  if (m_data == nullptr) return;
  ABIFData_Delete(m_data);
  m_data = nullptr;
  --s_live;
}
