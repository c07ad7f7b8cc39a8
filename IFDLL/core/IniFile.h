// A reader for the library's INI file: "[Section]" headers and "Key=Value" lines, looked
// up with ASCII case folding as the Windows profile functions do. Lines starting with ';'
// or '#' are comments. The file is UTF-8; a byte-order mark is skipped.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CIniFile {
 public:
  CIniFile() = default;
  // Reads `path`; a missing or unreadable file leaves the object empty.
  explicit CIniFile(const std::filesystem::path& path);

  // Replaces the contents by those of `path`; false when it cannot be read.
  bool Load(const std::filesystem::path& path);
  // Replaces the contents by the parsed `text`.
  void Parse(std::string_view text);

  // The value of the first `key` under a section named `section`, trimmed.
  std::optional<std::string> GetValue(std::string_view section, std::string_view key) const;
  std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  // A decimal integer with optional sign; a missing key, or a value that does not start
  // with a number, gives `defaultValue`. Values beyond the int range are clamped.
  int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

 private:
  struct Entry {
    std::string section;
    std::string key;
    std::string value;
  };
  std::vector<Entry> m_entries;
};
