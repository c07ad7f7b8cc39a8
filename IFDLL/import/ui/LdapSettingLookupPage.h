// The search page of the LDAP settings sheet: base DN, result limit, scope and time-out,
// the attribute names (through the Attributes dialog) and a Search Test.
#pragma once

#include "IFDLL/import/ui/LdapSettingPage.h"

class CLdapSettingServerPage;

class CLdapSettingLookupPage : public CLdapSettingPage {
 public:
  // `serverPage`: the sheet's server page, whose values the Search Test uses.
  CLdapSettingLookupPage(LDAPSETTINGS* sheetSettings, const LDAPSETTINGS& copy, CLdapSettingServerPage* serverPage);

  bool OnInitDialog() override;

  // Copies the search part of a block (base DN to the end) over `dest`: the sheet's
  // current attribute names with the page's base DN, limit, scope and time-out.
  void SaveTo(LDAPSETTINGS& dest) const override;
  // With the server's time-out chosen, an empty seconds box is filled with 30.
  bool Validate() override;

  void OnBnClickedServerTimeout();
  void OnBnClickedOwnTimeout();
  void OnBnClickedAttributes();
  void OnBnClickedSearchTest();

 private:
  CLdapSettingServerPage* m_pServerPage;
};
