/*
 * Keeps a list of machines, lets the user tick some of them and sends the address book to those.
 * Each list item holds a raw pointer to a record owned by m_rows, so items are deleted before
 * their records, while sorting and inserting may move positions freely. A search empties the list,
 * adds rows as its reports arrive and finally brings back the rows added by address from
 * m_savedRows. The current ticks live in the list control; sending collects the ticked rows,
 * passes them to the bridge and writes each result back to its record.
 */
#include "AddressBook/dialogs/DlgDistribution.h"

#include <wx/checkbox.h>
#include <wx/imaglist.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "AddressBook/dialogs/DlgDistAddAddress.h"
#include "AddressBook/dialogs/EditorWindow.h"
#include "AddressBook/dialogs/PreferenceDlg.h"
#include "AddressBook/dialogs/rules/DialogListSort.h"
#include "AddressBook/model/AdrInputOutput.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/settings/UserInfo.h"
#include "platform/base/Text.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr DWORD kHelpDistribution = 1033;
constexpr int kImageSize = 16;

struct ColumnEntry {
  int index;
  UINT title;
  int width;
};
// These indexes are also used as plain numbers elsewhere: AddRow fills 1 and 2, ShowStatuses fills
// 3, and the add dialog compares addresses in 1. Changing the order here means changing them all.
constexpr ColumnEntry kColumns[] = {
    {0, IDS_DIST_NAME, 150}, {1, IDS_DIST_ADDRESS, 100}, {2, IDS_DIST_PASSWORD, 100}, {3, IDS_DIST_STATUS, 100}};
// The columns sized from their texts: the name column keeps its width beside its check
// boxes.
constexpr int kFittedColumns[] = {1, 2, 3};
// The list leaves this much of a column beside its text: a margin on either side of a
// title, the space before a cell's text and after it.
constexpr int kTextMargins = 12;

// The controls that a running search disables.
constexpr UINT kSearchDisabled[] = {IDC_DIST_SEARCH,         IDC_DIST_ADD_ADDRESS,   IDC_DIST_SETTINGS_GROUP,
                                    IDC_DIST_TICK_SELECTED,  IDC_DIST_PASSWORD_LABEL, IDC_DIST_PASSWORD,
                                    IDC_DIST_APPLY,          IDC_DIST_SEND};

struct SortContext {
  int column;
  bool ascending;
};

// The first two arguments are the item data, which AddRow set to the record pointers. The third is
// the address of a SortContext local to OnColumnClick, which is enough because SortItems finishes
// before that method returns.
int wxCALLBACK CompareRows(wxIntPtr first, wxIntPtr second, wxIntPtr data) {
  const auto& context = *reinterpret_cast<const SortContext*>(data);
  const auto* a = reinterpret_cast<const _DEVICEITEMDATA*>(first);
  const auto* b = reinterpret_cast<const _DEVICEITEMDATA*>(second);
  return CompareRowNames(DistributionSortKey(*a, context.column), DistributionSortKey(*b, context.column),
                         context.ascending);
}

}  // namespace

// The search receives a function that queues its reports with CallAfter, so they run later from
// the event loop on the GUI thread, where the list and m_rows may be changed.
CDlgDistribution::CDlgDistribution(wxWindow* parent, const CAdrData* book, CUserInfo* userInfo,
                                   CAdrInputOutput* bridge)
    : CAppDialog(parent, IDD_DISTRIBUTION),
      m_book(book),
      m_userInfo(userInfo),
      m_bridge(bridge),
      m_search([this](std::function<void()> report) { CallAfter(std::move(report)); }) {
  m_list = FindControl<wxListCtrl>(IDC_DIST_LIST);
  OnButton(IDC_DIST_SEARCH, [this] { OnSearch(); });
  OnButton(IDC_DIST_ADD_ADDRESS, [this] { OnAddAddress(); });
  OnButton(IDC_DIST_APPLY, [this] { OnApply(); });
  OnButton(IDC_DIST_CRITERIA, [this] { OnCriteria(); });
  OnButton(IDC_DIST_SEND, [this] { OnSend(); });
  BindHelp(IDC_DIST_HELP, kHelpDistribution);
  // Enter while a search runs stops the search; otherwise it acts as usual (a focused
  // button is pressed). The dialog has no OK button, so Enter never ends it.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    const bool enter = event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER;
    // Only plain Enter is caught; with a modifier held, the key takes its usual way.
    if (enter && event.GetModifiers() == wxMOD_NONE && m_search.IsRunning()) {
      OnOK();
      return;
    }
    event.Skip();
  });
  if (m_list) {
    const auto changed = [this](wxListEvent& event) {
      // Skipping lets the control go on with its own handling of the selection.
      event.Skip();
      OnItemChanged();
    };
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, changed);
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, changed);
    m_list->Bind(wxEVT_LIST_ITEM_FOCUSED, changed);
    m_list->Bind(wxEVT_LIST_ITEM_CHECKED, &CDlgDistribution::OnItemChecked, this);
    m_list->Bind(wxEVT_LIST_ITEM_UNCHECKED, [this](wxListEvent&) { UpdateControlStates(); });
    m_list->Bind(wxEVT_LIST_COL_CLICK, &CDlgDistribution::OnColumnClick, this);
  }
}

// The search callbacks capture this, so the search must end before the members they use are
// destroyed.
CDlgDistribution::~CDlgDistribution() { m_search.Stop(); }

bool CDlgDistribution::OnInitDialog() {
  if (m_list) {
    // Check boxes have to be on before AddRow can tick an item.
    m_list->EnableCheckBoxes(true);
    auto* images = new wxImageList(kImageSize, kImageSize, true);
    m_imageDescending = images->Add(LoadAppIcon(IDI_SORT_DESCENDING));
    m_imageAscending = images->Add(LoadAppIcon(IDI_SORT_ASCENDING));
    // AssignImageList hands the image list over to the control, which deletes it; SetImageList
    // would leave that to the dialog.
    m_list->AssignImageList(images, wxIMAGE_LIST_SMALL);
    for (const ColumnEntry& column : kColumns) {
      m_list->InsertColumn(column.index, qm::ui::ToWx(LoadAppString(column.title)), wxLIST_FORMAT_LEFT,
                           column.width);
    }
    FitColumns();
  }
  if (auto* password = FindControl<wxTextCtrl>(IDC_DIST_PASSWORD)) password->SetMaxLength(kPasswordDigits);
  UpdateControlStates();
  return true;
}

// The pointer is valid only while its record stays in m_rows, so it must not be kept across
// StartSearch or OnCancel, which clear them.
_DEVICEITEMDATA* CDlgDistribution::RowAt(long item) const {
  return m_list ? reinterpret_cast<_DEVICEITEMDATA*>(m_list->GetItemData(item)) : nullptr;
}

// Takes over the record and returns the item's position, or -1 without a list, in which case the
// record is destroyed. A negative position or one past the end appends: with 3 rows, -1 and 7 both
// become 3, while 1 inserts before the second row.
long CDlgDistribution::AddRow(std::unique_ptr<_DEVICEITEMDATA> row, long position) {
  if (m_list == nullptr) return -1;
  const long count = m_list->GetItemCount();
  const long at = position < 0 || position > count ? count : position;
  const long item = m_list->InsertItem(at, qm::ui::ToWx(row->name), -1);
  m_list->SetItem(item, 1, qm::ui::ToWx(row->address));
  // A password of -1 means none. Any other value, 0 included, shows the same four asterisks, so
  // the cell tells only that one is set.
  m_list->SetItem(item, 2, row->password != -1 ? wxString("****") : wxString());
  // The item gets the record's address before ownership moves to m_rows. Neither that move nor
  // later growth of the vector changes the address.
  m_list->SetItemPtrData(item, reinterpret_cast<wxUIntPtr>(row.get()));
  m_list->CheckItem(item, row->ticked != FALSE);
  m_rows.push_back(std::move(row));
  FitColumns();
  return item;
}

// The wider of title and cells decides, and only the title reserves room for the sort picture. A
// 60-pixel title needs 60 + 12 + 16 + 2 = 90 and a 95-pixel cell needs 95 + 12 = 107, so a column
// 100 wide grows to 107.
void CDlgDistribution::FitColumns() {
  if (m_list == nullptr) return;
  for (const int column : kFittedColumns) {
    wxListItem header;
    header.SetMask(wxLIST_MASK_TEXT);
    m_list->GetColumn(column, header);
    int needed = m_list->GetTextExtent(header.GetText()).GetWidth() + kTextMargins + kImageSize + 2;
    for (long item = 0; item < m_list->GetItemCount(); ++item) {
      needed = std::max(needed, m_list->GetTextExtent(m_list->GetItemText(item, column)).GetWidth() + kTextMargins);
    }
    if (needed > m_list->GetColumnWidth(column)) m_list->SetColumnWidth(column, needed);
  }
}

void CDlgDistribution::AddManualRow(const std::u16string& address) {
  auto row = std::make_unique<_DEVICEITEMDATA>();
  row->address = address;
  // OnSearchDone restores only rows with this flag; a machine found by a search has to be found
  // again.
  row->manual = TRUE;
  AddRow(std::move(row), -1);
  UpdateControlStates();
}

// Asks the list rather than the records, whose ticked field is brought up to date only when a
// search starts.
int CDlgDistribution::TickedCount() const {
  int ticked = 0;
  if (m_list == nullptr) return 0;
  for (long item = 0; item < m_list->GetItemCount(); ++item) ticked += m_list->IsItemChecked(item) ? 1 : 0;
  return ticked;
}

// Starting at -1 includes the first item, and the positions come out in ascending order. They hold
// only until rows are inserted, sorted or deleted.
std::vector<long> CDlgDistribution::SelectedItems() const {
  std::vector<long> items;
  if (m_list == nullptr) return items;
  for (long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
       item = m_list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    items.push_back(item);
  }
  return items;
}

void CDlgDistribution::SetTick(long item, bool tick) {
  // Leaving early when nothing changes also means that an item already ticked brings no limit
  // message when the limit is reached.
  if (m_list == nullptr || m_list->IsItemChecked(item) == tick) return;
  if (tick && !MayTickAnother(TickedCount())) {
    AppMessageBox(LoadAppString(IDS_DATA_LIMIT_EXCEEDED), qm::ui::MB_OK | qm::ui::MB_ICONWARNING);
    return;
  }
  m_list->CheckItem(item, tick);
}

// The list has no veto before a tick: a tick past the limit is taken back at once.
void CDlgDistribution::OnItemChecked(wxListEvent& event) {
  // The event arrives after the tick, so the count already includes it and exactly
  // kMaxTickedDevices is still allowed.
  if (m_list && TickedCount() > kMaxTickedDevices) {
    m_list->CheckItem(event.GetIndex(), false);
    AppMessageBox(LoadAppString(IDS_DATA_LIMIT_EXCEEDED), qm::ui::MB_OK | qm::ui::MB_ICONWARNING);
  }
  UpdateControlStates();
}

// One selected row loads its password and tick into the controls. Several rows show an empty
// password, and the box is ticked only if all of them are. With no selection the old values stay,
// and UpdateControlStates disables the controls.
void CDlgDistribution::OnItemChanged() {
  const std::vector<long> selected = SelectedItems();
  auto* password = FindControl<wxTextCtrl>(IDC_DIST_PASSWORD);
  auto* tick = FindControl<wxCheckBox>(IDC_DIST_TICK_SELECTED);
  if (selected.size() == 1) {
    if (const _DEVICEITEMDATA* row = RowAt(selected.front()); row && password) {
      // ChangeValue sends no text event, unlike SetValue.
      password->ChangeValue(qm::ui::ToWx(PanelPasswordText(row->password)));
    }
    if (tick) tick->SetValue(m_list->IsItemChecked(selected.front()));
  } else if (selected.size() > 1) {
    if (password) password->ChangeValue(wxString());
    const bool all = std::all_of(selected.begin(), selected.end(), [this](long item) { return m_list->IsItemChecked(item); });
    if (tick) tick->SetValue(all);
  }
  UpdateControlStates();
}

// Also while a search runs: the Settings group, Apply and Send follow the selection and
// the ticks of the machines found so far; only adding by address waits for the search.
void CDlgDistribution::UpdateControlStates() {
  if (m_list == nullptr) return;
  const bool selected = m_list->GetSelectedItemCount() > 0;
  for (UINT id : {IDC_DIST_SETTINGS_GROUP, IDC_DIST_PASSWORD_LABEL, IDC_DIST_PASSWORD, IDC_DIST_TICK_SELECTED,
                  IDC_DIST_APPLY}) {
    if (wxWindow* control = GetDlgItem(id)) control->Enable(selected);
  }
  if (wxWindow* send = GetDlgItem(IDC_DIST_SEND)) send->Enable(TickedCount() > 0);
  // Left alone during a search, as each found row would otherwise enable the button that
  // EnableSearchButtons switched off.
  if (wxWindow* add = GetDlgItem(IDC_DIST_ADD_ADDRESS); add && !m_search.IsRunning()) {
    add->Enable(m_list->GetItemCount() < kMaxDeviceRows);
  }
}

// Enabling ignores selection, ticks and the row limit, so OnSearchDone calls UpdateControlStates
// right afterwards to switch off what does not apply.
void CDlgDistribution::EnableSearchButtons(bool enable) {
  for (UINT id : kSearchDisabled) {
    if (wxWindow* control = GetDlgItem(id)) control->Enable(enable);
  }
}

void CDlgDistribution::OnSearch() {
  if (m_search.IsRunning()) return;
  // The rows as they are now: those added by address come back after the search.
  m_savedRows.clear();
  for (long item = 0; m_list && item < m_list->GetItemCount(); ++item) {
    _DEVICEITEMDATA* row = RowAt(item);
    if (row == nullptr) continue;
    // The tick is copied from the list into the record so that the saved copy carries it and
    // AddRow can set it again. The copy has to be a full one, because StartSearch destroys the
    // originals.
    row->ticked = m_list->IsItemChecked(item) ? TRUE : FALSE;
    m_savedRows.push_back(std::make_unique<_DEVICEITEMDATA>(*row));
  }
  StartSearch();
}

void CDlgDistribution::StartSearch() {
  if (m_search.IsRunning()) return;
  // The list is emptied here, on this thread, rather than by the worker.
  if (m_list) m_list->DeleteAllItems();
  // The records go only now, when no list item points to them any more.
  m_rows.clear();
  const BOOL started = m_search.StartWithCriteria(
      m_userInfo, [this](std::size_t index, const FOUNDDEVICE& device) { OnDeviceFound(index, device); },
      [this] { OnSearchDone(); });
  // The controls are switched off only if the search really started, since it is the end of a
  // search that switches them on again.
  if (started) EnableSearchButtons(false);
}

// The index is the place the search gives the device, so a report with index 0 pushes the rows
// already shown down by one.
void CDlgDistribution::OnDeviceFound(std::size_t index, const FOUNDDEVICE& device) {
  auto row = std::make_unique<_DEVICEITEMDATA>();
  row->name = device.sysName;
  row->address = device.address;
  AddRow(std::move(row), static_cast<long>(index));
  UpdateControlStates();
}

// Runs when the search reports its end, and directly from OnOK after a stop. Rows added by address
// go below the found ones, and the copied record brings back their password and tick.
void CDlgDistribution::OnSearchDone() {
  for (const auto& saved : m_savedRows) {
    if (saved->manual) AddRow(std::make_unique<_DEVICEITEMDATA>(*saved), -1);
  }
  EnableSearchButtons(true);
  UpdateControlStates();
  // The button was disabled during the search and could not hold the focus, so it gets it back
  // only after being enabled.
  if (wxWindow* search = GetDlgItem(IDC_DIST_SEARCH)) search->SetFocus();
}

void CDlgDistribution::StopSearch() { m_search.Stop(); }

void CDlgDistribution::OnAddAddress() {
  CDlgDistAddAddress add(this, m_list);
  if (add.DoModal() != qm::ui::IDOK || add.GetAddress().empty()) return;
  AddManualRow(add.GetAddress());
}

// Works on the selected rows, ticked or not. The entry is checked before the loop, so an invalid
// one changes no row.
void CDlgDistribution::OnApply() {
  const std::u16string text = GetDlgItemText(IDC_DIST_PASSWORD);
  const PasswordEntry entry = ParsePanelPassword(text);
  if (!entry.valid) {
    ReportInputError(IDS_ENTER_FOUR_DIGITS, IDC_DIST_PASSWORD);
    return;
  }
  auto* tick = FindControl<wxCheckBox>(IDC_DIST_TICK_SELECTED);
  for (long item : SelectedItems()) {
    _DEVICEITEMDATA* row = RowAt(item);
    if (row == nullptr) continue;
    row->password = entry.password;
    m_list->SetItem(item, 2, entry.password != -1 ? wxString("****") : wxString());
    // Each tick meets the limit separately. With room for two more and five unticked rows
    // selected, the first two are ticked and the other three each bring the message, yet all five
    // keep the new password.
    SetTick(item, tick && tick->GetValue());
  }
  UpdateControlStates();
}

void CDlgDistribution::OnCriteria() {
  // This dialog works on the same user info object that StartSearch passes to the search.
  CPreferenceDlg criteria(this, m_userInfo);
  criteria.DoModal();
}

void CDlgDistribution::OnSend() {
  if (m_list == nullptr) return;
  // This count serves only the question; the rows to send to are read from the list after the
  // answer.
  const int ticked = TickedCount();
  const std::u16string question = qm::Format(LoadAppString(IDS_DIST_CONFIRM_SEND), ticked);
  if (AppMessageBox(question, qm::ui::MB_YESNO | qm::ui::MB_ICONQUESTION) != qm::ui::IDYES) return;

  // Both vectors grow together, and results are later matched by index, so destination i must
  // belong to sentRows[i]. BuildDestinations therefore has to keep the order and number of the
  // targets.
  std::vector<std::pair<int, const _DEVICEITEMDATA*>> targets;
  std::vector<_DEVICEITEMDATA*> sentRows;
  for (long item = 0; item < m_list->GetItemCount(); ++item) {
    if (_DEVICEITEMDATA* row = RowAt(item); row && m_list->IsItemChecked(item)) {
      targets.emplace_back(item, row);
      sentRows.push_back(row);
    }
  }
  if (targets.empty()) return;
  std::vector<std::u16string> addresses;
  std::vector<DESTDEVICE> destinations = BuildDestinations(targets, addresses);
  // Without a bridge or a book nothing is sent, and the loop below reads the results as
  // BuildDestinations left them.
  if (m_bridge && m_book) {
    m_bridge->DistributeMachineBook(m_book, destinations.data(), static_cast<WORD>(destinations.size()));
  }
  // Each result goes to the row it was sent for. A search that runs meanwhile may have
  // added rows and moved the list positions; the rows themselves stay where they are.
  std::vector<DWORD> results;
  for (std::size_t i = 0; i < destinations.size(); ++i) {
    DESTDEVICE& destination = destinations[i];
    sentRows[i]->status = static_cast<int>(destination.dwResult);
    results.push_back(destination.dwResult);
    // The panel-lock passwords leave no copy behind.
    destination.wPasscode = 0;
  }
  // The rows show their results before the summary message opens.
  ShowStatuses();
  UpdateControlStates();
  const SendOutcome outcome = SummarizeSend(results);
  std::u16string message = LoadAppString(outcome.message);
  // Only this text takes the two counts; the others are shown as loaded.
  if (outcome.message == IDS_DIST_SEND_CANCELED) message = qm::Format(message, outcome.updated, outcome.total);
  AppMessageBox(message, qm::ui::MB_OK | (outcome.information ? qm::ui::MB_ICONINFORMATION : 0));
}

void CDlgDistribution::ShowStatuses() {
  for (long item = 0; m_list && item < m_list->GetItemCount(); ++item) {
    const _DEVICEITEMDATA* row = RowAt(item);
    // A status of -1 marks a row without a result, whose cell stays as it is.
    if (row == nullptr || row->status == -1) continue;
    const DWORD status = static_cast<DWORD>(row->status);
    m_list->SetItem(item, 3, qm::ui::ToWx(LoadAppString(DistributionStatusString(status))));
    // A result of 0 removes the tick, so pressing Send again reaches only the machines still
    // ticked, such as those with another result.
    if (status == 0) m_list->CheckItem(item, false);
  }
  FitColumns();
}

// m_sortAscending holds the direction for the next click on m_sortColumn. A first click on column
// 1 sorts ascending and stores false, a second sorts descending, and a click on column 2 then
// starts ascending again.
void CDlgDistribution::OnColumnClick(wxListEvent& event) {
  const int column = event.GetColumn();
  if (m_list == nullptr || column < 0) return;
  if (column != m_sortColumn) {
    // An image of -1 takes the sort picture off the previous column. The mask names the image
    // alone, so title and width stay.
    wxListItem clear;
    clear.SetMask(wxLIST_MASK_IMAGE);
    clear.SetImage(-1);
    m_list->SetColumn(m_sortColumn, clear);
    m_sortAscending = true;
    m_sortColumn = column;
  }
  wxListItem header;
  header.SetMask(wxLIST_MASK_IMAGE);
  header.SetImage(m_sortAscending ? m_imageAscending : m_imageDescending);
  m_list->SetColumn(column, header);
  for (wxWindow* part : m_list->GetChildren()) part->Refresh();
  SortContext context{column, m_sortAscending};
  m_list->SortItems(&CompareRows, reinterpret_cast<wxIntPtr>(&context));
  m_sortAscending = !m_sortAscending;
}

void CDlgDistribution::OnOK() {
  // Enter never closes the dialog; while a search runs it stops the search.
  if (m_search.IsRunning()) {
    // The stop comes first because UpdateControlStates, called from OnSearchDone, applies the row
    // limit to the add button only when no search is running.
    StopSearch();
    OnSearchDone();
  }
}

void CDlgDistribution::OnCancel() {
  // The search ends before the list and the records its reports work on are emptied.
  StopSearch();
  if (m_list) m_list->DeleteAllItems();
  m_rows.clear();
  EndDialog(qm::ui::IDCANCEL);
}
