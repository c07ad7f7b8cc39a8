// What the language tests share: the languages whose bundles are built, each bundle as
// the program loads it from its folder, the program's built-in English tables, and the
// rules by which a translated text is compared with its English one.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AddressBook/resources/BuiltinResources.h"
#include "AddressBook/settings/LanguageTables.h"
#include "platform/base/Text.h"
#include "platform/res/Resources.h"

namespace langtest {

struct ProgramLanguage {
  std::string code;
  LANGID language;
};

inline std::string Utf8(std::u16string_view text) { return qm::Utf16ToUtf8(text); }

// The languages of the program's language table whose bundles are built.
inline std::vector<ProgramLanguage> BundleLanguages() {
  std::vector<ProgramLanguage> languages;
  std::stringstream codes(QM_LANGUAGE_CODES);
  for (std::string code; std::getline(codes, code, ',');) {
    if (code.empty()) continue;
    const std::u16string wide(code.begin(), code.end());
    LANGID language = 0;
    for (const LanguageEntry& entry : LanguageTable) {
      if (entry.code == wide) language = entry.language;
    }
    languages.push_back({code, language});
  }
  return languages;
}

inline void PrintTo(const ProgramLanguage& language, std::ostream* out) { *out << language.code; }

inline std::string LanguageName(const ::testing::TestParamInfo<ProgramLanguage>& info) { return info.param.code; }

inline std::filesystem::path ProgramFolder() { return QM_PROGRAM_DIR; }

// The bundle of `code` beside the program, as the program loads it.
inline std::optional<qm::res::ResourceModule> LoadBundle(const std::string& code, std::string* error = nullptr) {
  return qm::res::ResourceModule::LoadBundle(ProgramFolder() / qm::res::ResourceModule::BundleFileName(code), error);
}

inline const qm::res::ResourceModule& English() {
  static const qm::res::ResourceModule module(QuillmateBuiltinResources());
  return module;
}

// The English tables' entries of one kind, in table order.
template <typename Entry, typename Select>
std::vector<const Entry*> EnglishEntries(Select select) {
  std::vector<const Entry*> entries;
  for (const qm::res::LanguageTables& tables : QuillmateBuiltinResources()) {
    for (const Entry& entry : select(tables)) entries.push_back(&entry);
  }
  return entries;
}

// The printf conversions of a text in order, "%%" left out: what a formatter reads from
// its arguments. A changed order, type or width would print garbage or read the wrong one.
// "%1" (a numbered insert) counts as well.
inline std::vector<std::string> Conversions(std::u16string_view text) {
  static const std::regex conversion(
      R"(%(%|[-+ #0]*(\*|\d+)?(\.(\*|\d+))?(hh|h|ll|l|L|z|j|t|I64|I32|I)?[diouxXeEfgGaAcCsSpn]|[1-9]))");
  const std::string utf8 = Utf8(text);
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(utf8.begin(), utf8.end(), conversion); it != std::sregex_iterator(); ++it) {
    if (it->str() != "%%") found.push_back(it->str());
  }
  return found;
}

// The fields of a file-dialog filter ("Description|pattern|...||") at the pattern places:
// only the descriptions are translated. Other texts have none.
inline std::vector<std::u16string> FilterPatterns(std::u16string_view text) {
  std::vector<std::u16string> patterns;
  if (!text.ends_with(u"||")) return patterns;
  std::size_t field = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == u'|') {
      if (field % 2 == 1) patterns.emplace_back(text.substr(start, i - start));
      ++field;
      start = i + 1;
    }
  }
  return patterns;
}

inline std::size_t LeadingBreaks(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(u'\n');
  return first == std::u16string_view::npos ? text.size() : first;
}

inline std::size_t TrailingBreaks(std::u16string_view text) {
  const std::size_t last = text.find_last_not_of(u'\n');
  return last == std::u16string_view::npos ? text.size() : text.size() - 1 - last;
}

// Mnemonic markers: '&' before a character, "&&" being a literal ampersand.
inline int Mnemonics(std::u16string_view text) {
  int count = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] == u'&') {
      ++i;
      continue;
    }
    ++count;
  }
  return count;
}

// The character a mnemonic marks, lower case; nothing when the text has none.
inline std::optional<char16_t> MnemonicKey(std::u16string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] == u'&') {
      ++i;
      continue;
    }
    const char16_t key = text[i + 1];
    return key >= u'A' && key <= u'Z' ? static_cast<char16_t>(key - u'A' + u'a') : key;
  }
  return std::nullopt;
}

// The accelerator's name after the tab of a menu text (empty without one).
inline std::u16string AcceleratorName(std::u16string_view text) {
  const std::size_t tab = text.find(u'\t');
  return tab == std::u16string_view::npos ? std::u16string() : std::u16string(text.substr(tab + 1));
}

// A translated text against its English one; `same` when the text is a name the program
// stores or shows as it is (a setting, a file name or type, a product name). Vietnamese
// keeps the platform's "OK", as the library's Vietnamese windows do.
inline void ExpectTranslationOf(std::u16string_view english, std::u16string_view translated, bool same, LANGID language,
                                const std::string& where) {
  SCOPED_TRACE(where + ": \"" + Utf8(english) + "\" -> \"" + Utf8(translated) + "\"");
  if (same || english.empty() || (language == 1066 && english == u"OK")) {
    EXPECT_EQ(translated, english);
    return;
  }
  EXPECT_FALSE(translated.empty());
  EXPECT_NE(translated, english) << "left in English";
  EXPECT_EQ(Conversions(translated), Conversions(english));
  EXPECT_EQ(FilterPatterns(translated), FilterPatterns(english));
  EXPECT_EQ(LeadingBreaks(translated), LeadingBreaks(english));
  EXPECT_EQ(TrailingBreaks(translated), TrailingBreaks(english));
  EXPECT_EQ(Mnemonics(translated), Mnemonics(english));
  EXPECT_EQ(AcceleratorName(translated), AcceleratorName(english));
}

}  // namespace langtest
