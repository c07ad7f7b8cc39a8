/*
 * Parses INI text into a flat list of section, key and value entries and answers lookups by
 * scanning it from the front. Load reads the whole file and passes it to Parse; both replace the
 * earlier contents. GetString and GetInt build on GetValue and add the default.
 */
#include "IFDLL/core/IniFile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <fstream>
#include <iterator>

namespace {

// Also removes the '\r' that CRLF files leave on each line, since Parse splits at '\n'. Blank text
// gives an empty view.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Folds A to Z only; bytes of non-ASCII UTF-8 characters must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
  auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

}  // namespace

CIniFile::CIniFile(const std::filesystem::path& path) { Load(path); }

bool CIniFile::Load(const std::filesystem::path& path) {
  // Cleared before opening, so a failed load leaves no entries from an earlier file.
  m_entries.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  Parse(text);
  return true;
}

void CIniFile::Parse(std::string_view text) {
  m_entries.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string section;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const auto close = line.find(']');
      // A header without ']' is ignored and the previous section stays in force. Keys before the
      // first header belong to the section with the empty name.
      if (close != std::string_view::npos) section = std::string(Trim(line.substr(1, close - 1)));
      continue;
    }
    // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    m_entries.push_back(
        {section, std::string(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1)))});
  }
}

std::optional<std::string> CIniFile::GetValue(std::string_view section, std::string_view key) const {
  // Duplicates are all kept in file order, so the first match wins.
  for (const Entry& entry : m_entries) {
    if (EqualNoCase(entry.section, section) && EqualNoCase(entry.key, key)) return entry.value;
  }
  return std::nullopt;
}

std::string CIniFile::GetString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  if (auto value = GetValue(section, key)) return *value;
  return std::string(defaultValue);
}

int CIniFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
  const auto value = GetValue(section, key);
  if (!value) return defaultValue;
  std::string_view digits = *value;
  // std::from_chars accepts a minus sign but no plus sign.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  long long number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (end == digits.data()) return defaultValue;
  // On overflow from_chars leaves number unchanged, so the sign of the text decides the limit.
  if (error == std::errc::result_out_of_range) return digits.front() == '-' ? INT_MIN : INT_MAX;
  // 3000000000 fits long long and is clamped to 2147483647; "12abc" gives 12.
  return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}
