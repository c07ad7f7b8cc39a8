// The CSV export: one list of a data handle written as a CSV file in the ANSI code page,
// one record per entry in list order, without a title row.
#pragma once

#include <filesystem>

#include "IFDLL/core/AbifData.h"
#include "platform/base/WinTypes.h"

class CDumpLog;

// Export kinds.
inline constexpr INT EXPKIND_PCFAX = 1;    // PC-Fax entries: name, fax number, company, note
inline constexpr INT EXPKIND_CONTACT = 6;  // contacts: number, name, index key, fax, e-mail, ON/OFF

// Writes the list of `kind` as the new contents of the file (created when missing; others
// may read but not write it meanwhile); any other kind leaves the file empty and gives 0.
// The new contents are written beside the file and replace it whole when complete.
// Returns 0, ABIF_ERR_MEMORY, or the Windows error code of a failed file operation, which
// is logged (category import). After a failure the file is as it was before.
DWORD Export(const std::filesystem::path& path, INT kind, const CAbifData& data, DWORD reserved);
// The same with the log and the ANSI code page given.
DWORD Export(const std::filesystem::path& path, INT kind, const CAbifData& data, DWORD reserved, CDumpLog& log,
             UINT ansiCodePage);
