// Dragging rows of the list with the left button onto a group row of the list (which adds
// the dragged entries to that group) or onto a node of the tree (which pastes copies of
// them there). While the list holds the mouse, the pointer's target row or node is drop
// highlighted when it accepts the dragged records, and the cursor says whether a release
// would drop; over the first or last visible row the list scrolls on.
#include <wx/settings.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/shell/MainFrame.h"
#include "AddressBook/shell/QuillmateDoc.h"
#include "AddressBook/views/QmtListRows.h"
#include "AddressBook/views/QmtListView.h"
#include "AddressBook/views/QmtTreeView.h"
#include "AddressBook/views/ViewImages.h"
#include "AddressBook/views/rules/DropRules.h"

namespace {

// Period of the timer that drives AutoScrollDrag, which moves the list by one row a tick, so at
// most 20 rows a second.
constexpr int kAutoScrollMs = 50;

// Climbs the parent chain, so that a hit on a child, such as the window that draws the rows,
// counts as a hit on the view. A null window, which wxFindWindowAtPoint gives outside the program,
// yields false.
bool IsWithin(const wxWindow* window, const wxWindow* ancestor) {
  for (; window != nullptr; window = window->GetParent()) {
    if (window == ancestor) return true;
  }
  return false;
}

// Null while there is no main frame, or when the frame has no tree, so callers test the result.
CQmtTreeView* TreeView() {
  CMainFrame* frame = GetMainFrame();
  return frame ? frame->m_pTreeView : nullptr;
}

}  // namespace

void CQmtListView::BindDragEvents() {
  // A drop-highlighted row shows in the selection's colours.
  m_dropAttr.SetTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
  m_dropAttr.SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  m_rowsCtrl->Bind(wxEVT_LIST_BEGIN_DRAG, [this](wxListEvent&) { OnBeginDrag(); });
  wxWindow* rows = m_rowsCtrl->RowsWindow();
  // Outside a drag the event is passed on, because the list needs the motion itself to notice that
  // a drag begins. During a drag it stops here.
  rows->Bind(wxEVT_MOTION, [this, rows](wxMouseEvent& event) {
    if (!m_dragging) {
      event.Skip();
      return;
    }
    OnDragMove(rows->ClientToScreen(event.GetPosition()));
  });
  // The target is worked out again at the release point, since the last motion event may have been
  // elsewhere. The event is then passed on so that the list can finish its own handling of the
  // button.
  rows->Bind(wxEVT_LEFT_UP, [this, rows](wxMouseEvent& event) {
    if (m_dragging) {
      OnDragMove(rows->ClientToScreen(event.GetPosition()));
      OnDragRelease();
    }
    event.Skip();
  });
  // wxWidgets requires a window that captures the mouse to handle this loss. The result of EndDrag
  // is ignored, so a drag cut short drops nothing.
  rows->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { EndDrag(); });
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { AutoScrollDrag(); }, m_dragTimer.GetId());
}

// Without a document the keys are still filled, but the records stay as the caller passed them.
void CQmtListView::SelectionRecords(std::vector<ItemKey>& keys, CAdrData& records) const {
  keys = GetSelectedKeys();
  if (m_document) m_document->GetCurrentBook(records);
}

int CQmtListView::CanDragSelection() const { return CanDragKeys(GetSelectedKeys()) ? 1 : 0; }

int CQmtListView::CanDropOnNode(NodeKind node) const {
  if (m_document == nullptr) return 0;
  std::vector<ItemKey> keys;
  CAdrData records;
  SelectionRecords(keys, records);
  return CanDropKeysOnNode(keys, records, node, m_document->GetConfig().machineAccess != 0) ? 1 : 0;
}

int CQmtListView::CanDropOnRow(int row) const {
  if (m_document == nullptr || row < 0 || row >= GetRowCount()) return 0;
  std::vector<ItemKey> keys;
  CAdrData records;
  SelectionRecords(keys, records);
  return CanDropKeysOnRow(keys, records, GetRowKey(row)) ? 1 : 0;
}

// The targets are cleared even when the drag is refused. EndDrag leaves them set for the drop, so
// a drag released without finding a new target would otherwise reuse the previous one.
void CQmtListView::OnBeginDrag() {
  m_targetNode = 0;
  m_targetRowKey = 0;
  if (IsOverlayShown() || !CanDragSelection()) return;
  if (!m_dropCursor.IsOk()) {
    m_dropCursor = AppCursor(IDC_CURSOR_DROP);
    m_noDropCursor = AppCursor(IDC_CURSOR_NO_DROP);
  }
  m_dragging = 1;
  m_dropRow = -1;
  m_dropTreeItem = wxTreeItemId();
  wxWindow* rows = m_rowsCtrl->RowsWindow();
  // With the capture, motion and release keep arriving here while the pointer is over the tree or
  // outside the window.
  if (!rows->HasCapture()) rows->CaptureMouse();
  rows->SetCursor(m_noDropCursor);
  m_dragTimer.Stop();
  m_dragTimer.Start(kAutoScrollMs);
}

// Repaints just the row losing the highlight and the row gaining it. The old index is checked
// against the row count because the list may have become shorter since it was set.
void CQmtListView::SetDropRow(int row) {
  if (row == m_dropRow) return;
  const int previous = m_dropRow;
  m_dropRow = row;
  if (previous >= 0 && previous < GetRowCount()) m_rowsCtrl->RefreshItem(previous);
  if (row >= 0) m_rowsCtrl->RefreshItem(row);
}

void CQmtListView::SetDropTreeItem(const wxTreeItemId& item) {
  CQmtTreeView* tree = TreeView();
  if (tree == nullptr || item == m_dropTreeItem) return;
  if (m_dropTreeItem.IsOk()) tree->SetItemDropHighlight(m_dropTreeItem, false);
  m_dropTreeItem = item;
  if (item.IsOk()) tree->SetItemDropHighlight(item, true);
}

// Both targets are reset before the hit test and at most one is set again, so a refusal leaves
// nothing to drop on.
void CQmtListView::OnDragMove(const wxPoint& screenPoint) {
  if (!m_dragging) return;
  wxWindow* rows = m_rowsCtrl->RowsWindow();
  // Kept in the coordinates of the rows window, even over the tree, because AutoScrollDrag
  // hit-tests it again between mouse moves.
  m_dragPoint = rows->ScreenToClient(screenPoint);
  m_targetNode = 0;
  m_targetRowKey = 0;
  bool accepted = false;
  CQmtTreeView* tree = TreeView();
  const wxWindow* under = wxFindWindowAtPoint(screenPoint);
  if (IsWithin(under, this)) {
    SetDropTreeItem(wxTreeItemId());
    int flags = 0;
    const long row = m_rowsCtrl->HitTest(m_dragPoint, flags);
    if (row >= 0 && CanDropOnRow(static_cast<int>(row))) {
      SetDropRow(static_cast<int>(row));
      m_targetRowKey = GetRowKey(static_cast<int>(row));
      accepted = true;
    } else {
      SetDropRow(-1);
    }
    m_rowsCtrl->Update();
  } else if (tree != nullptr && IsWithin(under, tree)) {
    SetDropRow(-1);
    int flags = 0;
    const wxTreeItemId item = tree->HitTest(tree->ScreenToClient(screenPoint), flags);
    const NodeKind node = item.IsOk() ? tree->GetNodeKind(item) : NODE_NONE;
    if (item.IsOk() && CanDropOnNode(node)) {
      SetDropTreeItem(item);
      m_targetNode = node;
      accepted = true;
    } else {
      SetDropTreeItem(wxTreeItemId());
    }
    tree->Update();
  } else {
    SetDropRow(-1);
    SetDropTreeItem(wxTreeItemId());
  }
  rows->SetCursor(accepted ? m_dropCursor : m_noDropCursor);
}

// Undoes what OnBeginDrag set up, then reads the result from the targets, which stay valid for
// OnDragRelease. It may also be called when no drag runs; the first block is then skipped.
int CQmtListView::EndDrag() {
  if (m_dragging) {
    m_dragging = 0;
    m_dragTimer.Stop();
    m_dragPoint = wxDefaultPosition;
    wxWindow* rows = m_rowsCtrl->RowsWindow();
    if (rows->HasCapture()) rows->ReleaseMouse();
    rows->SetCursor(wxNullCursor);
  }
  int result = 0;
  if (m_targetRowKey != 0) {
    result = 1;
  } else if (m_targetNode != 0) {
    result = 2;
  }
  SetDropRow(-1);
  SetDropTreeItem(wxTreeItemId());
  return result;
}

// The drag is ended before the drop, so that the capture, timer and cursor are already restored
// whatever the document then does. A failed copy of the selection drops nothing.
void CQmtListView::OnDragRelease() {
  if (!m_dragging) return;
  const int result = EndDrag();
  if (m_document == nullptr || result == 0) return;
  CRecordSet set;
  if (!m_document->CopySelection(set)) return;
  if (result == 1) {
    m_document->DropOnGroupRow(m_targetRowKey, &set);
  } else {
    m_document->PasteToNode(&set, m_targetNode);
  }
}

// With row 10 on top and 20 rows a page, the bottom row is 29; a pointer resting there brings row
// 30 into view if it exists. The drop target is not worked out again here: the next move or the
// release does that.
void CQmtListView::AutoScrollDrag() {
  if (!m_dragging || m_dragPoint == wxDefaultPosition) return;
  int flags = 0;
  const long row = m_rowsCtrl->HitTest(m_dragPoint, flags);
  if (row < 0) return;
  const long top = m_rowsCtrl->GetTopItem();
  const long bottom = top + m_rowsCtrl->GetCountPerPage() - 1;
  if (row == top && top > 0) {
    m_rowsCtrl->EnsureVisible(top - 1);
  } else if (row == bottom && bottom < m_rowsCtrl->GetItemCount() - 1) {
    m_rowsCtrl->EnsureVisible(bottom + 1);
  } else {
    return;
  }
  m_rowsCtrl->Refresh();
}
