/*
 * Settles on one code page by trying the library INI, then the registry setting, then the
 * installed language, moving on when a source is missing or its page fails Usable. The language
 * lookup can also be called alone and then returns its table entry unchecked. The final default is
 * returned without that check too.
 */
#include "IFDLL/core/AnsiCodePage.h"

#include <string>

#include "IFDLL/core/IniFile.h"
#include "IFDLL/core/LibrarySettings.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"

namespace {

struct LanguagePage {
  std::u16string_view code;
  UINT codePage;
};

constexpr LanguagePage kLanguagePages[] = {
    {u"eng", 1252}, {u"sch", 936}, {u"tch", 950}, {u"kor", 949}, {u"tha", 874}, {u"vit", 1258},
};

// Only the three-letter codes are known, so a longer value counts as missing.
constexpr std::size_t kMaxLanguageCodeLength = 3;

std::u16string AsciiLower(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return lower;
}

// The wide parameter keeps the callers' values intact: -1 from the INI stays negative and
// 0xFFFFFFFF from the registry stays above 0xFFFF, so both are refused before the cast.
bool Usable(long long codePage) {
  return codePage > 0 && codePage <= 0xFFFF && qm::IsSupportedCodePage(static_cast<UINT>(codePage));
}

}  // namespace

UINT AnsiCodePageOfLanguage(std::u16string_view languageCode) {
  const std::u16string code = AsciiLower(languageCode);
  for (const LanguagePage& entry : kLanguagePages) {
    if (entry.code == code) return entry.codePage;
  }
  return kDefaultAnsiCodePage;
}

UINT GetAnsiCodePage() {
  const CIniFile ini(LibraryIniPath());
  // The fallback 0 fails Usable, so a missing key leads on to the registry.
  const int fromIni = ini.GetInt(kAnsiCodePageSection, kAnsiCodePageKey, 0);
  if (Usable(fromIni)) return static_cast<UINT>(fromIni);

  DWORD fromRegistry = 0;
  if (qm::RegReadDword(qm::RegHive::LocalMachine, kAnsiCodePageRegKey, kAnsiCodePageRegValue, fromRegistry) == 0 &&
      Usable(fromRegistry)) {
    return fromRegistry;
  }

  std::u16string language;
  if (qm::RegReadString(qm::RegHive::LocalMachine, kInstalledLanguageRegKey, kInstalledLanguageRegValue, language) ==
          0 &&
      language.size() <= kMaxLanguageCodeLength) {
    // The language's page is checked as a configured one is.
    if (const UINT fromLanguage = AnsiCodePageOfLanguage(language); Usable(fromLanguage)) return fromLanguage;
  }
  return kDefaultAnsiCodePage;
}
