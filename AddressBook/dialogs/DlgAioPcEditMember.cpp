/*
 * Lets the user move rows between a list of selectable entries on the left and a list of chosen
 * ones on the right. Buttons, double clicks and dragging all end in OnAdd or OnDelete, which share
 * Move and its check for room. The drag handlers keep their state in m_drag and m_dragSource, and
 * EndDrag resets both. The caller's result is written only by OnOK; the functions at the end
 * prepare the parameters and run the dialog modally for the editors.
 */
#include "AddressBook/dialogs/DlgAioPcEditMember.h"

#include <wx/utils.h>

#include "AddressBook/dialogs/EditorWindow.h"
#include "AddressBook/dialogs/rules/PcFaxMemberChecks.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/wx/DlgListCtrl.h"
#include "platform/ui/wx/WxResources.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr DWORD kHelpMembership = 1008;
constexpr int kNumberWidth = 60;
constexpr int kNameWidth = 150;

// A cursor that is absent from the resources, or cannot be loaded, is replaced by the stock
// cursor, so the caller gets a usable one either way.
wxCursor LoadAppCursor(UINT id, wxStockCursor fallback) {
  if (const qm::res::Image* image = AppResourceModule().FindImage(qm::res::ResType::Cursor, id, AppLanguage())) {
    if (wxCursor cursor = qm::ui::LoadCursor(*image); cursor.IsOk()) return cursor;
  }
  return wxCursor(fallback);
}

}  // namespace

CDlgAioPcEditMember::CDlgAioPcEditMember(wxWindow* parent, const EditMemberParam& param, IdMemberList* result,
                                         const CAdrData* book)
    : CAppDialog(parent, IDD_MEMBERSHIP),
      m_param(param),
      m_result(result),
      m_book(book),
      m_leftCtrl(CDlgListCtrl::Attach(*this, IDC_MEMBERSHIP_SELECTABLE)),
      m_rightCtrl(CDlgListCtrl::Attach(*this, IDC_MEMBERSHIP_CHOSEN)),
      m_left(m_leftCtrl, param.rowIcon),
      m_right(m_rightCtrl, param.rowIcon),
      m_dropCursor(LoadAppCursor(IDC_CURSOR_DROP, wxCURSOR_HAND)),
      m_noDropCursor(LoadAppCursor(IDC_CURSOR_NO_DROP, wxCURSOR_NO_ENTRY)) {
  OnButton(IDC_MEMBERSHIP_ADD, [this] { OnAdd(); });
  OnButton(IDC_MEMBERSHIP_DELETE, [this] { OnDelete(); });
  BindHelp(IDC_DLG_HELP, kHelpMembership);
  Bind(wxEVT_LIST_COL_CLICK, &CDlgAioPcEditMember::OnColumnClick, this);
  // Both lists report selection changes here, and Skip lets other handlers see the event too.
  Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    UpdateButtons();
    event.Skip();
  });
  Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& event) {
    UpdateButtons();
    event.Skip();
  });
  Bind(EVT_LISTCTRL_BEGINDRAG, &CDlgAioPcEditMember::OnBeginDrag, this);
  Bind(wxEVT_LEFT_DOWN, &CDlgAioPcEditMember::OnLeftDown, this);
  Bind(wxEVT_MOTION, &CDlgAioPcEditMember::OnMouseMove, this);
  Bind(wxEVT_LEFT_UP, &CDlgAioPcEditMember::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &CDlgAioPcEditMember::OnDoubleClick, this);
  Bind(wxEVT_CHAR_HOOK, &CDlgAioPcEditMember::OnCharHook, this);
  // wxWidgets expects a window that captures the mouse to handle the loss of capture. Ending the
  // drag here keeps it from staying active without a button release.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { EndDrag(); });
}

bool CDlgAioPcEditMember::OnInitDialog() {
  if (m_param.dialogIcon != 0) SetWindowIcon(*this, m_param.dialogIcon);
  if (!m_param.title.empty()) SetTitle(qm::ui::ToWx(m_param.title));
  for (MemberList* list : {&m_left, &m_right}) {
    // The columns and the rows appended below must agree on HasNumberColumn, or names would land
    // in the wrong column.
    if (HasNumberColumn()) list->AddColumn(IDS_ID, kNumberWidth);
    list->AddColumn(m_param.mode == MEMBERSHIP_MODE_MEMBERS ? IDS_NAME : IDS_GROUP_NAME, kNameWidth);
  }
  for (const IdMember& entry : SelectableRows(m_param)) m_left.Append(entry, HasNumberColumn());
  if (m_param.chosen) {
    for (const IdMember& entry : *m_param.chosen) m_right.Append(entry, HasNumberColumn());
  }
  EndDrag();
  UpdateButtons();
  const bool members = m_param.mode == MEMBERSHIP_MODE_MEMBERS;
  SetDlgItemText(IDC_MEMBERSHIP_SELECTABLE_LABEL,
                 LoadAppString(members ? IDS_SELECTABLE_REGISTERS : IDS_SELECTABLE_GROUPS));
  SetDlgItemText(IDC_MEMBERSHIP_CHOSEN_LABEL, LoadAppString(members ? IDS_MEMBERS_IN_GROUP : IDS_ENTRY_MEMBER_OF));
  // The names are needed by both sorts below, so they are collected first.
  if (m_param.selectable) m_names = NamesOf(*m_param.selectable);
  m_left.Sort(m_leftSort, HasNumberColumn(), m_names);
  m_right.Sort(m_rightSort, HasNumberColumn(), m_names);
  // Done after sorting, so the row selected is the one shown at the top. The buttons are then
  // updated again to enable Add.
  if (m_leftCtrl && m_leftCtrl->GetItemCount() > 0) {
    m_leftCtrl->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  UpdateButtons();
  return true;
}

void CDlgAioPcEditMember::UpdateButtons() {
  if (wxWindow* add = GetDlgItem(IDC_MEMBERSHIP_ADD)) add->Enable(m_leftCtrl && m_leftCtrl->GetSelectedItemCount() > 0);
  if (wxWindow* remove = GetDlgItem(IDC_MEMBERSHIP_DELETE)) {
    remove->Enable(m_rightCtrl && m_rightCtrl->GetSelectedItemCount() > 0);
  }
}

// Moves all the selected rows or none. Only a move to the right can be refused, since taking rows
// out needs no room. m_rightCtrl is used without a null check, so callers must have checked it, as
// OnAdd and OnDelete do.
void CDlgAioPcEditMember::Move(MemberList& from, MemberList& to) {
  const std::vector<WORD> selected = from.SelectedNumbers();
  if (selected.empty()) return;
  if (&to == &m_right) {
    const UINT refusal =
        CheckMembershipRoom(m_param, selected, static_cast<std::size_t>(m_rightCtrl->GetItemCount()), m_book);
    // A value other than 0 is the number of the string that explains the refusal.
    if (refusal != 0) {
      AppMessageBox(LoadAppString(refusal), qm::ui::MB_OK);
      return;
    }
  }
  from.MoveSelectedTo(to);
  UpdateButtons();
}

void CDlgAioPcEditMember::OnAdd() {
  if (!m_leftCtrl || !m_rightCtrl) return;
  Move(m_left, m_right);
  // When the left list has run empty nothing in it can be selected and Add is disabled, so the
  // focus goes to the right list instead. OnDelete mirrors this.
  if (m_leftCtrl->GetItemCount() > 0) {
    if (wxWindow* add = GetDlgItem(IDC_MEMBERSHIP_ADD)) add->SetFocus();
  } else {
    m_rightCtrl->SetFocus();
  }
}

void CDlgAioPcEditMember::OnDelete() {
  if (!m_leftCtrl || !m_rightCtrl) return;
  Move(m_right, m_left);
  if (m_rightCtrl->GetItemCount() > 0) {
    if (wxWindow* remove = GetDlgItem(IDC_MEMBERSHIP_DELETE)) remove->SetFocus();
  } else {
    m_leftCtrl->SetFocus();
  }
}

void CDlgAioPcEditMember::OnColumnClick(wxListEvent& event) {
  const int column = event.GetColumn();
  // Without a number column, column 0 holds the names, so a click on it must sort by name.
  const bool byNumber = HasNumberColumn() && column == 0;
  if (m_leftCtrl && event.GetId() == m_leftCtrl->GetId()) {
    m_left.ClickColumn(m_leftSort, column, byNumber, m_names);
  } else if (m_rightCtrl && event.GetId() == m_rightCtrl->GetId()) {
    m_right.ClickColumn(m_rightSort, column, byNumber, m_names);
  }
}

// Compares in screen coordinates, so the answer does not depend on which window received the mouse
// event.
CDlgAioPcEditMember::DragList CDlgAioPcEditMember::ListUnderCursor() const {
  const wxPoint cursor = wxGetMousePosition();
  if (m_leftCtrl && m_leftCtrl->GetScreenRect().Contains(cursor)) return kDragLeft;
  if (m_rightCtrl && m_rightCtrl->GetScreenRect().Contains(cursor)) return kDragRight;
  return kDragNone;
}

void CDlgAioPcEditMember::StartDrag() {
  // Both the list's drag event and a left press lead here, so a second call during the same drag
  // does nothing. The source is recorded only when the drag has really begun.
  if (m_drag.IsActive()) return;
  const DragList from = ListUnderCursor();
  CDlgListCtrl* list = from == kDragLeft ? m_leftCtrl : (from == kDragRight ? m_rightCtrl : nullptr);
  if (list && m_drag.Begin(*this, *list)) m_dragSource = from;
}

// Also called when no drag is active, as by OnInitDialog and OnCancel. The null cursor restores
// the default one.
void CDlgAioPcEditMember::EndDrag() {
  m_drag.End();
  m_dragSource = kDragNone;
  SetCursor(wxNullCursor);
}

void CDlgAioPcEditMember::OnBeginDrag(wxCommandEvent& /*event*/) { StartDrag(); }

void CDlgAioPcEditMember::OnLeftDown(wxMouseEvent& event) {
  StartDrag();
  event.Skip();
}

void CDlgAioPcEditMember::OnMouseMove(wxMouseEvent& event) {
  if (m_drag.IsActive()) {
    // Either list shows the drop cursor, including the one the drag came from, although a release
    // there moves nothing.
    SetCursor(ListUnderCursor() != kDragNone ? m_dropCursor : m_noDropCursor);
    m_drag.Move();
  }
  event.Skip();
}

void CDlgAioPcEditMember::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  if (!m_drag.IsActive()) return;
  // Copied first because EndDrag clears m_dragSource. The drag ends before OnAdd or OnDelete runs,
  // as a refused move opens a message box.
  const DragList source = m_dragSource;
  EndDrag();
  const DragList target = ListUnderCursor();
  if (source == kDragLeft && target == kDragRight) {
    OnAdd();
  } else if (source == kDragRight && target == kDragLeft) {
    OnDelete();
  }
}

void CDlgAioPcEditMember::OnDoubleClick(wxMouseEvent& event) {
  event.Skip();
  // The whole selection of the list under the cursor moves, not just the row that was clicked.
  switch (ListUnderCursor()) {
    case kDragLeft:
      OnAdd();
      break;
    case kDragRight:
      OnDelete();
      break;
    case kDragNone:
      break;
  }
}

void CDlgAioPcEditMember::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE && m_drag.IsActive()) {
    EndDrag();  // Escape ends only the drag; the next one cancels the chooser
    return;
  }
  // Other keys, and Escape outside a drag, pass on to the handler bound by CAppDialog.
  event.Skip();
}

void CDlgAioPcEditMember::OnOK() {
  // Without a place for the result, OK does nothing and the chooser stays open.
  if (m_result == nullptr) return;
  *m_result = m_right.Rows(NameColumn());
  EndDialog(qm::ui::IDOK);
}

void CDlgAioPcEditMember::OnCancel() {
  EndDrag();
  EndDialog(qm::ui::IDCANCEL);
}

// Takes the parameters by value because it fills in the title and icons itself. An empty optional
// means the chooser was cancelled, whereas an empty list means the user confirmed with nothing
// chosen. The lists the parameters point to must last until the chooser closes.
std::optional<IdMemberList> ChooseMembership(CAppDialog& editor, EditMemberParam param, UINT icon,
                                             const CAdrData& book) {
  param.title = qm::ui::FromWx(editor.GetTitle());
  param.dialogIcon = icon;
  param.rowIcon = icon;
  IdMemberList result;
  CDlgAioPcEditMember chooser(&editor, param, &result, &book);
  if (chooser.DoModal() != qm::ui::IDOK) return std::nullopt;
  return result;
}

std::optional<IdMemberList> ChoosePcFaxMembership(CAppDialog& editor, WORD mode, const IdMemberList& selectable,
                                                  const IdMemberList& chosen, const CAdrData& book) {
  EditMemberParam param;
  param.selectable = &selectable;
  param.chosen = &chosen;
  // The mode decides what the rows are: members of a group, or groups to which an entry belongs.
  param.mode = mode;
  param.groupKind = MEMBERSHIP_GROUP_PCFAX;
  param.maximum = kPcFaxGroupMembers;
  param.noIdColumn = 1;
  return ChooseMembership(editor, std::move(param), IDI_NODE_PCFAX, book);
}

// With nothing to offer, the chooser would have no rows to add, so both the member list and the
// membership button are disabled. Nothing here enables them again.
void DisableMembershipWhenNoneOffered(CAppDialog& editor, MemberList& list, const IdMemberList& offered) {
  if (!offered.empty()) return;
  if (list.List()) list.List()->Disable();
  if (wxWindow* membership = editor.GetDlgItem(IDC_GROUP_MEMBERSHIP)) membership->Disable();
}
