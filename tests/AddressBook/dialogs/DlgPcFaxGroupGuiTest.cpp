// The PC-Fax group editor driven as a user drives it: its members chosen in the
// membership chooser and confirmed, a group without members, and OK without changes.
#include <gtest/gtest.h>

#include "AddressBook/dialogs/DlgPcFaxGroup.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/resources/Resource.h"
#include "EditorTestSupport.h"
#include "EditorWindows.h"
#include "support/ManualClock.h"

namespace {

using namespace editortest;
using qmtest::ModalStepDriver;
using qmtest::Press;
using qmtest::Retype;
using qmtest::Type;
using qmtest::WhenModal;
using selecttest::ColumnTexts;
using selecttest::SelectByName;
using Texts = std::vector<std::string>;

// An entry of m_memberSet with the value 0 is not a member and is passed over. The numbers come
// out in the order of the set, not in the order they were given: a group made with {3, 2, 8}
// yields {2, 3, 8}.
std::vector<WORD> Members(const CAdrGroup& group) {
  std::vector<WORD> numbers;
  for (const auto& [number, value] : group.m_memberSet) {
    if (value != 0) numbers.push_back(number);
  }
  return numbers;
}

// The manual clock replaces the real one, so that the update time the editor writes can be
// compared with an exact value.
class PcFaxGroupEditorTest : public EditorWindowTest {
 protected:
  CAdrData m_book = OfficeBook();
  qmtest::ManualClock m_clock;
  // Has to stay below m_clock: members are built in the order they are declared and destroyed in
  // reverse, so the scope ends while its clock still exists.
  qm::ScopedClock m_clockScope{m_clock};
};

TEST_F(PcFaxGroupEditorTest, AnUnchangedGroupClosesOnOkWithoutAQuestion) {
  // The members are given out of order, and number 8 has no entry in the book, to show that
  // neither disturbs an unchanged group.
  CAdrGroupPcFax group = PcFaxGroup(1, u"Branches", {3, 2, 8});
  CDlgPcFaxGroup dialog(nullptr, m_book, group);
  WhenModal(dialog, [&] {
    EXPECT_EQ(Title(dialog), u"PC Fax Group Dial - Branches");
    wxListCtrl& members = List(dialog, IDC_GROUP_MEMBERS);
    EXPECT_EQ(selecttest::ColumnTitles(members), (Texts{"Name"}));
    // Entry 8 is not in the book: no row, but it stays a member.
    EXPECT_EQ(ColumnTexts(members), (Texts{"Branch North", "Branch South"}));
    Press(dialog, qm::ui::IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDOK);
  EXPECT_TRUE(answers.Texts().empty());
  EXPECT_EQ(Members(group), (std::vector<WORD>{2, 3, 8}));
  // OK sets the update time even though nothing was changed.
  EXPECT_EQ(group.m_updateTime, qmtest::ManualClock::kDefaultStart);
}

TEST_F(PcFaxGroupEditorTest, ChosenMembersAreConfirmedWithoutNumbersBeforeOkSaves) {
  CAdrGroupPcFax group = PcFaxGroup(1, u"Branches", {2, 3});
  CDlgPcFaxGroup dialog(nullptr, m_book, group);
  // The driver takes its steps in order: it waits until a step's condition holds, then runs its
  // action. The path goes from the editor to the chooser, back to the editor and on to the
  // confirmation.
  ModalStepDriver driver;
  driver.Then(
      "editor", [&] { return dialog.IsModal(); },
      [&] {
        Retype(Edit(dialog, IDC_GROUP_NAME), u"Offices");
        // The press opens another modal dialog and would not return until that one closes.
        // CallAfter puts it off to the event loop, so this step can end and the driver can go on
        // to the chooser.
        dialog.CallAfter([&] { Press(dialog, IDC_GROUP_MEMBERSHIP); });
      });
  driver.Then(
      "chooser", [] { return ModalTemplate(IDD_MEMBERSHIP) != nullptr; },
      [&] {
        wxDialog& chooser = *ModalTemplate(IDD_MEMBERSHIP);
        EXPECT_EQ(selecttest::ColumnTitles(List(chooser, IDC_MEMBERSHIP_SELECTABLE)), (Texts{"Name"}));
        // The two lists share out the book's PC-Fax entries: the two that are members stand on the
        // chosen side, the other two here.
        EXPECT_EQ(ColumnTexts(List(chooser, IDC_MEMBERSHIP_SELECTABLE)), (Texts{"Head Office", "Warehouse"}));
        EXPECT_EQ(ColumnTexts(List(chooser, IDC_MEMBERSHIP_CHOSEN)), (Texts{"Branch North", "Branch South"}));
        SelectByName(List(chooser, IDC_MEMBERSHIP_SELECTABLE), {"Head Office"});
        Press(chooser, IDC_MEMBERSHIP_ADD);
        Press(chooser, qm::ui::IDOK);
      });
  driver.Then(
      "editor after the chooser", [] { return ModalTemplate(IDD_MEMBERSHIP) == nullptr; },
      [&] {
        EXPECT_EQ(ColumnTexts(List(dialog, IDC_GROUP_MEMBERS)), (Texts{"Branch North", "Branch South", "Head Office"}));
        EXPECT_TRUE(qmtest::SaveScreenshot(dialog, "CDlgPcFaxGroup"));
        // Put off for the same reason as the membership button: OK opens the confirmation as a
        // further modal dialog.
        dialog.CallAfter([&] { Press(dialog, qm::ui::IDOK); });
      });
  driver.Then(
      "confirmation", [] { return ModalTemplate(IDD_GROUP_CONFIRM) != nullptr; },
      [&] {
        wxDialog& confirm = *ModalTemplate(IDD_GROUP_CONFIRM);
        EXPECT_EQ(Label(confirm, IDC_CONFIRM_TEXT), "Confirm members of Offices and press OK to save.");
        // Two members from before plus the one just added.
        EXPECT_EQ(Label(confirm, IDC_CONFIRM_COUNT), "There are 3 entries.");
        wxListCtrl& list = List(confirm, IDC_CONFIRM_LIST);
        EXPECT_EQ(selecttest::ColumnTitles(list), (Texts{"Name"}));
        EXPECT_EQ(ColumnTexts(list), (Texts{"Branch North", "Branch South", "Head Office"}));
        // The list opens sorted by name, so one click on the title turns the order round.
        qmtest::ClickColumn(list, 0);
        EXPECT_EQ(ColumnTexts(list), (Texts{"Head Office", "Branch South", "Branch North"}));
        EXPECT_TRUE(qmtest::SaveScreenshot(confirm, "CDlgGroupConfirm_names"));
        Press(confirm, qm::ui::IDOK);
      });
  // RunSteps gives back what DoModal returned, so the editor's own result is checked here.
  EXPECT_EQ(driver.RunSteps([&] { return dialog.DoModal(); }), qm::ui::IDOK);
  EXPECT_EQ(group.GetName(), u"Offices");
  // Head Office is entry 1, so {2, 3} has become {1, 2, 3}.
  EXPECT_EQ(Members(group), (std::vector<WORD>{1, 2, 3}));
  // The caller stores it into the book.
  m_book.SetPcFaxGroup(&group);
  CAdrGroupPcFax stored;
  ASSERT_EQ(m_book.GetPcFaxGroup(1, &stored), ADR_OK);
  EXPECT_EQ(stored.GetName(), u"Offices");
}

TEST_F(PcFaxGroupEditorTest, ANewGroupNeedsANameAndAsksBeforeItIsSavedEmpty) {
  CAdrGroupPcFax group;
  group.SetId(3);
  CDlgPcFaxGroup dialog(nullptr, m_book, group);
  // One answer for each press of OK: the missing name is reported first, then the question about
  // the empty group is cancelled, and the third press accepts it.
  answers.Answer(wxID_OK);      // fill in
  answers.Answer(wxID_CANCEL);  // no members
  answers.Answer(wxID_OK);
  WhenModal(dialog, [&] {
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(), u"Fill in\n\nGroup Name\n");
    Type(Edit(dialog, IDC_GROUP_NAME), u"Depots");
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(), u"The members have not been selected.\nPress OK button to register without selecting.");
    // Cancel in the question returns to the editor and does not close it.
    EXPECT_TRUE(dialog.IsModal());
    Press(dialog, qm::ui::IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDOK);
  EXPECT_EQ(answers.Texts().size(), 3u);
  EXPECT_EQ(group.GetName(), u"Depots");
  // A group without members is a valid result once the question has been accepted.
  EXPECT_TRUE(Members(group).empty());
}

TEST_F(PcFaxGroupEditorTest, WithoutPcFaxEntriesTheListAndTheMembershipButtonAreDisabled) {
  // With no PC-Fax entries in the book there is nothing to choose from, so the list and the button
  // have no use.
  const CAdrData empty;
  CAdrGroupPcFax group;
  group.SetId(1);
  CDlgPcFaxGroup dialog(nullptr, empty, group);
  dialog.InitDialog();
  EXPECT_FALSE(Enabled(dialog, IDC_GROUP_MEMBERS));
  EXPECT_FALSE(Enabled(dialog, IDC_GROUP_MEMBERSHIP));
  dialog.Destroy();
}

TEST_F(PcFaxGroupEditorTest, CancelLeavesTheGroupAsItCame) {
  CAdrGroupPcFax group = PcFaxGroup(2, u"All", {1, 2, 3, 4});
  CDlgPcFaxGroup dialog(nullptr, m_book, group);
  WhenModal(dialog, [&] {
    Retype(Edit(dialog, IDC_GROUP_NAME), u"Everyone");
    Press(dialog, qm::ui::IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDCANCEL);
  EXPECT_EQ(group.GetName(), u"All");
  // The time is set on OK alone: here it is still 0, while an OK without changes gives it the
  // clock's value.
  EXPECT_EQ(group.m_updateTime, 0);
}

}  // namespace
