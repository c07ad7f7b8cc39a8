/*
 * Keeps one destination record per thread, so a choice made on one thread does not reach
 * operations on another.
 */
#include "IFDLL/device/DestinationDevice.h"

#include <algorithm>

#include "platform/base/Text.h"

CDestinationDevice& CDestinationDevice::ForThisThread() {
  thread_local CDestinationDevice record;
  return record;
}

void CDestinationDevice::Set(std::int16_t useNetwork, std::u16string_view address) {
  m_dwIfVersion = kInterfaceVersion;
  m_nUseNetwork = useNetwork;
  // Clearing the whole field first means a switch to USB leaves no old address behind.
  std::fill(std::begin(m_szAddress), std::end(m_szAddress), u'\0');
  if (useNetwork != 0) qm::CopyToField(m_szAddress, kAddressSize, address.substr(0, kMaxAddressLength));
}

std::u16string_view CDestinationDevice::Address() const { return qm::FieldView(m_szAddress, kAddressSize); }
