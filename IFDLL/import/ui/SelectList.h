// What the two import selection dialogs share: the columns and row texts of a
// destination kind, the images of rows and headers, moving rows between lists and
// sorting a list by a column.
#pragma once

#include <wx/cursor.h>
#include <wx/listctrl.h>

#include <span>
#include <string>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "Tolvexa.h"
#include "platform/base/WinTypes.h"

// Help context of both selection dialogs.
inline constexpr DWORD kHelpImportSelect = 100003;

// The string numbers of the column titles of a destination kind; the contacts' favourite
// column only when asked for. No columns for an unknown kind.
std::vector<UINT> SelectColumnTitles(int kind, bool withFavorite);
// The row texts of a record, in column order: kind 1 name and fax number; kind 2 name,
// fax number, company and note; contacts name, index key, fax number, e-mail address
// and, when asked for, "ON"/"OFF" for the favourite flag.
std::vector<std::u16string> MyFaxRowTexts(const CAbifMyFaxData& record, int kind);
std::vector<std::u16string> ContactRowTexts(const CAbifContactData& record, bool withFavorite);
// The number of records of the kind's list in `store` (none for an unknown kind).
INT RecordCountOfKind(const CAbifData& store, int kind);
// The row texts of record `index` of the kind's list, the favourite column included, each
// cut to its first line.
std::vector<std::u16string> OneLineRowTexts(const CAbifData& store, int kind, INT index);

// Image indexes in a list's image list; -1 when absent.
struct SelectImages {
  int row = -1;
  int ascending = -1;
  int descending = -1;
};

// Sets a list up for a kind: every column removed, the titles inserted (100 pixels,
// left-aligned), and an image list of the row icon (none for 0) and the two sort icons.
SelectImages SetupSelectList(wxListCtrl& list, std::span<const UINT> titleIds, UINT rowIcon);

// The cursor resource `id` of the library, or `fallback` when the library has none.
wxCursor LoadSelectCursor(UINT id, wxStockCursor fallback);

// Appends a row with these texts, image and item data; returns its index.
long AppendSelectRow(wxListCtrl& list, const std::vector<std::u16string>& texts, int image, wxUIntPtr data);
std::vector<std::u16string> GetRowTexts(const wxListCtrl& list, long row);
std::vector<long> GetSelectedRows(const wxListCtrl& list);
void DeselectAllRows(wxListCtrl& list);
// Makes `row` selected and focused.
void SelectAndFocusRow(wxListCtrl& list, long row);
// Selects the focused row, if any.
void SelectFocusedRow(wxListCtrl& list);

// Moves the selected rows of `from` to the end of `to` (texts, image, item data), each
// becoming selected and focused there; `to` is not sorted again.
void MoveSelectedRows(wxListCtrl& from, wxListCtrl& to);

// The sort state of one list.
struct SelectSortState {
  int column = -1;
  int ascending = 1;
};

enum class SelectCase { Ignore, IgnoreAscii };

// A click on a column: a new column sorts ascending, the same column again reverses;
// the header shows the sort image of the order; the rows are sorted by that column's
// texts, without regard to case.
void SortSelectList(wxListCtrl& list, SelectSortState& state, int column, const SelectImages& images,
                    SelectCase caseRule);
