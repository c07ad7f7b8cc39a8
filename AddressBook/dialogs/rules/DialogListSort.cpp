/*
 * Holds which column a list is sorted by and in which direction, and compares two rows by number
 * or by name. A header click goes to Click first; the sort then calls Take once and hands its
 * answer to the comparison as `ascending` for the whole sort. Names are folded to one character
 * width, widened to code points and collated with a locale that is made once and shared by later
 * comparisons.
 */
#include "AddressBook/dialogs/rules/DialogListSort.h"

#include <locale.h>

#include <cwchar>
#include <utility>

namespace {

// Half-width katakana U+FF61-U+FF9F and their full-width forms.
constexpr char16_t kFullWidthKatakana[] =
    u"\u3002\u300C\u300D\u3001\u30FB\u30F2\u30A1\u30A3\u30A5\u30A7\u30A9\u30E3\u30E5\u30E7\u30C3\u30FC"
    u"\u30A2\u30A4\u30A6\u30A8\u30AA\u30AB\u30AD\u30AF\u30B1\u30B3\u30B5\u30B7\u30B9\u30BB\u30BD\u30BF"
    u"\u30C1\u30C4\u30C6\u30C8\u30CA\u30CB\u30CC\u30CD\u30CE\u30CF\u30D2\u30D5\u30D8\u30DB\u30DE\u30DF"
    u"\u30E0\u30E1\u30E2\u30E4\u30E6\u30E8\u30E9\u30EA\u30EB\u30EC\u30ED\u30EF\u30F3\u309B\u309C";
// Full-width signs U+FFE0-U+FFE6 and their ordinary forms.
constexpr char16_t kNarrowSigns[] = u"\u00A2\u00A3\u00AC\u00AF\u00A6\u00A5\u20A9";

char16_t FoldWidth(char16_t c) {
  // U+FF21 gives 0x20 + 0x21 = 0x41, the ordinary "A". One unit replaces one unit in every branch,
  // so FoldCharacterWidth can work in place and keeps the length.
  if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char16_t>(c - 0xFF01 + 0x21);
  if (c == 0x3000) return u' ';
  if (c >= 0xFF61 && c <= 0xFF9F) return kFullWidthKatakana[c - 0xFF61];
  if (c >= 0xFFE0 && c <= 0xFFE6) return kNarrowSigns[c - 0xFFE0];
  return c;
}

// The user's collation, from the environment as the program started; the code point
// order of C.UTF-8 when the environment names no usable locale.
locale_t UserCollation() {
  // Made on the first call and kept for the life of the process. It is null only when both
  // attempts fail, and CompareRowNames then compares plain code units.
  static const locale_t locale = [] {
    locale_t user = newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    return user ? user : newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  }();
  return locale;
}

// The text as wchar_t code points (UTF-32 on this platform) for the C library's collation.
std::wstring Wide(std::u16string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its partner
      // is passed on as its own value.
      wide.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00)));
      ++i;
    } else {
      wide.push_back(static_cast<wchar_t>(unit));
    }
  }
  return wide;
}

int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

}  // namespace

int DialogListSort::Click(int column) {
  // The direction needs no change here: the last Take has already flipped it, so the next sort of
  // this column runs the other way.
  if (column == m_column) return -1;
  const int old = m_column;
  m_column = column;
  m_ascending = true;
  return old;
}

bool DialogListSort::Take() {
  const bool ascending = m_ascending;
  m_ascending = !m_ascending;
  return ascending;
}

int CompareRowNumbers(WORD a, WORD b, bool ascending) {
  const int result = a < b ? -1 : (a > b ? 1 : 0);
  return ascending ? result : -result;
}

int CompareRowNames(std::u16string_view a, std::u16string_view b, bool ascending) {
  // Descending order swaps the operands instead of negating the result; equal names still give 0.
  if (!ascending) std::swap(a, b);
  const std::u16string foldedA = FoldCharacterWidth(a);
  const std::u16string foldedB = FoldCharacterWidth(b);
  if (const locale_t locale = UserCollation()) {
    return Sign(wcscoll_l(Wide(foldedA).c_str(), Wide(foldedB).c_str(), locale));
  }
  return Sign(foldedA.compare(foldedB));
}

std::u16string FoldCharacterWidth(std::u16string_view text) {
  std::u16string folded(text);
  for (char16_t& c : folded) c = FoldWidth(c);
  return folded;
}
