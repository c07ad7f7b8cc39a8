// The lists of the record editors, the membership chooser and the member confirmation:
// rows of a number and a name (or a name alone) with the editor's icon, item data the
// number, and sorting by a header click with the sort arrow on the sorted column.
#pragma once

#include <wx/listctrl.h>

#include <map>
#include <string>
#include <vector>

#include "AddressBook/dialogs/rules/DialogListSort.h"
#include "AddressBook/dialogs/rules/MembershipChoice.h"
#include "platform/base/WinTypes.h"

// Names by number, for sorting by name.
using MemberNames = std::map<WORD, std::u16string>;

class MemberList {
 public:
  // Sets `list` up: selection always shown, an image list with the row icon (none for 0)
  // and the two sort arrows, no columns yet.
  MemberList(wxListCtrl* list, UINT rowIcon);

  wxListCtrl* List() const { return m_list; }
  void AddColumn(UINT titleId, int width);

  // Appends a row: with the number column the number as "%03d" and the name beside it,
  // else the name; item data the number.
  long Append(const IdMember& member, bool numberColumn);
  void DeleteAll();
  // Rows top to bottom: numbers from the item data, names from `nameColumn`.
  IdMemberList Rows(int nameColumn) const;
  std::vector<WORD> SelectedNumbers() const;

  // Sorts now by number or by name in the sort's direction, with the arrow of that
  // direction on the sort column; the direction then flips.
  void Sort(DialogListSort& sort, bool byNumber, const MemberNames& names);
  // A header click: a new column is sorted ascending, the same one again reversed.
  void ClickColumn(DialogListSort& sort, int column, bool byNumber, const MemberNames& names);
  // Moves the selected rows of this list to the end of `to` (texts, image, number), each
  // selected and focused there; afterwards the focused row of this list is selected.
  void MoveSelectedTo(MemberList& to);

 private:
  void SetHeaderImage(int column, int image);

  wxListCtrl* m_list;
  int m_row = -1;
  int m_ascending = -1;
  int m_descending = -1;
};

// Names by number of a list of members.
MemberNames NamesOf(const IdMemberList& members);
