// The machine fax and e-mail group editors driven as a user drives them, with the
// membership chooser and the member confirmation they open.
#include <gtest/gtest.h>

#include "AddressBook/dialogs/DlgAioEmailEditGroup.h"
#include "AddressBook/dialogs/DlgAioFaxEditGroup.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/resources/Resource.h"
#include "EditorTestSupport.h"
#include "EditorWindows.h"

namespace {

using namespace editortest;
using qmtest::ClickCheck;
using qmtest::ModalStepDriver;
using qmtest::Press;
using qmtest::Retype;
using qmtest::Type;
using qmtest::WhenModal;
using selecttest::ColumnTexts;
using selecttest::SelectByName;
using Texts = std::vector<std::string>;

// Lists the numbers whose value in the member set is not zero; an entry with value 0 is no member.
// The tests compare with ascending lists, so they also rely on the set being walked in number
// order.
std::vector<WORD> Members(const CAdrGroup& group) {
  std::vector<WORD> numbers;
  for (const auto& [number, value] : group.m_memberSet) {
    if (value != 0) numbers.push_back(number);
  }
  return numbers;
}

class GroupEditorTest : public EditorWindowTest {
 protected:
  CAdrData m_book = OfficeBook();
};

TEST_F(GroupEditorTest, AnExistingGroupListsItsOfferedMembersAndOkWithoutChangesClosesAtOnce) {
  // Carter has no fax number and 9 is no contact: neither is listed, both stay members.
  CAdrGroupAioFax group = FaxGroup(1, u"Sales", {2, 1, 3, 9});
  group.m_indexKey = u"S";
  CDlgAioFaxEditGroup dialog(nullptr, m_book, group);
  WhenModal(dialog, [&] {
    EXPECT_EQ(Title(dialog), u"Group Dial - 001 : Sales");
    EXPECT_EQ(Text(dialog, IDC_NUMBER), u"001");
    EXPECT_FALSE(Enabled(dialog, IDC_NUMBER));
    EXPECT_EQ(Text(dialog, IDC_GROUP_NAME), u"Sales");
    EXPECT_EQ(Text(dialog, IDC_INDEX_KEY), u"S");
    wxListCtrl& list = List(dialog, IDC_GROUP_MEMBERS);
    EXPECT_EQ(selecttest::ColumnTitles(list), (Texts{"ID", "Name"}));
    // The group was given 2 before 1, but the list opens sorted by number.
    EXPECT_EQ(ColumnTexts(list), (Texts{"001", "002"}));
    EXPECT_EQ(ColumnTexts(list, 1), (Texts{"Anderson", "Baker"}));
    EXPECT_TRUE(Enabled(dialog, IDC_GROUP_MEMBERSHIP));
    Press(dialog, qm::ui::IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDOK);
  EXPECT_TRUE(answers.Texts().empty());
  // Contacts 3 and 9 were never shown, yet they survive: an OK without a membership change must
  // not rebuild the members from the visible rows. It also brings no confirmation of the members.
  EXPECT_EQ(Members(group), (std::vector<WORD>{1, 2, 3, 9}));
}

TEST_F(GroupEditorTest, AGroupWithoutIndexKeyAsksForItAndBadNumbersGiveTheRange) {
  CAdrGroupAioFax group = FaxGroup(1, u"Sales", {1, 2});
  CDlgAioFaxEditGroup dialog(nullptr, m_book, group);
  WhenModal(dialog, [&] {
    // The group was built without an index key, and that is the only field the message names.
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(), u"Fill in\n\nIndex Key\n");
    Type(Edit(dialog, IDC_INDEX_KEY), u"S");
    ClickCheck(dialog, IDC_SPECIFY_NUMBER, true);
    Retype(Edit(dialog, IDC_NUMBER), u"7");
    // The caption follows the number while it is typed, padded to three digits and before any
    // range check: 007 appears although the highest number is 6.
    EXPECT_EQ(Title(dialog), u"Group Dial - 007 : Sales");
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(), u"The value of ID is invalid.\nSpecify the number within the range from 1 to 6.");
    EXPECT_TRUE(FocusedWithTextSelected(dialog, IDC_NUMBER));
    // Clearing the box puts the starting number back, and the caption follows.
    ClickCheck(dialog, IDC_SPECIFY_NUMBER, false);
    EXPECT_EQ(Text(dialog, IDC_NUMBER), u"001");
    EXPECT_EQ(Title(dialog), u"Group Dial - 001 : Sales");
    Press(dialog, qm::ui::IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDCANCEL);
  // One message came for the index key and one for the range. Clearing the box and cancelling
  // added none.
  EXPECT_EQ(answers.Texts().size(), 2u);
}

TEST_F(GroupEditorTest, MembersChosenInTheChooserAreConfirmedBeforeOkSaves) {
  CAdrGroupAioFax group = FaxGroup(1, u"Sales", {1, 2});
  group.m_indexKey = u"S";
  CDlgAioFaxEditGroup dialog(nullptr, m_book, group);
  // Three windows open in turn, two of them from within the editor's modal loop. Each step names
  // itself, waits until its condition holds and then acts, so the steps must stand in the order in
  // which the windows appear.
  ModalStepDriver driver;
  // The press opens another modal dialog and would not return until that one closes. Posting it
  // with CallAfter lets this step finish first, so the driver can go on to the chooser.
  driver.Then(
      "editor", [&] { return dialog.IsModal(); },
      [&] { dialog.CallAfter([&] { Press(dialog, IDC_GROUP_MEMBERSHIP); }); });
  driver.Then(
      "chooser", [] { return ModalTemplate(IDD_MEMBERSHIP) != nullptr; },
      [&] {
        wxDialog& chooser = *ModalTemplate(IDD_MEMBERSHIP);
        EXPECT_EQ(Title(chooser), u"Group Dial - 001 : Sales");
        wxListCtrl& left = List(chooser, IDC_MEMBERSHIP_SELECTABLE);
        wxListCtrl& right = List(chooser, IDC_MEMBERSHIP_CHOSEN);
        // Carter is not offered because he has no fax number, and Anderson and Baker are already
        // on the right, which leaves two of the five contacts.
        EXPECT_EQ(ColumnTexts(left, 1), (Texts{"Dalton", "Evans"}));
        EXPECT_EQ(ColumnTexts(right, 1), (Texts{"Anderson", "Baker"}));
        SelectByName(left, {"004"});
        Press(chooser, IDC_MEMBERSHIP_ADD);
        SelectByName(right, {"001"});
        Press(chooser, IDC_MEMBERSHIP_DELETE);
        // The right list went from 001, 002 to 001, 002, 004 by the addition and lost 001 by the
        // deletion.
        EXPECT_EQ(ColumnTexts(right), (Texts{"002", "004"}));
        Press(chooser, qm::ui::IDOK);
      });
  driver.Then(
      "editor after the chooser", [&] { return ModalTemplate(IDD_MEMBERSHIP) == nullptr; },
      [&] {
        // The editor's list takes over the chooser's result once the chooser is closed with OK.
        EXPECT_EQ(ColumnTexts(List(dialog, IDC_GROUP_MEMBERS), 1), (Texts{"Baker", "Dalton"}));
        EXPECT_TRUE(qmtest::SaveScreenshot(dialog, "CDlgAioFaxEditGroup"));
        dialog.CallAfter([&] { Press(dialog, qm::ui::IDOK); });
      });
  // Because the membership was changed, OK opens this confirmation first. It lists the members
  // about to be saved, 002 and 004, and its text carries the group's name.
  driver.Then(
      "confirmation, cancelled", [] { return ModalTemplate(IDD_GROUP_CONFIRM) != nullptr; },
      [&] {
        wxDialog& confirm = *ModalTemplate(IDD_GROUP_CONFIRM);
        EXPECT_EQ(Title(confirm), u"Confirm");
        EXPECT_EQ(Label(confirm, IDC_CONFIRM_TEXT), "Confirm members of Sales and press OK to save.");
        EXPECT_EQ(Label(confirm, IDC_CONFIRM_COUNT), "There are 2 entries.");
        wxListCtrl& list = List(confirm, IDC_CONFIRM_LIST);
        EXPECT_EQ(selecttest::ColumnTitles(list), (Texts{"ID", "Name"}));
        EXPECT_EQ(ColumnTexts(list), (Texts{"002", "004"}));
        EXPECT_EQ(ColumnTexts(list, 1), (Texts{"Baker", "Dalton"}));
        EXPECT_TRUE(qmtest::SaveScreenshot(confirm, "CDlgGroupConfirm"));
        Press(confirm, qm::ui::IDCANCEL);
      });
  driver.Then(
      "editor still open", [&] { return ModalTemplate(IDD_GROUP_CONFIRM) == nullptr; },
      [&] {
        // Cancelling the confirmation leads back to the open editor and does not end it.
        EXPECT_TRUE(dialog.IsModal());
        dialog.CallAfter([&] { Press(dialog, qm::ui::IDOK); });
      });
  // The second OK has to ask again, since the cancelled confirmation does not count as given.
  driver.Then(
      "confirmation, accepted", [] { return ModalTemplate(IDD_GROUP_CONFIRM) != nullptr; },
      [&] { Press(*ModalTemplate(IDD_GROUP_CONFIRM), qm::ui::IDOK); });
  // RunSteps passes on what DoModal returned, so the result checked is the editor's own and not
  // that of one of the inner dialogs.
  EXPECT_EQ(driver.RunSteps([&] { return dialog.DoModal(); }), qm::ui::IDOK);
  EXPECT_EQ(Members(group), (std::vector<WORD>{2, 4}));
  // The confirmation is a dialog and not a message box, so it leaves nothing among the recorded
  // messages.
  EXPECT_TRUE(answers.Texts().empty());
}

TEST_F(GroupEditorTest, ANewGroupWithoutMembersAsksBeforeItIsSaved) {
  CAdrGroupAioEmail group;
  group.SetId(2);
  CDlgAioEmailEditGroup dialog(nullptr, m_book, group);
  // The same question comes twice, once for each OK: the first is cancelled and keeps the editor
  // open, the second is accepted and saves.
  answers.Answer(wxID_CANCEL);
  answers.Answer(wxID_OK);
  WhenModal(dialog, [&] {
    EXPECT_EQ(Title(dialog), u"Group Address - 002 : ");
    EXPECT_EQ(List(dialog, IDC_GROUP_MEMBERS).GetItemCount(), 0);
    Type(Edit(dialog, IDC_GROUP_NAME), u"Crew");
    Type(Edit(dialog, IDC_INDEX_KEY), u"C");
    ClickCheck(dialog, IDC_FAVORITE, true);
    EXPECT_TRUE(qmtest::SaveScreenshot(dialog, "CDlgAioEmailEditGroup"));
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(), u"The members have not been selected.\nPress OK button to register without selecting.");
    EXPECT_TRUE(dialog.IsModal());
    Press(dialog, qm::ui::IDOK);
  });
  // No step here handles a confirmation dialog: for a group without members the message is the
  // only thing asked before saving.
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDOK);
  EXPECT_EQ(answers.Texts().size(), 2u);
  EXPECT_EQ(group.GetName(), u"Crew");
  EXPECT_EQ(group.m_indexKey, u"C");
  EXPECT_EQ(group.m_favorite, 1);
  // The caller stores it into the book.
  m_book.SetAioEmailGroup(&group);
  CAdrGroupAioEmail stored;
  EXPECT_EQ(m_book.GetAioEmailGroup(2, &stored), ADR_OK);
  EXPECT_EQ(stored.GetName(), u"Crew");
}

TEST_F(GroupEditorTest, WithoutOfferedContactsTheListAndTheMembershipButtonAreDisabled) {
  // The book holds no contacts at all, so there is nothing to list and nothing to choose from.
  const CAdrData empty;
  CAdrGroupAioFax group;
  group.SetId(1);
  CDlgAioFaxEditGroup dialog(nullptr, empty, group);
  dialog.InitDialog();
  EXPECT_FALSE(Enabled(dialog, IDC_GROUP_MEMBERS));
  EXPECT_FALSE(Enabled(dialog, IDC_GROUP_MEMBERSHIP));
  dialog.Destroy();
}

TEST_F(GroupEditorTest, TheFirstMembershipChoiceAfterARefusedRenumberShowsTheEditedGroupsMembers) {
  CAdrGroupAioFax group = FaxGroup(1, u"Sales", {1, 2});
  group.m_indexKey = u"S";
  CDlgAioFaxEditGroup dialog(nullptr, m_book, group);
  answers.Answer(wxID_CANCEL);  // taking over group 2 "Support"
  Texts chosen;
  ModalStepDriver driver;
  // The refused OK leaves the edited group carrying number 2, which in the book belongs to
  // "Support". Looking the members up in the book by that number would bring Dalton, so the
  // chooser has to be filled from the edited group.
  driver.Then(
      "renumber", [&] { return dialog.IsModal(); },
      [&] {
        ClickCheck(dialog, IDC_SPECIFY_NUMBER, true);
        Retype(Edit(dialog, IDC_NUMBER), u"2");
        Press(dialog, qm::ui::IDOK);
        EXPECT_EQ(answers.Last(), u"The specified ID already exists. Do you want to overwrite?");
        EXPECT_EQ(group.GetId(), 2);  // the refused OK wrote the number already
        dialog.CallAfter([&] { Press(dialog, IDC_GROUP_MEMBERSHIP); });
      });
  driver.Then(
      "chooser", [] { return ModalTemplate(IDD_MEMBERSHIP) != nullptr; },
      [&] {
        // The names are copied out while the chooser exists and compared after both dialogs have
        // closed.
        chosen = ColumnTexts(List(*ModalTemplate(IDD_MEMBERSHIP), IDC_MEMBERSHIP_CHOSEN), 1);
        Press(*ModalTemplate(IDD_MEMBERSHIP), qm::ui::IDCANCEL);
      });
  driver.Then(
      "editor", [] { return ModalTemplate(IDD_MEMBERSHIP) == nullptr; }, [&] { Press(dialog, qm::ui::IDCANCEL); });
  EXPECT_EQ(driver.RunSteps([&] { return dialog.DoModal(); }), qm::ui::IDCANCEL);
  // Sales's members, not those of group 2 "Support" (Dalton).
  EXPECT_EQ(chosen, (Texts{"Anderson", "Baker"}));
}

TEST_F(GroupEditorTest, ColumnClicksSortByNumberOrNameAndReverseOnASecondClick) {
  // The names are out of step with the numbers: by number they run Young, Adams, Moore, by name
  // Adams, Moore, Young. A sort on the wrong column therefore shows.
  CAdrData book;
  for (const CAdrMemberAioContact& contact :
       {Contact(1, u"Young", u"01", u""), Contact(2, u"Adams", u"02", u""), Contact(3, u"Moore", u"03", u"")}) {
    book.SetAioContact(&contact);
  }
  CAdrGroupAioFax group = FaxGroup(1, u"Sales", {1, 2, 3});
  CDlgAioFaxEditGroup dialog(nullptr, book, group);
  dialog.InitDialog();
  wxListCtrl& list = List(dialog, IDC_GROUP_MEMBERS);
  EXPECT_EQ(ColumnTexts(list), (Texts{"001", "002", "003"}));
  // The list opens sorted by ID and already shows an arrow. Its image index is kept, so the later
  // headers can be compared without knowing the number itself.
  const int ascending = selecttest::HeaderImages(list)[0];
  // Right after opening, a click on ID sorts descending.
  qmtest::ClickColumn(list, 0);
  EXPECT_EQ(ColumnTexts(list), (Texts{"003", "002", "001"}));
  const int descending = selecttest::HeaderImages(list)[0];
  EXPECT_NE(ascending, descending);
  // A click on another column starts ascending there, whatever direction the last column had, and
  // takes the arrow off ID, whose image becomes -1.
  qmtest::ClickColumn(list, 1);
  EXPECT_EQ(ColumnTexts(list, 1), (Texts{"Adams", "Moore", "Young"}));
  EXPECT_EQ(selecttest::HeaderImages(list), (std::vector<int>{-1, ascending}));
  qmtest::ClickColumn(list, 1);
  EXPECT_EQ(ColumnTexts(list, 1), (Texts{"Young", "Moore", "Adams"}));
  // ID was descending when it was left. Coming back starts ascending again, so a column's
  // direction is not remembered.
  qmtest::ClickColumn(list, 0);
  EXPECT_EQ(ColumnTexts(list), (Texts{"001", "002", "003"}));
  dialog.Destroy();
}

}  // namespace
