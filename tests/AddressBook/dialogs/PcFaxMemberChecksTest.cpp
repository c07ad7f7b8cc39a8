/*
 * Covers what happens to a PC fax entry between the press of OK and the changed record: required
 * fields, permitted characters, the question about duplicates, text limits and the final store.
 * Input travels as a plain structure of name, fax number, company and note, so no window is
 * needed. Each check returns whether to go on and which control gets the focus, while its message
 * lands in the scripted user interface. The tests compare the whole list of recorded messages, so
 * an unexpected extra message fails them too. The last tests look up the groups that hold an
 * entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddressBook/dialogs/rules/PcFaxMemberChecks.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/resources/Resource.h"
#include "EditorTestSupport.h"
#include "platform/ui/ScriptedUiServices.h"

namespace {

using qm::ui::ScriptedUiServices;

class PcFaxMemberChecksTest : public ::testing::Test {
 protected:
  // Returns the messages in the order shown, and holds those of earlier calls in the same test
  // unless ui.Clear() ran in between.
  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> texts;
    for (const auto& shown : ui.ShownOf(ScriptedUiServices::Kind::Message)) texts.push_back(shown.text);
    return texts;
  }

  CAdrData m_book = editortest::OfficeBook();
  ScriptedUiServices ui;
  // Must follow ui, whose reference it keeps in use until its own destruction, which comes first.
  qm::ui::ScopedServices scope{ui};
};

TEST_F(PcFaxMemberChecksTest, NameAndFaxNumberAreRequiredAndTheFaxNumberHasItsCharacters) {
  const std::u16string faxChars =
      u"Invalid characters in Fax Number.\nYou can only use numeric characters(0-9) and symbols(* # : = -).";
  // Missing fields are gathered into one message and leave the focus value at 0. A forbidden
  // character, such as the space in "0205 1" or the plus in "+49", names the fax number control
  // instead.
  const struct {
    PcFaxInput input;
    std::u16string message;  // empty: passes
    UINT focus;
  } cases[] = {
      {{u"", u"", u"", u""}, u"Fill in\n\nName\nFax Number\n", 0},
      {{u"Depot", u"", u"ACME", u""}, u"Fill in\n\nFax Number\n", 0},
      {{u"Depot", u"0205*#:=-1", u"", u""}, u"", 0},
      {{u"Depot", u"0205 1", u"", u""}, faxChars, IDC_PCFAX_FAX},
      {{u"Depot", u"+49", u"", u""}, faxChars, IDC_PCFAX_FAX},
      {{u"Depot", u"02a5", u"", u""}, faxChars, IDC_PCFAX_FAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    // Drops the previous case's message, so that Texts() below sees this case alone.
    ui.Clear();
    // Number 5 stands for a new entry, which the book does not hold yet, so none of these inputs
    // meets a record of its own.
    const EditorCheck check = CheckPcFaxInput(c.input, m_book, 5);
    EXPECT_EQ(check.ok, c.message.empty());
    EXPECT_EQ(check.focus, c.focus);
    EXPECT_EQ(Texts(), c.message.empty() ? std::vector<std::u16string>{} : std::vector{c.message});
  }
}

TEST_F(PcFaxMemberChecksTest, AnotherEntryWithTheSameNameAndFaxNumberAsks) {
  const PcFaxInput same{u"Warehouse", u"0204", u"", u""};
  // The answer has to be queued before the check, which asks its question while it runs. No stops
  // the save and Yes lets it go on.
  ui.PushAnswer(qm::ui::IDNO);
  EXPECT_FALSE(CheckPcFaxInput(same, m_book, 5).ok);
  ui.PushAnswer(qm::ui::IDYES);
  EXPECT_TRUE(CheckPcFaxInput(same, m_book, 5).ok);
  // Its own record never asks.
  EXPECT_TRUE(CheckPcFaxInput(same, m_book, 4).ok);
  // Three checks ran but only two questions are expected: the one for number 4 compared the entry
  // with itself and stayed silent.
  EXPECT_EQ(Texts(), std::vector<std::u16string>(
                         2, u"The same Name and Fax Number already exists.  Are you sure you want to save them?"));
}

TEST_F(PcFaxMemberChecksTest, TextLimitsOfFaxNumberCompanyAndNote) {
  // Each of the three texts sits exactly on its limit: 50 for the fax number, 64 for the company
  // and 254 for the note. One more character in the note then tips it over.
  PcFaxInput input{u"Depot", std::u16string(50, u'1'), std::u16string(64, u'c'), std::u16string(254, u'n')};
  EXPECT_TRUE(CheckPcFaxTextLimits(input).ok);
  input.note += u'n';
  const EditorCheck check = CheckPcFaxTextLimits(input);
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.focus, IDC_PCFAX_NOTE);
  EXPECT_EQ(Texts(), std::vector<std::u16string>{u"Please enter no more than 254 characters."});
}

// Company and note count UTF-16 units, as the entry keeps them and as their edits count.
TEST_F(PcFaxMemberChecksTest, CompanyAndNoteCountAsTheEntryKeepsThem) {
  std::u16string faces;
  for (int i = 0; i < 32; ++i) faces += u"\U0001F600";
  // 32 characters outside the basic plane fill the 64 units of the company.
  const std::u16string note = std::u16string(200, u'n') + [] {
    // A line break counts as two units, so 27 of them add 54 to the 200 letters and the note is
    // exactly 254 long.
    std::u16string breaks;
    for (int i = 0; i < 27; ++i) breaks += u"\r\n";
    return breaks;
  }();
  ASSERT_EQ(note.size(), 254u);
  PcFaxInput input{u"Depot", u"0205", faces, note};
  EXPECT_TRUE(CheckPcFaxTextLimits(input).ok);
  EXPECT_TRUE(Texts().empty());
  // One more face adds two units, which makes 66 against a limit of 64.
  input.company += u"\U0001F600";
  EXPECT_EQ(CheckPcFaxTextLimits(input).focus, IDC_PCFAX_COMPANY);
  // The company goes back to its full but valid length, so that only the note, now 255 units, can
  // be refused.
  input.company = faces;
  input.note += u"x";
  EXPECT_EQ(CheckPcFaxTextLimits(input).focus, IDC_PCFAX_NOTE);
  // The name is counted in bytes of UTF-8.
  input = {std::u16string(22, u'\u65e5'), u"0205", u"", u""};
  // Only 22 characters, but three bytes each, so 66 bytes against the limit of 64.
  EXPECT_EQ(CheckPcFaxTextLimits(input).focus, IDC_PCFAX_NAME);
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"Please enter no more than 64 characters.",
                                                  u"Please enter no more than 254 characters.",
                                                  u"Please enter no more than 64 characters."}));
}

TEST_F(PcFaxMemberChecksTest, OkWritesTheEntryWithModeZeroAndTheTimeOfOk) {
  CAdrMemberPcFax entry = editortest::PcFax(4, u"Warehouse", u"0204");
  // Mode and time start with other values, so the checks below prove that storing overwrites them.
  // The number 4 is not part of the input and must survive.
  entry.m_commMode = 3;
  entry.m_updateTime = 100;
  EXPECT_TRUE(StorePcFaxInput({u"Depot", u"0205", u"ACME", u"Gate 2\nRamp"}, 1614945600, entry));
  EXPECT_EQ(entry.GetId(), 4);
  EXPECT_EQ(entry.GetName(), u"Depot");
  EXPECT_EQ(entry.m_faxNumber, u"0205");
  EXPECT_EQ(entry.m_company, u"ACME");
  EXPECT_EQ(entry.m_note, u"Gate 2\nRamp");
  EXPECT_EQ(entry.m_commMode, 0);
  EXPECT_EQ(entry.m_updateTime, 1614945600);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(PcFaxMemberChecksTest, AnEntryThatRefusesItsValuesStaysUnchangedAndTheErrorIsShown) {
  // An entry whose number was never set (0) cannot take the edited values.
  CAdrMemberPcFax entry;
  entry.SetName(u"Unnumbered");
  // The old name, the empty fax number and the time 0 show that a refused store leaves nothing
  // half written.
  EXPECT_FALSE(StorePcFaxInput({u"Depot", u"0205", u"", u""}, 1614945600, entry));
  EXPECT_EQ(entry.GetName(), u"Unnumbered");
  EXPECT_EQ(entry.m_faxNumber, u"");
  EXPECT_EQ(entry.m_updateTime, 0);
  EXPECT_EQ(Texts(), std::vector<std::u16string>{
                         u"The value of ID is invalid.\nSpecify the number within the range from 1 to 500."});
}

TEST_F(PcFaxMemberChecksTest, TheGroupsHoldingAnEntryAreThoseWithItsNumberUnderItsName) {
  // Entry 2 belongs to both groups and entry 1 only to group 2. The lookup needs number and name
  // to match the book, as the two empty results below show.
  EXPECT_EQ(GroupsHoldingEntry(m_book, editortest::PcFax(2, u"Branch North", u"0202")), (std::vector<WORD>{1, 2}));
  EXPECT_EQ(GroupsHoldingEntry(m_book, editortest::PcFax(1, u"Head Office", u"0201")), (std::vector<WORD>{2}));
  // A new entry is in no group; an entry whose name differs from the book's is not either.
  EXPECT_TRUE(GroupsHoldingEntry(m_book, editortest::PcFax(5, u"New", u"0205")).empty());
  EXPECT_TRUE(GroupsHoldingEntry(m_book, editortest::PcFax(2, u"Renamed", u"0202")).empty());
}

TEST_F(PcFaxMemberChecksTest, GroupListsAndCaption) {
  EXPECT_EQ(PcFaxGroupList(m_book), (IdMemberList{{1, u"Branches"}, {2, u"All"}}));
  // Group 7 does not exist and is skipped. The rest keep the order asked for, 2 before 1, where
  // the full list above runs by number.
  EXPECT_EQ(PcFaxGroupsOf(m_book, {2, 7, 1}), (IdMemberList{{2, u"All"}, {1, u"Branches"}}));
  EXPECT_TRUE(PcFaxGroupList(CAdrData()).empty());
  EXPECT_EQ(PcFaxMemberTitle(u"Depot"), u"PC Fax Speed Dial - Depot");
}

}  // namespace
