// The word matcher of the list's search (the Search dialog, the search bar and the
// type-ahead): a row's texts against the words of a search in one of five match modes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

// Match modes, in the order of the Search dialog's options.
inline constexpr int MATCH_ANY = 0;    // some word occurs in some text
inline constexpr int MATCH_ALL = 1;    // every word occurs in at least one text
inline constexpr int MATCH_NONE = 2;   // no word occurs in any text
inline constexpr int MATCH_START = 3;  // some text starts with some word
inline constexpr int MATCH_END = 4;    // some text ends with some word

// Appends the words of `text` separated by runs of `separator` (leading and trailing
// separators give no word); FALSE, and nothing appended, when the text or the separator
// is empty.
BOOL SplitWords(std::u16string_view text, std::u16string_view separator, std::vector<std::u16string>& words);

// TRUE when the row's texts match the words in `mode`; FALSE for any other mode. Without
// case sensitivity, texts and words are compared with the letters a-z taken as A-Z.
BOOL MatchWords(const std::vector<std::u16string>& texts, const std::vector<std::u16string>& words, int mode,
                BOOL caseSensitive);

// The letters a-z as A-Z; every other character unchanged.
std::u16string UpperAscii(std::u16string_view text);
