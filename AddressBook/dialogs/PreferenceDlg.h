// "Search Criteria": the subnet, search time and SNMP community of network searches for
// machines, kept in the user settings. OK stores them; the caller then searches again.
#pragma once

#include "AddressBook/dialogs/AppDialog.h"
#include "AddressBook/dialogs/IpAddrEdit.h"

class CUserInfo;

class CPreferenceDlg : public CAppDialog {
 public:
  CPreferenceDlg(wxWindow* parent, CUserInfo* userInfo);

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void SetSearchTime(int seconds);
  void OnSpin(int delta);

  CIpAddrEdit m_subnet;
  CUserInfo* m_userInfo;
};
