/*
 * Edits a PC-Fax group in place. The constructor keeps a copy in m_opened, membership choices go
 * straight into m_group, and OK compares the two to learn whether anything changed. A changed
 * group is confirmed in CDlgGroupConfirm, or in a message box if it has no members; declining
 * either keeps the dialog open.
 */
#include "AddressBook/dialogs/DlgPcFaxGroup.h"

#include <wx/textctrl.h>

#include "AddressBook/dialogs/DlgAioPcEditMember.h"
#include "AddressBook/dialogs/DlgGroupConfirm.h"
#include "AddressBook/dialogs/EditorWindow.h"
#include "AddressBook/dialogs/rules/PcFaxGroupChecks.h"
#include "AddressBook/dialogs/rules/PcFaxMemberChecks.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/model/GroupOps.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Clock.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr DWORD kHelpPcFaxGroup = 1007;
constexpr int kNameWidth = 200;

}  // namespace

// The book and the group are held by reference and must outlive the dialog. The membership choice
// changes the group before OK, so after a cancel it may differ from what was passed in.
CDlgPcFaxGroup::CDlgPcFaxGroup(wxWindow* parent, const CAdrData& book, CAdrGroupPcFax& group)
    : CAppDialog(parent, IDD_PCFAX_GROUP),
      m_book(book),
      m_group(group),
      m_opened(group),
      m_list(FindControl<wxListCtrl>(IDC_GROUP_MEMBERS), IDI_NODE_PCFAX) {
  m_nameEdit.SetLimit(kPcFaxGroupNameBytes);
  m_nameEdit.Attach(FindControl<wxTextCtrl>(IDC_GROUP_NAME));
  OnButton(IDC_GROUP_MEMBERSHIP, [this] { OnGroupMembership(); });
  Bind(wxEVT_LIST_COL_CLICK, &CDlgPcFaxGroup::OnColumnClick, this);
  BindHelp(IDC_DLG_HELP, kHelpPcFaxGroup);
}

bool CDlgPcFaxGroup::DoDataExchange(bool save) {
  DdxText(save, IDC_GROUP_NAME, m_name);
  return true;
}

bool CDlgPcFaxGroup::OnInitDialog() {
  SetWindowIcon(*this, IDI_NODE_PCFAX);
  m_name = m_group.GetName();
  UpdateData(false);
  SetTitle(qm::ui::ToWx(PcFaxGroupTitle(m_name)));
  m_list.AddColumn(IDS_NAME, kNameWidth);
  for (const IdMember& member : PcFaxGroupMembers(m_book, m_group)) m_list.Append(member, false);
  const IdMemberList entries = PcFaxEntryList(m_book);
  DisableMembershipWhenNoneOffered(*this, m_list, entries);
  // The names come from all PC-Fax entries rather than the present members, so they also serve
  // members chosen later.
  m_entryNames = NamesOf(entries);
  m_list.Sort(m_sort, false, m_entryNames);
  return true;
}

void CDlgPcFaxGroup::OnColumnClick(wxListEvent& event) {
  m_list.ClickColumn(m_sort, event.GetColumn(), false, m_entryNames);
}

void CDlgPcFaxGroup::OnGroupMembership() {
  const IdMemberList selectable = PcFaxEntryList(m_book);
  IdMemberList chosen;
  bool refreshed = true;
  // The group is loaded from the book on the first press only; a later load could undo a choice
  // already stored in m_group. If loading fails, the chooser opens with nobody chosen.
  if (!m_membersRefreshed) {
    m_membersRefreshed = true;
    refreshed = LoadPcFaxGroupFromBook(m_book, m_group);
  }
  if (refreshed) chosen = PcFaxGroupMembers(m_book, m_group);

  const std::optional<IdMemberList> result =
      ChoosePcFaxMembership(*this, MEMBERSHIP_MODE_MEMBERS, selectable, chosen, m_book);
  if (!result) return;
  m_list.DeleteAll();
  for (const IdMember& member : ApplyChosenPcFaxMembers(*result, m_group)) m_list.Append(member, false);
  m_sort.Flip();
  m_list.Sort(m_sort, false, m_entryNames);
}

void CDlgPcFaxGroup::WriteNameAndClose() {
  m_group.m_name = m_name;
  EndDialog(qm::ui::IDOK);
}

void CDlgPcFaxGroup::OnOK() {
  UpdateData(true);
  if (!Passed(*this, CheckPcFaxGroupNameLimit(m_name))) return;
  if (!CheckPcFaxGroupName(m_name)) return;
  // The name goes into the group before the comparison, so that a rename is compared too.
  StorePcFaxGroupName(m_name, qm::CurrentClock().UtcNow(), m_group);
  if (IsEqualPcFaxGroup(&m_group, &m_opened)) {
    EndDialog(qm::ui::IDOK);
    return;
  }
  const IdMemberList members = PcFaxGroupMembers(m_book, m_group);
  // Reads the field again, so the confirmation shows, and WriteNameAndClose stores, the text as it
  // stands there.
  UpdateData(true);
  if (!members.empty()) {
    CDlgGroupConfirm confirm(m_name, members, false, IDI_NODE_PCFAX, nullptr);
    if (confirm.DoModal() == qm::ui::IDOK) WriteNameAndClose();
    return;
  }
  if (AppMessageBox(LoadAppString(IDS_NO_MEMBERS_SELECTED), qm::ui::MB_OKCANCEL | qm::ui::MB_ICONINFORMATION) ==
      qm::ui::IDOK) {
    WriteNameAndClose();
  }
}
