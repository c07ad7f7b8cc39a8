/*
 * Compares texts in the collation order of the user's locale, ignoring character width. Both
 * public comparisons first fold width forms, then widen UTF-16 to wchar_t, then use the one shared
 * locale object. CollationKey suits sorting many texts, since its keys compare as plain strings;
 * CompareLocaleText compares a single pair directly.
 */
#include "AddressBook/views/rules/LocaleCompare.h"

#include <locale.h>

#include <cwchar>
#include <vector>

namespace {

// Full-width katakana of U+FF61 to U+FF9F, in order.
constexpr char16_t kHalfWidthKatakana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C,
};

// Full-width signs U+FFE0 to U+FFE6.
constexpr char16_t kFullWidthSigns[] = {0x00A2, 0x00A3, 0x00AC, 0x00AF, 0x00A6, 0x00A5, 0x20A9};

// Tells which katakana have their voiced form at the next code point. From U+30AB to U+30C1 these
// are every second letter; after the small U+30C3 the pairs shift to U+30C4, U+30C6 and U+30C8.
// From U+30CF on letters come in threes: plain, voiced, semi-voiced.
bool TakesVoicedMark(char16_t c) {
  return (c >= 0x30AB && c <= 0x30C2 && (c - 0x30AB) % 2 == 0) || c == 0x30C4 || c == 0x30C6 || c == 0x30C8 ||
         (c >= 0x30CF && c <= 0x30DD && (c - 0x30CF) % 3 == 0);
}

bool TakesSemiVoicedMark(char16_t c) { return c >= 0x30CF && c <= 0x30DD && (c - 0x30CF) % 3 == 0; }

// The collation of the user's locale, made once.
locale_t CollationLocale() {
  // A static local, so the locale is created on the first call and kept for the life of the
  // process; callers must not free it.
  static const locale_t locale = [] {
    locale_t made = newlocale(LC_COLLATE_MASK, "", static_cast<locale_t>(nullptr));
    if (made == static_cast<locale_t>(nullptr)) made = newlocale(LC_COLLATE_MASK, "C", static_cast<locale_t>(nullptr));
    return made;
  }();
  return locale;
}

// Joins each surrogate pair into one code point, so wchar_t must be wide enough for values above
// U+FFFF. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. An unpaired surrogate is passed on
// as it is.
std::wstring ToWide(std::u16string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    wide += static_cast<wchar_t>(c);
  }
  return wide;
}

}  // namespace

std::u16string FoldWidth(std::u16string_view text) {
  std::u16string folded;
  folded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xFF01 && c <= 0xFF5E) {
      // The full-width block runs parallel to ASCII: U+FF21 minus 0xFEE0 is U+0041, "A".
      folded += static_cast<char16_t>(c - 0xFEE0);
    } else if (c == 0x3000) {
      folded += u' ';
    } else if (c >= 0xFFE0 && c <= 0xFFE6) {
      folded += kFullWidthSigns[c - 0xFFE0];
    } else if (c >= 0xFF61 && c <= 0xFF9F) {
      char16_t kana = kHalfWidthKatakana[c - 0xFF61];
      const char16_t next = i + 1 < text.size() ? text[i + 1] : 0;
      // U+30A6 is tested apart because its voiced form is U+30F4, not the next code point. U+FF76
      // U+FF9E becomes U+30AB and then U+30AC, and the mark is skipped. A mark that fits no letter
      // before it is converted alone through the table.
      if (next == 0xFF9E && (TakesVoicedMark(kana) || kana == 0x30A6)) {
        kana = kana == 0x30A6 ? char16_t(0x30F4) : static_cast<char16_t>(kana + 1);
        ++i;
      } else if (next == 0xFF9F && TakesSemiVoicedMark(kana)) {
        kana = static_cast<char16_t>(kana + 2);
        ++i;
      }
      folded += kana;
    } else {
      folded += c;
    }
  }
  return folded;
}

std::wstring CollationKey(std::u16string_view text) {
  const std::wstring wide = ToWide(FoldWidth(text));
  const locale_t locale = CollationLocale();
  // The size is a first guess: 3 characters give 28 slots.
  std::vector<wchar_t> key(wide.size() * 4 + 16);
  for (;;) {
    const std::size_t needed = wcsxfrm_l(key.data(), wide.c_str(), key.size(), locale);
    // The returned length leaves out the terminator, so it must be below the buffer size.
    // Otherwise the buffer contents can't be used, and the loop repeats with needed + 1 slots.
    if (needed < key.size()) return std::wstring(key.data(), needed);
    key.resize(needed + 1);
  }
}

int CompareLocaleText(std::u16string_view a, std::u16string_view b) {
  const std::wstring wa = ToWide(FoldWidth(a));
  const std::wstring wb = ToWide(FoldWidth(b));
  return wcscoll_l(wa.c_str(), wb.c_str(), CollationLocale());
}
