// Where the library keeps its settings and its log, and the keys it reads from its
// settings: section "Keys" of the library INI holds each key as hexadecimal text.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

// $XDG_CONFIG_HOME/quillmate/Tolvexa.INI
std::filesystem::path LibraryIniPath();
// $XDG_STATE_HOME/quillmate/Tolvexa.Log
std::filesystem::path LibraryLogPath();

inline constexpr std::string_view kKeysSection = "Keys";
// A Blowfish key holds 1 to 56 bytes (448 bits).
inline constexpr std::size_t kMaxLibraryKeyBytes = 56;

// The key `name` of section "Keys" in the library INI, read at each call. A missing,
// empty or malformed value (not an even number of hex digits, or longer than 56 bytes)
// gives `defaultKey`.
std::vector<BYTE> GetLibraryKey(std::string_view name, std::span<const BYTE> defaultKey);

// The key of PC-Fax book files: setting "PcFaxBook", default 9C04E7B2D85A61.
inline constexpr std::string_view kPcFaxBookKeyName = "PcFaxBook";
inline constexpr BYTE kDefaultPcFaxBookKey[] = {0x9C, 0x04, 0xE7, 0xB2, 0xD8, 0x5A, 0x61};
std::vector<BYTE> GetPcFaxBookKey();
