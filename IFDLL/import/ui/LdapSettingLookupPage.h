// The search page of the LDAP settings sheet: base DN, result limit, scope and time-out,
// the attribute names (through the Attributes dialog) and a Search Test.
#pragma once

#include "IFDLL/import/LdapSettings.h"
#include "IFDLL/ui/L10NPropPage.h"

class CLdapSettingServerPage;

class CLdapSettingLookupPage : public CL10NPropPage {
 public:
  // `sheetSettings`: the sheet's block (not owned); `copy`: the block the page shows;
  // `serverPage`: the sheet's server page, whose values the Search Test uses.
  CLdapSettingLookupPage(LDAPSETTINGS* sheetSettings, const LDAPSETTINGS& copy, CLdapSettingServerPage* serverPage);

  bool OnInitDialog() override;
  // Saves the page's part into the sheet's block.
  void OnOK() override;
  // Lets the page go only when its boxes hold valid values.
  BOOL OnKillActive() override;
  void OnHelp() override;

  // Copies the search part of a block (base DN to the end) over `dest`: the sheet's
  // current attribute names with the page's base DN, limit, scope and time-out.
  void SaveTo(LDAPSETTINGS& dest) const;
  // Checks the boxes in order; the first failure is reported on its box. With the
  // server's time-out chosen, an empty seconds box is filled with 30.
  bool Validate();

  void OnBnClickedServerTimeout();
  void OnBnClickedOwnTimeout();
  void OnBnClickedAttributes();
  void OnBnClickedSearchTest();

 private:
  LDAPSETTINGS* m_pSettings;
  // Aligned, as the packed block does not align itself, so that its text fields can be
  // handed out as arrays.
  alignas(4) LDAPSETTINGS m_settings;
  CLdapSettingServerPage* m_pServerPage;
};
