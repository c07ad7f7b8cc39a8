/*
 * Supplies the built-in column layout. One constant table, indexed by column id, holds each
 * column's title string and width. The two lookups index it after a range check, and
 * InitColumnTable uses both to fill the caller's vectors.
 */
#include "AddressBook/settings/ColumnData.h"

#include <iterator>

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"

namespace {

struct ColumnDefault {
  UINT titleId;
  INT width;
};

// Indexed by ColumnId.
constexpr ColumnDefault kColumnDefaults[COLUMN_COUNT] = {
    {IDS_TYPE, 25},
    {IDS_REGISTER_GROUP, 25},
    {IDS_ID, 70},
    {IDS_NAME, 150},
    {IDS_REGISTER_GROUP_INFO, 150},
    {IDS_UPDATED_ON, 150},
    {IDS_FAX_NUMBER, 150},
    {IDS_EMAIL_ADDRESS, 150},
    {IDS_SERVER_TYPE, 150},
    {IDS_SERVER_NAME, 150},
    {IDS_SHARE_NAME, 150},
    {IDS_PATH, 150},
    {IDS_LOGIN_NAME, 150},
    {IDS_PORT_NUMBER, 150},
    {IDS_COMPANY, 150},
    {IDS_NOTE, 150},
    {IDS_INDEX_KEY, 75},
    {IDS_FAVORITE, 75},
};

// Display order, not id order: 5 stands last, after 16 and 17. Ids 6 to 15 are in the table but
// start hidden.
constexpr ColumnId kDefaultVisible[] = {COLUMN_TYPE,     COLUMN_REGISTER_GROUP,      COLUMN_ID,
                                        COLUMN_NAME,     COLUMN_REGISTER_GROUP_INFO, COLUMN_INDEX_KEY,
                                        COLUMN_FAVORITE, COLUMN_UPDATED_ON};

}  // namespace

INT DefaultColumnWidth(ColumnId id) { return id < COLUMN_COUNT ? kColumnDefaults[id].width : 0; }

std::u16string GetColumnTitle(ColumnId id) {
  return id < COLUMN_COUNT ? LoadAppString(kColumnDefaults[id].titleId) : std::u16string();
}

void InitColumnTable(std::vector<ColumnId>& visible, std::vector<_COLUMNDATA>& table) {
  visible.clear();
  table.clear();
  // Ids go in ascending order into an emptied table, so table[id].id == id holds afterwards.
  // Titles are copied in here and do not follow a later change of resources.
  for (ColumnId id = 0; id < COLUMN_COUNT; ++id) table.push_back({id, DefaultColumnWidth(id), GetColumnTitle(id)});
  visible.assign(std::begin(kDefaultVisible), std::end(kDefaultVisible));
}
