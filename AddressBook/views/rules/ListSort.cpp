/*
 * Orders list rows by one column, reading values from the snapshot's records through the row key.
 * GetSortValue asks IsNumericSortColumn whether the column compares by number or by text, then
 * fills the matching half of a SortValue from SortNumber or from the collation key of GetSortText.
 * CompareSortValues compares two such values and applies the direction; CompareItems does the
 * whole path for two keys. A record that can't be read counts as 0 or as empty text, so it still
 * has a place in the order. The command table at the top links menu commands and columns in both
 * directions.
 */
#include "AddressBook/views/rules/ListSort.h"

#include <array>
#include <utility>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/views/rules/ListRowTexts.h"
#include "AddressBook/views/rules/LocaleCompare.h"

namespace {

// Sized by COLUMN_COUNT and searched from both sides, so each column needs exactly one row. A
// column added without its row would leave a {0, 0} entry at the end of the array, and its command
// would not be found.
constexpr std::array<std::pair<UINT, ColumnId>, COLUMN_COUNT> kSortCommands{{
    {ID_VIEW_SORT_TYPE, COLUMN_TYPE},
    {ID_VIEW_SORT_REGISTER_GROUP, COLUMN_REGISTER_GROUP},
    {ID_VIEW_SORT_ID, COLUMN_ID},
    {ID_VIEW_SORT_NAME, COLUMN_NAME},
    {ID_VIEW_SORT_REGISTER_GROUP_INFO, COLUMN_REGISTER_GROUP_INFO},
    {ID_VIEW_SORT_UPDATED_ON, COLUMN_UPDATED_ON},
    {ID_VIEW_SORT_FAX_NUMBER, COLUMN_FAX_NUMBER},
    {ID_VIEW_SORT_EMAIL_ADDRESS, COLUMN_EMAIL_ADDRESS},
    {ID_VIEW_SORT_SERVER_TYPE, COLUMN_SERVER_TYPE},
    {ID_VIEW_SORT_SERVER_NAME, COLUMN_SERVER_NAME},
    {ID_VIEW_SORT_SHARE_NAME, COLUMN_SHARE_NAME},
    {ID_VIEW_SORT_PATH, COLUMN_PATH},
    {ID_VIEW_SORT_LOGIN_NAME, COLUMN_LOGIN_NAME},
    {ID_VIEW_SORT_PORT_NUMBER, COLUMN_PORT_NUMBER},
    {ID_VIEW_SORT_COMPANY, COLUMN_COMPANY},
    {ID_VIEW_SORT_NOTE, COLUMN_NOTE},
    {ID_VIEW_SORT_INDEX_KEY, COLUMN_INDEX_KEY},
    {ID_VIEW_SORT_FAVORITE, COLUMN_FAVORITE},
}};

// Covers the contact columns that compare as text. Others give an empty text, so contacts tie with
// each other there and are placed against other kinds as empty strings.
std::u16string ContactSortText(const CAdrMemberAioContact& contact, ColumnId column) {
  switch (column) {
    case COLUMN_NAME:
      return contact.GetName();
    case COLUMN_REGISTER_GROUP_INFO: {
      std::u16string idText;
      std::u16string addresses;
      // The same helper fills the cell, so rows sort by the combined form they show, such as fax "
      // / " e-mail. The id text is a by-product that is not used here.
      FormatContactAddresses(contact, idText, addresses);
      return addresses;
    }
    case COLUMN_FAX_NUMBER:
      return contact.GetFaxNumber();
    case COLUMN_EMAIL_ADDRESS:
      return contact.GetEmailAddress();
    case COLUMN_INDEX_KEY:
      return contact.GetIndexKey();
    case COLUMN_FAVORITE:
      return FavoriteText(contact.m_favorite);
    default:
      return {};
  }
}

// Two columns share the server name because the row shows it in both. The port is absent because
// it compares by number in SortNumber.
std::u16string ServerSortText(const CAdrMemberAioServer& server, ColumnId column) {
  switch (column) {
    case COLUMN_NAME:
      return server.GetName();
    case COLUMN_REGISTER_GROUP_INFO:
    case COLUMN_SERVER_NAME:
      return server.GetServerName();
    case COLUMN_SERVER_TYPE:
      return server.GetServerTypeText();
    case COLUMN_SHARE_NAME:
      return server.GetShareName();
    case COLUMN_PATH:
      return server.GetPath();
    case COLUMN_LOGIN_NAME:
      return server.GetLoginName();
    default:
      return {};
  }
}

std::u16string PcFaxSortText(const CAdrMemberPcFax& entry, ColumnId column) {
  switch (column) {
    case COLUMN_NAME:
      return entry.GetName();
    case COLUMN_REGISTER_GROUP_INFO:
    case COLUMN_FAX_NUMBER:
      return entry.GetFaxNumber();
    case COLUMN_COMPANY:
      return entry.GetCompany();
    // The note is returned with its line breaks, while the cell shows it through NoteOnOneLine.
    case COLUMN_NOTE:
      return entry.GetNote();
    default:
      return {};
  }
}

// Shared by the machine fax and e-mail groups, as their rows fill the same columns.
template <class Group>
std::u16string MachineGroupSortText(const Group& group, ColumnId column) {
  switch (column) {
    case COLUMN_NAME:
      return group.GetName();
    // The member count sorts as its display text, since this column is shared with addresses and
    // server names and is not a numeric one.
    case COLUMN_REGISTER_GROUP_INFO:
      return group.GetMemberCountText();
    case COLUMN_INDEX_KEY:
      return group.GetIndexKey();
    case COLUMN_FAVORITE:
      return FavoriteText(group.m_favorite);
    default:
      return {};
  }
}

// The update time is missing here because SortNumber supplies it as a number.
std::u16string PcFaxGroupSortText(const CAdrGroupPcFax& group, ColumnId column) {
  switch (column) {
    case COLUMN_NAME:
      return group.GetName();
    case COLUMN_REGISTER_GROUP_INFO:
      return group.GetMemberCountText();
    default:
      return {};
  }
}

// Gives the value for the columns IsNumericSortColumn accepts. Kinds without a value in the column
// give 0, so in ascending order they come before rows with a positive one.
std::int64_t SortNumber(const CAdrData& snapshot, ColumnId column, ItemKey key) {
  switch (column) {
    case COLUMN_TYPE:
      return TypeOrder(key);
    case COLUMN_REGISTER_GROUP:
      // Ascending order puts single entries first and groups after them.
      return IsGroupKey(key) ? 1 : 0;
    case COLUMN_ID: {
      const WORD kind = KeyKind(key);
      // PC-Fax rows have no ID cell, so they all tie at 0 instead of sorting by an id the user
      // can't see.
      return kind == ADRKIND_PCFAX || kind == ADRKIND_PCFAXGROUP ? 0 : KeyId(key);
    }
    case COLUMN_UPDATED_ON:
      if (KeyKind(key) == ADRKIND_PCFAX) {
        CAdrMemberPcFax entry;
        // Compares the stored time and not its formatted text, whose order need not follow the
        // time.
        return snapshot.GetPcFax(KeyId(key), &entry) == ADR_OK ? entry.m_updateTime : 0;
      }
      if (KeyKind(key) == ADRKIND_PCFAXGROUP) {
        CAdrGroupPcFax group;
        return snapshot.GetPcFaxGroup(KeyId(key), &group) == ADR_OK ? group.m_updateTime : 0;
      }
      return 0;
    case COLUMN_PORT_NUMBER:
      if (KeyKind(key) == ADRKIND_AIOSERVER) {
        CAdrMemberAioServer server;
        return snapshot.GetAioServer(KeyId(key), &server) == ADR_OK ? server.m_port : 0;
      }
      return 0;
    default:
      return 0;
  }
}

// Needs only operator<, so it serves both numbers and collation keys. It also avoids subtracting
// two 64-bit values, which could overflow.
template <class T>
int Sign(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

// Fax groups and contacts share rank 0, so sorting by type leaves them tied with each other; the
// order within a rank is not decided here.
int TypeOrder(ItemKey key) {
  switch (KeyKind(key)) {
    case ADRKIND_AIOFAXGROUP:
    case ADRKIND_AIOCONTACT:
      return 0;
    case ADRKIND_AIOEMAILGROUP:
      return 1;
    case ADRKIND_AIOSERVER:
      return 2;
    default:
      return 3;
  }
}

// Must agree with the cases of SortNumber: a column accepted here without a case there would give
// 0 for every row. Ports show why numbers matter: 80 comes before 445, while as text "445" comes
// before "80".
bool IsNumericSortColumn(ColumnId column) {
  return column == COLUMN_TYPE || column == COLUMN_REGISTER_GROUP || column == COLUMN_ID ||
         column == COLUMN_UPDATED_ON || column == COLUMN_PORT_NUMBER;
}

// Reads the record into a local object of the key's kind and uses it only when the snapshot
// reports ADR_OK. A new record kind needs a case here, or its rows all sort as empty text.
std::u16string GetSortText(const CAdrData& snapshot, ColumnId column, ItemKey key) {
  const WORD id = KeyId(key);
  switch (KeyKind(key)) {
    case ADRKIND_AIOCONTACT: {
      CAdrMemberAioContact contact;
      return snapshot.GetAioContact(id, &contact) == ADR_OK ? ContactSortText(contact, column) : std::u16string();
    }
    case ADRKIND_AIOSERVER: {
      CAdrMemberAioServer server;
      return snapshot.GetAioServer(id, &server) == ADR_OK ? ServerSortText(server, column) : std::u16string();
    }
    case ADRKIND_PCFAX: {
      CAdrMemberPcFax entry;
      return snapshot.GetPcFax(id, &entry) == ADR_OK ? PcFaxSortText(entry, column) : std::u16string();
    }
    case ADRKIND_AIOFAXGROUP: {
      CAdrGroupAioFax group;
      return snapshot.GetAioFaxGroup(id, &group) == ADR_OK ? MachineGroupSortText(group, column) : std::u16string();
    }
    case ADRKIND_AIOEMAILGROUP: {
      CAdrGroupAioEmail group;
      return snapshot.GetAioEmailGroup(id, &group) == ADR_OK ? MachineGroupSortText(group, column)
                                                             : std::u16string();
    }
    case ADRKIND_PCFAXGROUP: {
      CAdrGroupPcFax group;
      return snapshot.GetPcFaxGroup(id, &group) == ADR_OK ? PcFaxGroupSortText(group, column) : std::u16string();
    }
    default:
      return {};
  }
}

// Only one half is filled; the other keeps its default. The comparison must therefore use the
// numeric flag of the same column.
SortValue GetSortValue(const CAdrData& snapshot, ColumnId column, ItemKey key) {
  SortValue value;
  if (IsNumericSortColumn(column))
    value.number = SortNumber(snapshot, column, key);
  else
    value.collationKey = CollationKey(GetSortText(snapshot, column, key));
  return value;
}

// With the wrong numeric flag both sides would hold defaults and every pair would tie.
int CompareSortValues(const SortValue& a, const SortValue& b, bool numeric, bool ascending) {
  const int order = numeric ? Sign(a.number, b.number) : Sign(a.collationKey, b.collationKey);
  // The order is -1, 0 or 1, so negating it swaps the direction and leaves ties at 0. Ports 80 and
  // 445 give -1 ascending and 1 descending.
  return ascending ? order : -order;
}

// Each call reads both records again and, for text columns, builds both collation keys. To sort
// many rows, GetSortValue can be called once per row and the results passed to CompareSortValues.
int CompareItems(ItemKey a, ItemKey b, const SortContext* context) {
  // Answering 0 makes all rows equal, so a sort without a usable context has no order to apply.
  if (context == nullptr || context->snapshot == nullptr || context->column >= COLUMN_COUNT) return 0;
  const bool numeric = IsNumericSortColumn(context->column);
  return CompareSortValues(GetSortValue(*context->snapshot, context->column, a),
                           GetSortValue(*context->snapshot, context->column, b), numeric, context->ascending);
}

// The fallback 0 is also a valid column id, so the result alone doesn't tell an unknown command
// from the command of column 0.
ColumnId SortCommandToColumnId(UINT command) {
  for (const auto& [id, column] : kSortCommands) {
    if (id == command) return column;
  }
  return 0;
}

// Searches the same table by its second half, so the two lookups can't drift apart.
UINT SortCommandFromColumnId(ColumnId column) {
  for (const auto& [id, c] : kSortCommands) {
    if (c == column) return id;
  }
  return 0;
}
