// The server page of the LDAP settings sheet: server, port, SSL, logon and referrals,
// with a Connection Test.
#pragma once

#include "IFDLL/import/ui/LdapSettingPage.h"

class CLdapSettingServerPage : public CLdapSettingPage {
 public:
  CLdapSettingServerPage(LDAPSETTINGS* sheetSettings, const LDAPSETTINGS& copy);

  bool OnInitDialog() override;

  // Builds the server part of a block (server to hop limit) from the boxes, with the
  // password protected and hop limit 3, and copies it over `dest`; the rest of `dest`
  // stays.
  void SaveTo(LDAPSETTINGS& dest) const override;
  bool Validate() override;

  void OnBnClickedSsl();
  void OnBnClickedAuth();
  void OnBnClickedConnectionTest();

 private:
  void EnableAuthBoxes(bool enable);
};
