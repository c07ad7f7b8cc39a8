// The calling thread's choice of machine: USB, or the network with an address. Set by
// AbifDevice_SetDestinationDevice and read by every machine operation of that thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/WinTypes.h"

class CDestinationDevice {
 public:
  static constexpr std::size_t kAddressSize = 255;
  static constexpr std::size_t kMaxAddressLength = kAddressSize - 1;
  static constexpr DWORD kInterfaceVersion = 2;

  // The calling thread's record, zero-filled on the thread's first use.
  static CDestinationDevice& ForThisThread();

  // Stores the flag and, when it is set, the address cut to kMaxAddressLength.
  void Set(std::int16_t useNetwork, std::u16string_view address);
  std::u16string_view Address() const;

  std::int16_t m_nUseNetwork = 0;
  char16_t m_szAddress[kAddressSize] = {};
  DWORD m_dwIfVersion = 0;
};
