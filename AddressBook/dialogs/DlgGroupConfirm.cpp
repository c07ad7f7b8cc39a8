/*
 * Lists the given members under the group's name and count, sorted from the start and again on
 * each header click. The same m_sort and m_names serve both, so a click carries on from the first
 * order.
 */
#include "AddressBook/dialogs/DlgGroupConfirm.h"

#include <wx/artprov.h>
#include <wx/statbmp.h>

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Text.h"

namespace {

constexpr DWORD kHelpGroupConfirm = 1009;
constexpr int kNumberWidth = 100;
constexpr int kNameWidth = 400;

}  // namespace

// The member list is held by reference and must outlive the dialog; the group name is the dialog's
// own.
CDlgGroupConfirm::CDlgGroupConfirm(std::u16string groupName, const IdMemberList& members, bool numberColumn,
                                   UINT rowIcon, wxWindow* parent)
    : CAppDialog(parent, IDD_GROUP_CONFIRM),
      m_groupName(std::move(groupName)),
      m_members(members),
      m_numberColumn(numberColumn),
      m_list(FindControl<wxListCtrl>(IDC_CONFIRM_LIST), rowIcon) {
  BindHelp(IDC_DLG_HELP, kHelpGroupConfirm);
  Bind(wxEVT_LIST_COL_CLICK, &CDlgGroupConfirm::OnColumnClick, this);
}

bool CDlgGroupConfirm::OnInitDialog() {
  if (auto* icon = FindControl<wxStaticBitmap>(IDC_CONFIRM_ICON)) {
    icon->SetBitmap(wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX));
  }
  SetDlgItemText(IDC_CONFIRM_TEXT, qm::Format(LoadAppString(IDS_CONFIRM_MEMBERS), m_groupName));
  SetDlgItemText(IDC_CONFIRM_COUNT, qm::Format(LoadAppString(IDS_ENTRY_COUNT), static_cast<int>(m_members.size())));
  if (m_numberColumn) m_list.AddColumn(IDS_ID, kNumberWidth);
  m_list.AddColumn(IDS_NAME, kNameWidth);
  for (const IdMember& member : m_members) m_list.Append(member, m_numberColumn);
  // The names must be filled before the first Sort, and later clicks use them too.
  m_names = NamesOf(m_members);
  m_list.Sort(m_sort, m_numberColumn, m_names);
  return true;
}

void CDlgGroupConfirm::OnColumnClick(wxListEvent& event) {
  const int column = event.GetColumn();
  // Column 0 holds the numbers only when that column was added; otherwise it is the name.
  m_list.ClickColumn(m_sort, column, m_numberColumn && column == 0, m_names);
}
