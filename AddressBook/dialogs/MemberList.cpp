/*
 * Fills, sorts and moves the rows of a list control. The item data holds a row's number, by which
 * rows are known again after their positions change. A header click enters at ClickColumn, which
 * clears an arrow and calls Sort; Sort takes the direction from the caller's DialogListSort and
 * hands it to CompareRows with the caller's names, so the texts in the rows play no part in the
 * order. Without a list control the methods do nothing and return empty results or -1.
 */
#include "AddressBook/dialogs/MemberList.h"

#include <wx/imaglist.h>

#include <algorithm>

#include "AddressBook/dialogs/EditorWindow.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Text.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr int kImageSize = 16;
// A moved row keeps at most this much of its first text, as the system's lists copy it.
constexpr std::size_t kMovedTextLength = 512;

struct SortContext {
  bool byNumber;
  bool ascending;
  const MemberNames* names;
};

// The list passes the item data of two rows, not their positions, so both arguments are numbers. A
// number absent from the names compares as an empty name.
int wxCALLBACK CompareRows(wxIntPtr item1, wxIntPtr item2, wxIntPtr data) {
  const auto& context = *reinterpret_cast<const SortContext*>(data);
  const auto a = static_cast<WORD>(item1);
  const auto b = static_cast<WORD>(item2);
  if (context.byNumber) return CompareRowNumbers(a, b, context.ascending);
  const auto name = [&](WORD number) {
    const auto found = context.names->find(number);
    return found != context.names->end() ? std::u16string_view(found->second) : std::u16string_view();
  };
  return CompareRowNames(name(a), name(b), context.ascending);
}

}  // namespace

MemberList::MemberList(wxListCtrl* list, UINT rowIcon) : m_list(list) {
  if (m_list == nullptr) return;
  // Rows and header draw from the same image list: the row icon, then the two arrows.
  auto* images = new wxImageList(kImageSize, kImageSize, true);
  if (rowIcon != 0) {
    // Without a usable icon m_row stays -1, and rows are inserted without an image.
    if (const wxIcon icon = LoadAppIcon(rowIcon); icon.IsOk()) m_row = images->Add(icon);
  }
  m_ascending = images->Add(LoadAppIcon(IDI_SORT_ASCENDING));
  m_descending = images->Add(LoadAppIcon(IDI_SORT_DESCENDING));
  // AssignImageList gives the list control ownership of the images, so they are not deleted here.
  m_list->AssignImageList(images, wxIMAGE_LIST_SMALL);
}

void MemberList::AddColumn(UINT titleId, int width) {
  if (m_list) {
    m_list->InsertColumn(m_list->GetColumnCount(), qm::ui::ToWx(LoadAppString(titleId)), wxLIST_FORMAT_LEFT, width);
  }
}

long MemberList::Append(const IdMember& member, bool numberColumn) {
  if (m_list == nullptr) return -1;
  // Number 7 shows as "007", while 1234 keeps its four digits. The name lands in column 1 beside a
  // number and in column 0 without one; Rows needs the matching nameColumn.
  const std::u16string first = numberColumn ? qm::Format(u"%03d", static_cast<int>(member.number)) : member.name;
  const long row = m_list->InsertItem(m_list->GetItemCount(), qm::ui::ToWx(first), m_row);
  if (numberColumn) m_list->SetItem(row, 1, qm::ui::ToWx(member.name));
  m_list->SetItemData(row, member.number);
  return row;
}

void MemberList::DeleteAll() {
  if (m_list) m_list->DeleteAllItems();
}

IdMemberList MemberList::Rows(int nameColumn) const {
  IdMemberList rows;
  if (m_list == nullptr) return rows;
  for (long row = 0; row < m_list->GetItemCount(); ++row) {
    rows.push_back({static_cast<WORD>(m_list->GetItemData(row)), qm::ui::FromWx(m_list->GetItemText(row, nameColumn))});
  }
  return rows;
}

std::vector<WORD> MemberList::SelectedNumbers() const {
  std::vector<WORD> numbers;
  if (m_list == nullptr) return numbers;
  for (long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
       row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    numbers.push_back(static_cast<WORD>(m_list->GetItemData(row)));
  }
  return numbers;
}

// An image of -1 takes the arrow away. A column out of range is ignored, so callers may pass one
// that stands for no column.
void MemberList::SetHeaderImage(int column, int image) {
  if (m_list == nullptr || column < 0 || column >= m_list->GetColumnCount()) return;
  wxListItem item;
  item.SetMask(wxLIST_MASK_IMAGE);
  item.SetImage(image);
  m_list->SetColumn(column, item);
  // The header is a window of its own that a shown list does not repaint by itself.
  for (wxWindow* part : m_list->GetChildren()) part->Refresh();
}

void MemberList::Sort(DialogListSort& sort, bool byNumber, const MemberNames& names) {
  if (m_list == nullptr) return;
  // Take also flips the direction for the next sort, so it is called once and its result serves
  // both the arrow and the rows.
  const bool ascending = sort.Take();
  SetHeaderImage(sort.Column(), ascending ? m_ascending : m_descending);
  // The list forgets selection and focus while it sorts; the rows keep them.
  const std::vector<WORD> selected = SelectedNumbers();
  const long focusedRow = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
  const wxUIntPtr focused = focusedRow != -1 ? m_list->GetItemData(focusedRow) : 0;
  // The context can live on the stack because SortItems makes its comparisons before it returns.
  SortContext context{byNumber, ascending, &names};
  m_list->SortItems(&CompareRows, reinterpret_cast<wxIntPtr>(&context));
  for (long row = 0; row < m_list->GetItemCount(); ++row) {
    const wxUIntPtr number = m_list->GetItemData(row);
    long state = 0;
    // Positions have changed, so the rows are found by number; rows that share a selected number
    // would all be selected.
    if (std::find(selected.begin(), selected.end(), static_cast<WORD>(number)) != selected.end()) {
      state |= wxLIST_STATE_SELECTED;
    }
    // Testing focusedRow tells a list without focus from a focused row whose number is 0.
    if (focusedRow != -1 && number == focused) state |= wxLIST_STATE_FOCUSED;
    m_list->SetItemState(row, state, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
}

void MemberList::ClickColumn(DialogListSort& sort, int column, bool byNumber, const MemberNames& names) {
  if (m_list == nullptr || column < 0 || column >= m_list->GetColumnCount()) return;
  // The arrow is cleared before Sort, which sets it anew; in the other order a second click on the
  // same column would lose it.
  SetHeaderImage(sort.Click(column), -1);
  Sort(sort, byNumber, names);
}

void MemberList::MoveSelectedTo(MemberList& to) {
  if (m_list == nullptr || to.m_list == nullptr) return;
  wxListCtrl& from = *m_list;
  wxListCtrl& dest = *to.m_list;
  // The target's old selection goes first, so that the moved rows alone are selected there.
  for (long row = dest.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
       row = dest.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    dest.SetItemState(row, 0, wxLIST_STATE_SELECTED);
  }
  const int columns = from.GetColumnCount();
  // The count is taken before any row is deleted and bounds the loop. Each pass searches from the
  // top because a deletion shifts the rows below: with rows 2 and 4 selected, the old row 4 is
  // found at 3 once row 2 is gone.
  const std::size_t count = SelectedNumbers().size();
  for (std::size_t i = 0; i < count; ++i) {
    const long row = from.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row == -1) break;
    wxListItem item;
    item.SetId(row);
    item.SetMask(wxLIST_MASK_IMAGE);
    from.GetItem(item);
    const long added =
        dest.InsertItem(dest.GetItemCount(), from.GetItemText(row).Left(kMovedTextLength), item.GetImage());
    for (int column = 1; column < columns; ++column) dest.SetItem(added, column, from.GetItemText(row, column));
    dest.SetItemData(added, from.GetItemData(row));
    from.DeleteItem(row);
    // Each added row takes the focus from the one before, so the last row moved ends up with it.
    dest.SetItemState(added, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  const long focused = from.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
  if (focused != -1) from.SetItemState(focused, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// A number listed twice keeps the name that comes last.
MemberNames NamesOf(const IdMemberList& members) {
  MemberNames names;
  for (const IdMember& member : members) names[member.number] = member.name;
  return names;
}
