// The rules of Customize View apart from its window: which columns each of its two lists
// offers, what Reset puts back, when Up and Down are possible, and the shown columns that
// OK writes back. "Type" and "Register / Group" (0 and 1) are always shown first and
// appear in neither list.
#pragma once

#include <string>
#include <vector>

#include "AddressBook/settings/ColumnData.h"

struct ColumnChoice {
  ColumnId id = 0;
  std::u16string title;
  bool operator==(const ColumnChoice&) const = default;
};

// The shown columns but 0 and 1, in their order, each with its table title; an id the
// table does not hold is left out.
std::vector<ColumnChoice> DisplayedColumnChoices(const std::vector<ColumnId>& shown,
                                                 const std::vector<_COLUMNDATA>& table);
// The table's other columns (neither 0, 1 nor shown), in table order.
std::vector<ColumnChoice> AvailableColumnChoices(const std::vector<ColumnId>& shown,
                                                 const std::vector<_COLUMNDATA>& table);
// Reset: shown 2, 3, 4, 16, 17, 5 and available 6 to 15, each only when the table holds it.
std::vector<ColumnChoice> ResetDisplayedChoices(const std::vector<_COLUMNDATA>& table);
std::vector<ColumnChoice> ResetAvailableChoices(const std::vector<_COLUMNDATA>& table);

// Up and Down for the display list: with exactly one item selected at `index` of `count`,
// Up when it is not the first and Down when it is not the last; otherwise neither.
struct UpDownState {
  bool up = false;
  bool down = false;
  bool operator==(const UpDownState&) const = default;
};
UpDownState UpDownRule(int selectedCount, int index, int count);

// The shown columns after OK: 0, 1, then the display list's ids in order.
std::vector<ColumnId> ShownColumnsAfterOk(const std::vector<ColumnId>& displayed);
