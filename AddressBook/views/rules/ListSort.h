// The order of the list's rows: the value of a row in a column, taken from its record in
// the current snapshot (never from the cell text), the comparison of two rows in either
// direction, and the View > Sort commands with the column each one sorts by.
#pragma once

#include <cstdint>
#include <string>

#include "AddressBook/model/AdrData.h"
#include "AddressBook/settings/ColumnData.h"
#include "AddressBook/views/rules/ItemKeys.h"

// Machine fax group and contact 0, machine e-mail group 1, server destination 2, PC-Fax
// entry and group 3.
int TypeOrder(ItemKey key);

// The text a row is sorted by in a column that compares as text; empty when the row's
// kind has no such column or its record is not in the snapshot.
std::u16string GetSortText(const CAdrData& snapshot, ColumnId column, ItemKey key);

// True for the columns compared by number rather than as text: Type, Register / Group,
// ID, Updated On and Port Number.
bool IsNumericSortColumn(ColumnId column);

// One row's value in a column: a number for the numeric columns, else the collation key
// of its sort text.
struct SortValue {
  std::int64_t number = 0;
  std::wstring collationKey;
};
SortValue GetSortValue(const CAdrData& snapshot, ColumnId column, ItemKey key);
// -1, 0 or 1 as `a` sorts before, with or after `b` ascending; the opposite descending.
int CompareSortValues(const SortValue& a, const SortValue& b, bool numeric, bool ascending);

// What one sort compares with: the sorted column, the direction and the snapshot whose
// records give the values.
struct SortContext {
  ColumnId column = 0;
  bool ascending = true;
  const CAdrData* snapshot = nullptr;
};
// The comparison of two rows by their keys; 0 without a context or snapshot and for a
// column above 17.
int CompareItems(ItemKey a, ItemKey b, const SortContext* context);

// The column a View > Sort command sorts by; 0 for any other command.
ColumnId SortCommandToColumnId(UINT command);
// The View > Sort command of a column; 0 for ids outside 0-17.
UINT SortCommandFromColumnId(ColumnId column);
