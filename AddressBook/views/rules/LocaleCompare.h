// Text order as the user's locale sorts names: the collation of LC_COLLATE from the
// environment (the C order when it names no installed locale), with case and accents
// significant and full-width and half-width forms of a character counting as equal.
#pragma once

#include <string>
#include <string_view>

// Full-width ASCII forms, the ideographic space and full-width signs become their
// ordinary forms; half-width katakana (with a following voiced or semi-voiced mark
// joined to its letter) become full-width katakana.
std::u16string FoldWidth(std::u16string_view text);

// A key whose plain order (std::wstring comparison) is the locale order of the texts;
// for sorting many texts, each key is made once.
std::wstring CollationKey(std::u16string_view text);

// Negative, 0 or positive as `a` sorts before, with or after `b`.
int CompareLocaleText(std::u16string_view a, std::u16string_view b);
