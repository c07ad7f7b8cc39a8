/*
 * Checks the rules that split the columns between a displayed and an available list, and that turn
 * the edited list back into the shown columns. Columns 0 and 1 are fixed: they are left out of
 * both lists and put back in front on OK. Each test starts from a freshly built table, so changing
 * one affects no other.
 */
#include <gtest/gtest.h>

#include "AddressBook/dialogs/rules/DisplayItemConfigRules.h"

namespace {

std::vector<ColumnId> Ids(const std::vector<ColumnChoice>& choices) {
  std::vector<ColumnId> ids;
  for (const auto& choice : choices) ids.push_back(choice.id);
  return ids;
}

// InitColumnTable also fills a list of visible ids, which is dropped here because the tests pass
// their own.
std::vector<_COLUMNDATA> Table() {
  std::vector<ColumnId> visible;
  std::vector<_COLUMNDATA> table;
  InitColumnTable(visible, table);
  return table;
}

TEST(DisplayItemConfigRulesTest, TheDefaultLayoutFillsBothListsWithoutTheFixedColumns) {
  // Of the 18 ids, 0 to 17, eight are shown; less the two fixed ones, six are displayed and ten
  // remain available. The displayed list keeps the order given, so 5 comes last.
  const std::vector<ColumnId> shown{0, 1, 2, 3, 4, 16, 17, 5};
  const auto displayed = DisplayedColumnChoices(shown, Table());
  EXPECT_EQ(Ids(displayed), (std::vector<ColumnId>{2, 3, 4, 16, 17, 5}));
  EXPECT_EQ(displayed[1].title, u"Name");
  EXPECT_EQ(Ids(AvailableColumnChoices(shown, Table())),
            (std::vector<ColumnId>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(DisplayItemConfigRulesTest, AnIdTheTableLacksIsLeftOut) {
  std::vector<_COLUMNDATA> table = Table();
  // The last entry has id 17, which then disappears even where it is asked for.
  table.pop_back();  // no Favorite
  EXPECT_EQ(Ids(DisplayedColumnChoices({0, 1, 17, 3}, table)), (std::vector<ColumnId>{3}));
  EXPECT_EQ(Ids(ResetDisplayedChoices(table)), (std::vector<ColumnId>{2, 3, 4, 16, 5}));
}

TEST(DisplayItemConfigRulesTest, ResetPutsBackTheDefaultColumns) {
  EXPECT_EQ(Ids(ResetDisplayedChoices(Table())), (std::vector<ColumnId>{2, 3, 4, 16, 17, 5}));
  EXPECT_EQ(Ids(ResetAvailableChoices(Table())), (std::vector<ColumnId>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(DisplayItemConfigRulesTest, UpAndDownNeedExactlyOneSelectedItemWithRoomToMove) {
  // With six items, index 0 can only go down and index 5 only up; a single item can do neither.
  const struct {
    int selected;
    int index;
    int count;
    UpDownState state;
  } cases[] = {
      {1, 0, 6, {false, true}}, {1, 5, 6, {true, false}}, {1, 2, 6, {true, true}}, {1, 0, 1, {false, false}},
      {2, 2, 6, {false, false}}, {0, -1, 6, {false, false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UpDownRule(c.selected, c.index, c.count), c.state) << c.selected << " " << c.index;
  }
}

TEST(DisplayItemConfigRulesTest, OkPutsTheFixedColumnsFirst) {
  EXPECT_EQ(ShownColumnsAfterOk({3, 2}), (std::vector<ColumnId>{0, 1, 3, 2}));
  EXPECT_EQ(ShownColumnsAfterOk({}), (std::vector<ColumnId>{0, 1}));
}

}  // namespace
