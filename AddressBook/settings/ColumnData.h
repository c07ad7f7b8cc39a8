// The list's column layout as the document keeps it: one table entry per column id with
// its width and header text, and the visible columns in display order (0 and 1 first).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

using ColumnId = WORD;

inline constexpr ColumnId COLUMN_TYPE = 0;
inline constexpr ColumnId COLUMN_REGISTER_GROUP = 1;
inline constexpr ColumnId COLUMN_ID = 2;
inline constexpr ColumnId COLUMN_NAME = 3;
inline constexpr ColumnId COLUMN_REGISTER_GROUP_INFO = 4;
inline constexpr ColumnId COLUMN_UPDATED_ON = 5;
inline constexpr ColumnId COLUMN_FAX_NUMBER = 6;
inline constexpr ColumnId COLUMN_EMAIL_ADDRESS = 7;
inline constexpr ColumnId COLUMN_SERVER_TYPE = 8;
inline constexpr ColumnId COLUMN_SERVER_NAME = 9;
inline constexpr ColumnId COLUMN_SHARE_NAME = 10;
inline constexpr ColumnId COLUMN_PATH = 11;
inline constexpr ColumnId COLUMN_LOGIN_NAME = 12;
inline constexpr ColumnId COLUMN_PORT_NUMBER = 13;
inline constexpr ColumnId COLUMN_COMPANY = 14;
inline constexpr ColumnId COLUMN_NOTE = 15;
inline constexpr ColumnId COLUMN_INDEX_KEY = 16;
inline constexpr ColumnId COLUMN_FAVORITE = 17;
inline constexpr std::size_t COLUMN_COUNT = 18;

// Width of the type and register columns when a stored layout lacks them.
inline constexpr INT kFixedColumnDefaultWidth = 25;

struct _COLUMNDATA {
  ColumnId id = 0;
  INT width = 0;
  std::u16string title;
};

// The default width of a column id; 0 for ids outside 0-17.
INT DefaultColumnWidth(ColumnId id);
// The header text of a column id from the program's string table; empty for ids
// outside 0-17 or a missing string.
std::u16string GetColumnTitle(ColumnId id);
// Rebuilds the default table (18 entries indexed by id) and the default visible
// columns 0, 1, 2, 3, 4, 16, 17, 5.
void InitColumnTable(std::vector<ColumnId>& visible, std::vector<_COLUMNDATA>& table);
