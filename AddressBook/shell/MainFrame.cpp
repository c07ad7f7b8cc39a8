#include "AddressBook/shell/MainFrame.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <array>
#include <vector>

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/settings/FrameSettings.h"
#include "AddressBook/shell/QmtSplitterWnd.h"
#include "AddressBook/shell/QuillmateApp.h"
#include "AddressBook/shell/QuillmateDoc.h"
#include "AddressBook/views/QmtDetailView.h"
#include "AddressBook/views/QmtListRows.h"
#include "AddressBook/views/QmtListView.h"
#include "AddressBook/views/QmtTreeView.h"
#include "AddressBook/views/ViewImages.h"
#include "AddressBook/views/rules/ListSort.h"
#include "platform/ui/wx/CommandIds.h"
#include "platform/ui/wx/WxResources.h"
#include "platform/ui/wx/WxText.h"

namespace {

using qm::ui::FromWxCommandId;
using qm::ui::ToWxCommandId;

const wxSize kDefaultFrameSize(960, 680);
// The smallest room for the tree, list and detail views below the bars.
const wxSize kMinViewsSize(200, 150);
// Room beside the widest tree label in the first window, for the splitter bar's border.
constexpr int kTreeRoom = 10;

struct ToolButton {
  UINT command;  // 0: a separator
  UINT bitmap;
  wxItemKind kind;
};

constexpr std::array kToolButtons{
    ToolButton{ID_TOOLBAR_NEW_MACHINE, IDB_TOOLBAR_NEW_MACHINE, wxITEM_DROPDOWN},
    ToolButton{ID_TOOLBAR_NEW_PCFAX, IDB_TOOLBAR_NEW_PCFAX, wxITEM_DROPDOWN},
    ToolButton{0, 0, wxITEM_SEPARATOR},
    ToolButton{ID_TOOL_EDIT, IDB_TOOLBAR_EDIT, wxITEM_NORMAL},
    ToolButton{ID_FILE_SAVE_ALL, IDB_TOOLBAR_SAVE_ALL, wxITEM_DROPDOWN},
    ToolButton{0, 0, wxITEM_SEPARATOR},
    ToolButton{ID_EDIT_COPY, IDB_TOOLBAR_COPY, wxITEM_NORMAL},
    ToolButton{ID_EDIT_PASTE, IDB_TOOLBAR_PASTE, wxITEM_NORMAL},
    ToolButton{ID_EDIT_DELETE, IDB_TOOLBAR_DELETE, wxITEM_NORMAL},
    ToolButton{0, 0, wxITEM_SEPARATOR},
    ToolButton{ID_EDIT_UNDO, IDB_TOOLBAR_UNDO, wxITEM_NORMAL},
    ToolButton{ID_EDIT_REDO, IDB_TOOLBAR_REDO, wxITEM_NORMAL},
    ToolButton{0, 0, wxITEM_SEPARATOR},
    ToolButton{ID_EDIT_FIND, IDB_TOOLBAR_SEARCH, wxITEM_NORMAL},
};

// The menu that a drop-down button opens.
UINT DropDownMenu(UINT command) {
  switch (command) {
    case ID_FILE_SAVE_ALL:
      return IDR_SAVE_MENU;
    case ID_TOOLBAR_NEW_MACHINE:
      return IDR_NEW_MACHINE_MENU;
    case ID_TOOLBAR_NEW_PCFAX:
      return IDR_NEW_PCFAX_MENU;
    default:
      return 0;
  }
}

// The first popup of a menu resource as a wx menu; nullptr when missing.
wxMenu* LoadPopup(UINT menuId) {
  const qm::res::Menu* menu = AppResourceModule().FindMenu(menuId, AppLanguage());
  if (menu == nullptr || menu->items.empty() || menu->items.front().children.empty()) return nullptr;
  return qm::ui::CreateMenu(menu->items.front().children);
}

// A command's prompt string is "status-bar text\ntooltip".
void CommandPrompts(UINT command, wxString& statusText, wxString& tooltip) {
  const std::u16string prompt = LoadAppString(command);
  const std::size_t lineBreak = prompt.find(u'\n');
  statusText = qm::ui::ToWx(prompt.substr(0, lineBreak));
  tooltip = lineBreak == std::u16string::npos ? wxString() : qm::ui::ToWx(prompt.substr(lineBreak + 1));
}

wxBitmap ToolBitmap(UINT id) {
  const qm::res::Image* image = AppResourceModule().FindImage(qm::res::ResType::Bitmap, id, AppLanguage());
  wxBitmap bitmap = image ? qm::ui::LoadBitmap(*image) : wxBitmap();
  if (!bitmap.IsOk()) return wxBitmap(32, 32);
  if (!bitmap.HasAlpha()) bitmap.SetMask(new wxMask(bitmap, wxColour(255, 0, 255)));
  return bitmap;
}

// The work area of the screen that shows `window` (the first screen when none does).
RectL WorkArea(const wxWindow& window) {
  const int display = wxDisplay::GetFromWindow(&window);
  const wxRect work = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  return {work.GetLeft(), work.GetTop(), work.GetRight(), work.GetBottom()};
}

bool IsInside(const wxWindow* window, const wxWindow* ancestor) {
  for (const wxWindow* w = window; w != nullptr; w = w->GetParent()) {
    if (w == ancestor) return true;
  }
  return false;
}

}  // namespace

// Sees every focus and mouse-button event of the process and tells the frame which window
// the person works in; registered for the frame's life.
class CMainFrame::ActiveViewTracker : public wxEventFilter {
 public:
  explicit ActiveViewTracker(CMainFrame& frame) : m_frame(frame) { wxEvtHandler::AddFilter(this); }
  ~ActiveViewTracker() override { wxEvtHandler::RemoveFilter(this); }
  ActiveViewTracker(const ActiveViewTracker&) = delete;
  ActiveViewTracker& operator=(const ActiveViewTracker&) = delete;

  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SET_FOCUS || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN ||
        type == wxEVT_MIDDLE_DOWN) {
      m_frame.NoteActiveView(dynamic_cast<wxWindow*>(event.GetEventObject()));
    }
    return Event_Skip;
  }

 private:
  CMainFrame& m_frame;
};

CMainFrame* GetMainFrame() {
  CQuillmateApp* app = QuillmateApp();
  return app ? app->m_pMainWnd : nullptr;
}

CMainFrame::CMainFrame(CQuillmateDoc* document)
    : wxFrame(nullptr, wxID_ANY, qm::ui::ToWx(LoadAppString(IDR_MAINFRAME).substr(0, LoadAppString(IDR_MAINFRAME).find(u'\n'))),
              wxDefaultPosition, kDefaultFrameSize),
      m_document(document) {
  SetName(qm::ui::ToWx(kInstanceName));
  if (const qm::res::Image* icon = AppResourceModule().FindImage(qm::res::ResType::Icon, IDR_MAINFRAME, AppLanguage())) {
    SetIcon(qm::ui::LoadIcon(*icon));
  }
  m_created = CreateBars() && CreateClient();
  if (!m_created) return;

  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  Bind(wxEVT_QUERY_END_SESSION, &CMainFrame::OnClose, this);
  Bind(wxEVT_END_SESSION, &CMainFrame::OnClose, this);
  Bind(wxEVT_MENU, &CMainFrame::OnViewStandardToolbar, this, ToWxCommandId(ID_VIEW_STANDARD_TOOLBAR));
  Bind(wxEVT_MENU, &CMainFrame::OnViewSearchBar, this, ToWxCommandId(ID_VIEW_SEARCH_BAR));
  Bind(wxEVT_MENU, &CMainFrame::OnViewStatusBar, this, ToWxCommandId(ID_VIEW_STATUS_BAR));
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateViewStandardToolbar, this, ToWxCommandId(ID_VIEW_STANDARD_TOOLBAR));
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateViewSearchBar, this, ToWxCommandId(ID_VIEW_SEARCH_BAR));
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateViewStatusBar, this, ToWxCommandId(ID_VIEW_STATUS_BAR));
  Bind(wxEVT_TOOL_DROPDOWN, &CMainFrame::OnToolDropDown, this);
  for (UINT command : {ID_TOOLBAR_NEW_MACHINE, ID_TOOLBAR_NEW_PCFAX}) {
    Bind(
        wxEVT_MENU, [this, command](wxCommandEvent&) { ShowToolbarDropDown(command); }, ToWxCommandId(command));
  }
  Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
  Bind(wxEVT_SYS_COLOUR_CHANGED, &CMainFrame::OnSysColourChanged, this);
  Bind(wxEVT_MOVE, &CMainFrame::OnMoveOrSize, this);
  Bind(wxEVT_SIZE, &CMainFrame::OnMoveOrSize, this);
  // The active view is the pane the person last worked in: it changes when the focus
  // enters the tree, the list or the detail panel, or a mouse button is pressed in one of
  // them, and stays when the focus goes to a bar, a menu or another window. The focus of a
  // view's inner window does not always reach the frame as a child-focus notice (the list's
  // rows do not send one), so every focus and button event is looked at on its way.
  m_activeViewTracker = std::make_unique<ActiveViewTracker>(*this);
  if (wxTextCtrl* edit = m_searchBar->SearchEdit()) {
    edit->Bind(wxEVT_TEXT, &CMainFrame::OnSearchTextChange, this);
  }
#ifdef __WXGTK__
  // The toolkit would otherwise hold the first show back until the window manager has
  // told the frame's borders, with the window's size set to a placeholder of 2 by 1
  // pixels meanwhile; when the show came while GTK still held that size, the menu bar was
  // laid out in 2 pixels and GTK reported an error. The placement sets the outer corner
  // and the inside size, neither of which depends on the borders, so nothing is gained by
  // waiting.
  m_deferShow = false;
#endif
  ApplyPlacement();
}

CMainFrame::~CMainFrame() {
  m_activeViewTracker.reset();
  if (CQuillmateApp* app = QuillmateApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
}

bool CMainFrame::CreateBars() {
  const qm::res::Menu* menu = AppResourceModule().FindMenu(IDR_MAINFRAME, AppLanguage());
  if (menu == nullptr) return false;
  // The bars' switches, and the View > Sort commands, checked for the list's sort column.
  std::vector<UINT> checkable{ID_VIEW_STANDARD_TOOLBAR, ID_VIEW_SEARCH_BAR, ID_VIEW_STATUS_BAR};
  for (ColumnId column = 0; column < COLUMN_COUNT; ++column) checkable.push_back(SortCommandFromColumnId(column));
  SetMenuBar(qm::ui::CreateMenuBar(*menu, checkable));
  // The accelerators are looked up by the frame's key hook, not by the toolkit, so that a
  // key runs its command only after the command's state was asked (as the menu does).
  if (const qm::res::AcceleratorTable* table = AppResourceModule().FindAccelerators(IDR_MAINFRAME, AppLanguage())) {
    m_accelerators = qm::ui::ToWxAccelerators(*table);
  }

  // The toolbar and the search bar share one strip at the top, as two bands of a rebar.
  m_rebar = new wxPanel(this, wxID_ANY);
  m_rebar->SetName("rebar");
  m_toolBar = new wxToolBar(m_rebar, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTB_FLAT | wxTB_HORIZONTAL | wxTB_NODIVIDER);
  m_toolBar->SetToolBitmapSize(wxSize(32, 32));
  AddToolButtons();
  m_searchBar = new CTpDlgBar;
  if (!m_searchBar->Create(m_rebar, IDD_SEARCH_BAR, wxID_ANY)) return false;
  auto* bands = new wxBoxSizer(wxHORIZONTAL);
  bands->Add(m_toolBar, 0, wxALIGN_CENTER_VERTICAL);
  bands->AddSpacer(10);
  bands->Add(m_searchBar, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_rebar->SetSizer(bands);

  wxStatusBar* status = CreateStatusBar(1);
  if (status == nullptr) return false;
  SetStatusBarPane(0);
  LoadToolbarState();
  return true;
}

void CMainFrame::AddToolButtons() {
  for (const ToolButton& button : kToolButtons) {
    if (button.command == 0) {
      m_toolBar->AddSeparator();
      continue;
    }
    wxString statusText;
    wxString tooltip;
    CommandPrompts(button.command, statusText, tooltip);
    m_toolBar->AddTool(ToWxCommandId(button.command), tooltip, ToolBitmap(button.bitmap), wxNullBitmap, button.kind,
                       tooltip, statusText);
    if (button.command == ID_FILE_SAVE_ALL) {
      if (wxMenu* popup = LoadPopup(IDR_SAVE_MENU)) m_toolBar->SetDropdownMenu(ToWxCommandId(button.command), popup);
    }
  }
  m_toolBar->Realize();
}

bool CMainFrame::CreateClient() {
  m_outerSplitter = new CQmtSplitterWnd(this, wxID_ANY);
  m_pTreeView = new CQmtTreeView(m_outerSplitter, m_document);
  m_innerSplitter = new wxSplitterWindow(m_outerSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxSP_3D | wxSP_LIVE_UPDATE);
  m_innerSplitter->SetMinimumPaneSize(10);
  m_pListView = new CQmtListView(m_innerSplitter, m_document);
  m_pDetailView = new CQmtDetailView(m_innerSplitter, m_document);

  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(m_rebar, 0, wxEXPAND);
  layout->Add(m_outerSplitter, 1, wxEXPAND);
  SetSizer(layout);
  // The frame is never made smaller than its bars and a small view area: GTK's toolbar, its
  // buttons and the views' scroll bars given less room than they need draw wrongly and log
  // warnings about negative sizes.
  m_outerSplitter->SetMinSize(kMinViewsSize);
  SetMinClientSize(layout->GetMinSize());
  return m_pTreeView && m_pListView && m_pDetailView;
}

bool CMainFrame::Layout() {
  wxSizer* sizer = GetSizer();
  if (sizer == nullptr) return wxFrame::Layout();
  // While the window manager maps the window, GTK may report a passing client area of a
  // pixel or two; squeezed into it, the toolbar, its buttons and the views' scroll bars
  // would be given negative sizes.
  const wxSize client = GetClientSize();
  const wxSize least = GetMinClientSize();
  sizer->SetDimension(GetClientAreaOrigin(), wxSize(std::max(client.x, least.x), std::max(client.y, least.y)));
  return true;
}

void CMainFrame::ApplyPlacement() {
  const std::optional<FramePlacement> stored = LoadFramePlacement();
  const PaneSize treePane = stored ? stored->treePane : kDefaultTreePaneSize;
  const PaneSize listPane = stored ? stored->listPane : kDefaultListPaneSize;
  m_outerSplitter->SplitVertically(m_pTreeView, m_innerSplitter, treePane.cx);
  m_innerSplitter->SplitHorizontally(m_pListView, m_pDetailView, listPane.cy);

  const RectL workArea = WorkArea(*this);
  m_fitFirstWindow = !stored;
  switch (ChooseFramePlacement(stored, workArea)) {
    case FramePlacementMode::Centre:
      if (!stored) {
        // Sized for the views once they are filled (FitFirstWindow); until then as big as
        // the first window will be at least.
        const FirstWindowLayout layout = ChooseFirstWindowLayout(workArea, 0, 0, 0, {});
        SetSize(layout.width, layout.height);
      }
      Centre();
      break;
    case FramePlacementMode::Exact: {
      const RectL& r = stored->placement.normalPosition;
      Move(r.left, r.top);
      SetClientSize(r.right - r.left, r.bottom - r.top);
      break;
    }
    case FramePlacementMode::CentreWithStoredSize: {
      const RectL& r = stored->placement.normalPosition;
      SetClientSize(r.right - r.left, r.bottom - r.top);
      Centre();
      break;
    }
  }
  if (stored && stored->placement.showCmd == SW_SHOWMAXIMIZED) Maximize();
  m_normalRect = NormalRect();
}

wxRect CMainFrame::NormalRect() const { return wxRect(GetPosition(), GetClientSize()); }

void CMainFrame::LoadToolbarState() {
  if (const std::optional<ToolbarVisibility> shown = LoadToolbarVisibility()) {
    m_toolBarShown = shown->standardShown != FALSE;
    m_searchBarShown = shown->searchShown != FALSE;
  }
  m_toolBar->Show(m_toolBarShown);
  m_searchBar->Show(m_searchBarShown);
  m_rebar->Show(m_toolBarShown || m_searchBarShown);
}

void CMainFrame::SaveToolbarState() {
  SaveToolbarVisibility({m_toolBarShown ? TRUE : FALSE, m_searchBarShown ? TRUE : FALSE});
}

void CMainFrame::SaveWindowPlacement() {
  FramePlacement frame;
  frame.placement.showCmd = IsMaximized() ? SW_SHOWMAXIMIZED : (IsIconized() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
  frame.placement.normalPosition = {m_normalRect.GetLeft(), m_normalRect.GetTop(), m_normalRect.GetRight() + 1,
                                    m_normalRect.GetBottom() + 1};
  const wxSize tree = m_pTreeView->GetSize();
  const wxSize list = m_pListView->GetSize();
  frame.treePane = {tree.GetWidth(), tree.GetHeight()};
  frame.listPane = {list.GetWidth(), list.GetHeight()};
  SaveFramePlacement(frame);
}

std::u16string CMainFrame::GetSearchText() const {
  wxTextCtrl* edit = m_searchBar ? m_searchBar->SearchEdit() : nullptr;
  return edit ? qm::ui::FromWx(edit->GetValue()) : std::u16string();
}

void CMainFrame::OnFitTreePane() {
  if (m_outerSplitter == nullptr || m_pTreeView == nullptr) return;
  m_outerSplitter->SetSashPosition(std::max(10, m_pTreeView->GetRequiredWidth()));
  m_outerSplitter->UpdateSize();
}

void CMainFrame::InitialUpdateViews() {
  if (m_pTreeView) m_pTreeView->OnInitialUpdate();
  if (m_pListView) m_pListView->OnInitialUpdate();
  if (m_pDetailView) m_pDetailView->OnInitialUpdate();
  if (m_fitFirstWindow) FitFirstWindow();
}

void CMainFrame::FitFirstWindow() {
  m_fitFirstWindow = false;
  if (m_pTreeView == nullptr || m_pListView == nullptr || m_pListView->ListCtrl() == nullptr) return;
  const RectL workArea = WorkArea(*this);

  wxListCtrl& rows = *m_pListView->ListCtrl();
  int columns = 0;
  for (int column = 0; column < rows.GetColumnCount(); ++column) columns += rows.GetColumnWidth(column);
  const int listFrame = rows.GetSize().x - rows.GetClientSize().x;
  const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &rows);
  const int treeFrame = m_pTreeView->GetSize().x - m_pTreeView->GetClientSize().x;
  const wxSize frameSize = GetSize();
  const wxSize client = GetClientSize();
  const int chrome = client.y - m_outerSplitter->GetSize().y;

  const FirstWindowLayout layout = ChooseFirstWindowLayout(
      workArea, m_pTreeView->GetRequiredWidth() + treeFrame + kTreeRoom, columns + listFrame + std::max(scrollBar, 0), chrome,
      {frameSize.x - client.x, frameSize.y - client.y});
  SetSize(layout.width, layout.height);
  Centre();
  Layout();
  m_outerSplitter->SetSashPosition(layout.treeWidth);
  m_innerSplitter->SetSashPosition(layout.listHeight);
  m_normalRect = NormalRect();
}

void CMainFrame::DetachDocument() {
  m_document = nullptr;
  if (m_pTreeView) m_pTreeView->DetachDocument();
  if (m_pListView) m_pListView->DetachDocument();
  if (m_pDetailView) m_pDetailView->DetachDocument();
}

BOOL CMainFrame::BuildNewMenu(wxMenu* menu, WORD nodeKind, BOOL machine, BOOL omitPaste) {
  if (menu == nullptr) return FALSE;
  if (!machine && nodeKind != NODE_ADDRESS_BOOKS && nodeKind != NODE_PCFAX) return FALSE;
  const auto copyWhole = [menu](UINT menuId) {
    std::unique_ptr<wxMenu> source = LoadAppPopup(menuId);
    return source && CopyMenu(0, menu, source.get());
  };
  switch (nodeKind) {
    case NODE_CONTACT:
      return copyWhole(IDR_NEW_CONTACT_MENU);
    case NODE_FAX:
      return copyWhole(IDR_NEW_FAX_GROUP_MENU);
    case NODE_EMAIL:
      return copyWhole(IDR_NEW_EMAIL_GROUP_MENU);
    case NODE_SERVER: {
      if (!copyWhole(IDR_NEW_SERVER_MENU)) return FALSE;
      if (omitPaste) {
        // Paste, then the separator before it.
        for (std::size_t position : {std::size_t{2}, std::size_t{1}}) {
          if (position < menu->GetMenuItemCount()) menu->Destroy(menu->FindItemByPosition(position));
        }
      }
      return TRUE;
    }
    case NODE_ADDRESS_BOOKS:
    case NODE_MACHINE:
    case NODE_GROUP:
    case NODE_PCFAX:
      break;
    default:
      return FALSE;
  }

  std::unique_ptr<wxMenu> result = LoadAppPopup(IDR_NEW_SUBMENU);
  std::unique_ptr<wxMenu> machineNew = LoadAppPopup(IDR_NEW_MACHINE_SUBMENU);
  std::unique_ptr<wxMenu> pcFaxNew = LoadAppPopup(IDR_NEW_PCFAX_SUBMENU);
  if (!result || !machineNew || !pcFaxNew || machineNew->GetMenuItemCount() == 0 || pcFaxNew->GetMenuItemCount() == 0) {
    return FALSE;
  }
  // The inner popups: "New (Machine Address Book)", its "Group", "New (PC Fax Address Book)".
  wxMenu* machineItems = machineNew->FindItemByPosition(0)->GetSubMenu();
  wxMenu* pcFaxItems = pcFaxNew->FindItemByPosition(0)->GetSubMenu();
  wxMenu* groupItems = nullptr;
  if (machineItems) {
    for (wxMenuItem* item : machineItems->GetMenuItems()) {
      if (item->IsSubMenu()) groupItems = item->GetSubMenu();
    }
  }
  bool copied = false;
  switch (nodeKind) {
    case NODE_ADDRESS_BOOKS:
      copied = (!machine || CopyMenu(ID_MENU_PLACEHOLDER, result.get(), machineNew.get())) &&
               CopyMenu(ID_MENU_PLACEHOLDER, result.get(), pcFaxNew.get());
      break;
    case NODE_MACHINE:
      copied = CopyMenu(ID_MENU_PLACEHOLDER, result.get(), machineItems);
      break;
    case NODE_GROUP:
      copied = CopyMenu(ID_MENU_PLACEHOLDER, result.get(), groupItems);
      break;
    default:
      copied = CopyMenu(ID_MENU_PLACEHOLDER, result.get(), pcFaxItems);
      break;
  }
  if (!copied) return FALSE;
  wxMenu* holder = nullptr;
  if (wxMenuItem* placeholder = result->FindItem(ToWxCommandId(ID_MENU_PLACEHOLDER), &holder); placeholder && holder) {
    holder->Destroy(placeholder);
  }
  return CopyMenu(0, menu, result.get());
}

BOOL CMainFrame::CopyMenu(UINT before, wxMenu* destination, wxMenu* source) {
  if (destination == nullptr || source == nullptr) return FALSE;
  for (wxMenuItem* item : source->GetMenuItems()) {
    wxMenu* target = destination;
    std::size_t position = destination->GetMenuItemCount();
    wxMenu* holder = nullptr;
    if (wxMenuItem* at = before != 0 ? destination->FindItem(ToWxCommandId(before), &holder) : nullptr; at && holder) {
      target = holder;
      const wxMenuItemList& items = holder->GetMenuItems();
      position = static_cast<std::size_t>(items.IndexOf(at));
    }
    wxMenuItem* copy = nullptr;
    if (item->IsSubMenu()) {
      auto* popup = new wxMenu;
      if (!CopyMenu(before, popup, item->GetSubMenu())) {
        delete popup;
        return FALSE;
      }
      copy = new wxMenuItem(target, wxID_ANY, item->GetItemLabel(), item->GetHelp(), wxITEM_NORMAL, popup);
    } else if (item->IsSeparator()) {
      copy = new wxMenuItem(target, wxID_SEPARATOR);
    } else {
      copy = new wxMenuItem(target, item->GetId(), item->GetItemLabel(), item->GetHelp(), item->GetKind());
      if (item->GetBitmap().IsOk()) copy->SetBitmap(item->GetBitmap());
    }
    if (target->Insert(position, copy) == nullptr) return FALSE;
    if (!item->IsSeparator()) copy->Enable(item->IsEnabled());
    if (item->IsCheckable()) copy->Check(item->IsChecked());
  }
  return TRUE;
}

int CMainFrame::OnRequestClose() {
  if (m_document && m_document->IsAnyBookModified()) return 0;
  CallAfter([this] { Close(); });
  return 1;
}

int CMainFrame::GetActivePaneKind() const {
  const wxWindow* active = ActiveView();
  if (active == nullptr) return 0;
  if (active == m_pListView) return 2;
  if (active == m_pDetailView) return 3;
  if (active == m_pTreeView) return 1;
  return 0;
}

void CMainFrame::NoteActiveView(const wxWindow* window) {
  for (wxWindow* view : {static_cast<wxWindow*>(m_pTreeView), static_cast<wxWindow*>(m_pListView),
                         static_cast<wxWindow*>(m_pDetailView)}) {
    if (view && IsInside(window, view)) m_lastActiveView = view;
  }
}

void CMainFrame::CyclePane() {
  const int active = GetActivePaneKind();
  wxWindow* next = active == 2 || active == 3 ? static_cast<wxWindow*>(m_pTreeView) : m_pListView;
  if (next) next->SetFocus();
  m_lastActiveView = next;
}

wxWindow* CMainFrame::ActiveView() const { return m_lastActiveView ? m_lastActiveView : m_pListView; }

bool CMainFrame::TryBefore(wxEvent& event) {
  // Commands reach the active view first, then the document, then the frame's own
  // handlers and the application's.
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_MENU || type == wxEVT_UPDATE_UI) {
    if (wxWindow* view = ActiveView(); view && view->GetEventHandler()->ProcessEventLocally(event)) return true;
    if (m_document && m_document->ProcessEventLocally(event)) return true;
  }
  return wxFrame::TryBefore(event);
}

bool CMainFrame::TryAfter(wxEvent& event) {
  // What neither the views, the document nor the frame handled goes to the application
  // object (About, Exit, Help).
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_MENU || type == wxEVT_UPDATE_UI) {
    if (CQuillmateApp* app = QuillmateApp(); app && app->ProcessEventLocally(event)) return true;
  }
  return wxFrame::TryAfter(event);
}

bool CMainFrame::RunCommand(int id) {
  // The state pass the menu makes before it opens; a greyed command does nothing.
  wxUpdateUIEvent update(id);
  update.SetEventObject(this);
  ProcessWindowEvent(update);
  if (update.GetSetEnabled() && !update.GetEnabled()) return false;
  wxCommandEvent command(wxEVT_MENU, id);
  command.SetEventObject(this);
  ProcessWindowEvent(command);
  return true;
}

int CMainFrame::AcceleratorCommand(const wxKeyEvent& event) const {
  int key = event.GetKeyCode();
  switch (key) {
    case WXK_NUMPAD_ENTER:
      key = WXK_RETURN;
      break;
    case WXK_NUMPAD_DELETE:
      key = WXK_DELETE;
      break;
    case WXK_NUMPAD_INSERT:
      key = WXK_INSERT;
      break;
    default:
      if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
      break;
  }
  const int modifiers = event.GetModifiers() & (wxMOD_CONTROL | wxMOD_SHIFT | wxMOD_ALT);
  for (const wxAcceleratorEntry& entry : m_accelerators) {
    int wanted = 0;
    if (entry.GetFlags() & wxACCEL_CTRL) wanted |= wxMOD_CONTROL;
    if (entry.GetFlags() & wxACCEL_SHIFT) wanted |= wxMOD_SHIFT;
    if (entry.GetFlags() & wxACCEL_ALT) wanted |= wxMOD_ALT;
    if (entry.GetKeyCode() == key && wanted == modifiers) return entry.GetCommand();
  }
  return wxID_NONE;
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  if (event.CanVeto() && m_document && !m_document->QuerySaveOnClose()) {
    event.Veto();
    return;
  }
  SaveWindowPlacement();
  SaveToolbarState();
  Destroy();
}

void CMainFrame::OnViewStandardToolbar(wxCommandEvent&) {
  m_toolBarShown = !m_toolBarShown;
  m_toolBar->Show(m_toolBarShown);
  m_rebar->Show(m_toolBarShown || m_searchBarShown);
  Layout();
}

void CMainFrame::OnViewSearchBar(wxCommandEvent&) {
  m_searchBarShown = !m_searchBarShown;
  m_searchBar->Show(m_searchBarShown);
  m_rebar->Show(m_toolBarShown || m_searchBarShown);
  Layout();
}

void CMainFrame::OnViewStatusBar(wxCommandEvent&) {
  if (wxStatusBar* status = GetStatusBar()) {
    status->Show(!status->IsShown());
    SendSizeEvent();
  }
}

void CMainFrame::OnUpdateViewStandardToolbar(wxUpdateUIEvent& event) { event.Check(m_toolBarShown); }
void CMainFrame::OnUpdateViewSearchBar(wxUpdateUIEvent& event) { event.Check(m_searchBarShown); }
void CMainFrame::OnUpdateViewStatusBar(wxUpdateUIEvent& event) {
  event.Check(GetStatusBar() != nullptr && GetStatusBar()->IsShown());
}

void CMainFrame::OnToolDropDown(wxCommandEvent& event) {
  const UINT command = FromWxCommandId(event.GetId());
  if (command == ID_FILE_SAVE_ALL) {
    event.Skip();  // the toolbar shows its own drop-down menu
    return;
  }
  ShowToolbarDropDown(command);
}

void CMainFrame::ShowToolbarDropDown(UINT command) {
  wxMenu* popup = LoadPopup(DropDownMenu(command));
  if (popup == nullptr) return;
  PopupMenu(popup);
  delete popup;
}

void CMainFrame::OnSearchTextChange(wxCommandEvent& event) {
  event.Skip();
  if (m_pListView && m_document && m_document->GetConfig().realTimeSearch != 0) m_pListView->Refresh();
}

void CMainFrame::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  wxWindow* focus = wxWindow::FindFocus();
  wxTextCtrl* searchEdit = m_searchBar ? m_searchBar->SearchEdit() : nullptr;
  if (searchEdit && focus == searchEdit) {
    // Enter in the search box searches and does nothing else.
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers()) {
      if (m_pListView) m_pListView->Refresh();
      return;
    }
    // Editing keys that are also the frame's accelerators act on the text, never on the
    // records; the frame's other accelerators (Ctrl+S, Ctrl+F, F1...) run their commands as
    // from anywhere in the window; every other key (Ctrl+Left, Ctrl+BackSpace...) is the
    // edit's own.
    if (HandleTextEditKey(*searchEdit, event)) return;
    if (const int command = AcceleratorCommand(event); command != wxID_NONE) {
      RunCommand(command);
      return;
    }
    event.Skip();
    return;
  }
  // A text field of the frame (the detail panel's) keeps its editing keys; its other keys
  // may still be accelerators.
  if (auto* text = dynamic_cast<wxTextCtrl*>(focus); text && IsInside(text, this) && HandleTextEditKey(*text, event)) {
    return;
  }
  if (key == WXK_TAB && !event.HasAnyModifiers()) {
    CyclePane();
    return;
  }
  if (key == WXK_ESCAPE && m_pListView && m_pListView->IsDragging()) {
    m_pListView->EndDrag();
    return;
  }
  if (const int command = AcceleratorCommand(event); command != wxID_NONE) {
    RunCommand(command);
    return;
  }
  event.Skip();
}

bool CMainFrame::HandleTextEditKey(wxTextCtrl& edit, const wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const int modifiers = event.GetModifiers();
  const bool ctrl = modifiers == wxMOD_CONTROL;
  const bool shift = modifiers == wxMOD_SHIFT;
  const bool insert = key == WXK_INSERT || key == WXK_NUMPAD_INSERT;
  const bool del = key == WXK_DELETE || key == WXK_NUMPAD_DELETE;
  if ((ctrl && (key == 'C' || insert))) {
    edit.Copy();
  } else if ((ctrl && key == 'X') || (shift && del)) {
    if (edit.IsEditable()) edit.Cut();
  } else if ((ctrl && key == 'V') || (shift && insert)) {
    if (edit.IsEditable()) edit.Paste();
  } else if (ctrl && key == 'Z') {
    if (edit.IsEditable()) edit.Undo();
  } else if (ctrl && key == 'Y') {
    if (edit.IsEditable()) edit.Redo();
  } else if (ctrl && key == 'A') {
    edit.SelectAll();
  } else if (modifiers == wxMOD_NONE && del) {
    if (!edit.IsEditable()) return true;
    long from = 0;
    long to = 0;
    edit.GetSelection(&from, &to);
    if (from != to)
      edit.Remove(from, to);
    else if (from < edit.GetLastPosition())
      edit.Remove(from, from + 1);
  } else {
    return false;
  }
  return true;
}


void CMainFrame::OnSysColourChanged(wxSysColourChangedEvent& event) {
  event.Skip();
  if (m_pDetailView) m_pDetailView->PostRelayout(true, true);
}

void CMainFrame::OnMoveOrSize(wxEvent& event) {
  event.Skip();
  if (!IsMaximized() && !IsIconized() && IsShown()) m_normalRect = NormalRect();
}
