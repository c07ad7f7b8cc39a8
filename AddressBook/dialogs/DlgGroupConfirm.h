// The member confirmation: shows the members of a group about to be saved, with their
// count, and asks for OK. It changes nothing; its caller saves on IDOK and stays open
// otherwise.
#pragma once

#include <string>

#include "AddressBook/dialogs/AppDialog.h"
#include "AddressBook/dialogs/MemberList.h"
#include "AddressBook/dialogs/rules/DialogListSort.h"
#include "AddressBook/dialogs/rules/MembershipChoice.h"

class wxListEvent;

class CDlgGroupConfirm : public CAppDialog {
 public:
  // `rowIcon` is the icon resource of the rows; without the number column the list
  // shows names only.
  CDlgGroupConfirm(std::u16string groupName, const IdMemberList& members, bool numberColumn, UINT rowIcon,
                   wxWindow* parent);

 protected:
  bool OnInitDialog() override;

 private:
  void OnColumnClick(wxListEvent& event);

  std::u16string m_groupName;
  const IdMemberList& m_members;
  bool m_numberColumn;
  MemberList m_list;
  DialogListSort m_sort;
  MemberNames m_names;
};
