// Character-class tests on UTF-16 text, one code unit at a time, shared by the
// record editors of the main program and the library's import checks.
#pragma once

#include <string_view>

#include "platform/base/WinTypes.h"

// Classes accepted by IsValidChars.
inline constexpr int CHARCLASS_PRINTABLE = 0;     // U+0020 to U+007E
inline constexpr int CHARCLASS_PRINTABLE_LF = 1;  // U+0020 to U+007E and line feed
inline constexpr int CHARCLASS_ALPHA = 2;         // A-Z, a-z
inline constexpr int CHARCLASS_DIGIT = 3;         // 0-9
inline constexpr int CHARCLASS_ALNUM = 4;         // A-Z, a-z, 0-9

// 1 when every code unit of `text` is in `charClass` or among `extraSymbols`, else 0.
// An empty text passes; an unknown class accepts only the extra symbols.
BOOL IsValidChars(std::u16string_view text, int charClass, std::u16string_view extraSymbols);
