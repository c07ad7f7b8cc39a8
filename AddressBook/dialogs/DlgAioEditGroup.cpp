/*
 * Runs the editor shared by the fax and e-mail groups, with the AioGroupKind supplying the limits,
 * icon and help context that differ. Number, name, index key and favourite mark travel between the
 * controls and m_input, while the members are kept in m_group and shown in m_list.
 * OnGroupMembership changes the members through the modal chooser. OnOK stores the input in
 * m_group and compares that with m_starting, to decide whether the user must confirm anything.
 */
#include "AddressBook/dialogs/DlgAioEditGroup.h"

#include <wx/textctrl.h>

#include "AddressBook/dialogs/DlgAioPcEditMember.h"
#include "AddressBook/dialogs/DlgGroupConfirm.h"
#include "AddressBook/dialogs/EditorWindow.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/model/GroupOps.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr int kNumberWidth = 60;
constexpr int kNameWidth = 150;

}  // namespace

// The base class creates the controls from the template first, so the member list can already be
// looked up in the initialisers. m_starting is copied here, before any edit reaches the group.
template <class Group>
CDlgAioEditGroup<Group>::CDlgAioEditGroup(wxWindow* parent, UINT templateId, const AioGroupKind& kind,
                                          const CAdrData& book, Group& group)
    : CAppDialog(parent, templateId),
      m_kind(kind),
      m_book(book),
      m_group(group),
      m_starting(group),
      m_list(FindControl<wxListCtrl>(IDC_GROUP_MEMBERS), kind.icon) {
  m_idEdit.Attach(FindControl<wxTextCtrl>(IDC_NUMBER));
  m_nameEdit.SetLimit(kGroupNameBytes);
  m_nameEdit.Attach(FindControl<wxTextCtrl>(IDC_GROUP_NAME));
  m_indexKeyEdit.SetLimit(kGroupIndexKeyBytes);
  m_indexKeyEdit.Attach(FindControl<wxTextCtrl>(IDC_INDEX_KEY));
  LimitText(*this, IDC_NUMBER, kGroupIdChars);
  if (wxWindow* specify = GetDlgItem(IDC_SPECIFY_NUMBER)) {
    specify->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnSpecify(); });
  }
  OnButton(IDC_GROUP_MEMBERSHIP, [this] { OnGroupMembership(); });
  Bind(wxEVT_LIST_COL_CLICK, &CDlgAioEditGroup::OnColumnClick, this);
  Bind(EVT_DLG_UPDATETITLE, [this](wxCommandEvent&) { UpdateTitle(); });
  BindHelp(IDC_DLG_HELP, kind.help);
}

template <class Group>
bool CDlgAioEditGroup<Group>::DoDataExchange(bool save) {
  DdxText(save, IDC_NUMBER, m_input.idText);
  DdxCheck(save, IDC_SPECIFY_NUMBER, m_specify);
  DdxText(save, IDC_GROUP_NAME, m_input.name);
  DdxText(save, IDC_INDEX_KEY, m_input.indexKey);
  DdxCheck(save, IDC_FAVORITE, m_input.favorite);
  return true;
}

template <class Group>
bool CDlgAioEditGroup<Group>::OnInitDialog() {
  m_input.idText = m_group.GetIdText();
  // Kept so that OnSpecify can put the number back when the box is cleared.
  m_startingIdText = m_input.idText;
  m_input.favorite = m_group.m_favorite != 0;
  m_input.indexKey = m_group.m_indexKey;
  m_input.name = m_group.GetName();
  UpdateData(false);
  SetWindowIcon(*this, m_kind.icon);
  UpdateTitle();

  m_list.AddColumn(IDS_ID, kNumberWidth);
  m_list.AddColumn(IDS_NAME, kNameWidth);
  for (const IdMember& member : OfferedMembers(m_book, m_kind, m_group)) m_list.Append(member, true);
  const IdMemberList offered = OfferedContacts(m_book, m_kind);
  // The names cover every offered contact, not just the current members, so they still serve the
  // sort after the chooser has brought in new ones.
  m_names = NamesOf(offered);
  m_list.Sort(m_sort, true, m_names);
  DisableMembershipWhenNoneOffered(*this, m_list, offered);
  // m_specify is still false here, so this call disables the number field.
  OnSpecify();
  return true;
}

template <class Group>
void CDlgAioEditGroup<Group>::OnSpecify() {
  UpdateData(true);
  // Worked out before the next line overwrites the typed number. With a starting number "3" and
  // "5" typed, clearing the box gives true, the field returns to "3" and the caption is refreshed.
  const bool restored = !m_specify && m_input.idText != m_startingIdText;
  if (!m_specify) m_input.idText = m_startingIdText;
  if (wxWindow* id = GetDlgItem(IDC_NUMBER)) id->Enable(m_specify);
  UpdateData(false);
  // The restored number is a change of the field, which the caption follows.
  if (restored) UpdateTitle();
}

template <class Group>
void CDlgAioEditGroup<Group>::UpdateTitle() {
  UpdateData(true);
  SetTitle(qm::ui::ToWx(AioGroupTitle(m_kind, m_input.idText, m_input.name)));
}

template <class Group>
void CDlgAioEditGroup<Group>::OnColumnClick(wxListEvent& event) {
  const int column = event.GetColumn();
  m_list.ClickColumn(m_sort, column, column == 0, m_names);
}

template <class Group>
void CDlgAioEditGroup<Group>::SortByNumberAgain() {
  m_sort.Flip();
  m_list.Sort(m_sort, true, m_names);
}

template <class Group>
void CDlgAioEditGroup<Group>::OnGroupMembership() {
  const IdMemberList selectable = OfferedContacts(m_book, m_kind);
  IdMemberList chosen;
  bool loaded = true;
  // Only the first opening loads the members, so a later one starts from the previous choice held
  // in m_group. The starting number is used for the lookup because a refused OK may already have
  // given m_group another number.
  if (!m_membersLoaded) {
    m_membersLoaded = true;
    loaded = LoadEditedGroupMembers(m_book, m_kind, m_starting.GetId(), m_group);
  }
  if (loaded) chosen = OfferedMembers(m_book, m_kind, m_group);

  EditMemberParam param;
  // The parameters point at these local lists, which stay alive because the chooser is modal and
  // closes before this method returns.
  param.selectable = &selectable;
  param.chosen = &chosen;
  param.mode = MEMBERSHIP_MODE_MEMBERS;
  param.groupKind = m_kind.chooserKind;
  param.maximum = m_kind.maxMembers;
  const std::optional<IdMemberList> result = ChooseMembership(*this, std::move(param), m_kind.icon, m_book);
  // A cancelled chooser leaves both the group and the list as they were.
  if (!result) return;
  m_list.DeleteAll();
  // The rows come from what ApplyChosenMembers returns for the kind's maximum, not directly from
  // the chooser's result.
  for (const IdMember& member : ApplyChosenMembers(*result, m_kind.maxMembers, m_group)) m_list.Append(member, true);
  SortByNumberAgain();
}

template <class Group>
void CDlgAioEditGroup<Group>::OnOK() {
  UpdateData(true);
  if (!Passed(*this, CheckAioGroupByteLimits(m_input))) return;
  if (!Passed(*this, CheckAioGroupInput(m_input, m_kind))) return;
  // From here on m_group holds the input, whatever the questions below bring, and the comparisons
  // need it there. m_starting still holds the group as it came.
  StoreAioGroupInput(m_input, m_group);
  if (!ConfirmAioGroupNumber(m_book, m_kind, m_group.GetId(), m_starting.GetId())) return;
  // An unchanged group closes the editor without asking for confirmation.
  if (IsEqualAioGroup(&m_group, &m_starting)) {
    EndDialog(qm::ui::IDOK);
    return;
  }
  const IdMemberList members = OfferedMembers(m_book, m_kind, m_group);
  UpdateData(true);
  // A group without members is accepted once the user agrees; Cancel returns to the editor.
  if (members.empty()) {
    if (AppMessageBox(LoadAppString(IDS_NO_MEMBERS_SELECTED), qm::ui::MB_OKCANCEL | qm::ui::MB_ICONINFORMATION) ==
        qm::ui::IDOK) {
      EndDialog(qm::ui::IDOK);
    }
    return;
  }
  CDlgGroupConfirm confirm(m_input.name, members, true, m_kind.icon, nullptr);
  if (confirm.DoModal() == qm::ui::IDOK) EndDialog(qm::ui::IDOK);
}

// The method bodies are in this source file, so each group type that the editor serves must be
// instantiated here for its dialog to link.
template class CDlgAioEditGroup<CAdrGroupAioFax>;
template class CDlgAioEditGroup<CAdrGroupAioEmail>;
