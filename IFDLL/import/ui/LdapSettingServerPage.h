// The server page of the LDAP settings sheet: server, port, SSL, logon and referrals,
// with a Connection Test.
#pragma once

#include "IFDLL/import/LdapSettings.h"
#include "IFDLL/ui/L10NPropPage.h"

class CLdapSettingServerPage : public CL10NPropPage {
 public:
  // `sheetSettings`: the sheet's block (not owned), which OK saves into; `copy`: the
  // block the page shows.
  CLdapSettingServerPage(LDAPSETTINGS* sheetSettings, const LDAPSETTINGS& copy);

  bool OnInitDialog() override;
  // Saves the page's part into the sheet's block.
  void OnOK() override;
  // Lets the page go only when its boxes hold valid values.
  BOOL OnKillActive() override;
  void OnHelp() override;

  // Builds the server part of a block (server to hop limit) from the boxes, with the
  // password protected and hop limit 3, and copies it over `dest`; the rest of `dest`
  // stays.
  void SaveTo(LDAPSETTINGS& dest) const;
  // Checks the boxes in order; the first failure is reported on its box.
  bool Validate();

  void OnBnClickedSsl();
  void OnBnClickedAuth();
  void OnBnClickedConnectionTest();

 private:
  void EnableAuthBoxes(bool enable);

  LDAPSETTINGS* m_pSettings;
  // Aligned, as the packed block does not align itself, so that its text fields can be
  // handed out as arrays.
  alignas(4) LDAPSETTINGS m_settings;
};
