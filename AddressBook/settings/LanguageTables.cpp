/*
 * Finds the installed language and chooses the program's resources and ANSI code page by it.
 * GetUILanguage is the base: it reads the recorded code from the machine hive, cuts it to three
 * characters and looks it up in LanguageTable, with the first entry as fallback.
 * LoadLanguageResources and GetProgramAnsiCodePage each call it afresh, and
 * InstallLanguageResources makes the loaded module current. TextLanguageTag needs only a language
 * identifier.
 */
#include "AddressBook/settings/LanguageTables.h"

#include <algorithm>
#include <vector>

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/BuiltinResources.h"
#include "AddressBook/settings/AppProfile.h"
#include "platform/base/Paths.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"

// The first entry is the fallback and the empty code ends the search, so a new language belongs
// between them. It also needs a row in kLanguagePages and a case in TextLanguageTag; without them
// it gets 1252 and the empty tag.
const std::array<LanguageEntry, 7> LanguageTable = {{
    {u"eng", 1033},
    {u"sch", 2052},
    {u"tch", 1028},
    {u"kor", 1042},
    {u"tha", 1054},
    {u"vit", 1066},
    {u"", 0},
}};

const std::array<int, 8> NodeImagesAvailable = {0, 1, 2, 3, 4, 5, 6, 7};
// Entries 1 to 6 are the available image plus 7; the first and last nodes look the same in both
// tables.
const std::array<int, 8> NodeImagesUnavailable = {0, 8, 9, 10, 11, 12, 13, 7};

namespace {

// The buffer the installed language is read into, and the characters of it that count.
constexpr std::size_t kLanguageValueBytes = 8;
constexpr std::size_t kLanguageCodeChars = 3;

constexpr std::u16string_view kAnsiCodePageValue = u"AnsiCodePage";

struct LanguagePage {
  std::u16string_view code;
  UINT codePage;
};
constexpr LanguagePage kLanguagePages[] = {
    {u"eng", 1252}, {u"sch", 936}, {u"tch", 950}, {u"kor", 949}, {u"tha", 874}, {u"vit", 1258},
};

// The value's bytes as the registry would copy them into a buffer: a text with its
// terminator, a DWORD as four little-endian bytes, anything else as stored.
std::optional<std::vector<BYTE>> InstalledLanguageBytes() {
  constexpr qm::RegHive kMachine = qm::RegHive::LocalMachine;
  DWORD type = qm::REG_NONE;
  if (qm::RegValueType(kMachine, kInstalledLanguageKey, kInstalledLanguageValue, type) != 0) return std::nullopt;
  std::vector<BYTE> bytes;
  if (type == qm::REG_SZ) {
    std::u16string text;
    if (qm::RegReadString(kMachine, kInstalledLanguageKey, kInstalledLanguageValue, text) != 0) return std::nullopt;
    // The terminator counts towards the size limit in GetUILanguage: "eng" makes 8 bytes and just
    // fits, while a text of four letters makes 10 and is refused.
    for (char16_t unit : text + u'\0') {
      bytes.push_back(static_cast<BYTE>(unit));
      bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
  } else if (type == qm::REG_DWORD) {
    DWORD value = 0;
    if (qm::RegReadDword(kMachine, kInstalledLanguageKey, kInstalledLanguageValue, value) != 0) return std::nullopt;
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<BYTE>(value >> shift));
  } else if (qm::RegReadBinary(kMachine, kInstalledLanguageKey, kInstalledLanguageValue, bytes) != 0) {
    return std::nullopt;
  }
  return bytes;
}

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::string AsciiCode(std::u16string_view code) { return qm::Utf16ToUtf8(code); }

}  // namespace

LANGID GetUILanguage(std::u16string* code) {
  const LanguageEntry& fallback = LanguageTable[0];
  // Set before anything can fail, so that every return of the fallback identifier comes with the
  // matching code.
  if (code) *code = fallback.code;
  const auto bytes = InstalledLanguageBytes();
  // The limit also keeps the copy below inside the buffer.
  if (!bytes || bytes->size() > kLanguageValueBytes) return fallback.language;

  // Zero filling ends a short value early: 2 stored bytes read as one character followed by 0.
  std::array<BYTE, kLanguageValueBytes> buffer{};
  std::copy(bytes->begin(), bytes->end(), buffer.begin());
  std::u16string installed;
  for (std::size_t i = 0; i < kLanguageCodeChars; ++i) {
    const char16_t unit = static_cast<char16_t>(buffer[2 * i] | (buffer[2 * i + 1] << 8));
    if (unit == 0) break;
    installed.push_back(AsciiLower(unit));
  }
  for (const LanguageEntry& entry : LanguageTable) {
    // Leaving before the comparison matters when `installed` is empty: it would equal the end
    // entry's code and return language 0.
    if (entry.code.empty()) break;
    if (entry.code == installed) {
      if (code) *code = entry.code;
      return entry.language;
    }
  }
  return fallback.language;
}

std::optional<std::filesystem::path> LanguageBundleFolder(const std::filesystem::path& programPath,
                                                          std::u16string_view code) {
  const std::string path = programPath.string();
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::size_t folderLength = slash + 1;
  const std::size_t nameLength = qm::res::ResourceModule::BundleFileName(AsciiCode(code)).string().size();
  // With a bundle name of 19 characters, the folder part including its '/' may be at most 4075
  // long: 4075 + 19 + 1 = 4095.
  if (folderLength + nameLength + 1 >= kMaxProgramPath) return std::nullopt;
  return std::filesystem::path(path.substr(0, folderLength));
}

LanguageResources LoadLanguageResources(const std::filesystem::path& programPath,
                                        std::span<const qm::res::LanguageTables> builtin) {
  LanguageResources result;
  result.language = GetUILanguage(&result.code);
  // The language and code are already set and stay so when the built-in tables are used, so they
  // name the installed language, not necessarily that of the loaded texts.
  if (const auto folder = LanguageBundleFolder(programPath, result.code)) {
    result.module = qm::res::ResourceModule::SelectForProgram(*folder, AsciiCode(result.code), builtin);
  } else {
    result.module = qm::res::ResourceModule(builtin);
  }
  return result;
}

void InstallLanguageResources() {
  LanguageResources resources = LoadLanguageResources(qm::ProgramPath(), QuillmateBuiltinResources());
  SetAppResources(std::move(resources.module), resources.language);
}

UINT GetProgramAnsiCodePage() {
  DWORD configured = 0;
  // The read comes first because it fills `configured`. An unreadable or unsupported setting falls
  // through to the language's own page.
  if (qm::RegReadDword(qm::RegHive::LocalMachine, kMachineDefaultsKey, kAnsiCodePageValue, configured) == 0 &&
      qm::IsSupportedCodePage(configured)) {
    return configured;
  }
  std::u16string code;
  GetUILanguage(&code);
  // GetUILanguage yields only codes from LanguageTable, and all six have a row here. The return
  // after the loop serves a code added to that table alone.
  for (const LanguagePage& entry : kLanguagePages) {
    if (entry.code == code) return entry.codePage;
  }
  return kLanguagePages[0].codePage;
}

// The returned views point to string literals, so they stay valid for the whole run.
std::string_view TextLanguageTag(LANGID language) {
  switch (language) {
    case 2052:
      return "zh-cn";
    case 1028:
      return "zh-tw";
    case 1042:
      return "ko";
    case 1054:
      return "th";
    case 1066:
      return "vi";
    default:
      return "";
  }
}
