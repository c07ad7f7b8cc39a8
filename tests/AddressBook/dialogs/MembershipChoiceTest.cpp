/*
 * Checks, on plain data without a window, the rules for moving entries between a selectable and a
 * chosen list. One rule picks the rows still on offer, one decides whether a move is refused and
 * with which message id, and one cuts a list to its leading entries. The parameter object points
 * at the caller's lists, so these must outlive its use.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AddressBook/dialogs/rules/MembershipChoice.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/resources/Resource.h"
#include "EditorTestSupport.h"

namespace {

TEST(MembershipChoiceTest, AnEntryThatIsChosenShowsOnlyOnTheRight) {
  const IdMemberList selectable{{1, u"Anderson"}, {2, u"Baker"}, {4, u"Dalton"}};
  // Id 9 is not among the selectable entries, so it neither hides a row nor adds one.
  const IdMemberList chosen{{4, u"Dalton"}, {9, u"Gone"}};
  EditMemberParam param;
  param.selectable = &selectable;
  param.chosen = &chosen;
  EXPECT_EQ(SelectableRows(param), (IdMemberList{{1, u"Anderson"}, {2, u"Baker"}}));
  // Without a chosen list nothing is filtered out.
  param.chosen = nullptr;
  EXPECT_EQ(SelectableRows(param), selectable);
}

TEST(MembershipChoiceTest, MembersModeCountsRowsAgainstTheMaximum) {
  EditMemberParam param;
  param.mode = MEMBERSHIP_MODE_MEMBERS;
  param.maximum = 10;
  // A refusal of 0 lets the move through. With a maximum of 10, 9 chosen plus 1 selected just
  // fits, 9 plus 2 makes 11 and is refused, and a list already at 10 gets a different message.
  const struct {
    std::vector<WORD> selected;
    std::size_t chosen;
    UINT refusal;
  } cases[] = {
      {{1}, 9, 0}, {{1, 2}, 8, 0}, {{1, 2}, 9, IDS_DATA_LIMIT_EXCEEDED}, {{1}, 10, IDS_MEMBER_LIMIT_EXCEEDED},
      {{}, 10, 0},  // nothing selected moves nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckMembershipRoom(param, c.selected, c.chosen, nullptr), c.refusal) << "case " << (&c - cases);
  }
}

TEST(MembershipChoiceTest, GroupsModeRefusesAGroupThatIsAlreadyFull) {
  CAdrData book = editortest::OfficeBook();
  CAdrGroupPcFax full = editortest::PcFaxGroup(3, u"Full", {});
  // Fills the group to exactly the maximum of 30 set below.
  for (WORD number = 1; number <= 30; ++number) full.AddMember(number);
  book.SetPcFaxGroup(&full);
  EditMemberParam param;
  param.mode = MEMBERSHIP_MODE_GROUPS;
  param.groupKind = MEMBERSHIP_GROUP_PCFAX;
  param.maximum = 30;
  EXPECT_EQ(CheckMembershipRoom(param, {1, 2}, 0, &book), 0u);
  EXPECT_EQ(CheckMembershipRoom(param, {3}, 0, &book), IDS_MEMBER_LIMIT_EXCEEDED);
  // In this mode the selected numbers are groups. One full group among several refuses the whole
  // move, with another message than a full group selected alone.
  EXPECT_EQ(CheckMembershipRoom(param, {1, 3}, 0, &book), IDS_DATA_LIMIT_EXCEEDED);
  // A group the book does not hold passes; the rows already chosen do not count.
  EXPECT_EQ(CheckMembershipRoom(param, {7}, 100, &book), 0u);

  // Machine groups are looked up in their own kind.
  param.groupKind = MEMBERSHIP_GROUP_AIOEMAIL;
  param.maximum = 2;
  EXPECT_EQ(CheckMembershipRoom(param, {1}, 0, &book), IDS_MEMBER_LIMIT_EXCEEDED);  // Team has 2 members
  param.groupKind = MEMBERSHIP_GROUP_AIOFAX;
  EXPECT_EQ(CheckMembershipRoom(param, {2}, 0, &book), 0u);  // Support has 1
}

TEST(MembershipChoiceTest, OtherModesAreNeverLimited) {
  EditMemberParam param;
  // Neither members nor groups mode, so even 50 chosen against a maximum of 0 passes, with no book
  // given.
  param.mode = 7;
  param.maximum = 0;
  EXPECT_EQ(CheckMembershipRoom(param, {1, 2, 3}, 50, nullptr), 0u);
}

TEST(MembershipChoiceTest, FirstEntriesKeepsTheLeadingOnes) {
  // Deliberately not sorted by id: the given order counts, and asking for more than there are
  // returns the whole list.
  const IdMemberList entries{{3, u"c"}, {1, u"a"}, {2, u"b"}};
  EXPECT_EQ(FirstEntries(entries, 2), (IdMemberList{{3, u"c"}, {1, u"a"}}));
  EXPECT_EQ(FirstEntries(entries, 5), entries);
}

}  // namespace
