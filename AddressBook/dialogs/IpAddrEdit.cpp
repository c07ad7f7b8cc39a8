/*
 * Checks the attached edit's current text with IsValidIPAddress at each call; without an edit the
 * answer is FALSE.
 */
#include "AddressBook/dialogs/IpAddrEdit.h"

#include "common/IpAddress.h"
#include "platform/ui/wx/WxText.h"

BOOL CIpAddrEdit::IsValidAddress() const {
  BOOL isIPv6 = FALSE;
  return IsValidAddressEx(isIPv6);
}

BOOL CIpAddrEdit::IsValidAddressEx(BOOL& isIPv6) const {
  isIPv6 = FALSE;
  if (m_edit == nullptr) return FALSE;
  return IsValidIPAddress(qm::ui::FromWx(m_edit->GetValue()), isIPv6);
}
