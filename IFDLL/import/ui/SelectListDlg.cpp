/*
 * Runs a dialog with a source list and an import list, between which rows move by button, double
 * click or drag. OnInitDialog() sets up both lists, has FillLists() fill them and sorts them by
 * their first column. A drag goes from StartDrag() through OnMouseMove() to OnLButtonUp(), which
 * calls the same handlers as the Add and Delete buttons. `m_drag` and `m_nDragSource` hold its
 * state, and CancelDrag() resets both. The rules passed to the constructor set the favourite
 * column, the case rule and whether rows may be dragged out of the import list.
 */
#include "IFDLL/import/ui/SelectListDlg.h"

#include <wx/utils.h>

#include <utility>
#include <vector>

#include "IFDLL/core/L10N.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/import/ImportTypes.h"
#include "platform/ui/wx/DlgListCtrl.h"
#include "IFDLL/resources/ImportResource.h"
#include "platform/ui/Help.h"

namespace {

// IMPKIND_FAX and unknown kinds get 0, for which SetupSelectList() adds no row icon.
UINT RowIconOf(int kind) {
  switch (kind) {
    case IMPKIND_PCFAX:
      return IDI_IMP_PCFAX;
    case IMPKIND_FAXONLY:
      return IDI_IMP_FAXONLY;
    case IMPKIND_EMAILONLY:
      return IDI_IMP_MAILONLY;
    case IMPKIND_CONTACT:
      return IDI_IMP_CONTACT;
    default:
      return 0;
  }
}

}  // namespace

CSelectListDlg::CSelectListDlg(UINT templateId, wxWindow* parent, Rules rules)
    : CL10NDialog(templateId, parent), m_rules(rules) {
  m_listImport = CDlgListCtrl::Attach(*this, IDC_IMP_IMPORT_LIST);
  m_listSource = CDlgListCtrl::Attach(*this, IDC_IMP_SOURCE_LIST);
  m_cursorDrop = LoadSelectCursor(IDC_CURSOR_DROP, wxCURSOR_HAND);
  m_cursorNoDrop = LoadSelectCursor(IDC_CURSOR_NODROP, wxCURSOR_NO_ENTRY);

  const std::pair<UINT, void (CSelectListDlg::*)()> buttons[] = {{IDC_IMP_ADD, &CSelectListDlg::OnBnClickedAdd},
                                                                 {IDC_IMP_DELETE, &CSelectListDlg::OnBnClickedDelete},
                                                                 {IDC_IMP_HELP, &CSelectListDlg::OnBnClickedHelp}};
  for (const auto& [id, handler] : buttons) {
    if (wxWindow* button = GetDlgItem(id)) {
      // The handler is copied into the lambda, because the button table ends with the constructor.
      button->Bind(wxEVT_BUTTON, [this, handler = handler](wxCommandEvent&) { (this->*handler)(); });
    }
  }
  Bind(wxEVT_LIST_COL_CLICK, &CSelectListDlg::OnColumnClick, this);
  Bind(wxEVT_LIST_ITEM_SELECTED, &CSelectListDlg::OnSelectionChanged, this);
  Bind(wxEVT_LIST_ITEM_DESELECTED, &CSelectListDlg::OnSelectionChanged, this);
  Bind(EVT_LISTCTRL_BEGINDRAG, &CSelectListDlg::OnBeginDrag, this);
  Bind(wxEVT_LEFT_DOWN, &CSelectListDlg::OnLButtonDown, this);
  Bind(wxEVT_MOTION, &CSelectListDlg::OnMouseMove, this);
  Bind(wxEVT_LEFT_UP, &CSelectListDlg::OnLButtonUp, this);
  Bind(wxEVT_LEFT_DCLICK, &CSelectListDlg::OnLButtonDblClk, this);
  Bind(wxEVT_CHAR_HOOK, &CSelectListDlg::OnCharHook, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CSelectListDlg::OnCaptureLost, this);
}

CSelectListDlg::~CSelectListDlg() = default;

bool CSelectListDlg::OnInitDialog() {
  // Back to column -1, so that the sorts below count as a first click and run ascending.
  m_sortSource = SelectSortState{};
  m_sortImport = SelectSortState{};
  CancelDrag();
  if (!m_listImport || !m_listSource) return true;

  const std::vector<UINT> titles = SelectColumnTitles(m_nKind, m_rules.withFavorite);
  m_images = SetupSelectList(*m_listImport, titles, RowIconOf(m_nKind));
  // The result can be dropped: both lists get the same titles and icon, so their image indexes are
  // equal and `m_images` serves both.
  SetupSelectList(*m_listSource, titles, RowIconOf(m_nKind));

  FillLists();
  if (!titles.empty()) {
    SortSelectList(*m_listSource, m_sortSource, 0, m_images, m_rules.caseRule);
    SortSelectList(*m_listImport, m_sortImport, 0, m_images, m_rules.caseRule);
  }
  UpdateButtons();
  if (!GetLibraryApp().HasHelp()) {
    if (wxWindow* help = GetDlgItem(IDC_IMP_HELP)) help->Disable();
  }
  return true;
}

void CSelectListDlg::OnCancel() {
  CancelDrag();
  EndDialog(qm::ui::IDCANCEL);
}

void CSelectListDlg::ShowLimitMessage() const {
  L10NMessageBoxFormat(qm::ui::MB_OK, kL10NNoHelpContext, IDS_IMP_LIMIT, m_nLimit);
}

bool CSelectListDlg::HasRoomForSelected() const {
  // Selected rows count against the limit even when the dialog would not add them.
  const long wanted = static_cast<long>(m_listImport->GetItemCount()) + m_listSource->GetSelectedItemCount();
  // With a limit of 100 and 98 rows in the import list, two selected rows make 100 and pass; three
  // make 101, which shows the message and returns false.
  if (m_nLimit >= wanted) return true;
  ShowLimitMessage();
  return false;
}

// Counts only the rows already in the import list, not the selection; exactly the limit still
// passes.
bool CSelectListDlg::IsWithinLimit() const {
  if (m_listImport->GetItemCount() <= m_nLimit) return true;
  ShowLimitMessage();
  return false;
}

// Add follows the selection of the source list, Delete that of the import list; a missing list
// leaves its button disabled.
void CSelectListDlg::UpdateButtons() {
  if (wxWindow* add = GetDlgItem(IDC_IMP_ADD)) add->Enable(m_listSource && m_listSource->GetSelectedItemCount() > 0);
  if (wxWindow* remove = GetDlgItem(IDC_IMP_DELETE)) {
    remove->Enable(m_listImport && m_listImport->GetSelectedItemCount() > 0);
  }
}

void CSelectListDlg::OnBnClickedHelp() { GetLibraryApp().WinHelp(kHelpImportSelect, qm::ui::HELP_CONTEXT); }

void CSelectListDlg::OnColumnClick(wxListEvent& event) {
  const int column = event.GetColumn();
  // Clicks from both lists arrive here, so the event's id decides which list and which sort state
  // are used.
  if (m_listSource && event.GetId() == m_listSource->GetId()) {
    SortSelectList(*m_listSource, m_sortSource, column, m_images, m_rules.caseRule);
  } else if (m_listImport && event.GetId() == m_listImport->GetId()) {
    SortSelectList(*m_listImport, m_sortImport, column, m_images, m_rules.caseRule);
  }
}

void CSelectListDlg::OnSelectionChanged(wxListEvent& event) {
  UpdateButtons();
  event.Skip();
}

// Works from the cursor's screen position instead of event coordinates, so that any handler can
// call it, whichever window the event came from.
CSelectListDlg::DragList CSelectListDlg::ListUnderCursor() const {
  const wxPoint cursor = wxGetMousePosition();
  if (m_listSource && m_listSource->GetScreenRect().Contains(cursor)) return kDragSource;
  if (m_listImport && m_listImport->GetScreenRect().Contains(cursor)) return kDragImport;
  return kDragNone;
}

// Decides only which cursor is shown. With `dragBothWays` the list the drag came from counts too,
// although OnLButtonUp() does nothing for a drop there.
bool CSelectListDlg::CanDropHere() const {
  const DragList target = ListUnderCursor();
  return m_rules.dragBothWays ? target != kDragNone : target == kDragImport;
}

// Reached both from a list's begin-drag event and from a left press, so a drag already running is
// left alone. Outside both lists the source becomes kDragNone and no drag begins.
void CSelectListDlg::StartDrag() {
  if (m_drag.IsActive()) return;
  const DragList from = ListUnderCursor();
  if (from == kDragImport && !m_rules.dragBothWays) return;
  m_nDragSource = from;
  CDlgListCtrl* list = from == kDragSource ? m_listSource : (from == kDragImport ? m_listImport : nullptr);
  if (list) m_drag.Begin(*this, *list);
}

// Also called when no drag is running, as in OnInitDialog(); the null cursor gives the window its
// default cursor back.
void CSelectListDlg::CancelDrag() {
  m_drag.End();
  m_nDragSource = kDragNone;
  SetCursor(wxNullCursor);
}

void CSelectListDlg::OnBeginDrag(wxCommandEvent& /*event*/) { StartDrag(); }

void CSelectListDlg::OnLButtonDown(wxMouseEvent& event) {
  StartDrag();
  event.Skip();
}

void CSelectListDlg::OnMouseMove(wxMouseEvent& event) {
  if (m_drag.IsActive()) {
    SetCursor(CanDropHere() ? m_cursorDrop : m_cursorNoDrop);
    m_drag.Move();
  }
  event.Skip();
}

void CSelectListDlg::OnLButtonUp(wxMouseEvent& event) {
  event.Skip();
  if (!m_drag.IsActive()) return;
  // Copied first, because CancelDrag() sets `m_nDragSource` to kDragNone and neither case below
  // would then match.
  const DragList source = m_nDragSource;
  CancelDrag();
  const DragList target = ListUnderCursor();
  if (source == kDragSource && target == kDragImport) {
    OnBnClickedAdd();
  } else if (source == kDragImport && target == kDragSource) {
    OnBnClickedDelete();
  }
}

void CSelectListDlg::OnLButtonDblClk(wxMouseEvent& event) {
  event.Skip();
  // Any point within a list's rectangle counts, not just a row.
  switch (ListUnderCursor()) {
    case kDragSource:
      OnBnClickedAdd();
      break;
    case kDragImport:
      OnBnClickedDelete();
      break;
    case kDragNone:
      break;
  }
}

void CSelectListDlg::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE && m_drag.IsActive()) {
    CancelDrag();  // Escape ends only the drag
    return;
  }
  // Other keys, and Escape without a drag, go on to their usual handling.
  event.Skip();
}

// wxWidgets expects a window that captures the mouse to handle this event; the drag ends here
// without a drop.
void CSelectListDlg::OnCaptureLost(wxMouseCaptureLostEvent& /*event*/) { CancelDrag(); }
