/*
 * Checks the three kinds of group record: ID range, member cap, counting, copying, equality and
 * the difference of two member sets. The first two tests run one table of kinds through the base
 * class CAdrGroup; the later ones build concrete groups and often write m_memberSet directly, to
 * reach states that AddMember refuses. The set maps a member ID to a value, and an entry counts as
 * a member when its value is not zero. Two limits are kept apart throughout: the cap stops
 * AddMember but not a copy, while a copy drops member IDs outside the kind's range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrGroupAioEmail.h"
#include "AddressBook/model/AdrGroupAioFax.h"
#include "AddressBook/model/AdrGroupPcFax.h"
#include "AddressBook/model/GroupOps.h"
#include "ModelTestSupport.h"

namespace {

using modeltest::MakeEmailGroup;
using modeltest::MakeFaxGroup;
using modeltest::MakePcFaxGroup;

// These return the base type so that one table can hold a maker for each kind.
std::unique_ptr<CAdrGroup> NewFaxGroup() { return std::make_unique<CAdrGroupAioFax>(); }
std::unique_ptr<CAdrGroup> NewEmailGroup() { return std::make_unique<CAdrGroupAioEmail>(); }
std::unique_ptr<CAdrGroup> NewPcFaxGroup() { return std::make_unique<CAdrGroupPcFax>(); }

struct GroupKind {
  const char* className;
  std::function<std::unique_ptr<CAdrGroup>()> make;
  // Highest group ID that SetId accepts; the lowest is 1 for each kind.
  WORD lastId;
  // Number of members at which AddMember stops, independent of lastId.
  WORD cap;
};

const GroupKind kKinds[] = {
    {"CAdrGroupAioFax", NewFaxGroup, 6, 120},
    {"CAdrGroupAioEmail", NewEmailGroup, 10, 10},
    {"CAdrGroupPcFax", NewPcFaxGroup, 500, 30},
};

// A refused SetId throws an int and leaves the ID set before it.
TEST(GroupRecords, SetIdAcceptsTheClassRangeAndThrowsTwoOutside) {
  for (const auto& kind : kKinds) {
    SCOPED_TRACE(kind.className);
    auto group = kind.make();
    EXPECT_EQ(group->GetRuntimeClassName(), kind.className);
    EXPECT_NO_THROW(group->SetId(1));
    EXPECT_NO_THROW(group->SetId(kind.lastId));
    EXPECT_EQ(group->GetId(), kind.lastId);
    // Just below the range, just above it, and the largest WORD: for fax groups 0, 7 and 65535.
    // The cast is needed because the sum is an int, and the list's type can be deduced only from
    // elements of one type.
    for (WORD bad : {WORD{0}, static_cast<WORD>(kind.lastId + 1), WORD{0xFFFF}}) {
      // EXPECT_THROW would check only the type, and the value of the thrown int matters here.
      try {
        group->SetId(bad);
        ADD_FAILURE() << "no throw for " << bad;
      } catch (int code) {
        EXPECT_EQ(code, ADR_ERR_PARAM);
      }
      EXPECT_EQ(group->GetId(), kind.lastId);
    }
  }
}

TEST(GroupRecords, AddMemberStopsAtTheCapForNewAndExistingMembers) {
  for (const auto& kind : kKinds) {
    SCOPED_TRACE(kind.className);
    auto group = kind.make();
    EXPECT_EQ(group->GetFreeMemberCount(), kind.cap);
    // Stops one short of the cap: an e-mail group gets IDs 1 to 9 and has one place left.
    for (WORD id = 1; id < kind.cap; ++id) group->AddMember(id);
    EXPECT_EQ(group->GetMemberCount(), kind.cap - 1);
    group->AddMember(1);  // already a member: stays once
    EXPECT_EQ(group->GetMemberCount(), kind.cap - 1);
    EXPECT_EQ(group->GetFreeMemberCount(), 1);

    // IDs below the cap are taken, so the cap itself serves as one more new ID.
    group->AddMember(kind.cap);  // the last free place
    EXPECT_EQ(group->GetMemberCount(), kind.cap);
    EXPECT_EQ(group->GetFreeMemberCount(), 0);

    group->AddMember(kind.cap + 1);  // a new ID at the cap
    group->AddMember(1);             // an existing member at the cap
    EXPECT_EQ(group->GetMemberCount(), kind.cap);
    EXPECT_FALSE(group->IsMember(kind.cap + 1));
    EXPECT_TRUE(group->IsMember(1));
    // Adding a member again does not raise its value; the value is a mark, not a counter.
    EXPECT_EQ(group->m_memberSet.at(1), 1);
  }
}

TEST(GroupRecords, MemberCountTextShowsTheCountInParentheses) {
  auto group = MakeEmailGroup(1, u"Team", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  EXPECT_EQ(group.GetMemberCountText(), u"(10)");
  // The group is full with ten members, so this call is refused and the text stays the same.
  group.AddMember(11);
  EXPECT_EQ(group.GetMemberCountText(), u"(10)");
  EXPECT_EQ(CAdrGroupPcFax().GetMemberCountText(), u"(0)");
}

TEST(GroupRecords, MembersWithValueZeroAreNotCounted) {
  auto group = MakePcFaxGroup(1, u"G", {1, 2});
  // Written directly, this entry exists in the map but is no member and takes no place: 30 minus 2
  // leaves 28.
  group.m_memberSet[3] = 0;
  EXPECT_EQ(group.GetMemberCount(), 2);
  EXPECT_FALSE(group.IsMember(3));
  EXPECT_EQ(group.GetFreeMemberCount(), 28);
}

TEST(GroupRecords, FreeMemberCountIsZeroWhenACopyBroughtMoreThanTheCap) {
  CAdrGroupAioEmail group;
  // Fifteen members in a kind capped at 10. The free count must stop at 0 instead of going to
  // minus 5 or wrapping round, and AddMember must still see the group as full.
  for (WORD id = 1; id <= 15; ++id) group.m_memberSet[id] = 1;
  EXPECT_EQ(group.GetMemberCount(), 15);
  EXPECT_EQ(group.GetFreeMemberCount(), 0);
  group.AddMember(20);
  EXPECT_FALSE(group.IsMember(20));
}

TEST(GroupRecords, RemoveMemberOfANonMemberChangesNothing) {
  auto group = MakeFaxGroup(2, u"G", {4, 5});
  group.RemoveMember(9);
  EXPECT_EQ(group.GetMemberCount(), 2);
  group.RemoveMember(4);
  EXPECT_EQ(group.GetMemberCount(), 1);
  EXPECT_FALSE(group.IsMember(4));
}

TEST(GroupRecords, CopiesDropMembersOutsideTheKindsRange) {
  // Machine groups keep member IDs 1 to 120 when copied, so of these four only 3 and 120 arrive.
  // The other fields, the modified flag included, are carried over.
  auto email = MakeEmailGroup(3, u"Mail", {3, 120, 121, 200});
  email.m_indexKey = u"M";
  email.m_favorite = 1;
  email.m_modified = 1;
  const CAdrGroupAioEmail emailCopy(email);
  EXPECT_EQ(emailCopy.GetId(), 3);
  EXPECT_EQ(emailCopy.GetName(), u"Mail");
  EXPECT_EQ(emailCopy.GetIndexKey(), u"M");
  EXPECT_EQ(emailCopy.m_favorite, 1);
  EXPECT_EQ(emailCopy.m_modified, 1);
  EXPECT_EQ(emailCopy.m_memberSet, (CAdrGroup::MemberSet{{3, 1}, {120, 1}}));

  // ID 0 lies below the range and 121 above it, which leaves member 1.
  auto fax = MakeFaxGroup(6, u"Fax", {0, 1, 121});
  const CAdrGroupAioFax faxCopy(fax);
  EXPECT_EQ(faxCopy.m_memberSet, (CAdrGroup::MemberSet{{1, 1}}));

  // PC-FAX members range up to 500, so 500 survives here and 501 is dropped.
  auto pcfax = MakePcFaxGroup(500, u"PC", {1, 500, 501});
  pcfax.m_updateTime = 99;
  const CAdrGroupPcFax pcfaxCopy(pcfax);
  EXPECT_EQ(pcfaxCopy.m_memberSet, (CAdrGroup::MemberSet{{1, 1}, {500, 1}}));
  EXPECT_EQ(pcfaxCopy.m_updateTime, 99);
}

TEST(GroupRecords, CopyIgnoresTheCapAndReplacesTheDestinationsMembers) {
  CAdrGroupAioEmail big;
  big.SetId(1);
  // Twelve in-range members, two over the cap. The copy brings all twelve, and the destination's
  // 50 and 60 go rather than being merged in.
  for (WORD id = 1; id <= 12; ++id) big.m_memberSet[id] = 1;
  auto dest = MakeEmailGroup(2, u"Old", {50, 60});
  CopyAioGroup(&dest, &big);
  EXPECT_EQ(dest.GetId(), 1);
  EXPECT_EQ(dest.GetMemberCount(), 12);
  EXPECT_FALSE(dest.IsMember(50));
}

TEST(GroupRecords, CopyOfAGroupWithoutIdKeepsDefaults) {
  CAdrGroupPcFax noId;
  // The ID stays 0, which makes the copy skip the whole record, name and members included.
  noId.m_name = u"x";
  noId.m_memberSet[1] = 1;
  const CAdrGroupPcFax copy(noId);
  EXPECT_EQ(copy.GetId(), 0);
  EXPECT_TRUE(copy.GetName().empty());
  EXPECT_TRUE(copy.m_memberSet.empty());
}

TEST(GroupRecords, CopyThrowsTwoForAMissingSource) {
  CAdrGroupAioFax fax;
  CAdrGroupAioEmail email;
  CAdrGroupPcFax pcfax;
  // The casts choose between the overloads for fax and e-mail groups; a bare nullptr would be
  // ambiguous. CopyPcFaxGroup needs none.
  EXPECT_THROW(CopyAioGroup(&fax, static_cast<const CAdrGroupAioFax*>(nullptr)), int);
  EXPECT_THROW(CopyAioGroup(&email, static_cast<const CAdrGroupAioEmail*>(nullptr)), int);
  EXPECT_THROW(CopyPcFaxGroup(&pcfax, nullptr), int);
}

TEST(GroupRecords, MachineGroupEquality) {
  auto base = MakeFaxGroup(1, u"Sales", {1, 2, 3});
  base.m_indexKey = u"S";
  struct Case {
    const char* what;
    std::function<void(CAdrGroupAioFax&)> change;
    BOOL equal;
  };
  // Each row changes one thing in a fresh twin of base. Entries that are no real members, out of
  // range or zero-valued, must not make groups differ.
  const Case cases[] = {
      {"modified flag", [](CAdrGroupAioFax& g) { g.m_modified = 1; }, TRUE},
      {"member outside range", [](CAdrGroupAioFax& g) { g.m_memberSet[121] = 1; }, TRUE},
      {"zero-valued entry", [](CAdrGroupAioFax& g) { g.m_memberSet[9] = 0; }, TRUE},
      {"favorite", [](CAdrGroupAioFax& g) { g.m_favorite = 1; }, FALSE},
      {"index key", [](CAdrGroupAioFax& g) { g.m_indexKey = u"s"; }, FALSE},
      {"name case", [](CAdrGroupAioFax& g) { g.m_name = u"sales"; }, FALSE},
      {"id", [](CAdrGroupAioFax& g) { g.SetId(2); }, FALSE},
      {"extra member", [](CAdrGroupAioFax& g) { g.m_memberSet[4] = 1; }, FALSE},
      {"missing member", [](CAdrGroupAioFax& g) { g.RemoveMember(2); }, FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto other = MakeFaxGroup(1, u"Sales", {1, 2, 3});
    other.m_indexKey = u"S";
    c.change(other);
    EXPECT_EQ(IsEqualAioGroup(&base, &other), c.equal);
    // Both orders are checked because a comparison that walks only one set would miss an extra
    // member in the other.
    EXPECT_EQ(IsEqualAioGroup(&other, &base), c.equal);
  }
  EXPECT_EQ(IsEqualAioGroup(&base, &base), TRUE);
  EXPECT_EQ(IsEqualAioGroup(&base, static_cast<const CAdrGroupAioFax*>(nullptr)), FALSE);
  EXPECT_EQ(IsEqualAioGroup(static_cast<const CAdrGroupAioFax*>(nullptr), &base), FALSE);

  const auto email = MakeEmailGroup(4, u"E", {7});
  auto emailOther = MakeEmailGroup(4, u"E", {7});
  EXPECT_EQ(IsEqualAioGroup(&email, &emailOther), TRUE);
  emailOther.m_favorite = 1;
  EXPECT_EQ(IsEqualAioGroup(&email, &emailOther), FALSE);
}

TEST(GroupRecords, PcFaxGroupEqualityIgnoresUpdateTime) {
  auto a = MakePcFaxGroup(7, u"PC", {1, 499, 500});
  auto b = a;
  b.m_updateTime = 1700000000;
  b.m_modified = 1;
  EXPECT_EQ(IsEqualPcFaxGroup(&a, &b), TRUE);
  // Member 250 is in range for PC-FAX groups, so unlike the two fields above it counts.
  b.m_memberSet[250] = 1;
  EXPECT_EQ(IsEqualPcFaxGroup(&a, &b), FALSE);
  EXPECT_EQ(IsEqualPcFaxGroup(&a, nullptr), FALSE);
}

TEST(GroupRecords, MemberDifferenceListsOnlyInAThenOnlyInB) {
  const auto a = MakeFaxGroup(1, u"A", {1, 2, 3});
  const auto b = MakeFaxGroup(1, u"B", {2, 4});
  // The old content must go: the result has three entries, without the 99.
  std::vector<WORD> list{99};
  GetMemberDifference(&a, &b, &list);
  ASSERT_EQ(list.size(), 3u);
  // Order within A's part is not promised, so it is sorted first. That A's part comes before B's
  // is fixed.
  std::vector<WORD> firstPart(list.begin(), list.begin() + 2);
  std::sort(firstPart.begin(), firstPart.end());
  EXPECT_EQ(firstPart, (std::vector<WORD>{1, 3}));
  EXPECT_EQ(list[2], 4);

  // With a missing group the list is left as it was, not cleared.
  std::vector<WORD> kept{7, 8};
  GetMemberDifference(&a, nullptr, &kept);
  EXPECT_EQ(kept, (std::vector<WORD>{7, 8}));

  // Equal groups do clear the list, so an empty result means no difference.
  std::vector<WORD> same{5};
  GetMemberDifference(&a, &a, &same);
  EXPECT_TRUE(same.empty());
}

TEST(GroupRecords, NewGroupsHaveTheirDefaults) {
  CAdrGroupAioFax fax;
  EXPECT_EQ(fax.GetId(), 0);
  EXPECT_EQ(fax.GetIdText(), u"000");
  EXPECT_EQ(fax.m_favorite, 0);
  EXPECT_TRUE(fax.GetIndexKey().empty());
  EXPECT_EQ(fax.GetMemberCount(), 0);
  CAdrGroupPcFax pcfax;
  EXPECT_EQ(pcfax.m_updateTime, 0);
  // Update time 0 means never set and shows as empty text, not as a date.
  EXPECT_TRUE(pcfax.GetUpdatedOnText().empty());
  pcfax.SetId(5);
  EXPECT_EQ(pcfax.GetIdText(), u"005");
}

}  // namespace
