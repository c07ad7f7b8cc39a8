
/*
 * Decides whether the copy buffer can go into a tree node: it checks the main window and its
 * active view, then leaves the answer to ClipboardFitsNode.
 */
#include "AddressBook/shell/MainFrame.h"
#include "AddressBook/shell/rules/ClipboardRules.h"
#include "AddressBook/views/QmtListView.h"
#include "AddressBook/views/QmtTreeView.h"

BOOL HasClipboardDataFor(const CAdrData& clipboard, BOOL machine, NodeKind node) {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr || frame->m_pListView == nullptr || frame->m_pTreeView == nullptr) return FALSE;
  const wxWindow* active = frame->GetActiveView();
  if (active != frame->m_pListView && active != frame->m_pTreeView) return FALSE;
  // Needs the null checks above, since it asks the tree.
  if (node == NODE_NONE) node = frame->m_pTreeView->GetSelectedNodeKind();
  return ClipboardFitsNode(clipboard, machine, node);
}
