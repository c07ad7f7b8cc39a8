// What the machine fax and e-mail group editors share: number, name, index key,
// favourite mark and the members of one group, chosen in the membership chooser and
// confirmed before a changed group is saved. They work on a group their caller owns,
// with a copy of the book for the checks and the offered contacts.
#pragma once

#include "AddressBook/dialogs/AppDialog.h"
#include "AddressBook/dialogs/DlgCtrlEdit.h"
#include "AddressBook/dialogs/EditBoxByteLimit.h"
#include "AddressBook/dialogs/MemberList.h"
#include "AddressBook/dialogs/rules/AioEditGroupChecks.h"
#include "AddressBook/dialogs/rules/DialogListSort.h"

class CAdrData;
class wxListEvent;

template <class Group>
class CDlgAioEditGroup : public CAppDialog {
 protected:
  CDlgAioEditGroup(wxWindow* parent, UINT templateId, const AioGroupKind& kind, const CAdrData& book, Group& group);

  bool DoDataExchange(bool save) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void OnSpecify();
  void UpdateTitle();
  void OnColumnClick(wxListEvent& event);
  void OnGroupMembership();
  // Re-sorts by number in the direction of the last sort.
  void SortByNumberAgain();

  const AioGroupKind& m_kind;
  const CAdrData& m_book;
  Group& m_group;
  Group m_starting;  // the group as it came
  std::u16string m_startingIdText;
  AioGroupInput m_input;
  bool m_specify = false;
  bool m_membersLoaded = false;
  CDlgCtrlEdit m_idEdit;
  CEditBoxByteLimit m_nameEdit;
  CEditBoxByteLimit m_indexKeyEdit;
  MemberList m_list;
  DialogListSort m_sort;
  MemberNames m_names;  // every offered contact
};
