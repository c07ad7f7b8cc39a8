// The address edit of the connection, search-criteria and distribution dialogs: a
// template's edit with the checks that tell whether its text is an IPv4 or IPv6 address.
// Typed characters reach the edit unfiltered.
#pragma once

#include <wx/textctrl.h>

#include "platform/base/WinTypes.h"

class CIpAddrEdit {
 public:
  void Attach(wxTextCtrl* edit) { m_edit = edit; }
  wxTextCtrl* Edit() const { return m_edit; }

  BOOL IsValidAddress() const;
  // The same check; `isIPv6` receives whether the text was taken as an IPv6 literal.
  BOOL IsValidAddressEx(BOOL& isIPv6) const;

 private:
  wxTextCtrl* m_edit = nullptr;
};
