/*
 * Pins down the rules a sortable dialog list follows: clicks pick the column and direction, and
 * two comparers order numbers and names in that direction. Take hands out the direction for one
 * sort and leaves the opposite one ready, so calling it twice for a single sort would reverse the
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AddressBook/dialogs/rules/DialogListSort.h"

namespace {

TEST(DialogListSortTest, TheSameColumnAlternatesAndANewOneStartsAscending) {
  DialogListSort sort;
  // Opening sorts column 0 ascending; a first click on it then sorts descending.
  EXPECT_TRUE(sort.Take());
  EXPECT_EQ(sort.Click(0), -1);
  EXPECT_FALSE(sort.Take());
  EXPECT_EQ(sort.Click(0), -1);
  EXPECT_TRUE(sort.Take());
  // Column 1 starts ascending and takes the arrow from column 0.
  EXPECT_EQ(sort.Click(1), 0);
  EXPECT_EQ(sort.Column(), 1);
  EXPECT_TRUE(sort.Take());
  EXPECT_EQ(sort.Click(1), -1);
  EXPECT_FALSE(sort.Take());
  // A re-sort that keeps the last direction flips back first.
  sort.Flip();
  // After the false above, Take would give true next; Flip turns that back to false.
  EXPECT_FALSE(sort.Take());
}

TEST(DialogListSortTest, NumbersCompareAsIntegers) {
  EXPECT_EQ(CompareRowNumbers(2, 10, true), -1);
  EXPECT_EQ(CompareRowNumbers(2, 10, false), 1);
  EXPECT_EQ(CompareRowNumbers(7, 7, true), 0);
}

TEST(DialogListSortTest, NamesIgnoreCharacterWidth) {
  // Full-width letters, digits and the ideographic space narrow to ASCII, while the half-width
  // katakana below widens.
  EXPECT_EQ(FoldCharacterWidth(u"\uff21\uff4c\uff50\uff48\uff41\u3000\uff11"), u"Alpha 1");
  EXPECT_EQ(FoldCharacterWidth(u"\uff76\uff85"), u"\u30ab\u30ca");
  EXPECT_EQ(CompareRowNames(u"\uff21\uff4c\uff50\uff48\uff41", u"Alpha", true), 0);
  EXPECT_EQ(CompareRowNames(u"\uff76\uff85", u"\u30ab\u30ca", true), 0);
}

TEST(DialogListSortTest, NamesSortBothWaysAndAMissingNameIsEmpty) {
  std::vector<std::u16string> names{u"Carter", u"", u"Anderson", u"Baker"};
  // Equal names compare as 0, so the test against 0 gives std::sort the strict order it needs.
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return CompareRowNames(a, b, true) < 0; });
  EXPECT_EQ(names, (std::vector<std::u16string>{u"", u"Anderson", u"Baker", u"Carter"}));
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return CompareRowNames(a, b, false) < 0; });
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Carter", u"Baker", u"Anderson", u""}));
}

}  // namespace
