// The PC-Fax entry editor: name, fax number, company and note of one entry of the PC-Fax
// book, and the PC-Fax groups it belongs to, chosen in the membership chooser. It works
// on an entry its caller owns, with a copy of the book; the entry's number is fixed.
#pragma once

#include <vector>

#include "AddressBook/dialogs/AppDialog.h"
#include "AddressBook/dialogs/EditBoxByteLimit.h"
#include "AddressBook/dialogs/MemberList.h"
#include "AddressBook/dialogs/rules/DialogListSort.h"
#include "AddressBook/dialogs/rules/PcFaxMemberChecks.h"

class CAdrData;
class CAdrMemberPcFax;
class wxListEvent;

class CDlgPcFaxMember : public CAppDialog {
 public:
  CDlgPcFaxMember(wxWindow* parent, const CAdrData& book, CAdrMemberPcFax& entry);

  // Appends the numbers of the groups chosen for the entry, in the list's order; read
  // after IDOK.
  void GetGroupList(std::vector<WORD>& groups) const;

 protected:
  bool DoDataExchange(bool save) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void OnColumnClick(wxListEvent& event);
  void OnGroupMembership();
  void AppendGroups(const IdMemberList& groups);

  const CAdrData& m_book;
  CAdrMemberPcFax& m_entry;
  PcFaxInput m_input;
  std::vector<WORD> m_groups;  // the groups shown, in row order
  CEditBoxByteLimit m_nameEdit;
  MemberList m_list;
  DialogListSort m_sort;
  MemberNames m_groupNames;
};
