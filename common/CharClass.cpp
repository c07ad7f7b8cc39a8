/*
 * Tests text against a character class by comparing code units with fixed ASCII ranges, so neither
 * the locale nor accented letters play a part.
 */
#include "common/CharClass.h"

namespace {

bool InRange(char16_t c, char16_t first, char16_t last) { return c >= first && c <= last; }

bool InClass(char16_t c, int charClass) {
  switch (charClass) {
    case CHARCLASS_PRINTABLE:
      return InRange(c, u' ', u'~');
    case CHARCLASS_PRINTABLE_LF:
      return InRange(c, u' ', u'~') || c == u'\n';
    case CHARCLASS_ALPHA:
      return InRange(c, u'A', u'Z') || InRange(c, u'a', u'z');
    case CHARCLASS_DIGIT:
      return InRange(c, u'0', u'9');
    case CHARCLASS_ALNUM:
      return InRange(c, u'A', u'Z') || InRange(c, u'a', u'z') || InRange(c, u'0', u'9');
    default:
      return false;
  }
}

}  // namespace

BOOL IsValidChars(std::u16string_view text, int charClass, std::u16string_view extraSymbols) {
  for (char16_t c : text) {
    // Extra symbols are searched only for a unit outside the class, so they widen the class and
    // never narrow it.
    if (!InClass(c, charClass) && extraSymbols.find(c) == std::u16string_view::npos) return FALSE;
  }
  return TRUE;
}
