// The navigation tree of the two address books, left of the main window: eight fixed
// nodes (Address Books; Machine Address Book with Contact, Group (Fax, Email) and Server;
// PC Fax Address Book) that choose what the list shows. The machine node's label says how
// the machine is reached, the machine nodes' icons are greyed while no machine data is
// available, the nodes never collapse, and their context menus and double-clicks offer
// the New commands of the node.
#pragma once

#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include <array>
#include <memory>
#include <string>

#include "AddressBook/views/rules/ItemKeys.h"

class CQuillmateDoc;

class CQmtTreeView : public wxTreeCtrl {
 public:
  CQmtTreeView(wxWindow* parent, CQuillmateDoc* document);

  void DetachDocument() { m_document = nullptr; }
  // Once, when the main window first shows: the nodes, their images, all expanded.
  void OnInitialUpdate();

  // The width in pixels that shows every node's text.
  int GetRequiredWidth() const;
  // The NodeKind of the selected node, 9 when none.
  NodeKind GetSelectedNodeKind() const;
  // 1-8 for the eight nodes, 9 for any other item.
  NodeKind GetNodeKind(const wxTreeItemId& item) const;
  wxTreeItemId GetNode(NodeKind kind) const;
  // Selects a node 1-8 (which refreshes the list); other values do nothing.
  void SelectNode(NodeKind kind);
  // The machine node's label, then every node's image by machine data.
  void UpdateNodeImages();
  void UpdateMachineNodeLabel();
  // "Machine Address Book" and the connection: "(USB)", "(address)" or "(Offline)".
  std::u16string GetMachineNodeLabel() const;

  // The context menu of a node; nullptr when it has none.
  std::unique_ptr<wxMenu> BuildNodeMenu(NodeKind kind);
  // Shows the context menu at a screen point; wxDefaultPosition for the menu key.
  void OnContextMenu(const wxPoint& screenPoint);
  // How many context menus were shown.
  int ContextMenusShown() const { return m_menusShown; }
  // The New command of a double-click on a node (0 for none).
  UINT DoubleClickCommand(NodeKind kind, bool shift) const;
  void OnNewEntry();
  void OnNewGroup();
  NodeKind LastMenuNode() const { return GetNodeKind(m_lastMenuNode); }

 private:
  void OnSelChanged(wxTreeEvent& event);
  void OnLButtonDblClk(wxMouseEvent& event);
  // Sends a command through the framework's routing (view, document, frame).
  void SendCommand(UINT command);
  bool HasMachineData() const;

  CQuillmateDoc* m_document;
  std::array<wxTreeItemId, 8> m_nodes;
  std::array<std::u16string, 8> m_labels;
  wxImageList m_images;
  wxPoint m_lastMenuPoint;
  wxTreeItemId m_lastMenuNode;
  bool m_initialised = false;
  int m_menusShown = 0;
};
