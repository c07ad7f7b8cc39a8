// The PC-Fax entry editor driven as a user drives it: its fields, the groups the entry
// belongs to chosen in the membership chooser, bad input, and an entry that refuses its
// values keeping the editor open.
#include <gtest/gtest.h>

#include "AddressBook/dialogs/DlgPcFaxMember.h"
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

// The groups are not stored in the entry. The dialog holds the choice and gives it out through
// GetGroupList after OK, so the tests check the entry's fields and the group numbers separately.
class PcFaxEditorTest : public EditorWindowTest {
 protected:
  CAdrData m_book = OfficeBook();
  qmtest::ManualClock m_clock;
  // Declared after the clock it refers to, so it is destroyed first.
  qm::ScopedClock m_clockScope{m_clock};
};

TEST_F(PcFaxEditorTest, AnExistingEntryShowsItsGroupsAndTheChooserChangesThem) {
  CAdrMemberPcFax entry = PcFax(2, u"Branch North", u"0202");
  CDlgPcFaxMember dialog(nullptr, m_book, entry);
  ModalStepDriver driver;
  driver.Then(
      "editor", [&] { return dialog.IsModal(); },
      [&] {
        EXPECT_EQ(Title(dialog), u"PC Fax Speed Dial - Branch North");
        EXPECT_EQ(Text(dialog, IDC_PCFAX_FAX), u"0202");
        wxListCtrl& groups = List(dialog, IDC_PCFAX_GROUPS);
        EXPECT_EQ(selecttest::ColumnTitles(groups), (Texts{"Group Name"}));
        // The groups are found through the book: both of its groups list entry 2 as a member.
        EXPECT_EQ(ColumnTexts(groups), (Texts{"All", "Branches"}));
        Type(Edit(dialog, IDC_PCFAX_COMPANY), u"ACME");
        Type(Edit(dialog, IDC_PCFAX_NOTE), u"Gate 2\nRamp");
        // The chooser is modal, so the press is put off with CallAfter; pressed directly, it would
        // hold this step until the chooser closed.
        dialog.CallAfter([&] { Press(dialog, IDC_GROUP_MEMBERSHIP); });
      });
  driver.Then(
      "chooser", [] { return ModalTemplate(IDD_MEMBERSHIP) != nullptr; },
      [&] {
        wxDialog& chooser = *ModalTemplate(IDD_MEMBERSHIP);
        EXPECT_EQ(Title(chooser), u"PC Fax Speed Dial - Branch North");
        // The entry already belongs to both groups, which leaves nothing on the selectable side.
        EXPECT_EQ(List(chooser, IDC_MEMBERSHIP_SELECTABLE).GetItemCount(), 0);
        SelectByName(List(chooser, IDC_MEMBERSHIP_CHOSEN), {"All"});
        Press(chooser, IDC_MEMBERSHIP_DELETE);
        Press(chooser, qm::ui::IDOK);
      });
  driver.Then(
      "editor after the chooser", [] { return ModalTemplate(IDD_MEMBERSHIP) == nullptr; },
      [&] {
        EXPECT_EQ(ColumnTexts(List(dialog, IDC_PCFAX_GROUPS)), (Texts{"Branches"}));
        EXPECT_TRUE(qmtest::SaveScreenshot(dialog, "CDlgPcFaxMember"));
        // Pressed directly this time, because OK opens no further dialog here and simply ends the
        // editor.
        Press(dialog, qm::ui::IDOK);
      });
  ASSERT_EQ(driver.RunSteps([&] { return dialog.DoModal(); }), qm::ui::IDOK);
  // The 99 shows that GetGroupList appends to the vector and does not clear it: the result is 99
  // followed by 1, the number of Branches. A caller that wants the groups alone must pass an empty
  // vector.
  std::vector<WORD> groups{99};
  dialog.GetGroupList(groups);
  EXPECT_EQ(groups, (std::vector<WORD>{99, 1}));
  EXPECT_EQ(entry.GetName(), u"Branch North");
  EXPECT_EQ(entry.m_company, u"ACME");
  EXPECT_EQ(entry.m_note, u"Gate 2\nRamp");
  EXPECT_EQ(entry.m_commMode, 0);
  // The update time comes from the manual clock, so it can be compared exactly.
  EXPECT_EQ(entry.m_updateTime, qmtest::ManualClock::kDefaultStart);
}

TEST_F(PcFaxEditorTest, ANewEntryStartsWithoutGroupsAndBadInputKeepsTheEditorOpen) {
  CAdrMemberPcFax entry;
  entry.SetId(5);
  CDlgPcFaxMember dialog(nullptr, m_book, entry);
  // Four answers for four presses of OK: the empty fields, the bad fax number, the duplicate
  // refused with No and the duplicate accepted with Yes.
  answers.Answer(wxID_OK);  // fill in
  answers.Answer(wxID_OK);  // fax characters
  answers.Answer(wxID_NO);  // same name and fax number
  answers.Answer(wxID_YES);
  WhenModal(dialog, [&] {
    EXPECT_EQ(List(dialog, IDC_PCFAX_GROUPS).GetItemCount(), 0);
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(), u"Fill in\n\nName\nFax Number\n");
    Type(Edit(dialog, IDC_PCFAX_NAME), u"Warehouse");
    // Both the plus sign and the blank lie outside the digits and the symbols * # : = - that are
    // allowed.
    Type(Edit(dialog, IDC_PCFAX_FAX), u"+49 204");
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(),
              u"Invalid characters in Fax Number.\nYou can only use numeric characters(0-9) and symbols(* # : = -).");
    EXPECT_TRUE(FocusedWithTextSelected(dialog, IDC_PCFAX_FAX));
    // With this number the typed name and fax number match an entry the book already holds, so the
    // next OK asks instead of refusing.
    Retype(Edit(dialog, IDC_PCFAX_FAX), u"0204");
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(), u"The same Name and Fax Number already exists.  Are you sure you want to save them?");
    EXPECT_TRUE(dialog.IsModal());
    Press(dialog, qm::ui::IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDOK);
  EXPECT_EQ(answers.Texts().size(), 4u);
  EXPECT_EQ(entry.GetName(), u"Warehouse");
  std::vector<WORD> groups;
  dialog.GetGroupList(groups);
  // A new entry whose membership chooser was never opened belongs to no group.
  EXPECT_TRUE(groups.empty());
  // The caller stores it into the book.
  m_book.SetPcFax(&entry);
  CAdrMemberPcFax stored;
  ASSERT_EQ(m_book.GetPcFax(5, &stored), ADR_OK);
  // Compares the book's copy with the editor's result, so a field lost on the way in would be
  // noticed.
  EXPECT_TRUE(stored.IsEqual(&entry));
}

TEST_F(PcFaxEditorTest, AnEntryThatRefusesItsValuesKeepsTheEditorOpenWithTheErrorShown) {
  // An entry without a valid number cannot take what was typed.
  CAdrMemberPcFax entry;
  // SetId was not called on the entry. The fields typed below are valid, so the refusal can come
  // from the number alone.
  CDlgPcFaxMember dialog(nullptr, m_book, entry);
  // Recorded while the steps run: once Cancel has been pressed, the dialog is closed whether or
  // not the OK was refused.
  bool openAfterOk = false;
  WhenModal(dialog, [&] {
    Type(Edit(dialog, IDC_PCFAX_NAME), u"Depot");
    Type(Edit(dialog, IDC_PCFAX_FAX), u"0205");
    Press(dialog, qm::ui::IDOK);
    openAfterOk = dialog.IsModal();
    Press(dialog, qm::ui::IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDCANCEL);
  EXPECT_TRUE(openAfterOk);
  EXPECT_EQ(answers.Texts(), std::vector<std::u16string>{
                                 u"The value of ID is invalid.\nSpecify the number within the range from 1 to 500."});
  // The refused values left no trace: the name is still empty and the update time still 0.
  EXPECT_EQ(entry.GetName(), u"");
  EXPECT_EQ(entry.m_updateTime, 0);
}

TEST_F(PcFaxEditorTest, WithoutPcFaxGroupsTheListAndTheMembershipButtonAreDisabled) {
  // An empty book has no groups, although the entry being edited is a valid one.
  CAdrData book;
  CAdrMemberPcFax entry = PcFax(1, u"Head Office", u"0201");
  CDlgPcFaxMember dialog(nullptr, book, entry);
  dialog.InitDialog();
  EXPECT_FALSE(Enabled(dialog, IDC_PCFAX_GROUPS));
  EXPECT_FALSE(Enabled(dialog, IDC_GROUP_MEMBERSHIP));
  // 64 bytes of name: 21 characters of three bytes.
  Retype(Edit(dialog, IDC_PCFAX_NAME), std::u16string(30, u'\u65e5'));
  // 21 characters use 63 bytes, and a 22nd would need 66. The limit counts bytes but cuts between
  // whole characters.
  EXPECT_EQ(Text(dialog, IDC_PCFAX_NAME), std::u16string(21, u'\u65e5'));
  // The note takes 254 characters.
  Type(Edit(dialog, IDC_PCFAX_NOTE), std::u16string(260, u'n'));
  // The last 6 of the 260 typed characters are dropped.
  EXPECT_EQ(Text(dialog, IDC_PCFAX_NOTE).size(), 254u);
  dialog.Destroy();
}

TEST_F(PcFaxEditorTest, GroupsSortByNameAndAClickReversesThem) {
  CAdrMemberPcFax entry = PcFax(3, u"Branch South", u"0203");
  CDlgPcFaxMember dialog(nullptr, m_book, entry);
  dialog.InitDialog();
  wxListCtrl& groups = List(dialog, IDC_PCFAX_GROUPS);
  // The list opens in ascending order, so the first click on the title turns it round and the
  // second restores it.
  EXPECT_EQ(ColumnTexts(groups), (Texts{"All", "Branches"}));
  qmtest::ClickColumn(groups, 0);
  EXPECT_EQ(ColumnTexts(groups), (Texts{"Branches", "All"}));
  qmtest::ClickColumn(groups, 0);
  EXPECT_EQ(ColumnTexts(groups), (Texts{"All", "Branches"}));
  dialog.Destroy();
}

}  // namespace
