// One list of the record store: limits, appending, free numbers, renumbering, sorting.
#include <gtest/gtest.h>

#include <vector>

#include "IFDLL/core/Array2.h"
#include "RecordSupport.h"

namespace {

// Collects the numbers in list order, so that a comparison checks positions as well as values.
template <typename T>
std::vector<WORD> Numbers(const CArray2<T>& list) {
  std::vector<WORD> numbers;
  for (INT i = 0; i < list.GetSize(); ++i) numbers.push_back(WORD{list.GetAt(i).wNo});
  return numbers;
}

// The status of Add is dropped here, so callers must pass no more numbers than the limit allows.
// Because the records go through Add, the result counts as unsorted even when the numbers ascend.
CArray2<CAbifMyFaxData> MyFaxList(std::initializer_list<WORD> numbers, INT limit = 500) {
  CArray2<CAbifMyFaxData> list(limit);
  for (WORD no : numbers) list.Add(test::MyFax(no, u"E"));
  return list;
}

// A limit of 0 is a real limit that refuses the first record; it does not mean unlimited.
TEST(Array2, AddStopsAtTheLimit) {
  CArray2<CAbifContactData> list(2);
  EXPECT_TRUE(list.m_bSorted);
  EXPECT_EQ(list.Add(test::Contact(1, u"A")), ABIF_OK);
  // A successful Add clears the flag even for a single record, without looking at whether the
  // order still holds.
  EXPECT_FALSE(list.m_bSorted);
  EXPECT_EQ(list.Add(test::Contact(2, u"B")), ABIF_OK);
  EXPECT_EQ(list.Add(test::Contact(3, u"C")), ABIF_ERR_LIMIT);
  EXPECT_EQ(list.GetSize(), 2);

  CArray2<CAbifContactData> closed(0);
  EXPECT_EQ(closed.Add(test::Contact(1, u"A")), ABIF_ERR_LIMIT);
  // A refused Add changes nothing, so the flag stays set.
  EXPECT_TRUE(closed.m_bSorted);
  EXPECT_EQ(closed.GetSize(), 0);
}

// The limit is applied when records are added, never to those already held: five records survive a
// limit of 2, but a sixth is refused until the limit is lifted.
TEST(Array2, LoweringTheLimitKeepsTheRecords) {
  auto list = MyFaxList({1, 2, 3, 4, 5});
  list.SetLimit(2);
  EXPECT_EQ(list.GetSize(), 5);
  EXPECT_EQ(list.Add(test::MyFax(6, u"E")), ABIF_ERR_LIMIT);
  list.SetLimit(-1);
  EXPECT_EQ(list.m_nLimit, CArray2<CAbifMyFaxData>::kNoLimit);
  EXPECT_EQ(list.Add(test::MyFax(6, u"E")), ABIF_OK);
}

// The result and count describe the list after Append; together they show whether part of the
// source was taken before the limit was met.
struct AppendCase {
  const char* name;
  int present;
  int appended;
  INT limit;
  DWORD result;
  int count;
};

// Append copies what fits and then reports the limit: 495 records plus 10 with a limit of 500 end
// at 500, five copied and five left out. An empty source succeeds even when the list is full or
// above its limit.
TEST(Array2, AppendFillsUpToTheLimit) {
  const std::vector<AppendCase> cases = {
      {"fits", 3, 4, 500, ABIF_OK, 7},
      {"exactly reaches the limit", 495, 5, 500, ABIF_OK, 500},
      {"passes the limit", 495, 10, 500, ABIF_ERR_LIMIT, 500},
      {"empty onto a full list", 500, 0, 500, ABIF_OK, 500},
      {"onto a list above its lowered limit", 5, 1, 2, ABIF_ERR_LIMIT, 5},
      {"empty onto a list above its limit", 5, 0, 2, ABIF_OK, 5},
      {"no limit", 10, 600, CArray2<CAbifMyFaxData>::kNoLimit, ABIF_OK, 610},
  };
  for (const AppendCase& c : cases) {
    SCOPED_TRACE(c.name);
    CArray2<CAbifMyFaxData> list;
    for (int i = 0; i < c.present; ++i) list.Add(test::MyFax(static_cast<WORD>(i + 1), u"E"));
    // Set only after filling, so that a row can start above its limit, such as 5 records with a
    // limit of 2.
    list.SetLimit(c.limit);
    // Sorting sets the flag, so the later check can tell whether Append cleared it.
    list.Sort();
    CArray2<CAbifMyFaxData> source;
    // Source numbers start at 1000, beyond those already present, so the first appended record can
    // be recognised by its number.
    for (int i = 0; i < c.appended; ++i) source.Add(test::MyFax(static_cast<WORD>(1000 + i), u"S"));
    EXPECT_EQ(list.Append(source), c.result);
    ASSERT_EQ(list.GetSize(), c.count);
    // The flag survives when nothing was copied, as with an empty source or a list already above
    // its limit.
    EXPECT_EQ(bool(list.m_bSorted), c.count == c.present);
    // The appended records follow in source order.
    if (c.count > c.present) {
      EXPECT_EQ(WORD{list.GetAt(c.present).wNo}, 1000);
    }
    if (c.count > c.present + 1) {
      EXPECT_EQ(WORD{list.GetAt(c.present + 1).wNo}, 1001);
    }
  }
}

// Source and target are one object here, so the number of records to copy must be settled before
// the list grows; otherwise the copy would chase its own end.
TEST(Array2, AppendToItselfDoublesTheList) {
  auto list = MyFaxList({4, 8});
  EXPECT_EQ(list.Append(list), ABIF_OK);
  EXPECT_EQ(Numbers(list), (std::vector<WORD>{4, 8, 4, 8}));
}

struct FreeNumbersCase {
  const char* name;
  std::vector<WORD> present;
  INT wanted;
  INT highest;
  std::vector<WORD> expected;
};

// Numbers are handed out upwards from 1, skipping those in use: with 1, 2 and 5 present and four
// wanted, the gaps 3 and 4 come first, then 6 and 7. Number 0 is not handed out. Finding fewer
// than wanted still returns ABIF_OK, so a caller must read the count found.
TEST(Array2, GetFreeNumbers) {
  const std::vector<FreeNumbersCase> cases = {
      {"gaps then past the last", {1, 2, 5}, 4, 500, {3, 4, 6, 7}},
      {"empty list stops at the highest", {}, 3, 2, {1, 2}},
      {"none wanted", {1}, 0, 500, {}},
      {"full range", {1, 2, 3}, 5, 3, {}},
      {"unsorted list", {5, 2}, 3, 500, {1, 3, 4}},
      {"duplicates", {1, 1, 3}, 2, 500, {2, 4}},
      {"numbers above the highest", {1, 700}, 3, 3, {2, 3}},
      {"number 0", {0}, 2, 500, {1, 2}},
      {"16-bit end", {65534}, 5, 70000, {1, 2, 3, 4, 5}},
  };
  for (const FreeNumbersCase& c : cases) {
    SCOPED_TRACE(c.name);
    CArray2<CAbifMyFaxData> list;
    for (WORD no : c.present) list.Add(test::MyFax(no, u"E"));
    // One element more than wanted acts as a guard: it must still hold 0xEEEE after the call, even
    // when nothing was wanted.
    std::vector<WORD> numbers(static_cast<std::size_t>(c.wanted) + 1, 0xEEEE);
    // Starting at -1 shows that the count is written even when it is 0.
    INT found = -1;
    EXPECT_EQ(list.GetFreeNumbers(numbers.data(), c.wanted, c.highest, &found), ABIF_OK);
    ASSERT_EQ(found, static_cast<INT>(c.expected.size()));
    EXPECT_EQ(std::vector<WORD>(numbers.begin(), numbers.begin() + found), c.expected);
    EXPECT_EQ(numbers[static_cast<std::size_t>(found)], 0xEEEE) << "wrote past the numbers found";
  }
}

// With 1 to 65533 taken, only 65534 and 65535 remain, although ten are wanted and the highest
// allowed is far larger. Counting on in 16 bits would wrap to 0.
TEST(Array2, GetFreeNumbersNeverPassesTheLast16BitNumber) {
  CArray2<CAbifContactData> list;
  for (int no = 1; no <= 65533; ++no) list.Add(test::Contact(static_cast<WORD>(no), u""));
  std::vector<WORD> numbers(10);
  INT found = 0;
  list.GetFreeNumbers(numbers.data(), 10, 0x7FFFFFFF, &found);
  ASSERT_EQ(found, 2);
  EXPECT_EQ(numbers[0], 65534);
  EXPECT_EQ(numbers[1], 65535);
}

// Record 7 takes the gap at 3; record 9 gets 5 because 4 is in use. Both go to the end with their
// other fields intact, which leaves the list unsorted.
TEST(Array2, AppendRenumberedTakesTheLowestUnusedNumbers) {
  auto file = MyFaxList({1, 2, 4});
  file.Sort();
  CArray2<CAbifMyFaxData> added;
  added.Add(test::MyFax(7, u"Seven", u"777"));
  added.Add(test::MyFax(9, u"Nine", u"999"));
  EXPECT_EQ(file.AppendRenumbered(added), ABIF_OK);
  EXPECT_EQ(Numbers(file), (std::vector<WORD>{1, 2, 4, 3, 5}));
  EXPECT_EQ(GetFieldText(file.GetAt(3), &CAbifMyFaxData::szName), u"Seven");
  EXPECT_EQ(GetFieldText(file.GetAt(4), &CAbifMyFaxData::szFaxNo), u"999");
  EXPECT_FALSE(file.m_bSorted);
}

// Only the group's own number changes, from 40 to 2. The member entry 40 is kept although it
// equals the old group number.
TEST(Array2, AppendRenumberedKeepsGroupMembers) {
  CArray2<CAbifMyFaxGroupData> groups;
  groups.Add(test::MyFaxGroup(1, u"G"));
  CArray2<CAbifMyFaxGroupData> added;
  added.Add(test::MyFaxGroup(40, u"H", {40, 7}));
  EXPECT_EQ(groups.AppendRenumbered(added), ABIF_OK);
  ASSERT_EQ(groups.GetSize(), 2);
  EXPECT_EQ(WORD{groups.GetAt(1).wNo}, 2);
  EXPECT_EQ(WORD{groups.GetAt(1).wMembers[0]}, 40);
  EXPECT_EQ(WORD{groups.GetAt(1).wMembers[1]}, 7);
}

TEST(Array2, AppendRenumberedStopsAtTheLimit) {
  auto full = MyFaxList({1, 2}, 2);
  CArray2<CAbifMyFaxData> none;
  // Unlike Append, this reports the limit for a full list even when there is nothing to add.
  EXPECT_EQ(full.AppendRenumbered(none), ABIF_ERR_LIMIT);

  auto almost = MyFaxList({1, 2}, 3);
  auto three = MyFaxList({5, 6, 7});
  // One place is free, so record 5 becomes 3 and the other two are left out.
  EXPECT_EQ(almost.AppendRenumbered(three), ABIF_ERR_LIMIT);
  EXPECT_EQ(Numbers(almost), (std::vector<WORD>{1, 2, 3}));
}

// Duplicate numbers and numbers above the limit take up places but leave their
// numbers' neighbours free: the appended records get unused numbers only.
TEST(Array2, AppendRenumberedSkipsNumbersInUse) {
  // Three of five places are taken, so two records get 2 and 3 and the third is refused.
  auto list = MyFaxList({1, 1, 9}, 5);
  EXPECT_EQ(list.AppendRenumbered(MyFaxList({20, 21, 22})), ABIF_ERR_LIMIT);
  EXPECT_EQ(Numbers(list), (std::vector<WORD>{1, 1, 9, 2, 3}));

  // Numbers in use are recognised without sorting first: 3 is free, 4 is not, so the two records,
  // both numbered 1, become 3 and 5.
  auto unsorted = MyFaxList({4, 1, 2}, 500);
  EXPECT_EQ(unsorted.AppendRenumbered(MyFaxList({1, 1})), ABIF_OK);
  EXPECT_EQ(Numbers(unsorted), (std::vector<WORD>{4, 1, 2, 3, 5}));
}

// Numbers are 16-bit: a list without limit can run out of numbers before places. A record
// left without a number is not appended, and the limit status is reported.
TEST(Array2, AppendRenumberedNeverInventsANumber) {
  CArray2<CAbifEMailGroupData> groups;
  for (int no = 1; no <= 65534; ++no) groups.Add(test::EMailGroup(static_cast<WORD>(no), u""));
  CArray2<CAbifEMailGroupData> added;
  added.Add(test::EMailGroup(1, u"A"));
  added.Add(test::EMailGroup(2, u"B"));
  // The first record takes 65535, the last number there is; the second finds none and is dropped.
  EXPECT_EQ(groups.AppendRenumbered(added), ABIF_ERR_LIMIT);
  ASSERT_EQ(groups.GetSize(), 65535);
  EXPECT_EQ(WORD{groups.GetAt(65534).wNo}, 65535);
  EXPECT_EQ(GetFieldText(groups.GetAt(65534), &CAbifEMailGroupData::szName), u"A");

  EXPECT_EQ(groups.AppendRenumbered(added), ABIF_ERR_LIMIT);
  EXPECT_EQ(groups.GetSize(), 65535);
}

// Subjects are built from text alone. With a limit of one place, the first is copied as it is and
// the second refused.
TEST(Array2, AppendRenumberedCopiesSubjectUnchanged) {
  CArray2<CAbifEMailSubjectData> subjects(1);
  CArray2<CAbifEMailSubjectData> source;
  source.Add(test::Subject(u"Scan"));
  source.Add(test::Subject(u"More"));
  EXPECT_EQ(subjects.AppendRenumbered(source), ABIF_ERR_LIMIT);
  ASSERT_EQ(subjects.GetSize(), 1);
  EXPECT_EQ(GetFieldText(subjects.GetAt(0), &CAbifEMailSubjectData::szSubject), u"Scan");
}

// Sorting works on two levels: records by number, and the members inside each group, so 5, 4, 3
// becomes 3, 4, 5.
TEST(Array2, SortOrdersRecordsAndGroupMembers) {
  CArray2<CAbifFaxGroupData> groups;
  groups.Add(test::FaxGroup(3, u"C", {9, 1}));
  groups.Add(test::FaxGroup(1, u"A", {5, 4, 3}));
  groups.Add(test::FaxGroup(2, u"B"));
  groups.Sort();
  EXPECT_TRUE(groups.m_bSorted);
  EXPECT_EQ(Numbers(groups), (std::vector<WORD>{1, 2, 3}));
  EXPECT_EQ(WORD{groups.GetAt(0).wMembers[0]}, 3);
  EXPECT_EQ(WORD{groups.GetAt(0).wMembers[2]}, 5);
  EXPECT_EQ(WORD{groups.GetAt(2).wMembers[0]}, 1);
}

TEST(Array2, SortHandlesLargeListsWithEqualKeys) {
  CArray2<CAbifContactData> list;
  // The remainder gives at most 101 different numbers for 3000 records, so each number occurs
  // about thirty times.
  for (int i = 0; i < 3000; ++i) list.Add(test::Contact(static_cast<WORD>((i * 7919) % 101), u"N"));
  list.Sort();
  for (INT i = 1; i < list.GetSize(); ++i) ASSERT_LE(CompareRecords(list.GetAt(i - 1), list.GetAt(i)), 0) << i;
}

// An empty list counts as sorted again, while the limit of 7 outlives the records.
TEST(Array2, RemoveAllEmptiesAndKeepsTheLimit) {
  auto list = MyFaxList({3, 1}, 7);
  list.RemoveAll();
  EXPECT_EQ(list.GetSize(), 0);
  EXPECT_TRUE(list.m_bSorted);
  EXPECT_EQ(list.m_nLimit, 7);
}

}  // namespace
