// The list of the records of the node selected in the tree, top right of the main window:
// one row per record with its key, the columns of the document's layout (the first two,
// "Type" and "Register / Group", always first), sorting by any column both ways, a
// type-ahead on the sort column, the search of the Search dialog and the search bar,
// context menus with the New entries of the node and the "Current Membership" of PC-Fax
// entries, the status-bar counts, and records changed since the last load or save drawn
// on a light yellow background. While the machine's book is not available, a machine node
// shows a notice instead of rows.
//
// The rows are a virtual list whose cells the view keeps (CQmtListRows) under a header of
// its own (CQmtListHeader), since the generic list control of wx can neither reorder its
// columns by dragging nor refuse such a move.
#pragma once

#include <wx/cursor.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/treebase.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AddressBook/dialogs/SearchRequest.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/settings/ColumnData.h"
#include "AddressBook/views/rules/ItemKeys.h"
#include "platform/base/WinTypes.h"

class CQuillmateDoc;
class CDlgSearch;
class CQmtListHeader;
class CQmtListRows;
class wxHeaderCtrlEvent;
struct ListRowCells;

class CQmtListView : public wxPanel, public CSearchOwner {
 public:
  CQmtListView(wxWindow* parent, CQuillmateDoc* document);
  ~CQmtListView() override;

  void DetachDocument() { m_document = nullptr; }
  // Once, when the main window first shows: image lists, columns, the first sort by type
  // and the notice for an unavailable machine book.
  void OnInitialUpdate();
  void SetFocus() override;

  // -- columns and header
  // Rebuilds the columns from the document's layout and refreshes; 0 without a document.
  int BuildColumns();
  // The position of the column (its index in the order the columns were built), -1 when
  // the column is hidden.
  int HeaderIndexFromColumnId(ColumnId column) const;
  // Scrolls the rows sideways, as little as needed, so that the column shows (its left
  // edge first when it is wider than the list); nothing when it is not shown.
  void ShowColumn(ColumnId column);
  static ListFilter FilterFromNodeKind(NodeKind kind) { return ::FilterFromNodeKind(kind); }
  // The header as the user arranged it: each column's id and width, in display order.
  std::vector<std::pair<ColumnId, int>> GetHeaderLayout() const;
  // Covers the rows with the notice that the machine cannot be reached (and disables
  // them), or uncovers them.
  void ShowOverlay(int show);
  bool IsOverlayShown() const { return m_overlayShown != 0; }
  wxStaticText* Overlay() const { return m_overlay; }
  // The header picture of a column (0 type, 1 group, 2 ascending, 3 descending; -1
  // none), by position.
  int GetHeaderImage(int position) const;
  // Sets two columns' header texts: {ColumnId, string number} each.
  void SetHeaderTexts(std::pair<ColumnId, UINT> first, std::pair<ColumnId, UINT> second);
  // What a drag of the header would do: a move of the column at `position` to display
  // position `newPosition` is allowed only when neither is one of the first two.
  bool AllowColumnMove(int position, int newPosition) const;

  // -- rows
  // Rebuilds every row from the current snapshot for the tree's node, filters them by the
  // search bar's text and updates the headers, sort, status text and detail panel. The
  // window's own repaint stays reachable as wxWindow::Refresh.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
  int Refresh();
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
  // Adds, rewrites or removes only the rows of the records that differ between the two
  // snapshots; 0 when either is missing.
  int UpdateRows(const CAdrData* newBook, const CAdrData* previous);
  // Row writers: update 0 inserts at `position`; update 1 rewrites the cells of the row of
  // the record's key (column 0 and its picture stay), or appends a row when there is none.
  int WriteContactRow(int update, int position, const CAdrMemberAioContact* contact);
  int WriteServerRow(int update, int position, const CAdrMemberAioServer* server);
  int WritePcFaxRow(int update, int position, const CAdrMemberPcFax* entry);
  int WritePcFaxGroupRow(int update, int position, const CAdrGroupPcFax* group);
  int WriteFaxGroupRow(int update, int position, const CAdrGroupAioFax* group);
  int WriteEmailGroupRow(int update, int position, const CAdrGroupAioEmail* group);
  // The first row of the key (kind value | number); the row count with found false.
  int FindRow(DWORD kindValue, WORD id, bool* found = nullptr) const;
  int DeleteRow(ItemKey key);
  // Inserts a row with its first cell, picture and key; 0 while column 0 is hidden.
  int InsertRow(int position, const std::u16string& text, int image, ItemKey key);
  int SetGroupMarkCell(int row, const std::u16string& text);
  int SetCellText(int row, ColumnId column, const std::u16string& text);
  void FillContacts(const CAdrData& book);
  void FillServers(const CAdrData& book);
  void FillFaxGroups(const CAdrData& book);
  void FillEmailGroups(const CAdrData& book);
  void FillPcFaxEntries(const CAdrData& book);
  void FillPcFaxGroups(const CAdrData& book);
  void DiffContacts(const CAdrData& newBook, const CAdrData& previous);
  void DiffServers(const CAdrData& newBook, const CAdrData& previous);
  void DiffFaxGroups(const CAdrData& newBook, const CAdrData& previous);
  void DiffEmailGroups(const CAdrData& newBook, const CAdrData& previous);
  void DiffPcFax(const CAdrData& newBook, const CAdrData& previous);

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  ItemKey GetRowKey(int row) const;
  std::u16string GetCellText(int row, ColumnId column) const;
  std::vector<int> GetSelectedRows() const;
  std::vector<ItemKey> GetSelectedKeys() const;
  // The rows' texts in display order for search: every visible column but the first two.
  std::vector<std::u16string> SearchTexts(int row) const;

  // -- sorting and type-ahead
  // Sorts by the column at `position` as a click on its header does.
  void OnColumnClick(int position);
  void SetSortArrow(int position);
  void OnSortCommand(UINT command);
  int GetSortColumnId() const;
  int GetColumnIdAt(int position) const;
  int GetSortColumnIndex() const { return m_sortColumn; }
  void SetSortColumnIndex(int position) { m_sortColumn = position; }
  bool IsSortAscending() const { return m_sortAscending != 0; }
  void OnChar(int code);
  void OnBackspace();
  void TypeAheadFind(const std::u16string& text);
  void SelectAndCenterRow(int row);
  const std::u16string& TypeAheadText() const { return m_typeAhead; }

  // -- search
  void OnEditFind();
  LRESULT OnSearchDlgClosed() override;
  LRESULT OnSearchDlgFind(const _SEARCHREQUEST* request) override;
  CDlgSearch* SearchDialog() const { return m_searchDialog; }

  // -- context menu, commands, status
  // Builds the context menu for the current selection; nullptr when none is shown.
  std::unique_ptr<wxMenu> BuildContextMenu();
  // Shows the context menu at a screen point; wxDefaultPosition for the menu key.
  void OnContextMenu(const wxPoint& screenPoint);
  // How many context menus were shown.
  int ContextMenusShown() const { return m_menusShown; }
  void OnEditSelectAll();
  void UpdateStatusText();
  // Stores the records of the selected rows, looked up in `source`, into `target`.
  int CollectSelection(const CAdrData* source, CAdrData* target) const;
  // The selection changed: the detail panel shows the one selected record, or nothing.
  void OnItemChanged();
  const std::vector<std::u16string>& MembershipGroupNames() const { return m_membershipNames; }

  // -- drag and drop of rows onto group rows of this list and onto the tree's nodes
  bool IsDragging() const { return m_dragging != 0; }
  // Ends a drag: 1 when it ends over an accepting row (the target row key stays set), 2
  // over an accepting tree node (the target node kind stays set), else 0.
  int EndDrag();
  // The list's begin-drag notice for the selection: starts the drag unless the
  // selection may not be dragged together.
  void OnBeginDrag();
  // While dragging: the pointer moved to a screen point; the button was released there.
  void OnDragMove(const wxPoint& screenPoint);
  void OnDragRelease();
  // Every 50 ms while dragging: over the first or last visible row, one more row shows.
  void AutoScrollDrag();
  int CanDragSelection() const;
  int CanDropOnNode(NodeKind node) const;
  int CanDropOnRow(int row) const;
  NodeKind DragTargetNode() const { return m_targetNode; }
  ItemKey DragTargetRowKey() const { return m_targetRowKey; }
  int DropHighlightRow() const { return m_dropRow; }

  // How many full refreshes ran; the search bar's tests look at it.
  int RefreshCount() const { return m_refreshes; }
  CQmtListRows* ListCtrl() const { return m_rowsCtrl; }
  CQmtListHeader* Header() const { return m_header; }

  // For the rows control: the text and picture of a cell by display position, and a
  // row's colours.
  wxString RowCellText(long row, long position) const;
  int RowCellImage(long row, long position) const;
  wxItemAttr* RowAttr(long row) const;

 private:
  struct Row {
    ItemKey key = 0;
    int image = -1;
    bool groupMark = false;
    std::array<std::u16string, COLUMN_COUNT> cells;
  };

  void LoadImages();
  void OnIdleShowColumn(wxIdleEvent& event);
  // Scrolls toward showing the column whole; true when it already shows (or is hidden).
  bool ScrollColumnIntoSight(ColumnId column);
  void ShowFirstColumns();
  void LayoutChildren();
  void SyncRowCount();
  void SyncRowColumns();
  wxRect OverlayRect() const;
  ListFilter CurrentFilter() const;
  int WriteRow(int update, int position, const ListRowCells& cells);
  void ApplySearchBarFilter();
  void ScheduleSelectionCheck();
  void OnHeaderClick(wxHeaderCtrlEvent& event);
  void OnHeaderResizing(wxHeaderCtrlEvent& event);
  void OnHeaderEndResize(wxHeaderCtrlEvent& event);
  void OnHeaderSeparatorDClick(wxHeaderCtrlEvent& event);
  void OnHeaderBeginReorder(wxHeaderCtrlEvent& event);
  void OnHeaderEndReorder(wxHeaderCtrlEvent& event);
  void OnCommand(wxCommandEvent& event);
  void AddMembershipSubmenu(wxMenu& menu, const CAdrData& book);
  int WidestCell(int index) const;
  // The selected rows' keys and their records in the current snapshot.
  void SelectionRecords(std::vector<ItemKey>& keys, CAdrData& records) const;
  void BindDragEvents();
  void SetDropRow(int row);
  void SetDropTreeItem(const wxTreeItemId& item);

  CQuillmateDoc* m_document;
  CQmtListHeader* m_header = nullptr;
  CQmtListRows* m_rowsCtrl = nullptr;
  // A column to scroll into sight at the rows' next idle time (ShowColumn).
  ColumnId m_columnToShow = 0;
  // Idle times left to try; more than 0 while the scroll is pending.
  int m_showColumnTries = 0;
  // The filter of the rows shown, to tell another node's list from a refill of the same.
  std::optional<ListFilter> m_shownFilter;
  wxPanel* m_overlayPanel = nullptr;
  wxStaticText* m_overlay = nullptr;
  wxImageList m_itemImages;
  std::vector<wxBitmap> m_headerImages;
  std::vector<int> m_headerImageOf;  // per column index: the header picture shown, -1 none

  // The columns as built: index -> ColumnId.
  std::vector<ColumnId> m_columnIds;
  std::vector<Row> m_rows;
  int m_dragging = 0;
  wxTimer m_dragTimer;
  wxTreeItemId m_dropTreeItem;
  int m_dropRow = -1;
  NodeKind m_targetNode = 0;
  ItemKey m_targetRowKey = 0;
  wxPoint m_dragPoint = wxDefaultPosition;
  wxCursor m_dropCursor;
  wxCursor m_noDropCursor;
  mutable wxItemAttr m_dropAttr;
  std::vector<std::u16string> m_membershipNames;
  std::vector<WORD> m_selectedEntries;
  std::vector<WORD> m_membershipGroups;
  DWORD m_membershipKind = 0;
  CDlgSearch* m_searchDialog = nullptr;
  int m_sortColumn = -1;
  int m_sortAscending = 1;
  std::u16string m_typeAhead;
  std::chrono::steady_clock::time_point m_typeAheadLastKey{};
  int m_overlayShown = 0;
  bool m_initialised = false;
  int m_menusShown = 0;
  bool m_selectionCheckPending = false;
  bool m_hasSelectionState = false;
  ItemKey m_shownDetailKey = 0;
  int m_refreshes = 0;
  mutable wxItemAttr m_modifiedAttr;
};
