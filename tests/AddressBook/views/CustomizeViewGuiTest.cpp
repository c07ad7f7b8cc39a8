// Customize View: the two lists of columns, Add, Delete, Up, Down, Reset, double-clicks
// and drags between the lists, and the document's command that rebuilds the list's
// columns and keeps the layout across a restart.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "AddressBook/dialogs/DlgDisplayItemConfig.h"
#include "AddressBook/resources/Resource.h"
#include "ProgramFixture.h"
#include "platform/ui/wx/CommandIds.h"
#include "support/DialogInput.h"
#include "support/ListInput.h"
#include "support/ModalStepDriver.h"
#include "support/Screenshot.h"

namespace {

using namespace viewgui;
using Names = std::vector<std::string>;
using selecttest::ColumnTexts;
using selecttest::SelectByName;

// Only the table is kept. InitColumnTable also fills a list of visible ids, which is dropped here
// because every test passes its own ids to the dialog.
std::vector<_COLUMNDATA> DefaultTable() {
  std::vector<ColumnId> visible;
  std::vector<_COLUMNDATA> table;
  InitColumnTable(visible, table);
  return table;
}

class CustomizeViewTest : public ProgramTest {};

TEST_F(CustomizeViewTest, TheDefaultLayoutFillsBothListsAndOkKeepsIt) {
  StartOffline();
  // Eight ids give six names in the dialog: 0 and 1 are fixed columns that neither list shows. The
  // rest run 2 ID, 3 Name, 4 Register / Group Information, 16 Index Key, 17 Favorite, 5 Updated
  // On.
  std::vector<ColumnId> shown{0, 1, 2, 3, 4, 16, 17, 5};
  CDlgDisplayItemConfig dialog(&Frame(), &shown, DefaultTable());
  // The steps are handed over before DoModal because DoModal blocks until the dialog closes. They
  // run while it is modal, so they must end by pressing a button that closes it.
  qmtest::WhenModal(dialog, [&] {
    EXPECT_EQ(ColumnTexts(*dialog.DisplayList()),
              (Names{"ID", "Name", "Register / Group Information", "Index Key", "Favorite", "Updated On"}));
    EXPECT_EQ(ColumnTexts(*dialog.AvailableList()),
              (Names{"Fax Number", "Email Address", "Server Type", "Server Name / IP Address", "Share Name", "Path",
                     "Login Name", "Port Number", "Company", "Note"}));
    // The first available column is selected: Add is possible, Delete, Up and Down are not.
    EXPECT_EQ(selecttest::SelectedNames(*dialog.AvailableList()), (Names{"Fax Number"}));
    EXPECT_TRUE(dialog.GetDlgItem(IDC_COLUMN_ADD)->IsEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_COLUMN_REMOVE)->IsEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_COLUMN_UP)->IsEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_COLUMN_DOWN)->IsEnabled());
    EXPECT_TRUE(qmtest::SaveScreenshot(dialog, "CDlgDisplayItemConfig"));
    qmtest::Press(dialog, qm::ui::IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDOK);
  // OK writes the ids back through the pointer given to the constructor, with the fixed 0 and 1
  // still in front.
  EXPECT_EQ(shown, (std::vector<ColumnId>{0, 1, 2, 3, 4, 16, 17, 5}));
}

TEST_F(CustomizeViewTest, AddDeleteUpDownAndResetMoveColumns) {
  StartOffline();
  std::vector<ColumnId> shown{0, 1, 2, 3, 4, 16, 17, 5};
  CDlgDisplayItemConfig dialog(&Frame(), &shown, DefaultTable());
  qmtest::WhenModal(dialog, [&] {
    // Three columns added keep their left-to-right order; the last one is selected.
    SelectByName(*dialog.AvailableList(), {"Note", "Fax Number", "Company"});
    // The names were given as Note, Fax Number, Company, but Add goes by their order in the
    // available list, so Note lands last, at index 8 of nine rows.
    qmtest::Press(dialog, IDC_COLUMN_ADD);
    EXPECT_EQ(ColumnTexts(*dialog.DisplayList()),
              (Names{"ID", "Name", "Register / Group Information", "Index Key", "Favorite", "Updated On",
                     "Fax Number", "Company", "Note"}));
    EXPECT_EQ(selecttest::SelectedNames(*dialog.DisplayList()), (Names{"Note"}));
    EXPECT_FALSE(dialog.GetDlgItem(IDC_COLUMN_DOWN)->IsEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(IDC_COLUMN_UP)->IsEnabled());
    // The selection follows the moved row, so two presses take Note from index 8 to 7 to 6, ahead
    // of Fax Number and Company.
    qmtest::Press(dialog, IDC_COLUMN_UP);
    qmtest::Press(dialog, IDC_COLUMN_UP);
    EXPECT_EQ(ColumnTexts(*dialog.DisplayList()).at(6), "Note");
    // The first shown column cannot go up; two selected move neither way.
    SelectByName(*dialog.DisplayList(), {"ID"});
    EXPECT_FALSE(dialog.GetDlgItem(IDC_COLUMN_UP)->IsEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(IDC_COLUMN_DOWN)->IsEnabled());
    // ID goes from index 0 to 1, which makes Name the first row. The order matters again when both
    // are deleted below.
    qmtest::Press(dialog, IDC_COLUMN_DOWN);
    EXPECT_EQ(ColumnTexts(*dialog.DisplayList()).at(1), "ID");
    SelectByName(*dialog.DisplayList(), {"ID", "Name"});
    EXPECT_FALSE(dialog.GetDlgItem(IDC_COLUMN_UP)->IsEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_COLUMN_DOWN)->IsEnabled());
    // Unlike Up and Down, Delete takes several rows at once. They join the end of the available
    // list in their shown order, Name and then ID, so ID is the last entry.
    qmtest::Press(dialog, IDC_COLUMN_REMOVE);
    EXPECT_EQ(ColumnTexts(*dialog.AvailableList()).back(), "ID");
    qmtest::Press(dialog, qm::ui::IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDOK);
  // Ids 2 and 3 are gone with ID and Name. Note, Fax Number and Company follow Updated On as 15,
  // 6, 14, the order the two Up presses left.
  EXPECT_EQ(shown, (std::vector<ColumnId>{0, 1, 4, 16, 17, 5, 15, 6, 14}));

  // Reset, then Cancel: the caller's columns stay.
  CDlgDisplayItemConfig again(&Frame(), &shown, DefaultTable());
  qmtest::WhenModal(again, [&] {
    // The dialog opens with the nine ids saved above, so the counts of 6 and 10 can only come from
    // Reset. Add is off afterwards, whereas a newly opened dialog has it on.
    qmtest::Press(again, IDC_COLUMN_RESET);
    EXPECT_EQ(ColumnTexts(*again.DisplayList()).size(), 6u);
    EXPECT_EQ(ColumnTexts(*again.AvailableList()).size(), 10u);
    EXPECT_FALSE(again.GetDlgItem(IDC_COLUMN_ADD)->IsEnabled());
    qmtest::Press(again, qm::ui::IDCANCEL);
  });
  EXPECT_EQ(again.DoModal(), qm::ui::IDCANCEL);
  EXPECT_EQ(shown, (std::vector<ColumnId>{0, 1, 4, 16, 17, 5, 15, 6, 14}));

  // Every column moved away leaves only the fixed ones.
  CDlgDisplayItemConfig empty(&Frame(), &shown, DefaultTable());
  qmtest::WhenModal(empty, [&] {
    // Passing the list's own texts selects whatever it holds at that moment, here seven names, so
    // this step needs no list of its own.
    SelectByName(*empty.DisplayList(), ColumnTexts(*empty.DisplayList()));
    qmtest::Press(empty, IDC_COLUMN_REMOVE);
    qmtest::Press(empty, qm::ui::IDOK);
  });
  empty.DoModal();
  // Ids 0 and 1 survive because the dialog never lists them, so no selection can reach them. An
  // empty shown list is accepted by OK.
  EXPECT_EQ(shown, (std::vector<ColumnId>{0, 1}));
}

TEST_F(CustomizeViewTest, DoubleClicksAndDragsMoveBetweenTheLists) {
  StartOffline();
  // With only 2 and 3 after the fixed ids, the dialog starts with ID and Name shown and every
  // other column available.
  std::vector<ColumnId> shown{0, 1, 2, 3};
  CDlgDisplayItemConfig dialog(&Frame(), &shown, DefaultTable());
  qmtest::WhenModal(dialog, [&] {
    SelectByName(*dialog.AvailableList(), {"Company"});
    ASSERT_TRUE(selecttest::PointAt(dialog.AvailableList(), dialog));
    // The double-click goes to the window that draws the rows, not to the list control around it.
    // The pointer is placed over the list first.
    selecttest::SendMouse(*selecttest::RowsWindow(*dialog.AvailableList()), wxEVT_LEFT_DCLICK);
    EXPECT_EQ(ColumnTexts(*dialog.DisplayList()), (Names{"ID", "Name", "Company"}));

    // A drag from the shown list dropped on the available list moves its selection.
    SelectByName(*dialog.DisplayList(), {"ID"});
    ASSERT_TRUE(selecttest::PointAt(dialog.DisplayList(), dialog));
    selecttest::SendBeginDrag(*dialog.DisplayList());
    EXPECT_EQ(dialog.DragSource(), 2);
    // During a drag the dialog holds the mouse capture, which is why the motion and release below
    // are sent to the dialog and not to either list.
    EXPECT_EQ(wxWindow::GetCapture(), &dialog);
    ASSERT_TRUE(selecttest::PointAt(dialog.AvailableList(), dialog));
    selecttest::SendMouse(dialog, wxEVT_MOTION);
    // The drop target is the list under the pointer at release, so the pointer has to be moved
    // over the available list before this event.
    selecttest::SendMouse(dialog, wxEVT_LEFT_UP);
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_EQ(ColumnTexts(*dialog.DisplayList()), (Names{"Name", "Company"}));
    EXPECT_EQ(ColumnTexts(*dialog.AvailableList()).back(), "ID");

    // Dropped outside both lists, or Esc during the drag: nothing moves, the dialog stays.
    SelectByName(*dialog.DisplayList(), {"Name"});
    ASSERT_TRUE(selecttest::PointAt(dialog.DisplayList(), dialog));
    selecttest::SendBeginDrag(*dialog.DisplayList());
    ASSERT_TRUE(selecttest::PointAt(nullptr, dialog));
    selecttest::SendMouse(dialog, wxEVT_LEFT_UP);
    ASSERT_TRUE(selecttest::PointAt(dialog.DisplayList(), dialog));
    selecttest::SendBeginDrag(*dialog.DisplayList());
    // The first Esc only ends the drag: capture is released and the dialog stays modal. The second
    // Esc, with no drag running, closes it, which gives the IDCANCEL expected from DoModal.
    qmtest::PressKey(dialog, WXK_ESCAPE);
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_EQ(ColumnTexts(*dialog.DisplayList()), (Names{"Name", "Company"}));
    qmtest::PressKey(dialog, WXK_ESCAPE);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDCANCEL);
}

TEST_F(CustomizeViewTest, TheChosenColumnsAreShownAndKeptAcrossARestart) {
  StartOnMachine();
  SelectNode(NODE_CONTACT);
  // Sorted by Index Key, which is then removed: the list keeps no sort column.
  List().OnColumnClick(List().HeaderIndexFromColumnId(COLUMN_INDEX_KEY));
  qmtest::ModalStepDriver driver;
  // Here the menu command creates the dialog, so the test has no object to hand to WhenModal. The
  // driver waits until a modal dialog of this type exists and then runs the step on it.
  driver.Then("Customize View", [] { return qmtest::ModalDialog<CDlgDisplayItemConfig>() != nullptr; },
              [] {
                CDlgDisplayItemConfig& dialog = *qmtest::ModalDialog<CDlgDisplayItemConfig>();
                SelectByName(*dialog.AvailableList(), {"Email Address", "Fax Number"});
                qmtest::Press(dialog, IDC_COLUMN_ADD);
                // Add leaves Fax Number, Email Address at the end with Email Address selected. One
                // Up swaps them, hence 7 before 6 in the expected ids.
                qmtest::Press(dialog, IDC_COLUMN_UP);
                SelectByName(*dialog.DisplayList(), {"Index Key"});
                qmtest::Press(dialog, IDC_COLUMN_REMOVE);
                qmtest::Press(dialog, qm::ui::IDOK);
              });
  // The steps must be queued before this call, since handling the command blocks inside the modal
  // dialog until they close it.
  driver.RunSteps([&] {
    wxCommandEvent customize(wxEVT_MENU, qm::ui::ToWxCommandId(ID_VIEW_CUSTOMIZE));
    Frame().ProcessWindowEvent(customize);
    return 0;
  });
  Pump();
  const std::vector<ColumnId> chosen{0, 1, 2, 3, 4, 17, 5, 7, 6};
  EXPECT_EQ(Doc().VisibleColumns(), chosen);
  // Header titles are not always the dialog's names: under this node id 4 is titled Fax Number /
  // Email Address, while the dialog calls it Register / Group Information. The fixed ids 0 and 1
  // are Type and Register / Group.
  EXPECT_EQ(Titles(), (Names{"Type", "Register / Group", "ID", "Name", "Fax Number / Email Address", "Favorite",
                             "Updated On", "Email Address", "Fax Number"}));
  // -1 means no column: first for the sort, whose column was removed, then for the header lookup
  // of that same column.
  EXPECT_EQ(List().GetSortColumnIndex(), -1);
  EXPECT_EQ(List().HeaderIndexFromColumnId(COLUMN_INDEX_KEY), -1);
  EXPECT_EQ(qm::Utf16ToUtf8(List().GetCellText(RowOf(0x30004), COLUMN_EMAIL_ADDRESS)), "wei.chen@fabrikam.example");
  EXPECT_TRUE(List().GetCellText(RowOf(0x30004), COLUMN_INDEX_KEY).empty());
  EXPECT_TRUE(qmtest::SaveScreenshot(List(), "CQmtListView_Customized"));

  Stop();
  StartOnMachine();
  // Checked before any node is selected, so the layout must come from the restart itself and not
  // from filling the list.
  EXPECT_EQ(Doc().VisibleColumns(), chosen);
  SelectNode(NODE_CONTACT);
  EXPECT_EQ(Titles(), (Names{"Type", "Register / Group", "ID", "Name", "Fax Number / Email Address", "Favorite",
                             "Updated On", "Email Address", "Fax Number"}));
}

}  // namespace

namespace {

TEST_F(CustomizeViewTest, AColumnAddedBeyondTheListsRightEdgeIsScrolledIntoSight) {
  StartOnMachine();
  // The narrow frame makes the columns wider than the list, so the added last column starts out of
  // sight. The ASSERT_GT below confirms this.
  Frame().SetSize(40, 40, 760, 600);
  SelectNode(NODE_CONTACT);
  Pump();
  qmtest::ModalStepDriver driver;
  driver.Then("Customize View", [] { return qmtest::ModalDialog<CDlgDisplayItemConfig>() != nullptr; },
              [] {
                CDlgDisplayItemConfig& dialog = *qmtest::ModalDialog<CDlgDisplayItemConfig>();
                SelectByName(*dialog.AvailableList(), {"Fax Number"});
                qmtest::Press(dialog, IDC_COLUMN_ADD);
                qmtest::Press(dialog, qm::ui::IDOK);
              });
  driver.RunSteps([&] {
    wxCommandEvent customize(wxEVT_MENU, qm::ui::ToWxCommandId(ID_VIEW_CUSTOMIZE));
    Frame().ProcessWindowEvent(customize);
    return 0;
  });
  const int position = List().HeaderIndexFromColumnId(COLUMN_FAX_NUMBER);
  // The new column has to be the last one for the widths summed below to describe the list's right
  // end.
  ASSERT_EQ(position, Rows().GetColumnCount() - 1);
  int left = 0;
  for (int i = 0; i < position; ++i) left += Rows().GetColumnWidth(i);
  const int right = left + Rows().GetColumnWidth(position);
  // Reads the offset and width afresh on each call, so it can be polled while the list scrolls.
  // With a column from 250 to 330 and 200 visible pixels, any offset from 130 to 250 passes.
  const auto inSight = [&] {
    const int offset = List().ListCtrl()->HorizontalOffset();
    return left >= offset && right <= offset + Rows().GetClientSize().x;
  };
  ASSERT_GT(right, Rows().GetClientSize().x) << "the list must be too narrow for the new column without scrolling";
  // The result is dropped because the EXPECT below repeats the check and prints the offset and
  // edges if it fails.
  qm::ui::test::PumpEventsUntil(inSight, std::chrono::seconds(3));
  EXPECT_TRUE(inSight()) << "offset " << List().ListCtrl()->HorizontalOffset() << ", column " << left << "-" << right
                         << ", rows " << Rows().GetClientSize().x << " wide";
  EXPECT_TRUE(qmtest::SaveScreenshot(List(), "CQmtListView_AddedColumnInSight"));

  // Another node, clicked in the tree: its list shows its first columns, ID and Name.
  wxRect node;
  ASSERT_TRUE(Tree().GetBoundingRect(Tree().GetNode(NODE_SERVER), node, true));
  // The simulator moves the real pointer, so the click reaches whichever window is on top at that
  // point.
  Frame().Raise();
  wxUIActionSimulator input;
  // Aims 4 pixels into the node's label at half its height, converted because the simulator takes
  // screen coordinates.
  input.MouseMove(Tree().ClientToScreen(node.GetPosition() + wxSize(4, node.GetHeight() / 2)));
  input.MouseClick();
  // The row of the other node shows that its list has been filled. Reading the offset earlier
  // could still see the previous list.
  qm::ui::test::PumpEventsUntil([&] { return RowOf(0x40001) >= 0; }, std::chrono::seconds(3));
  ASSERT_GE(RowOf(0x40001), 0);
  Pump();
  // The previous list had to be scrolled to show its last column, so zero here proves that
  // changing nodes resets the offset.
  EXPECT_EQ(List().ListCtrl()->HorizontalOffset(), 0);
  EXPECT_TRUE(qmtest::SaveScreenshot(List(), "CQmtListView_OtherNodeFirstColumns"));
}

}  // namespace
