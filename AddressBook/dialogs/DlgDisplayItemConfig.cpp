/*
 * Lets the user move columns between two lists, which hold the working state themselves: a row's
 * text is the column's title and its item data the ColumnId. Buttons, double-clicks and drops all
 * end in OnAdd or OnDelete, or in MoveShown for the order, and the button states are then worked
 * out again. A drag goes from OnBeginDrag through OnDragMove to OnDrop or CancelDrag, and it is
 * running exactly while m_dragImage is set. The caller's array is written by OnOK alone.
 */
#include "AddressBook/dialogs/DlgDisplayItemConfig.h"

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/wx/WxResources.h"
#include "platform/ui/wx/WxText.h"

namespace {

long FirstSelected(const wxListCtrl& list) { return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }

// Counted item by item: the generic list's own count can lag behind after a deletion.
int SelectedCount(const wxListCtrl& list) {
  int count = 0;
  for (long item = FirstSelected(list); item >= 0; item = list.GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    ++count;
  }
  return count;
}

wxCursor AppCursor(UINT id) {
  const qm::res::Image* image = AppResourceModule().FindImage(qm::res::ResType::Cursor, id, AppLanguage());
  return image ? qm::ui::LoadCursor(*image) : wxCursor(wxCURSOR_ARROW);
}

// The id travels with the row as its item data, and OnOK reads only that, so a row added without
// it would come back as the wrong column.
void AppendItem(wxListCtrl& list, const wxString& text, wxUIntPtr data) {
  const long item = list.InsertItem(list.GetItemCount(), text);
  list.SetItemPtrData(item, data);
}

}  // namespace

CDlgDisplayItemConfig::CDlgDisplayItemConfig(wxWindow* parent, std::vector<ColumnId>* shown,
                                             const std::vector<_COLUMNDATA>& table)
    : CAppDialog(parent, IDD_DISPLAY_ITEM_CONFIG), m_shown(shown), m_table(table) {
  SetName("CDlgDisplayItemConfig");
  m_displayList = CDlgListCtrl::Attach(*this, IDC_COLUMNS_SHOWN);
  m_availableList = CDlgListCtrl::Attach(*this, IDC_COLUMNS_AVAILABLE);
  OnButton(IDC_COLUMN_ADD, [this] { OnAdd(); });
  OnButton(IDC_COLUMN_REMOVE, [this] { OnDelete(); });
  OnButton(IDC_COLUMN_UP, [this] { OnUp(); });
  OnButton(IDC_COLUMN_DOWN, [this] { OnDown(); });
  OnButton(IDC_COLUMN_RESET, [this] { OnReset(); });
  BindHelp(IDC_DLG_HELP, kHelpCustomizeView);

  // Needs both list pointers, so it comes after the two Attach calls.
  BindListChanges(true);
  // The lists hand their mouse input and the start of a drag to the dialog.
  Bind(EVT_LISTCTRL_BEGINDRAG, [this](wxCommandEvent&) { OnBeginDrag(); });
  // A press and the lists' own drag event can both ask for a drag; OnBeginDrag ignores the second
  // request while a picture exists.
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    OnBeginDrag();
    event.Skip();
  });
  Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    OnDragMove();
    event.Skip();
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
    OnDrop();
    event.Skip();
  });
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) {
    OnDoubleClick();
    event.Skip();
  });
  // wxWidgets expects a window that captures the mouse to handle the loss of the capture. Here
  // that ends the drag without moving anything.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { CancelDrag(); });
  // Esc during a drag ends the drag only; the dialog stays open.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && m_dragImage) {
      CancelDrag();
      return;
    }
    event.Skip();
  });
}

CDlgDisplayItemConfig::~CDlgDisplayItemConfig() {
  // A drag still running holds the mouse capture, which must be released before the window is
  // destroyed.
  CancelDrag();
  // The base class destroys the lists after this object is gone: their last selection
  // changes must not reach it.
  BindListChanges(false);
}

// Unbind finds a handler only by the same event type, method and object, so binding and unbinding
// share one loop to stay in step.
void CDlgDisplayItemConfig::BindListChanges(bool bind) {
  for (wxListCtrl* list : {static_cast<wxListCtrl*>(m_displayList), static_cast<wxListCtrl*>(m_availableList)}) {
    if (list == nullptr) continue;
    for (const auto& type : {wxEVT_LIST_ITEM_SELECTED, wxEVT_LIST_ITEM_DESELECTED, wxEVT_LIST_ITEM_FOCUSED}) {
      if (bind) {
        list->Bind(type, &CDlgDisplayItemConfig::OnListItemChanged, this);
      } else {
        list->Unbind(type, &CDlgDisplayItemConfig::OnListItemChanged, this);
      }
    }
  }
}

void CDlgDisplayItemConfig::OnListItemChanged(wxListEvent& event) {
  event.Skip();
  UpdateAddDelete();
  // Up and Down depend on the shown list only, so changes in the other list leave them alone.
  if (event.GetEventObject() == m_displayList) UpdateUpDown();
}

void CDlgDisplayItemConfig::Fill(wxListCtrl& list, const std::vector<ColumnChoice>& choices) {
  for (const ColumnChoice& choice : choices) AppendItem(list, qm::ui::ToWx(choice.title), choice.id);
}

bool CDlgDisplayItemConfig::OnInitDialog() {
  CancelDrag();
  if (m_displayList && m_availableList) {
    if (m_shown) Fill(*m_displayList, DisplayedColumnChoices(*m_shown, m_table));
    Fill(*m_availableList, AvailableColumnChoices(m_shown ? *m_shown : std::vector<ColumnId>{}, m_table));
    if (m_availableList->GetItemCount() > 0) {
      // The first available column starts selected, so Add can be used at once.
      m_availableList->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                    wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
  }
  UpdateAddDelete();
  // No row of the shown list is selected yet; its first selection change sets these two buttons
  // through UpdateUpDown.
  if (wxWindow* up = GetDlgItem(IDC_COLUMN_UP)) up->Disable();
  if (wxWindow* down = GetDlgItem(IDC_COLUMN_DOWN)) down->Disable();
  return true;
}

void CDlgDisplayItemConfig::UpdateAddDelete() {
  if (wxWindow* add = GetDlgItem(IDC_COLUMN_ADD)) add->Enable(m_availableList && FirstSelected(*m_availableList) >= 0);
  if (wxWindow* remove = GetDlgItem(IDC_COLUMN_REMOVE)) {
    remove->Enable(m_displayList && FirstSelected(*m_displayList) >= 0);
  }
}

void CDlgDisplayItemConfig::UpdateUpDown() {
  if (m_displayList == nullptr) return;
  const UpDownState state = UpDownRule(SelectedCount(*m_displayList), FirstSelected(*m_displayList),
                                       m_displayList->GetItemCount());
  if (wxWindow* up = GetDlgItem(IDC_COLUMN_UP)) up->Enable(state.up);
  if (wxWindow* down = GetDlgItem(IDC_COLUMN_DOWN)) down->Enable(state.down);
}

void CDlgDisplayItemConfig::MoveSelection(wxListCtrl& source, wxListCtrl& destination) {
  if (FirstSelected(source) < 0) return;
  // The old selection of the destination is cleared, so that only a moved row is left selected
  // there.
  for (long item = FirstSelected(destination); item >= 0; item = FirstSelected(destination)) {
    destination.SetItemState(item, 0, wxLIST_STATE_SELECTED);
  }
  // The count is fixed before any row goes and limits the loop. The row itself is looked up anew
  // each time, because a deletion shifts the rows after it: with rows 1 and 3 selected, row 1 goes
  // first and the old row 3 is then found as row 2.
  const int count = SelectedCount(source);
  for (int n = 0; n < count; ++n) {
    const long item = FirstSelected(source);
    if (item < 0) break;
    const wxString text = source.GetItemText(item);
    const wxUIntPtr data = source.GetItemData(item);
    AppendItem(destination, text, data);
    source.DeleteItem(item);
    const long last = destination.GetItemCount() - 1;
    // Only the last row moved stays selected. Two rows moved to a list of three become rows 3 and
    // 4, and row 3 loses its selection when row 4 arrives.
    if (last > 0) destination.SetItemState(last - 1, 0, wxLIST_STATE_SELECTED);
    destination.SetItemState(last, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  // The source's focused item is selected, so the user can go on.
  const long focused = source.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
  if (focused >= 0) source.SetItemState(focused, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CDlgDisplayItemConfig::OnAdd() {
  if (!m_availableList || !m_displayList) return;
  MoveSelection(*m_availableList, *m_displayList);
  UpdateAddDelete();
  UpdateUpDown();
}

void CDlgDisplayItemConfig::OnDelete() {
  if (!m_availableList || !m_displayList) return;
  MoveSelection(*m_displayList, *m_availableList);
  UpdateAddDelete();
  UpdateUpDown();
}

// Moves the first selected row by taking it out and inserting it again, as `step` counts from its
// old place. In a list of five, row 2 moved down goes in at 3 of the remaining four, just after
// its old neighbour. The limits keep the end rows in place: row 0 moved up gives -1 and becomes 0,
// row 4 moved down gives 5 and becomes 4.
void CDlgDisplayItemConfig::MoveShown(int step) {
  if (m_displayList == nullptr) return;
  const long item = FirstSelected(*m_displayList);
  if (item < 0) return;
  const wxString text = m_displayList->GetItemText(item);
  const wxUIntPtr data = m_displayList->GetItemData(item);
  m_displayList->DeleteItem(item);
  long target = item + step;
  if (target < 0) target = 0;
  if (target > m_displayList->GetItemCount()) target = m_displayList->GetItemCount();
  const long inserted = m_displayList->InsertItem(target, text);
  // The inserted row is a new one, so its id and its selection have to be set again.
  m_displayList->SetItemPtrData(inserted, data);
  m_displayList->SetItemState(inserted, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  UpdateUpDown();
}

void CDlgDisplayItemConfig::OnUp() { MoveShown(-1); }
void CDlgDisplayItemConfig::OnDown() { MoveShown(1); }

void CDlgDisplayItemConfig::OnReset() {
  if (!m_availableList || !m_displayList) return;
  // Fill only appends, so each list is emptied first. The caller's array is not touched until OK.
  m_availableList->DeleteAllItems();
  Fill(*m_availableList, ResetAvailableChoices(m_table));
  m_displayList->DeleteAllItems();
  Fill(*m_displayList, ResetDisplayedChoices(m_table));
  UpdateAddDelete();
}

void CDlgDisplayItemConfig::OnOK() {
  // Without an array to write to, the dialog just closes. The list's row order becomes the column
  // order passed on.
  if (m_shown && m_displayList) {
    std::vector<ColumnId> displayed;
    for (long item = 0; item < m_displayList->GetItemCount(); ++item) {
      displayed.push_back(static_cast<ColumnId>(m_displayList->GetItemData(item)));
    }
    *m_shown = ShownColumnsAfterOk(displayed);
  }
  EndDialog(qm::ui::IDOK);
}

// Pointer and lists are compared in screen coordinates, so the answer does not depend on which
// window received the mouse event, even while the dialog has the mouse captured.
int CDlgDisplayItemConfig::ListUnderPointer() const {
  const wxPoint pointer = wxGetMousePosition();
  if (m_availableList && m_availableList->GetScreenRect().Contains(pointer)) return 1;
  if (m_displayList && m_displayList->GetScreenRect().Contains(pointer)) return 2;
  return 0;
}

void CDlgDisplayItemConfig::OnDoubleClick() {
  const int list = ListUnderPointer();
  if (list == 1) OnAdd();
  if (list == 2) OnDelete();
}

void CDlgDisplayItemConfig::OnBeginDrag() {
  if (m_dragImage) return;
  // Set even when no row is selected and no drag begins, so m_dragSource alone does not show that
  // a drag is running.
  m_dragSource = ListUnderPointer();
  wxListCtrl* source = m_dragSource == 1 ? static_cast<wxListCtrl*>(m_availableList)
                                         : (m_dragSource == 2 ? static_cast<wxListCtrl*>(m_displayList) : nullptr);
  const long item = source ? FirstSelected(*source) : -1;
  if (item < 0) return;
  // The picture shows the first selected row only, though a drop moves the whole selection.
  m_dragImage = std::make_unique<wxDragImage>(*source, item);
  // The picture captures the mouse for the dialog until the drag ends.
  m_dragImage->BeginDrag(wxPoint(0, -4), this, true);
  m_dragImage->Show();
  // Move takes a position relative to the window given to BeginDrag, hence the conversion from
  // screen coordinates.
  m_dragImage->Move(ScreenToClient(wxGetMousePosition()));
}

void CDlgDisplayItemConfig::OnDragMove() {
  if (!m_dragImage) return;
  // The drop cursor shows over either list, the source included, although a drop on the source
  // changes nothing.
  SetCursor(AppCursor(ListUnderPointer() != 0 ? IDC_CURSOR_DROP : IDC_CURSOR_NO_DROP));
  m_dragImage->Move(ScreenToClient(wxGetMousePosition()));
}

void CDlgDisplayItemConfig::OnDrop() {
  if (!m_dragImage) return;
  const int target = ListUnderPointer();
  // Copied because CancelDrag sets m_dragSource to 0. The drag is ended before the rows move, so
  // the picture and the capture are gone by the time the lists change.
  const int source = m_dragSource;
  CancelDrag();
  if (source == 1 && target == 2) OnAdd();
  if (source == 2 && target == 1) OnDelete();
}

// Can be called with no drag running, as the opening and the destructor do: the picture and the
// capture are each checked first.
void CDlgDisplayItemConfig::CancelDrag() {
  if (m_dragImage) {
    m_dragImage->Hide();
    m_dragImage->EndDrag();
    m_dragImage.reset();
  }
  if (HasCapture()) ReleaseMouse();
  SetCursor(wxNullCursor);
  m_dragSource = 0;
}
