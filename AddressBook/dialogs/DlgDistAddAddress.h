// "Manually add using IP Address": one address, checked as a typed address and against
// the addresses already listed (exactly, letter case included).
#pragma once

#include <wx/listctrl.h>

#include <string>

#include "AddressBook/dialogs/AppDialog.h"
#include "AddressBook/dialogs/IpAddrEdit.h"

class CDlgDistAddAddress : public CAppDialog {
 public:
  CDlgDistAddAddress(wxWindow* parent, const wxListCtrl* list);
  // After OK: the address entered; empty when nothing was entered.
  const std::u16string& GetAddress() const { return m_address; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  CIpAddrEdit m_edit;
  const wxListCtrl* m_list;
  std::u16string m_address;
};
