/*
 * Works out the contents of the two column lists, the state of the Up and Down buttons and the
 * column order to store. Column ids are turned into choices by looking up their titles in the
 * column table, and ids the table lacks drop out. The two fixed columns are filtered out on the
 * way in and put back in front by ShownColumnsAfterOk, so the lists themselves never deal with
 * them.
 */
#include "AddressBook/dialogs/rules/DisplayItemConfigRules.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The result points into `table`, so it holds only while that vector is unchanged; null means the
// id is absent.
const _COLUMNDATA* FindColumn(const std::vector<_COLUMNDATA>& table, ColumnId id) {
  const auto it = std::find_if(table.begin(), table.end(), [id](const _COLUMNDATA& c) { return c.id == id; });
  return it == table.end() ? nullptr : &*it;
}

bool IsFixed(ColumnId id) { return id == COLUMN_TYPE || id == COLUMN_REGISTER_GROUP; }

// The choices follow the order of `ids`, not that of the table.
std::vector<ColumnChoice> ChoicesOf(std::initializer_list<ColumnId> ids, const std::vector<_COLUMNDATA>& table) {
  std::vector<ColumnChoice> choices;
  for (ColumnId id : ids) {
    if (const _COLUMNDATA* column = FindColumn(table, id)) choices.push_back({id, column->title});
  }
  return choices;
}

}  // namespace

std::vector<ColumnChoice> DisplayedColumnChoices(const std::vector<ColumnId>& shown,
                                                 const std::vector<_COLUMNDATA>& table) {
  std::vector<ColumnChoice> choices;
  for (ColumnId id : shown) {
    if (IsFixed(id)) continue;
    if (const _COLUMNDATA* column = FindColumn(table, id)) choices.push_back({id, column->title});
  }
  return choices;
}

std::vector<ColumnChoice> AvailableColumnChoices(const std::vector<ColumnId>& shown,
                                                 const std::vector<_COLUMNDATA>& table) {
  std::vector<ColumnChoice> choices;
  for (const _COLUMNDATA& column : table) {
    if (IsFixed(column.id) || std::find(shown.begin(), shown.end(), column.id) != shown.end()) continue;
    choices.push_back({column.id, column.title});
  }
  return choices;
}

std::vector<ColumnChoice> ResetDisplayedChoices(const std::vector<_COLUMNDATA>& table) {
  return ChoicesOf({COLUMN_ID, COLUMN_NAME, COLUMN_REGISTER_GROUP_INFO, COLUMN_INDEX_KEY, COLUMN_FAVORITE,
                    COLUMN_UPDATED_ON},
                   table);
}

std::vector<ColumnChoice> ResetAvailableChoices(const std::vector<_COLUMNDATA>& table) {
  return ChoicesOf({COLUMN_FAX_NUMBER, COLUMN_EMAIL_ADDRESS, COLUMN_SERVER_TYPE, COLUMN_SERVER_NAME,
                    COLUMN_SHARE_NAME, COLUMN_PATH, COLUMN_LOGIN_NAME, COLUMN_PORT_NUMBER, COLUMN_COMPANY,
                    COLUMN_NOTE},
                   table);
}

UpDownState UpDownRule(int selectedCount, int index, int count) {
  // A negative index means no item, which leaves both buttons off.
  if (selectedCount != 1 || index < 0) return {};
  // Index 0 of 3 allows only Down, index 2 of 3 only Up, and index 0 of 1 neither.
  return {index > 0, index < count - 1};
}

std::vector<ColumnId> ShownColumnsAfterOk(const std::vector<ColumnId>& displayed) {
  // `displayed` must not hold these two ids, as nothing here removes duplicates.
  std::vector<ColumnId> shown{COLUMN_TYPE, COLUMN_REGISTER_GROUP};
  shown.insert(shown.end(), displayed.begin(), displayed.end());
  return shown;
}
