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

// Creates (or truncates) the file, others may read but not write it, and writes the
// list of `kind`; any other kind leaves the file empty and gives 0. Returns 0,
// ABIF_ERR_MEMORY, or the Windows error code of a failed file operation, which is logged
// (category import). The file is abandoned after a failure; lines written stay.
DWORD Export(const std::filesystem::path& path, INT kind, const CAbifData& data, DWORD reserved);
// The same with the log and the ANSI code page given.
DWORD Export(const std::filesystem::path& path, INT kind, const CAbifData& data, DWORD reserved, CDumpLog& log,
             UINT ansiCodePage);
