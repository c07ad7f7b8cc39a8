/*
 * Builds the paths of the settings and log files and turns hexadecimal key text from the settings
 * into bytes. The stored text is used whole or not at all: when it does not parse, the caller's
 * default key is copied out instead.
 */
#include "IFDLL/core/LibrarySettings.h"

#include <optional>
#include <string>

#include "IFDLL/core/IniFile.h"
#include "platform/base/Paths.h"

namespace {

// Gives the value 0 to 15 in either case, or -1 so that the caller can tell a bad digit from 0.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two digits make one byte, high half first: "9C04" gives 0x9C, 0x04. One bad digit rejects the
// whole text.
std::optional<std::vector<BYTE>> ParseKey(std::string_view hex) {
  if (hex.empty() || hex.size() % 2 != 0 || hex.size() / 2 > kMaxLibraryKeyBytes) return std::nullopt;
  std::vector<BYTE> key;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    key.push_back(static_cast<BYTE>(high << 4 | low));
  }
  return key;
}

}  // namespace

std::filesystem::path LibraryIniPath() { return qm::AppConfigFolder() / "Tolvexa.INI"; }

std::filesystem::path LibraryLogPath() { return qm::AppStateFolder() / "Tolvexa.Log"; }

std::vector<BYTE> GetLibraryKey(std::string_view name, std::span<const BYTE> defaultKey) {
  const CIniFile ini(LibraryIniPath());
  if (const auto text = ini.GetValue(kKeysSection, name)) {
    if (auto key = ParseKey(*text)) return std::move(*key);
  }
  return {defaultKey.begin(), defaultKey.end()};
}

std::vector<BYTE> GetPcFaxBookKey() { return GetLibraryKey(kPcFaxBookKeyName, kDefaultPcFaxBookKey); }
