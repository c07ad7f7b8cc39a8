// Context menus opened by the user's hand: a right click on a list row and on a tree node,
// and the menu key, each closing again with Esc.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "AddressBook/resources/Resource.h"
#include "ProgramFixture.h"
#include "platform/ui/wx/CommandIds.h"
#include "platform/ui/wx/TemplateDialog.h"
#include "support/DialogInput.h"
#include "support/ModalStepDriver.h"

namespace {

using namespace viewgui;

class ContextMenuTest : public ProgramTest {
 protected:
  // Closes every popup menu of `window` with Esc as soon as it opens.
  void CloseMenusOf(wxWindow& window) {
    window.Bind(wxEVT_MENU_OPEN, [&window](wxMenuEvent& event) {
      event.Skip();
      window.CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
    });
  }
  // Presses the right button at a screen point, as a hand does.
  static void RightClickAt(const wxPoint& point) {
    wxUIActionSimulator input;
    input.MouseMove(point);
    input.MouseClick(wxMOUSE_BTN_RIGHT);
  }
};

TEST_F(ContextMenuTest, ARightClickOnARowSelectsItAndOpensTheRowsMenu) {
  StartOnMachine();
  SelectNode(NODE_CONTACT);
  Frame().Raise();
  CloseMenusOf(List());
  wxRect rect;
  ASSERT_TRUE(Rows().GetItemRect(2, rect));
  const wxPoint point = List().ListCtrl()->RowsWindow()->ClientToScreen(rect.GetPosition() + wxSize(60, 4));
  RightClickAt(point);
  EXPECT_TRUE(qm::ui::test::PumpEventsUntil([&] { return List().ContextMenusShown() == 1; }, std::chrono::seconds(5)));
  EXPECT_EQ(List().GetSelectedRows(), (std::vector<int>{2}));
  Pump();
  // The menu key opens it again, for the same row.
  List().SetFocus();
  wxUIActionSimulator().Char(WXK_MENU);
  EXPECT_TRUE(qm::ui::test::PumpEventsUntil([&] { return List().ContextMenusShown() == 2; }, std::chrono::seconds(5)));
  Pump();
  EXPECT_EQ(List().ContextMenusShown(), 2);
  EXPECT_EQ(List().GetSelectedRows(), (std::vector<int>{2}));
}

TEST_F(ContextMenuTest, ARightClickOnANodeSelectsItAndOnEmptySpaceReusesTheLastNode) {
  StartOnMachine();
  Frame().Raise();
  CloseMenusOf(Tree());
  wxRect text;
  ASSERT_TRUE(Tree().GetBoundingRect(Tree().GetNode(NODE_SERVER), text, true));
  RightClickAt(Tree().ClientToScreen(text.GetPosition() + wxSize(4, text.GetHeight() / 2)));
  EXPECT_TRUE(qm::ui::test::PumpEventsUntil([&] { return Tree().ContextMenusShown() == 1; }, std::chrono::seconds(5)));
  EXPECT_EQ(Tree().GetSelectedNodeKind(), NODE_SERVER);
  EXPECT_EQ(List().GetRowCount(), 2);
  Pump();
  // The menu key: the selected node's menu.
  Tree().SetFocus();
  wxUIActionSimulator().Char(WXK_MENU);
  EXPECT_TRUE(qm::ui::test::PumpEventsUntil([&] { return Tree().ContextMenusShown() == 2; }, std::chrono::seconds(5)));
  Pump();
  EXPECT_EQ(Tree().ContextMenusShown(), 2);
  // Below the last node: the Server node's menu again.
  SelectNode(NODE_CONTACT);
  RightClickAt(Tree().ClientToScreen(wxPoint(20, Tree().GetClientSize().GetHeight() - 10)));
  EXPECT_TRUE(qm::ui::test::PumpEventsUntil([&] { return Tree().ContextMenusShown() == 3; }, std::chrono::seconds(5)));
  EXPECT_EQ(Tree().LastMenuNode(), NODE_SERVER);
  EXPECT_EQ(Tree().GetSelectedNodeKind(), NODE_SERVER);

  // The tree's own New commands act on the node of the last menu: New Entry opens the
  // server editor (cancelled here), New Group does nothing there.
  qmtest::ModalStepDriver driver;
  driver.Then("server editor", [] { return qmtest::ModalDialog<qm::ui::CTemplateDialog>() != nullptr; },
              [] {
                qm::ui::CTemplateDialog* editor = qmtest::ModalDialog<qm::ui::CTemplateDialog>();
                EXPECT_EQ(editor->TemplateId(), IDD_SERVER_MEMBER);
                qmtest::Press(*editor, qm::ui::IDCANCEL);
              });
  driver.RunSteps([&] {
    wxCommandEvent event(wxEVT_MENU, qm::ui::ToWxCommandId(ID_TREE_NEW_ENTRY));
    Tree().ProcessWindowEvent(event);
    return 0;
  });
  const int snapshots = Doc().History().GetSnapshotCount();
  wxCommandEvent group(wxEVT_MENU, qm::ui::ToWxCommandId(ID_TREE_NEW_GROUP));
  Tree().ProcessWindowEvent(group);
  Pump();
  EXPECT_EQ(qmtest::ModalDialog<qm::ui::CTemplateDialog>(), nullptr);
  EXPECT_EQ(Doc().History().GetSnapshotCount(), snapshots);
}

}  // namespace
