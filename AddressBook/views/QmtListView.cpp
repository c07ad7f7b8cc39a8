/*
 * Shows the current book's records as a sortable list and sends the one selected to the detail
 * panel. m_rows holds the texts, picture and key of each row; the list control keeps the row
 * count, selection and scroll position and asks back through RowCellText, RowCellImage and
 * RowAttr. Refresh fills m_rows from the whole book, UpdateRows changes the rows that differ
 * between two snapshots, and both then call SyncRowCount. Columns are counted by index, as built,
 * and by display position; the two differ once a column is dragged.
 */
#include "AddressBook/views/QmtListView.h"

#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cctype>

#include "AddressBook/dialogs/DlgSearch.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/model/GroupOps.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/shell/MainFrame.h"
#include "AddressBook/shell/QuillmateDoc.h"
#include "AddressBook/views/QmtDetailView.h"
#include "AddressBook/views/QmtListHeader.h"
#include "AddressBook/views/QmtListRows.h"
#include "AddressBook/views/QmtTreeView.h"
#include "AddressBook/views/ViewImages.h"
#include "AddressBook/views/rules/DetailTexts.h"
#include "AddressBook/views/rules/ListRowTexts.h"
#include "AddressBook/views/rules/ListSort.h"
#include "AddressBook/views/rules/MatchWords.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "platform/ui/wx/CommandIds.h"
#include "platform/ui/wx/WxText.h"

namespace {

using qm::ui::FromWxCommandId;
using qm::ui::ToWxCommandId;

// Header pictures: the fixed pictures of the first two columns, then the sort arrows.
constexpr int HEADERIMAGE_ASCENDING = 2;
constexpr int HEADERIMAGE_DESCENDING = 3;
constexpr int kTypeAheadTimeoutMs = 2000;
// Light yellow behind records changed since the last load or save.
const wxColour kModifiedBackground(0xFF, 0xFF, 0x99);

// The list control's sideways scroll step, in pixels.
constexpr int kRowsScrollUnit = 15;

// These two columns have a fixed picture in the header, so they take no sort arrow and are not
// widened to fit a title.
bool IsFixedColumn(ColumnId id) { return id == COLUMN_TYPE || id == COLUMN_REGISTER_GROUP; }

// The width the widest title of column `id` needs: its own title and, for the number and
// the information columns, the titles the list's filters give them.
int WidestTitle(const CQmtListHeader& header, ColumnId id, const wxString& own) {
  int widest = header.TitleWidth(own);
  for (const ListFilter filter : {LISTFILTER_ALL, LISTFILTER_MACHINE, LISTFILTER_CONTACT, LISTFILTER_GROUP,
                                  LISTFILTER_FAX, LISTFILTER_EMAIL, LISTFILTER_SERVER, LISTFILTER_PCFAX}) {
    // Only the number and information columns take a title from the filter; for others it is 0 and
    // the column's own title decides. Measuring the titles of all listed filters keeps the width
    // right when another node is chosen.
    const FilterHeaderTexts texts = HeaderTextsForFilter(filter);
    const UINT title = id == COLUMN_ID ? texts.idColumn : id == COLUMN_REGISTER_GROUP_INFO ? texts.infoColumn : 0;
    if (title != 0) widest = std::max(widest, header.TitleWidth(qm::ui::ToWx(LoadAppString(title))));
  }
  return widest;
}

// Menu labels take "&" as a mnemonic mark; a name shows its "&" as it is.
wxString MenuLabelOf(const std::u16string& name) {
  wxString label = qm::ui::ToWx(name);
  label.Replace("&", "&&");
  return label;
}

}  // namespace

// The child windows are made before the bindings, because the handlers reach them through m_header
// and m_rowsCtrl. The columns, pictures and overlay text wait for OnInitialUpdate.
CQmtListView::CQmtListView(wxWindow* parent, CQuillmateDoc* document)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME | wxTAB_TRAVERSAL),
      m_document(document),
      m_itemImages(16, 16, true, 6),
      m_dragTimer(this) {
  SetName("CQmtListView");
  m_header = new CQmtListHeader(this);
  m_rowsCtrl = new CQmtListRows(this, *this);
  m_overlayPanel = new wxPanel(this, wxID_ANY);
  m_overlayPanel->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  m_overlayPanel->Hide();
  m_modifiedAttr.SetBackgroundColour(kModifiedBackground);

  m_rowsCtrl->SetScrollFollower([this](int offset) { m_header->FollowScroll(offset); });
  m_header->Bind(wxEVT_HEADER_CLICK, &CQmtListView::OnHeaderClick, this);
  m_header->Bind(wxEVT_HEADER_RESIZING, &CQmtListView::OnHeaderResizing, this);
  m_header->Bind(wxEVT_HEADER_END_RESIZE, &CQmtListView::OnHeaderEndResize, this);
  m_header->Bind(wxEVT_HEADER_SEPARATOR_DCLICK, &CQmtListView::OnHeaderSeparatorDClick, this);
  m_header->Bind(wxEVT_HEADER_BEGIN_REORDER, &CQmtListView::OnHeaderBeginReorder, this);
  m_header->Bind(wxEVT_HEADER_END_REORDER, &CQmtListView::OnHeaderEndReorder, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent&) { LayoutChildren(); });

  // Selection changes: single changes are notified; a click or a key may also change the
  // selection of many rows at once without a notice, so those look again afterwards.
  m_rowsCtrl->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    event.Skip();
    ScheduleSelectionCheck();
  });
  m_rowsCtrl->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& event) {
    event.Skip();
    ScheduleSelectionCheck();
  });
  // Mouse and key events do not travel up to a parent window, so they are bound on the window that
  // draws the rows.
  wxWindow* rows = m_rowsCtrl->RowsWindow();
  for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN}) {
    rows->Bind(type, [this](wxMouseEvent& event) {
      event.Skip();
      // The check is only queued here, so it runs after the control has dealt with the click and
      // reads the new selection.
      ScheduleSelectionCheck();
    });
  }
  rows->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
    event.Skip();
    ScheduleSelectionCheck();
  });
  // A double click edits: the command travels to the view, then to the document.
  rows->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) {
    event.Skip();
    wxCommandEvent edit(wxEVT_MENU, ToWxCommandId(ID_TOOL_EDIT));
    edit.SetEventObject(this);
    ProcessWindowEvent(edit);
  });
  // The list control forwards its rows' keys to itself first. Every character then goes
  // on to the control's own handling, except those the generic control would use for a
  // prefix search of its own on the first column, which would move the selection away
  // from the row the type-ahead found.
  m_rowsCtrl->Bind(wxEVT_CHAR, [this](wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    // Shift makes capitals and signs: only Ctrl and Alt keep a key out of the type-ahead.
    if (!event.HasModifiers() && code >= 32 && code <= 127) {
      OnChar(code);
      if (std::isalnum(code) || code == '_' || code == '+' || code == '*' || code == '-') return;
    }
    event.Skip();
  });
  m_rowsCtrl->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_BACK) OnBackspace();
    event.Skip();
  });
  // A right click shows the menu once the list has selected the row under the pointer;
  // the menu key comes as a context-menu request without a position.
  rows->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
    event.Skip();
    const wxPoint point = m_rowsCtrl->RowsWindow()->ClientToScreen(event.GetPosition());
    CallAfter([this, point] { OnContextMenu(point); });
  });
  Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
    // A request with a position is dropped: the right-button handler above already shows the menu
    // for a click, and a second one would follow it.
    if (event.GetPosition() == wxDefaultPosition) OnContextMenu(wxDefaultPosition);
  });
  Bind(wxEVT_MENU, &CQmtListView::OnCommand, this);
  BindDragEvents();
}

CQmtListView::~CQmtListView() {
  // The dialog was given this view as its owner and may still be open, so it has to let go of the
  // view first.
  if (m_searchDialog) m_searchDialog->DetachOwner();
}

void CQmtListView::SetFocus() {
  if (m_rowsCtrl) m_rowsCtrl->SetFocus();
}

// ---------------------------------------------------------------------------------------
// Creation and layout

void CQmtListView::LoadImages() {
  // Row pictures: fax group, e-mail group, contact, server, PC-Fax, the group mark.
  for (UINT icon : {IDI_NODE_FAX, IDI_NODE_EMAIL, IDI_NODE_CONTACT, IDI_NODE_SERVER, IDI_NODE_PCFAX, IDI_NODE_GROUP}) {
    const wxBitmap bitmap = AppIconBitmap(icon);
    if (bitmap.IsOk()) m_itemImages.Add(bitmap);
  }
  // BuildColumns picks the first two entries by column id, SetSortArrow the last two by
  // HEADERIMAGE_ASCENDING and HEADERIMAGE_DESCENDING, so the order here is fixed.
  m_headerImages = {AppMaskedBitmap(IDB_HEADER_TYPE), AppMaskedBitmap(IDB_HEADER_GROUP),
                    AppIconBitmap(IDI_SORT_ASCENDING), AppIconBitmap(IDI_SORT_DESCENDING)};
}

// Does its work once, however often it is called. The pictures are loaded before BuildColumns and
// OnColumnClick, which read m_headerImages; the click sorts by the column at index 0.
void CQmtListView::OnInitialUpdate() {
  if (m_initialised) return;
  m_initialised = true;
  LoadImages();
  m_rowsCtrl->SetImageList(&m_itemImages, wxIMAGE_LIST_SMALL);
  BuildColumns();
  OnColumnClick(0);
  m_overlay = new wxStaticText(m_overlayPanel, wxID_ANY, wxString(), wxPoint(4, 10));
  m_overlay->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  m_overlay->SetLabel(qm::ui::ToWx(LoadAppString(IDS_COMMUNICATION_FAILURE)));
  m_overlayPanel->Hide();
  // BuildColumns above has already run Refresh, which may have asked for the overlay before its
  // text existed. ShowOverlay keeps the panel hidden until then, so the stored state is applied
  // again here.
  ShowOverlay(m_overlayShown);
}

void CQmtListView::LayoutChildren() {
  const wxSize client = GetClientSize();
  const int headerHeight = m_header->GetBestSize().GetHeight();
  m_header->SetSize(0, 0, client.GetWidth(), headerHeight);
  m_rowsCtrl->SetSize(0, headerHeight, client.GetWidth(), std::max(0, client.GetHeight() - headerHeight));
  if (m_overlayShown) m_overlayPanel->SetSize(OverlayRect());
}

wxRect CQmtListView::OverlayRect() const { return m_rowsCtrl->GetRect(); }

void CQmtListView::ShowOverlay(int show) {
  m_overlayShown = show;
  if (show) {
    m_overlayPanel->SetSize(OverlayRect());
    if (m_overlay) m_overlayPanel->Show();
    m_rowsCtrl->Disable();
    m_rowsCtrl->Hide();
  } else {
    m_overlayPanel->Hide();
    m_rowsCtrl->Show();
    m_rowsCtrl->Enable();
  }
}

// Builds the header from the document's visible columns, then the rows' columns from the header.
// m_columnIds and m_headerImageOf run parallel to the header's indices, so all three are filled in
// one loop, and an id beyond the column table is left out of each. It ends with a full Refresh,
// because rows keep texts only for visible columns and a column just shown has none yet. Returns 0
// without a document.
int CQmtListView::BuildColumns() {
  if (m_document == nullptr) return 0;
  std::vector<wxHeaderColumnSimple> columns;
  m_columnIds.clear();
  m_headerImageOf.clear();
  for (ColumnId id : m_document->VisibleColumns()) {
    if (id >= m_document->ColumnTable().size()) continue;
    const _COLUMNDATA& data = m_document->ColumnTable()[id];
    const wxString title = qm::ui::ToWx(data.title);
    // A column the person has not sized shows its whole title in the language shown,
    // whichever the list's filter gives it; the two picture columns show their pictures
    // instead.
    int width = data.width;
    if (!IsFixedColumn(id) && width == DefaultColumnWidth(id)) {
      // Widened by whole sideways scroll units of the rows: they scroll no further than
      // their columns' width rounded down to whole units, so the default layout, whole
      // units wide, keeps its last column in reach.
      const int missing = WidestTitle(*m_header, id, title) - width;
      // Rounds up to whole units of 15: 1 or 15 missing pixels add 15, and 16 add 30.
      if (missing > 0) width += (missing + kRowsScrollUnit - 1) / kRowsScrollUnit * kRowsScrollUnit;
    }
    wxHeaderColumnSimple column(title, width, wxALIGN_LEFT, wxCOL_RESIZABLE | wxCOL_SORTABLE | wxCOL_REORDERABLE);
    int image = -1;
    if (IsFixedColumn(id) && id < m_headerImages.size() && m_headerImages[id].IsOk()) {
      column.SetBitmap(m_headerImages[id]);
      image = id;
    }
    columns.push_back(column);
    m_columnIds.push_back(id);
    m_headerImageOf.push_back(image);
  }
  m_header->SetColumns(std::move(columns));
  SyncRowColumns();
  LayoutChildren();
  Refresh();
  return 1;
}

void CQmtListView::ShowColumn(ColumnId column) {
  if (m_rowsCtrl == nullptr) return;
  // The rows learn their new width at an idle-time layout after the columns were rebuilt;
  // the scroll follows at idle time, again at the next ones (a few at most) while a later
  // layout still leaves the column cut.
  m_columnToShow = column;
  // A second request while one waits only changes the target and starts the count of tries again;
  // binding once more would run the handler twice for an idle event.
  const bool pending = m_showColumnTries > 0;
  m_showColumnTries = 5;
  if (pending) return;
  m_rowsCtrl->RowsWindow()->Bind(wxEVT_IDLE, &CQmtListView::OnIdleShowColumn, this);
}

void CQmtListView::OnIdleShowColumn(wxIdleEvent& event) {
  event.Skip();
  // The handler stays bound while a scroll was needed and tries are left: four such rounds bring
  // the count from 5 to 1, and the fifth unbinds it. It goes at once when nothing had to move.
  if (!ScrollColumnIntoSight(m_columnToShow) && --m_showColumnTries > 0) return;
  m_rowsCtrl->RowsWindow()->Unbind(wxEVT_IDLE, &CQmtListView::OnIdleShowColumn, this);
  m_showColumnTries = 0;
}

// Scrolls the rows so that the column comes into view. True means there is nothing left to do: the
// offset is already right, the column is not shown, or the list has no sideways scroll. False
// follows a scroll, so that the caller looks again at the next idle time.
bool CQmtListView::ScrollColumnIntoSight(ColumnId column) {
  const int position = HeaderIndexFromColumnId(column);
  if (position < 0) return true;
  int left = 0;
  for (int i = 0; i < position; ++i) left += m_rowsCtrl->GetColumnWidth(i);
  const int right = left + m_rowsCtrl->GetColumnWidth(position);
  const int offset = m_rowsCtrl->HorizontalOffset();
  const int visible = m_rowsCtrl->GetClientSize().x;
  int target = offset;
  if (right > offset + visible) target = right - visible;
  // The left edge wins, so a column wider than the view shows its beginning. With 500 pixels
  // visible at offset 0, a column from 400 to 640 gives the target 140; one from 100 to 700 would
  // want 200 and gets 100.
  if (left < target) target = left;
  if (target == offset) return true;
  // The rows scroll sideways in whole units (the list control's own sideways scroll does
  // nothing in report view); a right edge between units rounds up, a left edge down.
  int unitX = 0;
  int unitY = 0;
  m_rowsCtrl->GetScrollPixelsPerUnit(&unitX, &unitY);
  if (unitX <= 0) return true;
  // In units of 15, a right-edge target of 140 becomes (140 + 14) / 15 = 10 units, or 150 pixels,
  // and a left-edge target of 100 becomes 6 units, or 90 pixels; either way the edge lies inside
  // the view.
  const int units = target == left ? target / unitX : (target + unitX - 1) / unitX;
  m_rowsCtrl->Scroll(units, -1);
  return false;
}

void CQmtListView::SyncRowColumns() {
  // The rows show their columns in the header's display order.
  m_rowsCtrl->DeleteAllColumns();
  // order[position] is the index of the column shown at that position. The columns are removed and
  // inserted again as a whole, so the same code serves a rebuild and a drag.
  const wxArrayInt order = m_header->GetColumnsOrder();
  for (std::size_t position = 0; position < order.size(); ++position) {
    const auto index = static_cast<unsigned int>(order[position]);
    m_rowsCtrl->InsertColumn(static_cast<long>(position), m_header->GetColumnTitle(index), wxLIST_FORMAT_LEFT,
                             m_header->GetColumnWidth(index));
  }
  m_rowsCtrl->Refresh();
}

// Gives the index as built, not the display position, and -1 for a column that is not shown.
int CQmtListView::HeaderIndexFromColumnId(ColumnId column) const {
  const auto it = std::find(m_columnIds.begin(), m_columnIds.end(), column);
  return it == m_columnIds.end() ? -1 : static_cast<int>(it - m_columnIds.begin());
}

std::vector<std::pair<ColumnId, int>> CQmtListView::GetHeaderLayout() const {
  std::vector<std::pair<ColumnId, int>> layout;
  const wxArrayInt order = m_header->GetColumnsOrder();
  for (int index : order) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_columnIds.size()) continue;
    layout.emplace_back(m_columnIds[index], m_header->GetColumnWidth(static_cast<unsigned int>(index)));
  }
  return layout;
}

int CQmtListView::GetHeaderImage(int position) const {
  return position >= 0 && static_cast<std::size_t>(position) < m_headerImageOf.size() ? m_headerImageOf[position]
                                                                                       : -1;
}

void CQmtListView::SetHeaderTexts(std::pair<ColumnId, UINT> first, std::pair<ColumnId, UINT> second) {
  for (const auto& [column, stringId] : {first, second}) {
    const int index = HeaderIndexFromColumnId(column);
    if (index < 0) continue;
    const wxString title = qm::ui::ToWx(LoadAppString(stringId));
    if (m_header->GetColumnTitle(static_cast<unsigned int>(index)) == title) continue;
    m_header->SetColumnTitle(static_cast<unsigned int>(index), title);
    // The header is addressed by index, but the rows by display position.
    const int position = static_cast<int>(m_header->GetColumnPos(static_cast<unsigned int>(index)));
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    item.SetText(title);
    m_rowsCtrl->SetColumn(position, item);
  }
}

// ---------------------------------------------------------------------------------------
// Header notifications

bool CQmtListView::AllowColumnMove(int position, int newPosition) const {
  // "Type" and "Register / Group" stay the first two columns, in that order.
  return position > 1 && newPosition > 1;
}

// The event gives the index as built, which is also how m_sortColumn counts, so dragging a column
// does not disturb the sort.
void CQmtListView::OnHeaderClick(wxHeaderCtrlEvent& event) { OnColumnClick(event.GetColumn()); }

void CQmtListView::OnHeaderResizing(wxHeaderCtrlEvent& event) {
  const auto index = static_cast<unsigned int>(event.GetColumn());
  // The rows follow while the edge is still being dragged; the layout is saved only when the drag
  // ends.
  m_header->SetColumnWidth(index, event.GetWidth());
  m_rowsCtrl->SetColumnWidth(static_cast<int>(m_header->GetColumnPos(index)), event.GetWidth());
}

void CQmtListView::OnHeaderEndResize(wxHeaderCtrlEvent& event) {
  OnHeaderResizing(event);
  m_rowsCtrl->Refresh();
  if (m_document) m_document->SaveColumnLayout();
}

void CQmtListView::OnHeaderSeparatorDClick(wxHeaderCtrlEvent& event) {
  const auto index = static_cast<unsigned int>(event.GetColumn());
  const int width = WidestCell(static_cast<int>(index));
  m_header->SetColumnWidth(index, width);
  m_rowsCtrl->SetColumnWidth(static_cast<int>(m_header->GetColumnPos(index)), width);
  if (m_document) m_document->SaveColumnLayout();
}

// The width set by a double click on a column's edge: the widest cell text plus 12 pixels, and 24
// more in the two columns that can hold a picture. An 80 pixel text gives 92, or 116 with a
// picture. Only the rows now in m_rows count and the title does not, so an empty list gives 12 or
// 36. An index out of range gives 0.
int CQmtListView::WidestCell(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_columnIds.size()) return 0;
  const ColumnId id = m_columnIds[index];
  int widest = 0;
  for (const Row& row : m_rows) {
    widest = std::max(widest, m_rowsCtrl->GetTextExtent(qm::ui::ToWx(row.cells[id])).GetWidth());
  }
  const bool withImage = id == COLUMN_TYPE || id == COLUMN_REGISTER_GROUP;
  return widest + 12 + (withImage ? 16 + 8 : 0);
}

void CQmtListView::OnHeaderBeginReorder(wxHeaderCtrlEvent& event) {
  if (event.GetColumn() <= 1) event.Veto();
}

void CQmtListView::OnHeaderEndReorder(wxHeaderCtrlEvent& event) {
  // The event names the column by index while the check speaks of positions. Both agree here,
  // because the columns at 0 and 1 never leave their place, so an index above 1 is also a position
  // above 1.
  if (!AllowColumnMove(event.GetColumn(), event.GetNewOrder())) {
    event.Veto();
    return;
  }
  // The header moves the column after this handler; the rows follow it then.
  CallAfter([this] {
    SyncRowColumns();
    if (m_document) m_document->SaveColumnLayout();
  });
}

// ---------------------------------------------------------------------------------------
// Rows

ListFilter CQmtListView::CurrentFilter() const {
  CMainFrame* frame = GetMainFrame();
  const NodeKind node = frame && frame->m_pTreeView ? frame->m_pTreeView->GetSelectedNodeKind() : NODE_NONE;
  return FilterFromNodeKind(node);
}

// Brings the control's row count in line with m_rows. Until it runs the two may differ, so code
// that takes row numbers from the control checks them against m_rows.
void CQmtListView::SyncRowCount() {
  if (m_rowsCtrl->GetItemCount() != static_cast<long>(m_rows.size())) {
    m_rowsCtrl->SetItemCount(static_cast<long>(m_rows.size()));
  }
  m_rowsCtrl->Refresh();
}

// Rebuilds the list for the selected tree node: fill by kind, set titles, sort, drop what the
// search bar excludes, then give the control its row count. The count comes last because filtering
// still removes rows. Without a current snapshot the rows are not filled anew. With one, the
// control's items are deleted first, so the selection is lost and OnItemChanged empties the detail
// panel.
int CQmtListView::Refresh() {
  CMainFrame* frame = GetMainFrame();
  if (m_document == nullptr || frame == nullptr) return 0;
  ++m_refreshes;
  const ListFilter filter = CurrentFilter();
  m_document->SaveColumnLayout();
  if (IsMachineFilter(filter))
    ShowOverlay(m_document->IsMachineConnected() ? 0 : 1);
  else
    ShowOverlay(0);

  CAdrData book;
  if (m_document->GetCurrentBook(book)) {
    m_rows.clear();
    m_rowsCtrl->DeleteAllItems();
    // Each kind is inserted from position 0, so a later kind lands above an earlier one: contacts
    // A and B, then fax group F, give F, A, B. The stable sort keeps that order among equal
    // values.
    if (FilterShowsKind(filter, ADRKIND_AIOCONTACT)) FillContacts(book);
    if (FilterShowsKind(filter, ADRKIND_AIOFAXGROUP)) FillFaxGroups(book);
    if (FilterShowsKind(filter, ADRKIND_AIOEMAILGROUP)) FillEmailGroups(book);
    if (FilterShowsKind(filter, ADRKIND_AIOSERVER)) FillServers(book);
    if (FilterShowsKind(filter, ADRKIND_PCFAX)) {
      FillPcFaxEntries(book);
      FillPcFaxGroups(book);
    }
    const FilterHeaderTexts headers = HeaderTextsForFilter(filter);
    SetHeaderTexts({COLUMN_ID, headers.idColumn}, {COLUMN_REGISTER_GROUP_INFO, headers.infoColumn});
    if (m_sortColumn >= 0) {
      // m_sortAscending holds the direction for the next click, as OnColumnClick turns it after
      // each sort. Turning it back first repeats the direction shown: after an ascending sort it
      // is 0, becomes 1 here, sorts ascending and ends as 0 again.
      m_sortAscending = m_sortAscending ? 0 : 1;
      OnColumnClick(m_sortColumn);
    }
  }
  ApplySearchBarFilter();
  SyncRowCount();
  if (filter != m_shownFilter) {
    m_shownFilter = filter;
    ShowFirstColumns();
  }
  UpdateStatusText();
  OnItemChanged();
  return 0;
}

void CQmtListView::ShowFirstColumns() {
  // Another node's rows start at their first columns, however far the last ones were
  // scrolled sideways or were still to scroll to a new column.
  if (m_showColumnTries > 0) {
    m_rowsCtrl->RowsWindow()->Unbind(wxEVT_IDLE, &CQmtListView::OnIdleShowColumn, this);
    m_showColumnTries = 0;
  }
  if (m_rowsCtrl->HorizontalOffset() != 0) m_rowsCtrl->Scroll(0, -1);
}

void CQmtListView::ApplySearchBarFilter() {
  CMainFrame* frame = GetMainFrame();
  const std::u16string text = frame ? frame->GetSearchText() : std::u16string();
  if (text.empty()) return;
  // The search bar's text counts as one word, spaces included, while the search dialog's text is
  // split at spaces. Upper and lower case are not told apart.
  const std::vector<std::u16string> words{text};
  // From the last row up, so that an erased row does not shift the ones still to be tested.
  for (int row = GetRowCount() - 1; row >= 0; --row) {
    if (!MatchWords(SearchTexts(row), words, MATCH_START, FALSE)) {
      m_rows.erase(m_rows.begin() + row);
    }
  }
}

// Brings the list from one snapshot to the next without a rebuild, so the rows that remain keep
// their order. A kind is compared record by record only when the filter shows it and the two books
// differ in it. New rows go to the end and stay there until the next sort. Returns 0 when either
// book is null.
int CQmtListView::UpdateRows(const CAdrData* newBook, const CAdrData* previous) {
  if (newBook == nullptr || previous == nullptr) return 0;
  const ListFilter filter = CurrentFilter();
  if (FilterShowsKind(filter, ADRKIND_PCFAX) && !newBook->IsEqualPcFax(previous)) DiffPcFax(*newBook, *previous);
  if (FilterShowsKind(filter, ADRKIND_AIOFAXGROUP) && !newBook->IsEqualAioFax(previous)) {
    DiffFaxGroups(*newBook, *previous);
  }
  if (FilterShowsKind(filter, ADRKIND_AIOEMAILGROUP) && !newBook->IsEqualAioEmail(previous)) {
    DiffEmailGroups(*newBook, *previous);
  }
  if (FilterShowsKind(filter, ADRKIND_AIOCONTACT) && !newBook->IsEqualAioContact(previous)) {
    DiffContacts(*newBook, *previous);
  }
  if (FilterShowsKind(filter, ADRKIND_AIOSERVER) && !newBook->IsEqualAioServer(previous)) {
    DiffServers(*newBook, *previous);
  }
  SyncRowCount();
  UpdateStatusText();
  OnItemChanged();
  return 1;
}

// Writes one record's row. With update 0 a row is inserted at position. Otherwise the row with the
// same key is overwritten where it stands and position counts for nothing; a record without a row
// gets one at the end. When the Type column is not shown, InsertRow refuses and no new row is
// made.
int CQmtListView::WriteRow(int update, int position, const ListRowCells& cells) {
  int row = -1;
  bool found = false;
  if (update != 0) row = FindRow(cells.key & 0xFFFF0000, KeyId(cells.key), &found);
  if (!found) {
    if (update != 0) position = GetRowCount();
    if (!InsertRow(position, cells.texts[COLUMN_TYPE], cells.image, cells.key)) return 1;
    // The row just inserted. Position 5 in a list of 2 rows was clamped to 2 by InsertRow, and
    // here to 2 again, the last of now 3 rows.
    row = std::clamp(position, 0, GetRowCount() - 1);
  }
  for (ColumnId column = COLUMN_REGISTER_GROUP; column < COLUMN_COUNT; ++column) {
    if (column == COLUMN_REGISTER_GROUP) {
      if (cells.groupMark) {
        SetGroupMarkCell(row, cells.texts[column]);
        continue;
      }
      // A row that is written again may still carry the mark of its former state.
      m_rows[row].groupMark = false;
    }
    SetCellText(row, column, cells.texts[column]);
  }
  // A row just added is not known to the control yet and is drawn after SyncRowCount; one that was
  // found is repainted here.
  if (found && row < m_rowsCtrl->GetItemCount()) m_rowsCtrl->RefreshItem(row);
  return 1;
}

int CQmtListView::WriteContactRow(int update, int position, const CAdrMemberAioContact* contact) {
  return contact ? WriteRow(update, position, ContactRowCells(*contact)) : 0;
}
int CQmtListView::WriteServerRow(int update, int position, const CAdrMemberAioServer* server) {
  return server ? WriteRow(update, position, ServerRowCells(*server)) : 0;
}
int CQmtListView::WritePcFaxRow(int update, int position, const CAdrMemberPcFax* entry) {
  return entry ? WriteRow(update, position, PcFaxRowCells(*entry)) : 0;
}
int CQmtListView::WritePcFaxGroupRow(int update, int position, const CAdrGroupPcFax* group) {
  return group ? WriteRow(update, position, PcFaxGroupRowCells(*group)) : 0;
}
int CQmtListView::WriteFaxGroupRow(int update, int position, const CAdrGroupAioFax* group) {
  return group ? WriteRow(update, position, FaxGroupRowCells(*group)) : 0;
}
int CQmtListView::WriteEmailGroupRow(int update, int position, const CAdrGroupAioEmail* group) {
  return group ? WriteRow(update, position, EmailGroupRowCells(*group)) : 0;
}

// Looks for the key made of the kind in the upper 16 bits and the number in the lower ones. A miss
// gives the row count, not -1, so callers go by found.
int CQmtListView::FindRow(DWORD kindValue, WORD id, bool* found) const {
  const ItemKey key = kindValue + id;
  for (int row = 0; row < GetRowCount(); ++row) {
    if (m_rows[row].key == key) {
      if (found) *found = true;
      return row;
    }
  }
  if (found) *found = false;
  return GetRowCount();
}

// Removes the row from m_rows and, when the control counts that far, from the control too, so that
// its selection moves along with the rows below.
int CQmtListView::DeleteRow(ItemKey key) {
  bool found = false;
  const int row = FindRow(key & 0xFFFF0000, KeyId(key), &found);
  if (!found) return 0;
  m_rows.erase(m_rows.begin() + row);
  if (row < m_rowsCtrl->GetItemCount()) m_rowsCtrl->DeleteItem(row);
  return 1;
}

int CQmtListView::InsertRow(int position, const std::u16string& text, int image, ItemKey key) {
  if (HeaderIndexFromColumnId(COLUMN_TYPE) < 0) return 0;
  Row row;
  row.key = key;
  row.image = image;
  row.cells[COLUMN_TYPE] = text;
  position = std::clamp(position, 0, GetRowCount());
  m_rows.insert(m_rows.begin() + position, std::move(row));
  return 1;
}

int CQmtListView::SetGroupMarkCell(int row, const std::u16string& text) {
  if (row < 0 || row >= GetRowCount()) return 0;
  m_rows[row].groupMark = true;
  return SetCellText(row, COLUMN_REGISTER_GROUP, text);
}

int CQmtListView::SetCellText(int row, ColumnId column, const std::u16string& text) {
  if (row < 0 || row >= GetRowCount() || column >= COLUMN_COUNT) return 0;
  // The text of a hidden column is dropped, yet the call counts as done. The Refresh at the end of
  // BuildColumns fills such cells once the column is shown, and sorting reads the book instead of
  // the cells.
  if (HeaderIndexFromColumnId(column) >= 0) m_rows[row].cells[column] = text;
  return 1;
}

namespace {

// Every record of a kind in ascending number, handed to a writer at positions 0, 1, 2...
template <class Record, class Get, class Write>
void FillKind(const CAdrData& book, WORD last, Get get, Write write) {
  int position = 0;
  // Numbers may have gaps. position advances only for records that exist, so numbers 2 and 5 go to
  // positions 0 and 1.
  for (WORD id = 1; id <= last; ++id) {
    Record record;
    if (get(book, id, &record) == ADR_OK) write(position++, record);
  }
}

// Rows of the records that are new or changed are written, those only in the previous
// snapshot removed.
template <class Record, class Get, class Equal, class Write, class Remove>
void DiffKind(const CAdrData& newBook, const CAdrData& previous, WORD last, Get get, Equal equal, Write write,
              Remove remove) {
  // With numbers 1 and 2 in the previous book and 2 and 3 in the new one, 1 is removed, 2 is
  // written only if it differs, and 3 is written as new. A number in neither is passed over.
  for (WORD id = 1; id <= last; ++id) {
    Record now;
    Record before;
    const bool inNew = get(newBook, id, &now) == ADR_OK;
    const bool inPrevious = get(previous, id, &before) == ADR_OK;
    if (inNew && (!inPrevious || !equal(now, before))) {
      write(now);
    } else if (!inNew && inPrevious) {
      remove(id);
    }
  }
}

// The book's lookups as callables.
int GetAioContactOf(const CAdrData& book, WORD id, CAdrMemberAioContact* out) { return book.GetAioContact(id, out); }
int GetAioServerOf(const CAdrData& book, WORD id, CAdrMemberAioServer* out) { return book.GetAioServer(id, out); }
int GetPcFaxOf(const CAdrData& book, WORD id, CAdrMemberPcFax* out) { return book.GetPcFax(id, out); }
int GetAioFaxGroupOf(const CAdrData& book, WORD id, CAdrGroupAioFax* out) { return book.GetAioFaxGroup(id, out); }
int GetAioEmailGroupOf(const CAdrData& book, WORD id, CAdrGroupAioEmail* out) { return book.GetAioEmailGroup(id, out); }
int GetPcFaxGroupOf(const CAdrData& book, WORD id, CAdrGroupPcFax* out) { return book.GetPcFaxGroup(id, out); }

}  // namespace

void CQmtListView::FillContacts(const CAdrData& book) {
  FillKind<CAdrMemberAioContact>(book, ADR_MAX_AIOCONTACT, GetAioContactOf,
                                 [this](int at, const auto& r) { WriteContactRow(0, at, &r); });
}
void CQmtListView::FillServers(const CAdrData& book) {
  FillKind<CAdrMemberAioServer>(book, ADR_MAX_AIOSERVER,
                                GetAioServerOf,
                                [this](int at, const auto& r) { WriteServerRow(0, at, &r); });
}
void CQmtListView::FillFaxGroups(const CAdrData& book) {
  FillKind<CAdrGroupAioFax>(book, ADR_MAX_AIOFAXGROUP, GetAioFaxGroupOf,
                            [this](int at, const auto& r) { WriteFaxGroupRow(0, at, &r); });
}
void CQmtListView::FillEmailGroups(const CAdrData& book) {
  FillKind<CAdrGroupAioEmail>(book, ADR_MAX_AIOEMAILGROUP, GetAioEmailGroupOf,
                              [this](int at, const auto& r) { WriteEmailGroupRow(0, at, &r); });
}
void CQmtListView::FillPcFaxEntries(const CAdrData& book) {
  FillKind<CAdrMemberPcFax>(book, ADR_MAX_PCFAX, GetPcFaxOf,
                            [this](int at, const auto& r) { WritePcFaxRow(0, at, &r); });
}
void CQmtListView::FillPcFaxGroups(const CAdrData& book) {
  FillKind<CAdrGroupPcFax>(book, ADR_MAX_PCFAXGROUP, GetPcFaxGroupOf,
                           [this](int at, const auto& r) { WritePcFaxGroupRow(0, at, &r); });
}

// The 1 makes WriteRow look for the row by key, so the position 0 has no effect. DeleteRow needs
// the kind's key bits joined to the number.
void CQmtListView::DiffContacts(const CAdrData& newBook, const CAdrData& previous) {
  DiffKind<CAdrMemberAioContact>(
      newBook, previous, ADR_MAX_AIOCONTACT, GetAioContactOf,
      [](const auto& a, const auto& b) { return a.IsEqual(&b) != FALSE; },
      [this](const auto& r) { WriteContactRow(1, 0, &r); }, [this](WORD id) { DeleteRow(KEY_CONTACT | id); });
}
void CQmtListView::DiffServers(const CAdrData& newBook, const CAdrData& previous) {
  DiffKind<CAdrMemberAioServer>(
      newBook, previous, ADR_MAX_AIOSERVER,
      GetAioServerOf,
      [](const auto& a, const auto& b) { return a.IsEqual(&b) != FALSE; },
      [this](const auto& r) { WriteServerRow(1, 0, &r); }, [this](WORD id) { DeleteRow(KEY_SERVER | id); });
}
void CQmtListView::DiffFaxGroups(const CAdrData& newBook, const CAdrData& previous) {
  DiffKind<CAdrGroupAioFax>(
      newBook, previous, ADR_MAX_AIOFAXGROUP, GetAioFaxGroupOf,
      [](const auto& a, const auto& b) { return IsEqualAioGroup(&a, &b) != FALSE; },
      [this](const auto& r) { WriteFaxGroupRow(1, 0, &r); }, [this](WORD id) { DeleteRow(KEY_FAXGROUP | id); });
}
void CQmtListView::DiffEmailGroups(const CAdrData& newBook, const CAdrData& previous) {
  DiffKind<CAdrGroupAioEmail>(
      newBook, previous, ADR_MAX_AIOEMAILGROUP, GetAioEmailGroupOf,
      [](const auto& a, const auto& b) { return IsEqualAioGroup(&a, &b) != FALSE; },
      [this](const auto& r) { WriteEmailGroupRow(1, 0, &r); }, [this](WORD id) { DeleteRow(KEY_EMAILGROUP | id); });
}
void CQmtListView::DiffPcFax(const CAdrData& newBook, const CAdrData& previous) {
  // The record comparisons leave the update time out, but the rows show it: an entry
  // whose editor only changed its groups gets a new time and its row has to follow.
  DiffKind<CAdrMemberPcFax>(
      newBook, previous, ADR_MAX_PCFAX, GetPcFaxOf,
      [](const auto& a, const auto& b) { return a.IsEqual(&b) != FALSE && a.m_updateTime == b.m_updateTime; },
      [this](const auto& r) { WritePcFaxRow(1, 0, &r); }, [this](WORD id) { DeleteRow(KEY_PCFAX | id); });
  DiffKind<CAdrGroupPcFax>(
      newBook, previous, ADR_MAX_PCFAXGROUP, GetPcFaxGroupOf,
      [](const auto& a, const auto& b) {
        return IsEqualPcFaxGroup(&a, &b) != FALSE && a.m_updateTime == b.m_updateTime;
      },
      [this](const auto& r) { WritePcFaxGroupRow(1, 0, &r); }, [this](WORD id) { DeleteRow(KEY_PCFAXGROUP | id); });
}

// 0 stands for no row, also when asked for -1, which the control reports when no row has the
// focus; OnColumnClick relies on this.
ItemKey CQmtListView::GetRowKey(int row) const { return row >= 0 && row < GetRowCount() ? m_rows[row].key : 0; }

std::u16string CQmtListView::GetCellText(int row, ColumnId column) const {
  return row >= 0 && row < GetRowCount() && column < COLUMN_COUNT ? m_rows[row].cells[column] : std::u16string();
}

std::vector<int> CQmtListView::GetSelectedRows() const {
  std::vector<int> rows;
  for (long row = m_rowsCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
       row = m_rowsCtrl->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    // The control may still count rows that m_rows no longer has.
    if (row < GetRowCount()) rows.push_back(static_cast<int>(row));
  }
  return rows;
}

std::vector<ItemKey> CQmtListView::GetSelectedKeys() const {
  std::vector<ItemKey> keys;
  for (int row : GetSelectedRows()) keys.push_back(m_rows[row].key);
  return keys;
}

std::vector<std::u16string> CQmtListView::SearchTexts(int row) const {
  std::vector<std::u16string> texts;
  if (row < 0 || row >= GetRowCount()) return texts;
  // Starts at index 2, past the two picture columns, and goes in the order built, so dragging a
  // column does not change what is searched. Hidden columns are not searched.
  for (std::size_t index = 2; index < m_columnIds.size(); ++index) texts.push_back(m_rows[row].cells[m_columnIds[index]]);
  return texts;
}

// position is the display position, in which the control counts. The header's order turns it into
// the index as built, and m_columnIds turns that into the column whose cell is read: with index 3
// dragged to position 2, position 2 reads index 3. Anything out of range gives an empty text.
wxString CQmtListView::RowCellText(long row, long position) const {
  if (row < 0 || row >= GetRowCount()) return {};
  const wxArrayInt order = m_header->GetColumnsOrder();
  if (position < 0 || static_cast<std::size_t>(position) >= order.size()) return {};
  const int index = order[position];
  if (index < 0 || static_cast<std::size_t>(index) >= m_columnIds.size()) return {};
  return qm::ui::ToWx(m_rows[row].cells[m_columnIds[index]]);
}

int CQmtListView::RowCellImage(long row, long position) const {
  if (row < 0 || row >= GetRowCount()) return -1;
  const wxArrayInt order = m_header->GetColumnsOrder();
  if (position < 0 || static_cast<std::size_t>(position) >= order.size()) return -1;
  const ColumnId id = m_columnIds[order[position]];
  if (id == COLUMN_TYPE) return m_rows[row].image;
  if (id == COLUMN_REGISTER_GROUP && m_rows[row].groupMark) return ROWIMAGE_GROUPMARK;
  return -1;
}

// Gives the colours of a row, or nullptr for the control's own. m_dropAttr comes before the
// modified colour, and a key without a type code is not looked up. The attributes are members of
// the view, so the control does not own them.
wxItemAttr* CQmtListView::RowAttr(long row) const {
  if (m_document == nullptr || row < 0 || row >= GetRowCount()) return nullptr;
  if (row == m_dropRow) return &m_dropAttr;
  const ItemKey key = m_rows[row].key;
  const int typeCode = ModifiedTypeCode(key);
  if (typeCode < 0 || !m_document->IsRecordModified(KeyId(key), static_cast<WORD>(typeCode))) return nullptr;
  return &m_modifiedAttr;
}

// ---------------------------------------------------------------------------------------
// Sorting and type-ahead

int CQmtListView::GetColumnIdAt(int position) const {
  return position >= 0 && static_cast<std::size_t>(position) < m_columnIds.size() ? m_columnIds[position] : -1;
}

int CQmtListView::GetSortColumnId() const { return m_sortColumn < 0 ? -1 : GetColumnIdAt(m_sortColumn); }

// Moves the arrow to the column at index position and makes it m_sortColumn. A column other than
// the last starts ascending, while the same one keeps the direction that OnColumnClick left. The
// fixed columns keep their picture and get no arrow, though they can be sorted by.
void CQmtListView::SetSortArrow(int position) {
  if (position < 0) return;
  if (m_sortColumn >= 0 && m_sortColumn != position) {
    const int previous = GetColumnIdAt(m_sortColumn);
    if (previous >= 0 && !IsFixedColumn(static_cast<ColumnId>(previous))) {
      m_header->SetColumnBitmap(static_cast<unsigned int>(m_sortColumn), wxNullBitmap);
      m_headerImageOf[m_sortColumn] = -1;
    }
    m_sortAscending = 1;
  }
  const int id = GetColumnIdAt(position);
  if (id >= 0 && !IsFixedColumn(static_cast<ColumnId>(id))) {
    const int image = m_sortAscending ? HEADERIMAGE_ASCENDING : HEADERIMAGE_DESCENDING;
    m_header->SetColumnBitmap(static_cast<unsigned int>(position), m_headerImages[image]);
    m_headerImageOf[position] = image;
  }
  m_sortColumn = position;
}

// Sorts by the column at index position and turns the direction for the next click: the first
// click on another column sorts ascending and leaves m_sortAscending 0, the second sorts
// descending and leaves 1. The values come from the book, not from the cell texts. The control
// knows its rows only by number, so selection and focus are carried over by key.
void CQmtListView::OnColumnClick(int position) {
  SetSortArrow(position);
  const int id = GetColumnIdAt(position);
  if (id >= 0 && m_document != nullptr) {
    CAdrData book;
    m_document->GetCurrentBook(book);  // no snapshot: an empty book, so the order stays
    const auto column = static_cast<ColumnId>(id);
    const bool numeric = IsNumericSortColumn(column);
    const bool ascending = m_sortAscending != 0;
    // Each row's value is taken once; the order keeps the selection and the focus.
    std::vector<std::pair<SortValue, Row>> keyed;
    keyed.reserve(m_rows.size());
    // Taken before m_rows is emptied below, since the keys of the selected and focused rows are
    // read from it.
    const std::vector<ItemKey> selected = GetSelectedKeys();
    const long focusedRow = m_rowsCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    const ItemKey focused = GetRowKey(static_cast<int>(focusedRow));
    for (Row& row : m_rows) keyed.emplace_back(GetSortValue(book, column, row.key), std::move(row));
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
      return CompareSortValues(a.first, b.first, numeric, ascending) < 0;
    });
    m_rows.clear();
    for (auto& entry : keyed) m_rows.push_back(std::move(entry.second));
    if (!selected.empty() || focused != 0) {
      // The old marks go first; otherwise a row number selected before the sort would stay
      // selected with another record on it.
      for (int row : GetSelectedRows()) m_rowsCtrl->SetItemState(row, 0, wxLIST_STATE_SELECTED);
      for (int row = 0; row < GetRowCount() && row < m_rowsCtrl->GetItemCount(); ++row) {
        if (std::find(selected.begin(), selected.end(), m_rows[row].key) != selected.end()) {
          m_rowsCtrl->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        }
        if (focused != 0 && m_rows[row].key == focused) {
          m_rowsCtrl->SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        }
      }
    }
    m_rowsCtrl->Refresh();
  }
  m_sortAscending = m_sortAscending ? 0 : 1;
}

void CQmtListView::OnSortCommand(UINT command) {
  const int position = HeaderIndexFromColumnId(SortCommandToColumnId(command));
  if (position >= 0) OnColumnClick(position);
}

void CQmtListView::OnChar(int code) {
  // A character typed after a pause starts the text again. The pause is measured on the
  // process's clock between the keys themselves, not by a timer that a busy main loop fires
  // late or early.
  const auto now = qm::CurrentClock().SteadyNow();
  // With b typed at 0 ms and r at 1500 ms the text is br; a key at 3500 ms comes 2000 ms after the
  // last one and starts anew.
  if (now - m_typeAheadLastKey >= std::chrono::milliseconds(kTypeAheadTimeoutMs)) m_typeAhead.clear();
  m_typeAheadLastKey = now;
  m_typeAhead += static_cast<char16_t>(code);
  TypeAheadFind(m_typeAhead);
}

void CQmtListView::OnBackspace() {
  // The shortened text is not searched for at once; the next character typed in time is added to
  // it.
  if (!m_typeAhead.empty()) m_typeAhead.pop_back();
}

// Takes the first row from the top whose cell in the sorted column matches, so each further letter
// searches from row 0 again. With no sort column the cell counts as empty. When nothing matches,
// the selection stays.
void CQmtListView::TypeAheadFind(const std::u16string& text) {
  if (text.empty()) return;
  const int id = GetSortColumnId();
  const std::vector<std::u16string> words{text};
  for (int row = 0; row < GetRowCount(); ++row) {
    const std::u16string cell = id >= 0 ? m_rows[row].cells[id] : std::u16string();
    if (MatchWords({cell}, words, MATCH_START, FALSE)) {
      SelectAndCenterRow(row);
      return;
    }
  }
}

void CQmtListView::SelectAndCenterRow(int row) {
  if (row < 0 || row >= m_rowsCtrl->GetItemCount()) return;
  for (int selected : GetSelectedRows()) {
    m_rowsCtrl->SetItemState(selected, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  m_rowsCtrl->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  wxRect rect;
  if (m_rowsCtrl->GetItemRect(row, rect)) {
    // The number of rows to scroll so that the row stands half a page below the top, negative for
    // upwards. With row 50, 20 rows to a page and row 10 on top, 50 - 10 - 10 = 30. ScrollList
    // takes pixels, hence the row height.
    const int lines = row - m_rowsCtrl->GetCountPerPage() / 2 - m_rowsCtrl->GetTopItem();
    m_rowsCtrl->ScrollList(0, lines * rect.GetHeight());
  }
  ScheduleSelectionCheck();
}

// ---------------------------------------------------------------------------------------
// Search

void CQmtListView::OnEditFind() {
  // m_searchDialog stays set until OnSearchDlgClosed, so a second Find raises the open dialog
  // instead of making another.
  if (m_searchDialog) {
    m_searchDialog->Raise();
    return;
  }
  m_searchDialog = new CDlgSearch(this, this);
  m_searchDialog->Create();
}

LRESULT CQmtListView::OnSearchDlgClosed() {
  m_searchDialog = nullptr;
  return 1;
}

// Selects the next row that matches the words and returns 1. It starts beside the selection in the
// direction asked, or at the end of the list where that direction begins when restart is set or
// nothing is selected. With several rows selected, the first counts for both directions. It does
// not wrap: with the last of 10 rows selected, a search downwards starts at 10 and gives 0.
LRESULT CQmtListView::OnSearchDlgFind(const _SEARCHREQUEST* request) {
  if (request == nullptr) return 0;
  std::vector<std::u16string> words;
  if (!SplitWords(request->text, u" ", words)) return 0;
  const std::vector<int> selected = GetSelectedRows();
  const int count = m_rowsCtrl->GetItemCount();
  const bool down = request->down != 0;
  int row;
  if (request->restart != 0 || selected.empty())
    row = down ? 0 : count - 1;
  else
    row = down ? selected.front() + 1 : selected.front() - 1;
  for (; row >= 0 && row < count; row += down ? 1 : -1) {
    if (MatchWords(SearchTexts(row), words, request->mode & 0xFFFF, request->matchCase)) {
      SelectAndCenterRow(row);
      return 1;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------------------
// Context menu, commands and status

void CQmtListView::AddMembershipSubmenu(wxMenu& menu, const CAdrData& book) {
  // Names and group numbers are appended side by side, and the place in them makes the menu
  // command: with groups 2 and 5 in the book, ID_MEMBERSHIP_FIRST + 1 stands for group 5. Both
  // lists must be empty on entry, which BuildContextMenu sees to.
  for (WORD id = 1; id <= ADR_MAX_PCFAXGROUP; ++id) {
    CAdrGroupPcFax group;
    if (book.GetPcFaxGroup(id, &group) != ADR_OK) continue;
    m_membershipNames.push_back(group.GetName());
    m_membershipGroups.push_back(id);
  }
  if (m_membershipNames.empty()) return;
  auto* submenu = new wxMenu;
  for (std::size_t i = 0; i < m_membershipNames.size(); ++i) {
    submenu->Append(ToWxCommandId(ID_MEMBERSHIP_FIRST + static_cast<UINT>(i)), MenuLabelOf(m_membershipNames[i]));
  }
  menu.AppendSeparator();
  menu.AppendSubMenu(submenu, qm::ui::ToWx(LoadAppString(IDS_CURRENT_MEMBERSHIP)));
}

// Builds the menu for the present selection and keeps in the m_membership members and
// m_selectedEntries what OnCommand needs when a group is chosen. Without a selection it is the
// menu with the New items; one row gets the row menu, and several rows get it with Edit turned
// off. nullptr means that no menu is shown, for example when a record looked up here is no longer
// in the book.
std::unique_ptr<wxMenu> CQmtListView::BuildContextMenu() {
  m_membershipNames.clear();
  m_selectedEntries.clear();
  m_membershipGroups.clear();
  m_membershipKind = 0;
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr || m_document == nullptr || frame->m_pTreeView == nullptr) return nullptr;

  const std::vector<int> selected = GetSelectedRows();
  if (selected.empty()) {
    std::unique_ptr<wxMenu> menu = LoadAppPopup(IDR_LIST_MENU_EMPTY);
    // Serves only as a source for CopyMenu and is destroyed on return. The placeholder is taken
    // out after CopyMenu, which is given its id.
    wxMenu newMenu;
    if (!menu || !frame->BuildNewMenu(&newMenu, frame->m_pTreeView->GetSelectedNodeKind(),
                                      m_document->IsMachineConnected(), TRUE)) {
      return nullptr;
    }
    CMainFrame::CopyMenu(ID_MENU_PLACEHOLDER, menu.get(), &newMenu);
    if (wxMenuItem* placeholder = menu->FindItem(ToWxCommandId(ID_MENU_PLACEHOLDER))) {
      placeholder->GetMenu()->Destroy(placeholder);
    }
    if (GetRowCount() == 0) {
      menu->Enable(ToWxCommandId(ID_EDIT_SELECT_ALL), false);
      menu->Enable(ToWxCommandId(ID_EDIT_FIND), false);
    }
    if (!HasClipboardDataFor(m_document->CopyBuffer().selection, m_document->IsMachineConnected(), NODE_NONE)) {
      menu->Enable(ToWxCommandId(ID_EDIT_PASTE), false);
    }
    return menu;
  }

  std::unique_ptr<wxMenu> menu = LoadAppPopup(IDR_LIST_MENU_ROWS);
  if (!menu) return nullptr;
  CAdrData book;
  m_document->GetCurrentBook(book);
  if (selected.size() == 1) {
    const ItemKey key = m_rows[selected.front()].key;
    if (KeyKind(key) == ADRKIND_PCFAX) {
      CAdrMemberPcFax entry;
      if (book.GetPcFax(KeyId(key), &entry) != ADR_OK) return nullptr;
      m_selectedEntries.push_back(KeyId(key));
      m_membershipKind = KEY_PCFAX;
      AddMembershipSubmenu(*menu, book);
    }
    return menu;
  }

  menu->Enable(ToWxCommandId(ID_TOOL_EDIT), false);
  bool submenuPossible = true;
  DWORD previousKind = 0;
  bool first = true;
  for (int row : selected) {
    const ItemKey key = m_rows[row].key;
    const DWORD kind = key & 0xFFFF0000;
    switch (KeyKind(key)) {
      case ADRKIND_AIOCONTACT: {
        CAdrMemberAioContact contact;
        if (book.GetAioContact(KeyId(key), &contact) != ADR_OK) return nullptr;
        m_selectedEntries.push_back(KeyId(key));
        break;
      }
      case ADRKIND_PCFAX: {
        CAdrMemberPcFax entry;
        if (book.GetPcFax(KeyId(key), &entry) != ADR_OK) return nullptr;
        m_selectedEntries.push_back(KeyId(key));
        break;
      }
      case ADRKIND_AIOSERVER:
        break;
      default:
        submenuPossible = false;
        break;
    }
    // Rows of different kinds cannot be copied together. One difference is enough: later rows that
    // agree do not turn Copy on again.
    if (!first && kind != previousKind) {
      menu->Enable(ToWxCommandId(ID_EDIT_COPY), false);
      submenuPossible = false;
    }
    previousKind = kind;
    first = false;
  }
  // submenuPossible is still true only when all rows have the same kind, so the kind of the last
  // row speaks for all.
  if (submenuPossible && previousKind == KEY_PCFAX) {
    m_membershipKind = KEY_PCFAX;
    AddMembershipSubmenu(*menu, book);
  }
  return menu;
}

void CQmtListView::OnContextMenu(const wxPoint& screenPoint) {
  std::unique_ptr<wxMenu> menu = BuildContextMenu();
  if (!menu) return;
  wxPoint point = screenPoint;
  if (point == wxDefaultPosition) {
    // The menu key: at the picture of the last selected row, or the list's corner.
    const std::vector<int> selected = GetSelectedRows();
    wxRect icon;
    if (!selected.empty() && m_rowsCtrl->GetItemRect(selected.back(), icon, wxLIST_RECT_ICON)) {
      point = m_rowsCtrl->RowsWindow()->ClientToScreen(icon.GetPosition() + icon.GetSize() / 2);
    } else {
      point = m_rowsCtrl->ClientToScreen(wxPoint(0, 0));
    }
  }
  ++m_menusShown;
  // PopupMenu takes coordinates of this window, and the menu has to live until it returns.
  PopupMenu(menu.get(), ScreenToClient(point));
}

void CQmtListView::OnCommand(wxCommandEvent& event) {
  const UINT command = FromWxCommandId(event.GetId());
  event.Skip();  // the framework's routing follows in every case
  if (command == ID_EDIT_FIND) {
    event.Skip(false);
    OnEditFind();
    return;
  }
  if (command == ID_EDIT_SELECT_ALL) {
    event.Skip(false);
    OnEditSelectAll();
    return;
  }
  // The first test also guards the subtraction, which is unsigned: a smaller command would wrap to
  // a huge index. The second keeps the index inside the lists of the last menu built.
  if (command < ID_MEMBERSHIP_FIRST || command - ID_MEMBERSHIP_FIRST >= m_membershipNames.size()) return;
  if (m_document == nullptr) return;
  // Handled here once: the command would otherwise come back through the frame's routing.
  event.Skip(false);
  if (m_membershipKind == KEY_PCFAX) {
    m_document->AddToPcFaxGroup(m_selectedEntries, m_membershipGroups[command - ID_MEMBERSHIP_FIRST]);
  }
}

void CQmtListView::OnEditSelectAll() {
  for (int row = 0; row < m_rowsCtrl->GetItemCount(); ++row) {
    m_rowsCtrl->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  ScheduleSelectionCheck();
}

// Counts the rows the list shows, not the records in the book. The number of groups is left out
// for the server node, and the file name is added for the PC-Fax node only.
void CQmtListView::UpdateStatusText() {
  CMainFrame* frame = GetMainFrame();
  if (m_document == nullptr || frame == nullptr) return;
  std::u16string file = m_document->GetPcFaxFileName();
  if (file.empty()) file = LoadAppString(IDS_STATUS_NO_FILE);
  int entries = 0;
  int groups = 0;
  for (const Row& row : m_rows) {
    if (MemberKindByte(row.key) != 0) ++entries;
    if (GroupKindByte(row.key) != 0) ++groups;
  }
  const NodeKind node = frame->m_pTreeView ? frame->m_pTreeView->GetSelectedNodeKind() : NODE_NONE;
  std::u16string text = qm::Format(LoadAppString(IDS_STATUS_ENTRIES), entries);
  if (node != NODE_SERVER) text += qm::Format(LoadAppString(IDS_STATUS_GROUPS), groups);
  if (node == NODE_PCFAX) text += qm::Format(LoadAppString(IDS_STATUS_FILE_NAME), file);
  frame->SetStatusText(qm::ui::ToWx(text), 0);
}

// Copies the selected records from source into target, which is not emptied first. A record that
// source does not have is passed over, and a group brings its own record, not those of its
// members. Returns 0 only when a book is null.
int CQmtListView::CollectSelection(const CAdrData* source, CAdrData* target) const {
  if (source == nullptr || target == nullptr) return 0;
  for (const ItemKey key : GetSelectedKeys()) {
    const WORD id = KeyId(key);
    switch (KeyKind(key)) {
      case ADRKIND_AIOCONTACT: {
        CAdrMemberAioContact record;
        if (source->GetAioContact(id, &record) == ADR_OK) target->SetAioContact(&record);
        break;
      }
      case ADRKIND_AIOSERVER: {
        CAdrMemberAioServer record;
        if (source->GetAioServer(id, &record) == ADR_OK) target->SetAioServer(&record);
        break;
      }
      case ADRKIND_PCFAX: {
        CAdrMemberPcFax record;
        if (source->GetPcFax(id, &record) == ADR_OK) target->SetPcFax(&record);
        break;
      }
      case ADRKIND_AIOFAXGROUP: {
        CAdrGroupAioFax record;
        if (source->GetAioFaxGroup(id, &record) == ADR_OK) target->SetAioFaxGroup(&record);
        break;
      }
      case ADRKIND_AIOEMAILGROUP: {
        CAdrGroupAioEmail record;
        if (source->GetAioEmailGroup(id, &record) == ADR_OK) target->SetAioEmailGroup(&record);
        break;
      }
      case ADRKIND_PCFAXGROUP: {
        CAdrGroupPcFax record;
        if (source->GetPcFaxGroup(id, &record) == ADR_OK) target->SetPcFaxGroup(&record);
        break;
      }
      default:
        break;
    }
  }
  return 1;
}

// Selecting 100 rows can raise as many notices, but the flag lets only the first queue a check. It
// is cleared before the check runs, so that a later change can queue the next one.
void CQmtListView::ScheduleSelectionCheck() {
  if (m_selectionCheckPending) return;
  m_selectionCheckPending = true;
  CallAfter([this] {
    m_selectionCheckPending = false;
    // Only a change of what the panel shows needs the texts built again.
    const std::vector<ItemKey> keys = GetSelectedKeys();
    // No row and several rows both count as 0, as the panel is empty in either case.
    const ItemKey shown = keys.size() == 1 ? keys.front() : 0;
    // m_hasSelectionState makes sure that the first check is not skipped, since before it
    // m_shownDetailKey says nothing about the panel.
    if (m_hasSelectionState && shown == m_shownDetailKey) return;
    OnItemChanged();
  });
}

// Shows the selected record in the detail panel, or empties the panel for none or several. Unlike
// the queued check it does not compare with the key already shown, which is why Refresh and
// UpdateRows call it directly: the record may have changed under the same key.
void CQmtListView::OnItemChanged() {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr || frame->m_pDetailView == nullptr) return;
  const std::vector<ItemKey> keys = GetSelectedKeys();
  m_hasSelectionState = true;
  if (keys.size() != 1) {
    m_shownDetailKey = 0;
    frame->m_pDetailView->SetDetail({});
    return;
  }
  if (m_document == nullptr) return;
  m_shownDetailKey = keys.front();
  CAdrData book;
  m_document->GetCurrentBook(book);
  std::vector<std::u16string> texts;
  if (BuildDetailTexts(book, texts, keys.front())) frame->m_pDetailView->SetDetail(texts);
}

