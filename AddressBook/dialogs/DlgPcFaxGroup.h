// The PC-Fax group editor: the name and the members (at most 30 PC-Fax entries) of one
// group of the PC-Fax book, chosen in the membership chooser and confirmed before a
// changed group is saved. It works on a group its caller owns, with a copy of the book;
// the group's number is fixed.
#pragma once

#include <string>

#include "AddressBook/dialogs/AppDialog.h"
#include "AddressBook/dialogs/EditBoxByteLimit.h"
#include "AddressBook/dialogs/MemberList.h"
#include "AddressBook/dialogs/rules/DialogListSort.h"
#include "AddressBook/model/AdrGroupPcFax.h"

class CAdrData;
class wxListEvent;

class CDlgPcFaxGroup : public CAppDialog {
 public:
  CDlgPcFaxGroup(wxWindow* parent, const CAdrData& book, CAdrGroupPcFax& group);

 protected:
  bool DoDataExchange(bool save) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void OnColumnClick(wxListEvent& event);
  void OnGroupMembership();
  void WriteNameAndClose();

  const CAdrData& m_book;
  CAdrGroupPcFax& m_group;
  CAdrGroupPcFax m_opened;  // the group as it came
  std::u16string m_name;
  bool m_membersRefreshed = false;
  CEditBoxByteLimit m_nameEdit;
  MemberList m_list;
  DialogListSort m_sort;
  MemberNames m_entryNames;
};
