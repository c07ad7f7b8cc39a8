// The navigation tree of the real program: its nodes and labels, the images by machine
// data, no collapsing, the New commands of a double-click and the context menus.
#include <gtest/gtest.h>
#include <wx/menu.h>

#include "AddressBook/resources/Resource.h"
#include "AddressBook/settings/LanguageTables.h"
#include "ProgramFixture.h"
#include "platform/ui/wx/CommandIds.h"
#include "platform/ui/wx/TemplateDialog.h"
#include "support/DialogInput.h"
#include "support/DocAccess.h"
#include "support/ModalStepDriver.h"
#include "support/Screenshot.h"

namespace {

using namespace viewgui;
using qm::ui::ToWxCommandId;

// A menu written out as text: "Popup{...}", "id" for commands (with "!" when greyed), "-"
// for separators.
std::string Describe(const wxMenu& menu) {
  std::string text;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    // The space goes in only once something has been written, so the text has no leading or
    // trailing blank: an enabled item 5, a separator and a greyed item 6 give "5 - 6!".
    if (!text.empty()) text += ' ';
    if (item->IsSeparator()) {
      text += '-';
    } else if (item->IsSubMenu()) {
      // Submenus are written by recursion, so nesting of any depth shows up as nested braces. The
      // label text comes without mnemonics or accelerators, and a greyed submenu looks the same as
      // an enabled one, because "!" is added to plain commands only.
      text += item->GetItemLabelText().utf8_string() + '{' + Describe(*item->GetSubMenu()) + '}';
    } else {
      text += std::to_string(qm::ui::FromWxCommandId(item->GetId()));
      if (!item->IsEnabled()) text += '!';
    }
  }
  return text;
}

// Counts the commands `command` that reach the frame.
class CommandCounter {
 public:
  // A handler added with Bind is tried before the frame's static event table, and OnCommand does
  // not call Skip. While a counter lives, the command is therefore counted but not carried out by
  // a handler in that table.
  CommandCounter(wxWindow& frame, UINT command) : m_frame(frame), m_id(ToWxCommandId(command)) {
    m_frame.Bind(wxEVT_MENU, &CommandCounter::OnCommand, this, m_id);
  }
  // Bind stored the raw `this` pointer, so the handler must be removed with the same arguments
  // before the counter goes away. The frame has to outlive the counter, which holds only a
  // reference to it.
  ~CommandCounter() { m_frame.Unbind(wxEVT_MENU, &CommandCounter::OnCommand, this, m_id); }
  int Count() const { return m_count; }

 private:
  void OnCommand(wxCommandEvent&) { ++m_count; }
  wxWindow& m_frame;
  int m_id;
  int m_count = 0;
};

class TreeViewTest : public ProgramTest {};

TEST_F(TreeViewTest, EightNodesWithTheConnectionInTheMachineLabel) {
  StartOnMachine();
  // The expected label is built from the address the test machine reports, so it does not depend
  // on a fixed host or port.
  const std::string address = qm::Utf16ToUtf8(m_machine->Address());
  const struct {
    NodeKind node;
    std::string label;
    NodeKind parent;
  } nodes[] = {
      {NODE_ADDRESS_BOOKS, "Address Books", NODE_NONE},
      {NODE_MACHINE, "Machine Address Book(" + address + ")", NODE_ADDRESS_BOOKS},
      {NODE_CONTACT, "Contact", NODE_MACHINE},
      {NODE_GROUP, "Group", NODE_MACHINE},
      {NODE_FAX, "Fax", NODE_GROUP},
      {NODE_EMAIL, "Email", NODE_GROUP},
      {NODE_SERVER, "Server", NODE_MACHINE},
      {NODE_PCFAX, "PC Fax Address Book", NODE_ADDRESS_BOOKS},
  };
  for (const auto& n : nodes) {
    const wxTreeItemId item = Tree().GetNode(n.node);
    // This is an ASSERT because the checks below would query an invalid item if the node were
    // missing.
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(Tree().GetItemText(item).utf8_string(), n.label);
    // The top node expects NODE_NONE: whatever lies above it is not a node of the program.
    // GetNodeKind also answers NODE_NONE for an invalid item, as checked after the loop.
    EXPECT_EQ(Tree().GetNodeKind(Tree().GetItemParent(item)), n.parent) << n.label;
    // The image tables start at the first node kind, hence the -1. The selected state is checked
    // too, since a tree item keeps a separate image for it and would otherwise change its look
    // when selected.
    EXPECT_EQ(Tree().GetItemImage(item), NodeImagesAvailable[n.node - 1]) << n.label;
    EXPECT_EQ(Tree().GetItemImage(item, wxTreeItemIcon_Selected), NodeImagesAvailable[n.node - 1]);
  }
  EXPECT_EQ(Tree().GetNodeKind(wxTreeItemId()), NODE_NONE);
  EXPECT_TRUE(Tree().IsExpanded(Tree().GetNode(NODE_MACHINE)));
  EXPECT_TRUE(Tree().IsExpanded(Tree().GetNode(NODE_GROUP)));
  EXPECT_GT(Tree().GetRequiredWidth(), 100);
  EXPECT_TRUE(qmtest::SaveScreenshot(Tree(), "CQmtTreeView"));
}

TEST_F(TreeViewTest, TheMachineLabelFollowsTheConnection) {
  StartOffline();
  // The cases cover how the part in parentheses is formed. The brackets around an IPv6 address are
  // dropped, so "[fe80::1]" gives "(fe80::1)", and blanks around an address are trimmed. A network
  // connection with an empty address gets no parentheses at all, and having no connection type
  // reads the same as being offline.
  const struct {
    ConnectionType type;
    std::u16string address;
    std::string label;
  } cases[] = {
      {CONNECTION_USB, u"", "Machine Address Book(USB)"},
      {CONNECTION_NET, u"[fe80::1]", "Machine Address Book(fe80::1)"},
      {CONNECTION_NET, u" 10.0.0.5 ", "Machine Address Book(10.0.0.5)"},
      {CONNECTION_NET, u"", "Machine Address Book"},
      {CONNECTION_OFFLINE, u"", "Machine Address Book(Offline)"},
      {CONNECTION_NONE, u"", "Machine Address Book(Offline)"},
  };
  for (const auto& c : cases) {
    // The connection is written straight into the document, so no device is contacted and the tree
    // is not told of the change.
    qmtest::DocAccess(Doc()).Connection().type = c.type;
    qmtest::DocAccess(Doc()).Connection().address = c.address;
    // This call refreshes the machine node's label as well as the images; without it the tree
    // would still show the text of the previous case.
    Tree().UpdateNodeImages();
    EXPECT_EQ(Tree().GetItemText(Tree().GetNode(NODE_MACHINE)).utf8_string(), c.label);
  }
}

TEST_F(TreeViewTest, WithoutMachineDataTheMachineNodesAreGreyedAndOfferNothing) {
  StartOffline();
  // Offline, the whole tree uses the unavailable images, including the two nodes that still offer
  // commands below.
  for (NodeKind node = NODE_ADDRESS_BOOKS; node <= NODE_PCFAX; ++node) {
    EXPECT_EQ(Tree().GetItemImage(Tree().GetNode(node)), NodeImagesUnavailable[node - 1]) << node;
  }
  for (NodeKind node : {NODE_MACHINE, NODE_CONTACT, NODE_GROUP, NODE_FAX, NODE_EMAIL, NODE_SERVER}) {
    // A null menu means there is nothing to pop up, and command 0 means a double-click does
    // nothing. Callers have to handle both results.
    EXPECT_EQ(Tree().BuildNodeMenu(node), nullptr) << node;
    EXPECT_EQ(Tree().DoubleClickCommand(node, false), 0u) << node;
  }
  // Only the PC-Fax book's New menu, without Paste.
  std::unique_ptr<wxMenu> top = Tree().BuildNodeMenu(NODE_ADDRESS_BOOKS);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(Describe(*top), "New{New (PC Fax Address Book){32809 32810}}");
  std::unique_ptr<wxMenu> pcFax = Tree().BuildNodeMenu(NODE_PCFAX);
  ASSERT_NE(pcFax, nullptr);
  // Paste (57637) is listed but greyed because nothing has been copied. The top node's menu above
  // has no Paste entry at all while the machine data is absent.
  EXPECT_EQ(Describe(*pcFax), "New{32809 32810} - 57637!");
  EXPECT_TRUE(qmtest::SaveScreenshot(Tree(), "CQmtTreeView_Offline"));
}

TEST_F(TreeViewTest, EachNodeHasItsContextMenu) {
  StartOnMachine();
  // With machine data present, each of these menus ends in Paste, greyed here because the copy
  // buffer is empty. Nodes with a single New command show it directly, while those with several
  // wrap them in a "New" popup.
  const struct {
    NodeKind node;
    std::string menu;
  } cases[] = {
      {NODE_ADDRESS_BOOKS,
       "New{New (Machine Address Book){32868 Group{32813 32815} 32808} New (PC Fax Address Book){32809 32810}} - "
       "57637!"},
      {NODE_MACHINE, "New{32868 Group{32813 32815} 32808} - 57637!"},
      {NODE_CONTACT, "32868 - 32807 - 57637!"},
      {NODE_GROUP, "New{32813 32815} - 57637!"},
      {NODE_FAX, "32813 - 57637!"},
      {NODE_EMAIL, "32815 - 57637!"},
      {NODE_SERVER, "32808 - 57637!"},
      {NODE_PCFAX, "New{32809 32810} - 57637!"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<wxMenu> menu = Tree().BuildNodeMenu(c.node);
    ASSERT_NE(menu, nullptr) << c.node;
    EXPECT_EQ(Describe(*menu), c.menu) << c.node;
  }
  // Paste is offered where the copied records fit.
  CAdrMemberAioContact contact;
  // The contact carries a name and a fax number, which is enough for it to be pasted as a contact
  // or as a PC-Fax entry, but not as a server.
  contact.SetId(99);
  contact.SetName(u"Copied");
  contact.m_faxNumber = u"0111";
  qmtest::DocAccess(Doc()).CopyBuffer().selection.SetAioContact(&contact);
  Tree().SetFocus();
  Pump();
  // Compared with the table above, only the trailing "!" changes: it disappears for the contact
  // and PC-Fax nodes and stays for the server node.
  EXPECT_EQ(Describe(*Tree().BuildNodeMenu(NODE_CONTACT)), "32868 - 32807 - 57637");
  EXPECT_EQ(Describe(*Tree().BuildNodeMenu(NODE_PCFAX)), "New{32809 32810} - 57637");
  EXPECT_EQ(Describe(*Tree().BuildNodeMenu(NODE_SERVER)), "32808 - 57637!");
}

TEST_F(TreeViewTest, TheNewMenusOfEachNodeKind) {
  StartOnMachine();
  // Without machine data only nodes 1 and 8 still build a menu, since both lead to the PC-Fax
  // book. Node 7 is the one kind here whose menu brings its own Paste, which omitPaste removes:
  // "32808 - 57637" becomes "32808". Numbers outside 1 to 8, such as 0 and 9, are refused.
  const struct {
    WORD node;
    BOOL machine;
    BOOL omitPaste;
    bool built;
    std::string menu;
  } cases[] = {
      {1, TRUE, FALSE, true,
       "New{New (Machine Address Book){32868 Group{32813 32815} 32808} New (PC Fax Address Book){32809 32810}}"},
      {1, FALSE, FALSE, true, "New{New (PC Fax Address Book){32809 32810}}"},
      {2, TRUE, FALSE, true, "New{32868 Group{32813 32815} 32808}"},
      {3, TRUE, FALSE, true, "32868"},
      {4, TRUE, FALSE, true, "New{32813 32815}"},
      {5, TRUE, FALSE, true, "32813"},
      {6, TRUE, FALSE, true, "32815"},
      {7, TRUE, FALSE, true, "32808 - 57637"},
      {7, TRUE, TRUE, true, "32808"},
      {8, TRUE, FALSE, true, "New{32809 32810}"},
      {8, FALSE, FALSE, true, "New{32809 32810}"},
      {2, FALSE, FALSE, false, ""},
      {3, FALSE, FALSE, false, ""},
      {7, FALSE, TRUE, false, ""},
      {9, TRUE, FALSE, false, ""},
      {0, TRUE, FALSE, false, ""},
  };
  for (const auto& c : cases) {
    // A fresh menu per case matters because BuildNewMenu adds to the menu it is given. When it
    // refuses, the menu must still be empty, which is why the failing rows expect "".
    wxMenu menu;
    EXPECT_EQ(Frame().BuildNewMenu(&menu, c.node, c.machine, c.omitPaste) != FALSE, c.built) << c.node;
    EXPECT_EQ(Describe(menu), c.menu) << c.node << " machine " << c.machine;
    // No empty placeholder is left anywhere.
    EXPECT_EQ(menu.FindItem(ToWxCommandId(ID_MENU_PLACEHOLDER)), nullptr);
  }
}

TEST_F(TreeViewTest, CopyMenuKeepsNestedPopupsAndStatesInOrder) {
  StartOffline();
  wxMenu source;
  // Submenus are allocated with new and never deleted here, because the menu they are appended to
  // takes ownership of them.
  auto* group = new wxMenu;
  group->Append(ToWxCommandId(ID_NEW_FAX_GROUP), "&Fax...");
  group->Append(ToWxCommandId(ID_NEW_EMAIL_GROUP), "&Email...");
  source.Append(ToWxCommandId(ID_NEW_CONTACT), "Contact...");
  source.AppendSubMenu(group, "Group");
  source.AppendSeparator();
  source.AppendCheckItem(ToWxCommandId(ID_NEW_SERVER), "Server...")->Check(true);
  // A greyed item and a checked item are put in the source so that the test can tell whether
  // states are copied along with ids and labels.
  source.Enable(ToWxCommandId(ID_NEW_CONTACT), false);

  wxMenu destination;
  auto* inner = new wxMenu;
  // The placeholder marks where the copied items go. It sits inside the nested "New" popup, so
  // CopyMenu has to search submenus to find it.
  inner->Append(ToWxCommandId(ID_MENU_PLACEHOLDER), " ");
  destination.AppendSubMenu(inner, "New");
  destination.Append(ToWxCommandId(ID_EDIT_PASTE), "Paste");
  EXPECT_TRUE(CMainFrame::CopyMenu(ID_MENU_PLACEHOLDER, &destination, &source));
  // The copies are inserted before the placeholder, in source order, and the placeholder (32860)
  // itself remains. Removing it is left to the caller. Paste, outside the popup, is untouched.
  EXPECT_EQ(Describe(destination), "New{32868! Group{32813 32815} - 32808 32860} 57637");
  EXPECT_TRUE(destination.IsChecked(ToWxCommandId(ID_NEW_SERVER)));
  // GetItemLabel returns the text with its "&", so this shows that the mnemonic survives the copy,
  // which Describe would hide.
  EXPECT_EQ(destination.FindItem(ToWxCommandId(ID_NEW_FAX_GROUP))->GetItemLabel(), "&Fax...");
  EXPECT_FALSE(CMainFrame::CopyMenu(0, nullptr, &source));
  EXPECT_FALSE(CMainFrame::CopyMenu(0, &destination, nullptr));
}

TEST_F(TreeViewTest, ADoubleClickOrTheTreeCommandsSendTheNodesNewCommand) {
  StartOnMachine();
  // Nodes that stand for several kinds of record have no single New command and give 0. Shift
  // matters for the PC-Fax node, where it selects a new group instead of a new entry.
  const struct {
    NodeKind node;
    bool shift;
    UINT command;
  } cases[] = {
      {NODE_CONTACT, false, ID_NEW_CONTACT},  {NODE_FAX, false, ID_NEW_FAX_GROUP},
      {NODE_EMAIL, false, ID_NEW_EMAIL_GROUP}, {NODE_SERVER, false, ID_NEW_SERVER},
      {NODE_PCFAX, false, ID_NEW_PCFAX_ENTRY}, {NODE_PCFAX, true, ID_NEW_PCFAX_GROUP},
      {NODE_ADDRESS_BOOKS, false, 0},          {NODE_MACHINE, false, 0},
      {NODE_GROUP, false, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Tree().DoubleClickCommand(c.node, c.shift), c.command) << c.node;

  // A real double-click on the Server node's text reaches the frame's command routing:
  // the document opens the server editor, cancelled here.
  wxRect text;
  // The final `true` asks for the rectangle of the label alone, without the image. The call fails
  // when the item is not visible, and then there would be no place to click.
  ASSERT_TRUE(Tree().GetBoundingRect(Tree().GetNode(NODE_SERVER), text, true));
  UINT editor = 0;
  qmtest::ModalStepDriver driver;
  // The step has to be queued before the click, because a modal dialog keeps control inside
  // ProcessWindowEvent until it is closed. The step waits until the dialog exists, notes its
  // template and cancels it so that the click can return.
  driver.Then("server editor", [] { return qmtest::ModalDialog<qm::ui::CTemplateDialog>() != nullptr; },
              [&editor] {
                qm::ui::CTemplateDialog* dialog = qmtest::ModalDialog<qm::ui::CTemplateDialog>();
                editor = dialog->TemplateId();
                qmtest::Press(*dialog, qm::ui::IDCANCEL);
              });
  driver.RunSteps([&] {
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    // The point lies 4 pixels into the label and halfway down, so a hit test finds the node's text
    // rather than its edge.
    click.SetPosition(text.GetPosition() + wxSize(4, text.GetHeight() / 2));
    click.SetEventObject(&Tree());
    Tree().ProcessWindowEvent(click);
    return 0;
  });
  // `editor` starts at 0, so this also fails when no dialog was opened.
  EXPECT_EQ(editor, IDD_SERVER_MEMBER);

  // The tree's own New commands act on the node of the last context menu: none yet.
  CommandCounter newGroup(Frame(), ID_NEW_PCFAX_GROUP);
  // Selecting the PC-Fax node does not stand in for opening its context menu. The node does have a
  // New group command, yet the count must stay at 0.
  Tree().SelectNode(NODE_PCFAX);
  wxCommandEvent treeGroup(wxEVT_MENU, ToWxCommandId(ID_TREE_NEW_GROUP));
  Tree().ProcessWindowEvent(treeGroup);
  EXPECT_EQ(newGroup.Count(), 0);
}

TEST_F(TreeViewTest, NodesNeverCollapseAndSelectingANodeRefillsTheList) {
  StartOnMachine();
  Tree().Collapse(Tree().GetNode(NODE_MACHINE));
  EXPECT_TRUE(Tree().IsExpanded(Tree().GetNode(NODE_MACHINE)));
  // The count is taken just before the selection so that the check below demands exactly one
  // refill, neither a missing nor a doubled one.
  const int refreshes = List().RefreshCount();
  SelectNode(NODE_SERVER);
  EXPECT_EQ(Tree().GetSelectedNodeKind(), NODE_SERVER);
  EXPECT_EQ(List().RefreshCount(), refreshes + 1);
  EXPECT_EQ(List().GetRowCount(), 2);
}

}  // namespace
