/*
 * Shows a fixed tree of eight nodes and turns selection, double clicks and context menus on them
 * into refreshes of the list and commands for the main window. A NodeKind minus one indexes the
 * parallel arrays of nodes, labels and pictures, so the order of the node table holds them
 * together. The constructor only binds events; OnInitialUpdate has to run before there are nodes.
 * The right button and the menu key meet in OnContextMenu, which remembers its node so that the
 * shared New commands can be translated for that node's kind.
 */
#include "AddressBook/views/QmtTreeView.h"

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/settings/LanguageTables.h"
#include "AddressBook/shell/MainFrame.h"
#include "AddressBook/shell/QuillmateDoc.h"
#include "AddressBook/views/QmtListView.h"
#include "AddressBook/views/ViewImages.h"
#include "platform/base/Text.h"
#include "platform/ui/wx/CommandIds.h"
#include "platform/ui/wx/WxText.h"

namespace {

using qm::ui::FromWxCommandId;
using qm::ui::ToWxCommandId;

// Width and height of the node pictures in pixels; icons of another size are rescaled to it.
constexpr int kImageSize = 16;

// A parent's index must be lower than the row's own, since the nodes are created in one pass. The
// fax row at index 4, for instance, names row 3, which exists by then.
struct NodeInfo {
  UINT label;
  int parent;  // index of the parent node, -1 for the root
};

// Indexed by NodeKind - 1, in creation order.
constexpr std::array<NodeInfo, 8> kNodes{{
    {IDS_NODE_ADDRESS_BOOKS, -1},
    {IDS_NODE_MACHINE, 0},
    {IDS_NODE_CONTACT, 1},
    {IDS_NODE_GROUP, 1},
    {IDS_NODE_FAX, 3},
    {IDS_NODE_EMAIL, 3},
    {IDS_NODE_SERVER, 1},
    {IDS_NODE_PCFAX, 0},
}};

// The image list's icons, in order (image indexes 0 to 13).
constexpr UINT kNodeIcons[] = {IDR_MAINFRAME,        IDI_NODE_MACHINE,    IDI_NODE_CONTACT,     IDI_NODE_GROUP,
                               IDI_NODE_FAX,         IDI_NODE_EMAIL,      IDI_NODE_SERVER,      IDI_NODE_PCFAX,
                               IDI_NODE_MACHINE_OFF, IDI_NODE_CONTACT_OFF, IDI_NODE_GROUP_OFF, IDI_NODE_FAX_OFF,
                               IDI_NODE_EMAIL_OFF,   IDI_NODE_SERVER_OFF};

// Strips brackets and spaces from both ends in any mix and leaves the middle alone: " [host] "
// becomes "host", and "[ ]" becomes empty.
std::u16string TrimAddress(std::u16string_view address) {
  const auto trimmed = [](char16_t c) { return c == u'[' || c == u']' || c == u' '; };
  while (!address.empty() && trimmed(address.front())) address.remove_prefix(1);
  while (!address.empty() && trimmed(address.back())) address.remove_suffix(1);
  return std::u16string(address);
}

}  // namespace

CQmtTreeView::CQmtTreeView(wxWindow* parent, CQuillmateDoc* document)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS | wxTR_SINGLE | wxBORDER_THEME),
      m_document(document),
      m_images(kImageSize, kImageSize, true, 8) {
  SetName("CQmtTreeView");
  // Nodes never collapse.
  Bind(wxEVT_TREE_ITEM_COLLAPSING, [](wxTreeEvent& event) { event.Veto(); });
  Bind(wxEVT_TREE_SEL_CHANGED, &CQmtTreeView::OnSelChanged, this);
  Bind(wxEVT_LEFT_DCLICK, &CQmtTreeView::OnLButtonDblClk, this);
  // A right click shows the context menu at the pointer; the tree's own handling of the
  // button, which would select the node and send an item-menu notice, is left out (the
  // menu selects the node). The notice then comes only from the menu key.
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) { OnContextMenu(ClientToScreen(event.GetPosition())); });
  // Swallowed as well, so that the default handling of the release cannot ask for a second menu.
  Bind(wxEVT_RIGHT_UP, [](wxMouseEvent&) {});
  Bind(wxEVT_TREE_ITEM_MENU, [this](wxTreeEvent&) { OnContextMenu(wxDefaultPosition); });
  // Requests that carry a position are ignored, because the right button has already been handled
  // above.
  Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
    if (event.GetPosition() == wxDefaultPosition) OnContextMenu(wxDefaultPosition);
  });

  // Commands from SendCommand pass through this handler first; skipping the unknown ones lets them
  // travel on to the parent windows.
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
    switch (FromWxCommandId(event.GetId())) {
      case ID_TREE_NEW_ENTRY:
        OnNewEntry();
        break;
      case ID_TREE_NEW_GROUP:
        OnNewGroup();
        break;
      default:
        event.Skip();
        break;
    }
  });
}

// Runs once; later calls return at once. Labels come first, then the nodes that use them, then the
// pictures.
void CQmtTreeView::OnInitialUpdate() {
  if (m_initialised) return;
  m_initialised = true;
  for (std::size_t i = 0; i < kNodes.size(); ++i) m_labels[i] = LoadAppString(kNodes[i].label);
  // Replaces the plain label loaded by the loop with one that also names the connection.
  m_labels[NODE_MACHINE - 1] = GetMachineNodeLabel();
  for (std::size_t i = 0; i < kNodes.size(); ++i) {
    const wxString label = qm::ui::ToWx(m_labels[i]);
    m_nodes[i] = kNodes[i].parent < 0 ? AddRoot(label) : AppendItem(m_nodes[kNodes[i].parent], label);
  }
  for (UINT icon : kNodeIcons) {
    wxBitmap bitmap = AppIconBitmap(icon);
    if (!bitmap.IsOk()) continue;
    // An image list holds pictures of a single size, so any other size is converted before it is
    // added.
    if (bitmap.GetWidth() != kImageSize || bitmap.GetHeight() != kImageSize) {
      bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(kImageSize, kImageSize, wxIMAGE_QUALITY_HIGH));
    }
    m_images.Add(bitmap);
  }
  // SetImageList leaves ownership with this object, so m_images has to live as long as the tree
  // uses it.
  SetImageList(&m_images);
  UpdateNodeImages();
  Expand(m_nodes[NODE_ADDRESS_BOOKS - 1]);
  Expand(m_nodes[NODE_MACHINE - 1]);
  Expand(m_nodes[NODE_GROUP - 1]);
}

// No document counts as data being available, so the normal pictures show. DoubleClickCommand
// takes the opposite view and offers no machine command then.
bool CQmtTreeView::HasMachineData() const { return m_document == nullptr || m_document->IsMachineConnected(); }

// The inverse of GetNode: the position found plus one is the kind. An invalid or unknown item
// gives NODE_NONE.
NodeKind CQmtTreeView::GetNodeKind(const wxTreeItemId& item) const {
  if (!item.IsOk()) return NODE_NONE;
  for (std::size_t i = 0; i < m_nodes.size(); ++i) {
    if (m_nodes[i] == item) return static_cast<NodeKind>(i + 1);
  }
  return NODE_NONE;
}

// A kind outside 1 to 8 gives an invalid item, as does a valid kind before the nodes are created.
wxTreeItemId CQmtTreeView::GetNode(NodeKind kind) const {
  return kind >= 1 && kind <= m_nodes.size() ? m_nodes[kind - 1] : wxTreeItemId();
}

NodeKind CQmtTreeView::GetSelectedNodeKind() const { return GetNodeKind(GetSelection()); }

// A change of selection raises the tree's event, so the list is refilled through OnSelChanged.
void CQmtTreeView::SelectNode(NodeKind kind) {
  const wxTreeItemId node = GetNode(kind);
  if (node.IsOk()) SelectItem(node);
}

// USB and offline use fixed texts for the suffix, a network connection its trimmed address. If
// nothing is left of the address, the label goes without a suffix.
std::u16string CQmtTreeView::GetMachineNodeLabel() const {
  std::u16string label = LoadAppString(IDS_NODE_MACHINE);
  if (m_document == nullptr) return label;
  std::u16string connection;
  switch (m_document->Connection().type) {
    case CONNECTION_USB:
      connection = LoadAppString(IDS_USB);
      break;
    case CONNECTION_NET:
      connection = TrimAddress(m_document->Connection().address);
      if (connection.empty()) return label;
      break;
    default:
      connection = LoadAppString(IDS_OFFLINE);
      break;
  }
  return label + qm::Format(LoadAppString(IDS_CONNECTION_SUFFIX), connection);
}

// The stored label is updated even while the node does not exist yet.
void CQmtTreeView::UpdateMachineNodeLabel() {
  m_labels[NODE_MACHINE - 1] = GetMachineNodeLabel();
  if (m_nodes[NODE_MACHINE - 1].IsOk()) SetItemText(m_nodes[NODE_MACHINE - 1], qm::ui::ToWx(m_labels[NODE_MACHINE - 1]));
}

// Refreshes the machine label too, as both depend on the state of the connection. The same picture
// is set for the normal and the selected state, so selecting a node does not change it.
void CQmtTreeView::UpdateNodeImages() {
  UpdateMachineNodeLabel();
  const auto& images = HasMachineData() ? NodeImagesAvailable : NodeImagesUnavailable;
  for (std::size_t i = 0; i < m_nodes.size(); ++i) {
    if (!m_nodes[i].IsOk()) continue;
    SetItemImage(m_nodes[i], images[i], wxTreeItemIcon_Normal);
    SetItemImage(m_nodes[i], images[i], wxTreeItemIcon_Selected);
  }
}

// Visits the nodes with a stack and takes the rightmost text edge. GetRight is inclusive, hence
// the 1: a text at x 40 that is 100 wide ends at 139 and asks for 145. Items without a rectangle,
// being out of view, do not count, so the result can be 0.
int CQmtTreeView::GetRequiredWidth() const {
  int widest = 0;
  std::vector<wxTreeItemId> pending{GetRootItem()};
  while (!pending.empty()) {
    const wxTreeItemId item = pending.back();
    pending.pop_back();
    if (!item.IsOk()) continue;
    wxRect rect;
    if (GetBoundingRect(item, rect, true)) widest = std::max(widest, rect.GetRight() + 1 + 5);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie)) {
      pending.push_back(child);
    }
  }
  return widest;
}

// The list's Refresh rebuilds its rows for the new node. The frame and list are tested because
// either may be absent.
void CQmtTreeView::OnSelChanged(wxTreeEvent& event) {
  event.Skip();
  if (!m_initialised) return;
  if (CMainFrame* frame = GetMainFrame(); frame && frame->m_pListView) frame->m_pListView->Refresh();
}

// Returns 0 for no command. The machine nodes need a connected machine, while PC-Fax works without
// one and is the only kind where Shift matters, choosing a group instead of an entry.
UINT CQmtTreeView::DoubleClickCommand(NodeKind kind, bool shift) const {
  const bool machine = m_document && m_document->IsMachineConnected();
  switch (kind) {
    case NODE_CONTACT:
      return machine ? ID_NEW_CONTACT : 0;
    case NODE_FAX:
      return machine ? ID_NEW_FAX_GROUP : 0;
    case NODE_EMAIL:
      return machine ? ID_NEW_EMAIL_GROUP : 0;
    case NODE_SERVER:
      return machine ? ID_NEW_SERVER : 0;
    case NODE_PCFAX:
      return shift ? ID_NEW_PCFAX_GROUP : ID_NEW_PCFAX_ENTRY;
    default:
      return 0;
  }
}

// A double click on the expand button or the indent is not meant for the node and sends nothing.
void CQmtTreeView::OnLButtonDblClk(wxMouseEvent& event) {
  event.Skip();
  if (m_document == nullptr) return;
  int flags = 0;
  const wxTreeItemId item = HitTest(event.GetPosition(), flags);
  if (!item.IsOk() || (flags & (wxTREE_HITTEST_ONITEMBUTTON | wxTREE_HITTEST_ONITEMINDENT)) != 0) return;
  if (const UINT command = DoubleClickCommand(GetNodeKind(item), event.ShiftDown())) SendCommand(command);
}

// The event is handled before this returns, so a dialog opened by the command holds up the caller.
void CQmtTreeView::SendCommand(UINT command) {
  wxCommandEvent event(wxEVT_MENU, ToWxCommandId(command));
  event.SetEventObject(this);
  ProcessWindowEvent(event);
}

// Returns either the New menu alone or a popup with the New entries merged in, and null when the
// frame, the document or a menu is lacking. Paste is disabled when the copied records do not suit
// the node.
std::unique_ptr<wxMenu> CQmtTreeView::BuildNodeMenu(NodeKind kind) {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr || m_document == nullptr) return nullptr;
  const BOOL machine = m_document->IsMachineConnected();
  auto newMenu = std::make_unique<wxMenu>();
  if (!frame->BuildNewMenu(newMenu.get(), kind, machine, FALSE)) return nullptr;
  // Without machine data the Address Books node offers its New menu alone; the Server
  // node's New menu holds its own Paste.
  if ((kind == NODE_ADDRESS_BOOKS && !machine) || kind == NODE_SERVER) {
    if (kind == NODE_SERVER && !HasClipboardDataFor(m_document->CopyBuffer().selection, m_document->IsMachineBookRead(), kind)) {
      if (wxMenuItem* paste = newMenu->FindItem(ToWxCommandId(ID_EDIT_PASTE))) paste->Enable(false);
    }
    return newMenu;
  }
  std::unique_ptr<wxMenu> menu = LoadAppPopup(kind == NODE_CONTACT ? IDR_TREE_MENU_CONTACT : IDR_TREE_MENU);
  if (!menu) return nullptr;
  // CopyMenu is given the id of the placeholder, so that item may be removed only afterwards.
  CMainFrame::CopyMenu(ID_MENU_PLACEHOLDER, menu.get(), newMenu.get());
  if (wxMenuItem* placeholder = menu->FindItem(ToWxCommandId(ID_MENU_PLACEHOLDER))) {
    // FindItem also searches submenus, so the item is destroyed through the menu that really holds
    // it.
    placeholder->GetMenu()->Destroy(placeholder);
  }
  if (!HasClipboardDataFor(m_document->CopyBuffer().selection, m_document->IsMachineBookRead(), kind)) {
    menu->Enable(ToWxCommandId(ID_EDIT_PASTE), false);
  }
  return menu;
}

// Picks the node and the place in three ways. A right click on a node uses the pointer; the menu
// key with the pointer over a node uses the selected node and the left end of its text; a pointer
// over empty space falls back to the node of the last menu, at the right end of its text. The
// height is the middle of the text: top 40 and height 18 give 49.
void CQmtTreeView::OnContextMenu(const wxPoint& screenPoint) {
  const wxPoint pointer = ScreenToClient(screenPoint == wxDefaultPosition ? wxGetMousePosition() : screenPoint);
  m_lastMenuPoint = pointer;
  int flags = 0;
  wxTreeItemId node = HitTest(pointer, flags);
  wxPoint at;
  wxRect text;
  if (node.IsOk() && screenPoint == wxDefaultPosition) {
    node = GetSelection();
    if (node.IsOk() && GetBoundingRect(node, text, true)) at = wxPoint(text.GetLeft(), text.GetTop() + text.GetHeight() / 2);
  } else if (node.IsOk()) {
    at = pointer;
  } else {
    node = m_lastMenuNode;
    if (!node.IsOk()) return;
    if (GetBoundingRect(node, text, true)) at = wxPoint(text.GetRight(), text.GetTop() + text.GetHeight() / 2);
  }
  if (!node.IsOk()) return;
  // OnNewEntry and OnNewGroup read this node when a command arrives, so it is set before the menu
  // opens.
  m_lastMenuNode = node;
  if (GetMainFrame() == nullptr || m_document == nullptr) return;
  // Selecting first makes the list show the node that the menu acts on.
  SelectItem(node);
  std::unique_ptr<wxMenu> menu = BuildNodeMenu(GetNodeKind(node));
  if (!menu) return;
  // Counted before PopupMenu, which returns only once the menu has closed.
  ++m_menusShown;
  PopupMenu(menu.get(), at);
}

// Translates the shared New Entry item into the command for the node of the last menu; kinds not
// named here do nothing.
void CQmtTreeView::OnNewEntry() {
  switch (GetNodeKind(m_lastMenuNode)) {
    case NODE_SERVER:
      SendCommand(ID_NEW_SERVER);
      break;
    case NODE_PCFAX:
      SendCommand(ID_NEW_PCFAX_ENTRY);
      break;
    default:
      break;
  }
}

// The same for groups. PC-Fax appears in both methods because it has entries as well as groups.
void CQmtTreeView::OnNewGroup() {
  switch (GetNodeKind(m_lastMenuNode)) {
    case NODE_FAX:
      SendCommand(ID_NEW_FAX_GROUP);
      break;
    case NODE_EMAIL:
      SendCommand(ID_NEW_EMAIL_GROUP);
      break;
    case NODE_PCFAX:
      SendCommand(ID_NEW_PCFAX_GROUP);
      break;
    default:
      break;
  }
}
