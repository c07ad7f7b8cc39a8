// Email Message Settings: the default subject line and message body that the machine
// uses for its e-mails. It works on a copy of the book's subject and body that its caller
// owns.
#pragma once

#include <string>

#include "AddressBook/dialogs/AppDialog.h"
#include "AddressBook/dialogs/DlgCtrlEdit.h"

class CAdrSubComm;

class CDlgEmailSubComm : public CAppDialog {
 public:
  CDlgEmailSubComm(wxWindow* parent, CAdrSubComm& subComm);

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  CAdrSubComm& m_subComm;
  CDlgCtrlEdit m_subjectEdit;
  CDlgCtrlEdit m_bodyEdit;
};
