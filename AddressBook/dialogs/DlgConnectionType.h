// "Starting Quillmate": how the program reaches the machine (USB, network, offline) and
// whether to keep that choice. Choosing Network asks for the machine's address in the IP
// address dialog before this one closes.
#pragma once

#include <string>

#include "AddressBook/dialogs/AppDialog.h"

class CUserInfo;

class CDlgConnectionType : public CAppDialog {
 public:
  CDlgConnectionType(wxWindow* parent, CUserInfo* userInfo);

  void SetIPAddress(const std::u16string& address) { m_address = address; }
  const std::u16string& GetIPAddress() const { return m_address; }

  // 0 USB, 1 network, 2 offline: the index of the checked radio button.
  int m_connectionType = 0;
  BOOL m_keep = FALSE;

 protected:
  bool DoDataExchange(bool save) override;
  void OnOK() override;

 private:
  std::u16string m_address;
  CUserInfo* m_userInfo;
};
