// The contact editor: number, name, index key, e-mail address, fax number and
// favourite mark of one contact of the machine's book. It works on a contact its caller
// owns, with a copy of the book for the checks, and writes the contact only when OK
// succeeds.
#pragma once

#include "AddressBook/dialogs/AppDialog.h"
#include "AddressBook/dialogs/DlgCtrlEdit.h"
#include "AddressBook/dialogs/EditBoxByteLimit.h"
#include "AddressBook/dialogs/rules/AioContactMemberChecks.h"
#include "AddressBook/model/AdrMemberAioContact.h"

class CAdrData;

class CDlgAioContactMember : public CAppDialog {
 public:
  CDlgAioContactMember(wxWindow* parent, const CAdrData& book, CAdrMemberAioContact& contact);

 protected:
  bool DoDataExchange(bool save) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void OnSpecify();
  void UpdateTitle();

  const CAdrData& m_book;
  CAdrMemberAioContact& m_contact;
  CAdrMemberAioContact m_starting;  // the contact as it came; its number stays the title's
  ContactInput m_input;
  bool m_specify = false;
  CDlgCtrlEdit m_idEdit;
  CEditBoxByteLimit m_nameEdit;
  CEditBoxByteLimit m_indexKeyEdit;
  CEditBoxByteLimit m_emailEdit;
  CEditBoxByteLimit m_faxEdit;
};
