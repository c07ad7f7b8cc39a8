// The program's language table and tree-node image tables, the installed language
// lookup, the choice of the language resource bundle and the program's "ANSI" code page.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/res/Resources.h"

struct LanguageEntry {
  std::u16string_view code;  // three lower-case letters; empty ends the table
  LANGID language;
};

// "eng" 1033 (the default), "sch" 2052, "tch" 1028, "kor" 1042, "tha" 1054, "vit" 1066,
// then the entry with the empty code.
extern const std::array<LanguageEntry, 7> LanguageTable;

// Image-list positions of the eight tree nodes, indexed by NodeKind - 1: with machine
// data, and without it (the six machine nodes greyed).
extern const std::array<int, 8> NodeImagesAvailable;
extern const std::array<int, 8> NodeImagesUnavailable;

// Where the installed language is recorded in the machine hive.
inline constexpr std::u16string_view kInstalledLanguageKey = u"Software\\Tessaril\\Quillmate";
inline constexpr std::u16string_view kInstalledLanguageValue = u"QMTLANG_QX210/212 w";

// The installed user-interface language: the recorded code (of any value type, at most
// 8 bytes, so three UTF-16 characters and a terminator; its first three characters
// count) lower-cased and looked up in LanguageTable. A missing or longer value or an
// unknown code gives the default "eng", 1033. `code` receives the entry's code.
LANGID GetUILanguage(std::u16string* code = nullptr);

// The longest path the program builds a bundle path into (PATH_MAX on Linux).
inline constexpr std::size_t kMaxProgramPath = 4096;

// The folder of `programPath` when a bundle for `code` may be loaded from it: the path
// has a folder part, and (folder length with its separator) + (bundle name length) + 1
// is below kMaxProgramPath. Nothing otherwise.
std::optional<std::filesystem::path> LanguageBundleFolder(const std::filesystem::path& programPath,
                                                          std::u16string_view code);

struct LanguageResources {
  qm::res::ResourceModule module;
  LANGID language = 0;
  std::u16string code;
};

// The resources of the installed language: the bundle QuillmateRes_<code>.so beside the
// program when it exists and loads, else `builtin`.
LanguageResources LoadLanguageResources(const std::filesystem::path& programPath,
                                        std::span<const qm::res::LanguageTables> builtin);
// The same for the running program with its built-in English tables, made the
// program's current resources (SetAppResources).
void InstallLanguageResources();

// The code page that stands for the system's "ANSI" code page in the program: the
// machine-wide setting "AnsiCodePage" (as the library reads it) when supported, else
// the installed language's: eng 1252, sch 936, tch 950, kor 949, tha 874, vit 1258.
UINT GetProgramAnsiCodePage();

// The tag of the language that the program's text is laid out in, from its language
// identifier: 2052 "zh-cn", 1028 "zh-tw", 1042 "ko", 1054 "th", 1066 "vi"; empty for
// English and any other, which keep the locale's default. It picks the fonts (and so the
// glyph forms of Han characters) made for the language.
std::string_view TextLanguageTag(LANGID language);
