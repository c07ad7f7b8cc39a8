/*
 * Covers the rules a PC fax group editor applies to its data, with no dialog window opened. The
 * fixture supplies an office address book and a scripted user interface that records messages
 * instead of showing them. Groups are built in each test and passed to the rule functions, which
 * either change the group in place or return the list to show. Refusals are checked both by the
 * returned result and by the recorded message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddressBook/dialogs/rules/PcFaxGroupChecks.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/resources/Resource.h"
#include "EditorTestSupport.h"
#include "platform/ui/ScriptedUiServices.h"

namespace {

using qm::ui::ScriptedUiServices;

class PcFaxGroupChecksTest : public ::testing::Test {
 protected:
  CAdrData m_book = editortest::OfficeBook();
  ScriptedUiServices ui;
  // Stays after ui, since it is built from a reference to it: members are built in declaration
  // order and destroyed in reverse.
  qm::ui::ScopedServices scope{ui};
};

TEST_F(PcFaxGroupChecksTest, MembersWithoutAnEntryAreLeftOut) {
  // The book has no entry 9, so that member drops out. The list comes back as 1, 4 although the
  // group was given 4 first.
  const CAdrGroupPcFax group = editortest::PcFaxGroup(3, u"Mixed", {4, 9, 1});
  EXPECT_EQ(PcFaxGroupMembers(m_book, group), (IdMemberList{{1, u"Head Office"}, {4, u"Warehouse"}}));
  EXPECT_EQ(PcFaxEntryList(m_book).size(), 4u);
  EXPECT_TRUE(PcFaxEntryList(CAdrData()).empty());
}

TEST_F(PcFaxGroupChecksTest, TheFirstChoiceRefreshesTheGroupFromTheBook) {
  // Name and member 4 differ from the book's group 1, so the checks show that loading replaces
  // both and merges nothing. Group 3 is not in the book and must stay as typed.
  CAdrGroupPcFax group = editortest::PcFaxGroup(1, u"Typed", {4});
  EXPECT_TRUE(LoadPcFaxGroupFromBook(m_book, group));
  EXPECT_EQ(group.GetName(), u"Branches");
  EXPECT_TRUE(group.IsMember(2));
  EXPECT_TRUE(group.IsMember(3));
  EXPECT_FALSE(group.IsMember(4));
  CAdrGroupPcFax fresh = editortest::PcFaxGroup(3, u"New", {});
  EXPECT_FALSE(LoadPcFaxGroupFromBook(m_book, fresh));
  EXPECT_EQ(fresh.GetName(), u"New");
}

TEST_F(PcFaxGroupChecksTest, AChoiceOfMoreThan30KeepsTheFirst30) {
  IdMemberList chosen;
  // Counts down from 40 to 6, which makes 35 entries. The first 30 in the order chosen are 40 to
  // 11, so 10 is the first one dropped, whatever its number.
  for (WORD number = 40; number > 5; --number) chosen.push_back({number, u"Entry"});
  CAdrGroupPcFax group = editortest::PcFaxGroup(1, u"Branches", {2, 3});
  const IdMemberList kept = ApplyChosenPcFaxMembers(chosen, group);
  ASSERT_EQ(kept.size(), 30u);
  EXPECT_EQ(kept.front().number, 40);
  EXPECT_EQ(kept.back().number, 11);
  EXPECT_EQ(group.GetMemberCount(), 30);
  EXPECT_FALSE(group.IsMember(2));
  EXPECT_FALSE(group.IsMember(10));
}

TEST_F(PcFaxGroupChecksTest, TheNameIsCheckedAgainInBytes) {
  // The character takes three bytes in UTF-8: 21 of them are 63 bytes and fit into 64, while 22
  // are 66 and do not.
  EXPECT_TRUE(CheckPcFaxGroupNameLimit(std::u16string(21, u'\u65e5')).ok);
  EXPECT_TRUE(ui.ShownOf(ScriptedUiServices::Kind::Message).empty());
  const EditorCheck check = CheckPcFaxGroupNameLimit(std::u16string(22, u'\u65e5'));
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.focus, IDC_GROUP_NAME);
  EXPECT_EQ(ui.LastMessage(), u"Please enter no more than 64 characters.");
}

TEST_F(PcFaxGroupChecksTest, TheNameIsRequiredAndOkWritesItWithTheTime) {
  EXPECT_FALSE(CheckPcFaxGroupName(u""));
  EXPECT_TRUE(CheckPcFaxGroupName(u"Branches"));
  // The last message still belongs to the empty name, and the count of one shows that the valid
  // name added none.
  EXPECT_EQ(ui.LastMessage(), u"Fill in\n\nGroup Name\n");
  EXPECT_EQ(ui.ShownOf(ScriptedUiServices::Kind::Message).size(), 1u);
  CAdrGroupPcFax group = editortest::PcFaxGroup(1, u"Branches", {2});
  StorePcFaxGroupName(u"Offices", 1614945600, group);
  EXPECT_EQ(group.GetName(), u"Offices");
  EXPECT_EQ(group.m_updateTime, 1614945600);
  EXPECT_EQ(PcFaxGroupTitle(u"Offices"), u"PC Fax Group Dial - Offices");
}

}  // namespace
