// The two-page sheet in which the user edits the LDAP settings; OK stores them.
#pragma once

#include <string_view>

#include "IFDLL/import/LdapSettings.h"
#include "IFDLL/ui/L10NPropSheet.h"

class CLdapSettingServerPage;
class CLdapSettingLookupPage;

class CLdapSettingSheet : public CL10NPropSheet {
 public:
  // Reads the stored settings (defaults when there are none) and adds the server page
  // and the search page, each with a copy of them.
  CLdapSettingSheet(std::u16string_view caption, wxWindow* parent);
  ~CLdapSettingSheet() override;

  // Runs the sheet; on IDOK writes the settings block. Returns IDOK or IDCANCEL.
  int DoModal();

  // Aligned, as the packed block does not align itself, so that its text fields can be
  // handed out as arrays.
  alignas(4) LDAPSETTINGS m_settings;
  // Owned by the sheet.
  CLdapSettingServerPage* m_pServerPage;
  CLdapSettingLookupPage* m_pLookupPage;
};
