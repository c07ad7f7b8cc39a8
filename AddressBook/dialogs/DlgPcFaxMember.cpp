/*
 * Edits one PC-Fax entry in place. The texts go from the entry into m_input and through
 * DoDataExchange to the controls; OK takes them back the same way, checks them and only then
 * writes the entry. The groups take another path: m_groups collects the numbers of the rows added
 * to the list, and the caller fetches them with GetGroupList, since the book is read-only here.
 */
#include "AddressBook/dialogs/DlgPcFaxMember.h"

#include <wx/textctrl.h>

#include "AddressBook/dialogs/DlgAioPcEditMember.h"
#include "AddressBook/dialogs/EditorWindow.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Clock.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr DWORD kHelpPcFaxMember = 1006;
constexpr int kGroupNameWidth = 200;

}  // namespace

CDlgPcFaxMember::CDlgPcFaxMember(wxWindow* parent, const CAdrData& book, CAdrMemberPcFax& entry)
    : CAppDialog(parent, IDD_PCFAX_MEMBER),
      m_book(book),
      m_entry(entry),
      m_list(FindControl<wxListCtrl>(IDC_PCFAX_GROUPS), IDI_NODE_PCFAX) {
  m_nameEdit.SetLimit(kPcFaxNameBytes);
  m_nameEdit.Attach(FindControl<wxTextCtrl>(IDC_PCFAX_NAME));
  LimitText(*this, IDC_PCFAX_FAX, kPcFaxFaxChars);
  LimitText(*this, IDC_PCFAX_COMPANY, kPcFaxCompanyChars);
  LimitMultilineText(*this, IDC_PCFAX_NOTE, kPcFaxNoteChars, kPcFaxNoteLineBreakChars);
  OnButton(IDC_GROUP_MEMBERSHIP, [this] { OnGroupMembership(); });
  Bind(wxEVT_LIST_COL_CLICK, &CDlgPcFaxMember::OnColumnClick, this);
  BindHelp(IDC_DLG_HELP, kHelpPcFaxMember);
}

void CDlgPcFaxMember::GetGroupList(std::vector<WORD>& groups) const {
  groups.insert(groups.end(), m_groups.begin(), m_groups.end());
}

bool CDlgPcFaxMember::DoDataExchange(bool save) {
  DdxText(save, IDC_PCFAX_NAME, m_input.name);
  DdxText(save, IDC_PCFAX_FAX, m_input.faxNumber);
  DdxText(save, IDC_PCFAX_COMPANY, m_input.company);
  DdxText(save, IDC_PCFAX_NOTE, m_input.note);
  return true;
}

bool CDlgPcFaxMember::OnInitDialog() {
  // The braces fill PcFaxInput in its declared order of name, fax number, company and note. This
  // must come before UpdateData(false), which copies m_input to the controls.
  m_input = {m_entry.GetName(), m_entry.m_faxNumber, m_entry.m_company, m_entry.m_note};
  UpdateData(false);
  m_list.AddColumn(IDS_GROUP_NAME, kGroupNameWidth);
  AppendGroups(PcFaxGroupsOf(m_book, GroupsHoldingEntry(m_book, m_entry)));
  SetWindowIcon(*this, IDI_NODE_PCFAX);
  SetTitle(qm::ui::ToWx(PcFaxMemberTitle(m_input.name)));
  const IdMemberList groups = PcFaxGroupList(m_book);
  DisableMembershipWhenNoneOffered(*this, m_list, groups);
  // The names cover every group the book offers, not just the ones shown, so they still serve the
  // sort after the chooser has brought in other groups.
  m_groupNames = NamesOf(groups);
  m_list.Sort(m_sort, false, m_groupNames);
  return true;
}

// Adds to the list and to m_groups together; to replace the selection, both must be emptied first.
void CDlgPcFaxMember::AppendGroups(const IdMemberList& groups) {
  for (const IdMember& group : groups) {
    m_list.Append(group, false);
    m_groups.push_back(group.number);
  }
}

void CDlgPcFaxMember::OnColumnClick(wxListEvent& event) {
  m_list.ClickColumn(m_sort, event.GetColumn(), false, m_groupNames);
}

void CDlgPcFaxMember::OnGroupMembership() {
  const IdMemberList selectable = PcFaxGroupList(m_book);
  const IdMemberList chosen = PcFaxGroupsOf(m_book, m_groups);
  const std::optional<IdMemberList> result =
      ChoosePcFaxMembership(*this, MEMBERSHIP_MODE_GROUPS, selectable, chosen, m_book);
  // Without a result the rows and m_groups stay as they were.
  if (!result) return;
  m_list.DeleteAll();
  m_groups.clear();
  AppendGroups(*result);
  m_sort.Flip();
  m_list.Sort(m_sort, false, m_groupNames);
}

void CDlgPcFaxMember::OnOK() {
  // The checks read m_input, so the controls must be taken over first. A failed check returns
  // before EndDialog, with the entry untouched.
  UpdateData(true);
  if (!Passed(*this, CheckPcFaxTextLimits(m_input))) return;
  if (!Passed(*this, CheckPcFaxInput(m_input, m_book, m_entry.GetId()))) return;
  // A value the entry refuses keeps the editor open with the message shown.
  if (!StorePcFaxInput(m_input, qm::CurrentClock().UtcNow(), m_entry)) return;
  EndDialog(qm::ui::IDOK);
}
