// The registry stand-in: typed values (DWORD, string, binary) under keys such as
// Software\Tessaril\Ovalyne QX21x w\Quillmate, kept in two REGEDIT4 text files: the
// user hive (AppConfigFolder()/user.reg) and the machine hive (MachineHivePath()),
// which the program only reads. Key and value names compare case-insensitively;
// an empty value name is the key's default value ("@" in the file).
//
// Every call returns a Windows error code: 0, 2 for a missing key or value, 5 for a
// write to the machine hive, 1630 for a value of another type, 1009 for a damaged
// hive (RegHiveProblem() says where), or the file system's error.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

namespace qm {

enum class RegHive { CurrentUser, LocalMachine };

// Value types, with the Windows numbers.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

std::filesystem::path RegHivePath(RegHive hive);

DWORD RegReadDword(RegHive hive, std::u16string_view key, std::u16string_view name, DWORD& value);
DWORD RegReadString(RegHive hive, std::u16string_view key, std::u16string_view name, std::u16string& value);
// Binary values, and values of any type other than string and DWORD, as raw bytes.
DWORD RegReadBinary(RegHive hive, std::u16string_view key, std::u16string_view name, std::vector<BYTE>& value);
DWORD RegValueType(RegHive hive, std::u16string_view key, std::u16string_view name, DWORD& type);

// Writes create the key and its parents as needed. Each write rewrites the hive
// atomically under a lock, re-reading it first so that concurrent writers keep
// each other's changes.
DWORD RegWriteDword(RegHive hive, std::u16string_view key, std::u16string_view name, DWORD value);
DWORD RegWriteString(RegHive hive, std::u16string_view key, std::u16string_view name, std::u16string_view value);
DWORD RegWriteBinary(RegHive hive, std::u16string_view key, std::u16string_view name, const std::vector<BYTE>& value);
// Reads a value as raw bytes (none when it is absent or a string or DWORD) and writes
// back as binary what `change` made of them, both under the hive's lock, so that a change
// another writer made in between is read, not overwritten. `change` returning false
// leaves the hive alone.
DWORD RegUpdateBinary(RegHive hive, std::u16string_view key, std::u16string_view name,
                      const std::function<bool(std::vector<BYTE>&)>& change);

// 0 when the key exists, 2 when it does not.
DWORD RegOpenKey(RegHive hive, std::u16string_view key);
DWORD RegCreateKey(RegHive hive, std::u16string_view key);
DWORD RegDeleteValue(RegHive hive, std::u16string_view key, std::u16string_view name);
// Deletes the key together with all its subkeys.
DWORD RegDeleteKey(RegHive hive, std::u16string_view key);

// Names in the order stored; subkeys are the key's immediate children.
DWORD RegEnumValues(RegHive hive, std::u16string_view key, std::vector<std::u16string>& names);
DWORD RegEnumKeys(RegHive hive, std::u16string_view key, std::vector<std::u16string>& names);

// Why the hive was last refused as damaged ("<file>: line <n>: <reason>"), or empty.
std::u16string RegHiveProblem(RegHive hive);
// How many times a hive file's text was parsed in this process: once per change of the
// file (for diagnostics and tests).
std::size_t RegHiveParseCount();

}  // namespace qm
