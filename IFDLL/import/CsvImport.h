// Reading CSV files for the import wizard, and the record helpers that every import
// source shares.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "platform/base/WinTypes.h"

class CDumpLog;

// What an imported record keeps of each text: UTF-8 bytes of the name and the index key,
// UTF-16 units of the other fields (one less than the record's field).
inline constexpr unsigned kImportNameBytes = 64;
inline constexpr unsigned kImportIndexKeyBytes = 20;
inline constexpr std::size_t kImportFaxUnits = 50;
inline constexpr std::size_t kImportCompanyUnits = 64;
inline constexpr std::size_t kImportNoteUnits = 254;
inline constexpr std::size_t kImportMailUnits = 64;

// For each target row of the column page the index of the CSV field that feeds it;
// -1 = unassigned.
using CsvColumnMap = int[5];

// The first record of a CSV file (the column titles). 0, the system error code of a
// failed open or read (5 for anything but a regular file), 0x20000001 for a UTF-16 file,
// 0x20000008 for a line longer than CCSVFile::kMaxLineBytes, 0x2000000b when out of memory.
DWORD ReadCsvFirstLine(void* parent, std::u16string_view path, std::vector<std::u16string>& titles);

// Reads the whole file into `store` (emptied first; MyFax and Contact limits lifted),
// one record of the destination kind per accepted row. Same results as above.
DWORD ReadCsvAll(void* parent, std::u16string_view path, int kind, CAbifData& store, const CsvColumnMap& map,
                 BOOL firstRowIsTitle);

// The same two readers with the log and the code page of ANSI files given.
DWORD ReadCsvFirstLine(std::u16string_view path, std::vector<std::u16string>& titles, CDumpLog& log, UINT ansiCodePage);
DWORD ReadCsvAll(std::u16string_view path, int kind, CAbifData& store, const CsvColumnMap& map, BOOL firstRowIsTitle,
                 CDumpLog& log, UINT ansiCodePage);

// A contact needs a name and a fax number and/or an e-mail address, each well formed.
BOOL IsValidContactRecord(const CAbifContactData& record);

// The text with every CR LF pair replaced by one blank.
std::u16string LoadOneLineText(std::u16string_view text);

// The longest prefix of `text`, in whole characters, whose UTF-8 form is at most `budget`
// bytes (and at most `budget` units).
std::u16string TruncateUtf8Text(std::u16string_view text, unsigned budget);

// Writes into `buffer` (room for budget + 1 units) the longest prefix of `text`, in whole
// UTF-16 units, whose UTF-8 form is at most `budget` bytes, and a terminating 0.
void TruncateUtf8Copy(char16_t* buffer, std::u16string_view text, unsigned budget);

// True when `fax` holds only the digits 0-9 and the characters "*#:=-".
bool IsFaxChars(std::u16string_view fax);
