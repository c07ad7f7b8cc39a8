// The membership chooser driven as a user drives it: rows moved by the buttons, by
// double-click and by dragging, additions refused beyond the maximum, Escape during a
// drag, and OK handing back the right list as shown.
#include <gtest/gtest.h>

#include "AddressBook/dialogs/DlgAioPcEditMember.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "EditorTestSupport.h"
#include "EditorWindows.h"

namespace {

using namespace editortest;
using namespace selecttest;
using qmtest::Press;
using qmtest::PressKey;
using qmtest::WhenModal;
using Texts = std::vector<std::string>;

// Which of the two texts appears depends on how many rows were to be added at once, one or
// several, not on how far the maximum is exceeded.
const std::string kRefuseOne = "Cannot add. Maximum number of members exceeded.";
const std::string kRefuseSeveral = "Error: Maximum number of data exceeded. Delete unused data and try again.";

std::string Utf8(const std::u16string& text) { return qm::ui::ToWx(text).utf8_string(); }

// A sort arrow as the program's resources hold it, as a list's image list shows it.
wxImage SortArrow(UINT id) {
  // If the icon is not found the result is an invalid image, which the IsOk checks of the sorting
  // test catch before anything is compared.
  const qm::res::Image* image = AppResourceModule().FindImage(qm::res::ResType::Icon, id, AppLanguage());
  return image ? ListPicture(*image) : wxImage();
}

class ChooserTest : public EditorWindowTest {
 protected:
  // Members of a fax group: five contacts offered, Baker and a contact that is gone chosen.
  EditMemberParam MembersParam(int maximum) {
    EditMemberParam param;
    // The parameters hold pointers to the fixture's lists, not copies. The lists live as long as
    // the fixture and so outlast each test's chooser.
    param.selectable = &m_selectable;
    param.chosen = &m_chosen;
    param.mode = MEMBERSHIP_MODE_MEMBERS;
    param.dialogIcon = IDI_NODE_FAX;
    param.rowIcon = IDI_NODE_FAX;
    param.title = u"Group Dial - 001 : Sales";
    param.groupKind = MEMBERSHIP_GROUP_AIOFAX;
    param.maximum = maximum;
    return param;
  }
  static wxListCtrl& Left(wxWindow& chooser) { return List(chooser, IDC_MEMBERSHIP_SELECTABLE); }
  static wxListCtrl& Right(wxWindow& chooser) { return List(chooser, IDC_MEMBERSHIP_CHOSEN); }

  const IdMemberList m_selectable{{1, u"Anderson"}, {2, u"Baker"}, {3, u"Carter"}, {4, u"Dalton"}, {5, u"Evans"}};
  // Contact 9 is missing from the selectable list, as happens when a contact was deleted but is
  // still a member. Such an entry must remain visible and movable.
  const IdMemberList m_chosen{{2, u"Baker"}, {9, u"Gone"}};
  // The result starts with an entry that no list contains, so a chooser that wrote to it in spite
  // of Cancel would be noticed.
  IdMemberList m_result{{77, u"untouched"}};
};

TEST_F(ChooserTest, OpensWithTheSelectableEntriesLeftAndTheChosenRight) {
  CDlgAioPcEditMember chooser(nullptr, MembersParam(120), &m_result, nullptr);
  chooser.InitDialog();
  EXPECT_EQ(Title(chooser), u"Group Dial - 001 : Sales");
  EXPECT_EQ(Label(chooser, IDC_MEMBERSHIP_SELECTABLE_LABEL), "&List of Selectable Registers :");
  EXPECT_EQ(Label(chooser, IDC_MEMBERSHIP_CHOSEN_LABEL), "&Members in Group :");
  EXPECT_EQ(ColumnTitles(Left(chooser)), (Texts{"ID", "Name"}));
  // Baker is left out on this side because he is already chosen: an entry stands in one list at a
  // time.
  EXPECT_EQ(ColumnTexts(Left(chooser)), (Texts{"001", "003", "004", "005"}));
  EXPECT_EQ(ColumnTexts(Right(chooser)), (Texts{"002", "009"}));
  EXPECT_EQ(ColumnTexts(Right(chooser), 1), (Texts{"Baker", "Gone"}));
  // The first row on the left is selected at opening, which enables Add. Nothing is selected on
  // the right, so Delete stays disabled.
  EXPECT_EQ(SelectedNames(Left(chooser)), (Texts{"001"}));
  EXPECT_TRUE(Enabled(chooser, IDC_MEMBERSHIP_ADD));
  EXPECT_FALSE(Enabled(chooser, IDC_MEMBERSHIP_DELETE));
  chooser.Destroy();
}

TEST_F(ChooserTest, AddAndDeleteMoveTheSelectedRowsToTheEndOfTheOtherList) {
  CDlgAioPcEditMember chooser(nullptr, MembersParam(120), &m_result, nullptr);
  WhenModal(chooser, [&] {
    SelectByName(Left(chooser), {"004", "001"});
    Press(chooser, IDC_MEMBERSHIP_ADD);
    // 004 was named first in the selection, but the rows move in the order of their list and land
    // behind those already there.
    EXPECT_EQ(ColumnTexts(Right(chooser)), (Texts{"002", "009", "001", "004"}));
    // The moved rows arrive selected, and that is what enables Delete.
    EXPECT_EQ(SelectedNames(Right(chooser)), (Texts{"001", "004"}));
    EXPECT_EQ(ColumnTexts(Left(chooser)), (Texts{"003", "005"}));
    EXPECT_TRUE(Enabled(chooser, IDC_MEMBERSHIP_DELETE));
    // A chosen entry that is not selectable goes to the left list too.
    SelectByName(Right(chooser), {"009"});
    Press(chooser, IDC_MEMBERSHIP_DELETE);
    EXPECT_EQ(ColumnTexts(Left(chooser)), (Texts{"003", "005", "009"}));
    EXPECT_TRUE(qmtest::SaveScreenshot(chooser, "CDlgAioPcEditMember"));
    Press(chooser, qm::ui::IDOK);
  });
  EXPECT_EQ(chooser.DoModal(), qm::ui::IDOK);
  // The result keeps the order of the right list, 2, 1, 4, and is not sorted by number.
  EXPECT_EQ(m_result, (IdMemberList{{2, u"Baker"}, {1, u"Anderson"}, {4, u"Dalton"}}));
}

TEST_F(ChooserTest, AdditionsBeyondTheMaximumAreRefused) {
  CDlgAioPcEditMember chooser(nullptr, MembersParam(4), &m_result, nullptr);
  WhenModal(chooser, [&] {
    // Two members are there and the maximum is 4, so three more would make 5. The whole addition
    // is refused; it is not cut down to the two that would fit.
    SelectByName(Left(chooser), {"001", "003", "004"});
    Press(chooser, IDC_MEMBERSHIP_ADD);
    EXPECT_EQ(Utf8(answers.Last()), kRefuseSeveral);
    EXPECT_EQ(Right(chooser).GetItemCount(), 2);
    // Two more reach exactly 4, which is still allowed.
    SelectByName(Left(chooser), {"001", "003"});
    Press(chooser, IDC_MEMBERSHIP_ADD);
    EXPECT_EQ(Right(chooser).GetItemCount(), 4);
    SelectByName(Left(chooser), {"004"});
    Press(chooser, IDC_MEMBERSHIP_ADD);
    EXPECT_EQ(Utf8(answers.Last()), kRefuseOne);
    EXPECT_EQ(ColumnTexts(Left(chooser)), (Texts{"004", "005"}));
    // A drag onto the full list is refused the same way.
    ASSERT_TRUE(PointAt(&Left(chooser), chooser));
    SendBeginDrag(Left(chooser));
    ASSERT_TRUE(PointAt(&Right(chooser), chooser));
    SendMouse(chooser, wxEVT_LEFT_UP);
    // The drop brought the third message, after the two refused presses of Add.
    EXPECT_EQ(answers.Texts().size(), 3u);
    EXPECT_EQ(Right(chooser).GetItemCount(), 4);
    Press(chooser, qm::ui::IDCANCEL);
  });
  EXPECT_EQ(chooser.DoModal(), qm::ui::IDCANCEL);
  EXPECT_EQ(m_result, (IdMemberList{{77, u"untouched"}}));
}

TEST_F(ChooserTest, ADoubleClickMovesEverySelectedRowOfThatList) {
  CDlgAioPcEditMember chooser(nullptr, MembersParam(120), &m_result, nullptr);
  WhenModal(chooser, [&] {
    SelectByName(Left(chooser), {"003", "005"});
    ASSERT_TRUE(PointAt(&Left(chooser), chooser));
    // The event goes to the window that holds the list's rows, as a real click would, and not to
    // the list control around it.
    SendMouse(*RowsWindow(Left(chooser)), wxEVT_LEFT_DCLICK);
    EXPECT_EQ(ColumnTexts(Right(chooser)), (Texts{"002", "009", "003", "005"}));
    SelectByName(Right(chooser), {"002"});
    ASSERT_TRUE(PointAt(&Right(chooser), chooser));
    SendMouse(*RowsWindow(Right(chooser)), wxEVT_LEFT_DCLICK);
    EXPECT_EQ(ColumnTexts(Right(chooser)), (Texts{"009", "003", "005"}));
    // Outside both lists a double-click moves nothing.
    SelectByName(Left(chooser), {"001"});
    ASSERT_TRUE(PointAt(chooser.GetDlgItem(IDC_MEMBERSHIP_SELECTABLE_LABEL), chooser));
    SendMouse(chooser, wxEVT_LEFT_DCLICK);
    // The left list began with four rows, lost 003 and 005 and got 002 back, which makes three.
    // The selected 001 is still among them.
    EXPECT_EQ(Left(chooser).GetItemCount(), 3);
    Press(chooser, qm::ui::IDCANCEL);
  });
  EXPECT_EQ(chooser.DoModal(), qm::ui::IDCANCEL);
}

TEST_F(ChooserTest, RowsDraggedOntoTheOtherListMoveThere) {
  const struct {
    const char* what;
    UINT from;
    UINT to;  // 0: outside the chooser
    Texts rightAfter;
  } cases[] = {
      {"left to right adds", IDC_MEMBERSHIP_SELECTABLE, IDC_MEMBERSHIP_CHOSEN, {"002", "009", "004"}},
      {"right to left deletes", IDC_MEMBERSHIP_CHOSEN, IDC_MEMBERSHIP_SELECTABLE, {"002"}},
      {"onto the same list nothing", IDC_MEMBERSHIP_SELECTABLE, IDC_MEMBERSHIP_SELECTABLE, {"002", "009"}},
      {"outside both lists nothing", IDC_MEMBERSHIP_CHOSEN, 0, {"002", "009"}},
  };
  // Each case opens its own chooser, so a move made in one cannot affect the lists of the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CDlgAioPcEditMember chooser(nullptr, MembersParam(120), &m_result, nullptr);
    WhenModal(chooser, [&] {
      SelectByName(Left(chooser), {"004"});
      // Both lists have a selected row before the drag, so the result shows that only the source
      // list's selection moves.
      SelectByName(Right(chooser), {"009"});
      ASSERT_TRUE(PointAt(chooser.GetDlgItem(c.from), chooser));
      SendBeginDrag(List(chooser, c.from));
      // The chooser holds the mouse during a drag. It therefore gets the motion and the release
      // itself, even when the pointer is over the other list or outside the window.
      EXPECT_EQ(wxWindow::GetCapture(), &chooser);
      ASSERT_TRUE(PointAt(c.to ? chooser.GetDlgItem(c.to) : nullptr, chooser));
      SendMouse(chooser, wxEVT_MOTION);
      SendMouse(chooser, wxEVT_LEFT_UP);
      // The release must give the mouse back in each case, including those in which nothing is
      // moved.
      EXPECT_EQ(wxWindow::GetCapture(), nullptr);
      EXPECT_EQ(ColumnTexts(Right(chooser)), c.rightAfter);
      Press(chooser, qm::ui::IDCANCEL);
    });
    EXPECT_EQ(chooser.DoModal(), qm::ui::IDCANCEL);
  }
}

TEST_F(ChooserTest, EscapeEndsADragAndOnlyTheNextOneClosesTheChooser) {
  CDlgAioPcEditMember chooser(nullptr, MembersParam(120), &m_result, nullptr);
  // This is recorded between the two Escapes and checked after DoModal, when IsModal could no
  // longer tell which of them closed the chooser.
  bool openAfterEscape = false;
  WhenModal(chooser, [&] {
    SelectByName(Left(chooser), {"004"});
    ASSERT_TRUE(PointAt(&Left(chooser), chooser));
    SendBeginDrag(Left(chooser));
    ASSERT_EQ(wxWindow::GetCapture(), &chooser);
    PressKey(chooser, WXK_ESCAPE);
    openAfterEscape = chooser.IsModal();
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    ASSERT_TRUE(PointAt(&Right(chooser), chooser));
    // The pointer is over the right list when the button is released, where a running drag would
    // add 004. The count stays at 2 because Escape had already ended the drag.
    SendMouse(chooser, wxEVT_LEFT_UP);
    EXPECT_EQ(Right(chooser).GetItemCount(), 2);
    PressKey(chooser, WXK_ESCAPE);
  });
  EXPECT_EQ(chooser.DoModal(), qm::ui::IDCANCEL);
  EXPECT_TRUE(openAfterEscape);
  EXPECT_EQ(m_result, (IdMemberList{{77, u"untouched"}}));
}

TEST_F(ChooserTest, OkHandsBackTheRightListInItsDisplayedOrder) {
  CDlgAioPcEditMember chooser(nullptr, MembersParam(120), &m_result, nullptr);
  std::vector<int> images;
  wxImage ascendingArrow, descendingArrow;
  WhenModal(chooser, [&] {
    SelectByName(Left(chooser), {"001", "005"});
    Press(chooser, IDC_MEMBERSHIP_ADD);
    // The right list now holds Baker, Gone, Anderson and Evans. The two clicks sort it before OK,
    // so the result can show whether the displayed order or the order of adding is returned.
    qmtest::ClickColumn(Right(chooser), 1);  // by name, ascending
    ascendingArrow = HeaderPicture(Right(chooser), 1);
    qmtest::ClickColumn(Right(chooser), 1);  // and descending
    images = HeaderImages(Right(chooser));
    descendingArrow = HeaderPicture(Right(chooser), 1);
    Press(chooser, qm::ui::IDOK);
  });
  EXPECT_EQ(chooser.DoModal(), qm::ui::IDOK);
  ASSERT_EQ(images.size(), 2u);
  // Only the sorted column carries an arrow; -1 means that the ID header has none.
  EXPECT_EQ(images[0], -1);
  EXPECT_GE(images[1], 0);
  // The header shows the program's ascending arrow after the first click, the descending
  // one after the second; the two can be told apart.
  const wxImage ascending = SortArrow(IDI_SORT_ASCENDING);
  const wxImage descending = SortArrow(IDI_SORT_DESCENDING);
  ASSERT_TRUE(ascending.IsOk());
  ASSERT_TRUE(descending.IsOk());
  // If both arrows looked alike, the two comparisons below would pass even with the directions
  // swapped.
  ASSERT_FALSE(SamePicture(ascending, descending));
  EXPECT_TRUE(SamePicture(ascendingArrow, ascending));
  EXPECT_TRUE(SamePicture(descendingArrow, descending));
  // The entry that is not selectable sorts with an empty name, last when descending.
  EXPECT_EQ(m_result, (IdMemberList{{5, u"Evans"}, {2, u"Baker"}, {1, u"Anderson"}, {9, u"Gone"}}));
}

TEST_F(ChooserTest, TheGroupsOfAnEntryAreListedByNameAndAFullGroupIsRefused) {
  CAdrData book = OfficeBook();
  CAdrGroupPcFax full = PcFaxGroup(3, u"Full", {});
  // The numbers 101 to 130 are 30 members, exactly the maximum set below, so this group has no
  // room for one more.
  for (WORD number = 101; number <= 130; ++number) full.AddMember(number);
  book.SetPcFaxGroup(&full);
  const IdMemberList groups{{1, u"Branches"}, {2, u"All"}, {3, u"Full"}};
  const IdMemberList chosen{{2, u"All"}};
  EditMemberParam param;
  param.selectable = &groups;
  param.chosen = &chosen;
  param.mode = MEMBERSHIP_MODE_GROUPS;
  param.groupKind = MEMBERSHIP_GROUP_PCFAX;
  // In this mode the limit applies to the members of each group on offer and not to the length of
  // the right list, which holds one entry here. The chooser is given the book, where the full
  // group's members are stored.
  param.maximum = 30;
  // Without the ID column the group name is the first column, so the rows are picked by name
  // below.
  param.noIdColumn = 1;
  param.dialogIcon = IDI_NODE_PCFAX;
  param.rowIcon = IDI_NODE_PCFAX;
  param.title = u"PC Fax Speed Dial - Branch North";
  CDlgAioPcEditMember chooser(nullptr, param, &m_result, &book);
  WhenModal(chooser, [&] {
    EXPECT_EQ(Label(chooser, IDC_MEMBERSHIP_SELECTABLE_LABEL), "&List of Selectable Groups :");
    EXPECT_EQ(Label(chooser, IDC_MEMBERSHIP_CHOSEN_LABEL), "This Entry is a member &of :");
    EXPECT_EQ(ColumnTitles(Left(chooser)), (Texts{"Group Name"}));
    EXPECT_EQ(ColumnTexts(Left(chooser)), (Texts{"Branches", "Full"}));
    SelectByName(Left(chooser), {"Full"});
    Press(chooser, IDC_MEMBERSHIP_ADD);
    EXPECT_EQ(Utf8(answers.Last()), kRefuseOne);
    // One full group refuses the whole addition: "Branches" has room but does not move either, so
    // it can still be added alone afterwards.
    SelectByName(Left(chooser), {"Branches", "Full"});
    Press(chooser, IDC_MEMBERSHIP_ADD);
    EXPECT_EQ(Utf8(answers.Last()), kRefuseSeveral);
    SelectByName(Left(chooser), {"Branches"});
    Press(chooser, IDC_MEMBERSHIP_ADD);
    EXPECT_TRUE(qmtest::SaveScreenshot(chooser, "CDlgAioPcEditMember_groups"));
    Press(chooser, qm::ui::IDOK);
  });
  EXPECT_EQ(chooser.DoModal(), qm::ui::IDOK);
  // "Branches" has the lower number but comes second, because added rows go to the end.
  EXPECT_EQ(m_result, (IdMemberList{{2, u"All"}, {1, u"Branches"}}));
}

}  // namespace
