/*
 * Tests a row's texts against search words. SplitWords cuts the typed text into words, and
 * MatchWords checks them in the chosen mode, using small contains, starts-with and ends-with
 * tests. Case folding covers only ASCII letters, so other letters must match exactly.
 */
#include "AddressBook/views/rules/MatchWords.h"

#include <algorithm>

namespace {

// An empty word is found at position 0, so it matches every text; SplitWords never produces one.
bool Contains(std::u16string_view text, std::u16string_view word) { return text.find(word) != std::u16string_view::npos; }
bool StartsWith(std::u16string_view text, std::u16string_view word) { return text.find(word) == 0; }
// A text ends with a word when the reversed word is found at the start of the reversed text.
bool EndsWith(std::u16string_view text, std::u16string_view word) {
  // The size test comes first because the subtraction is unsigned and would wrap for a word longer
  // than the text.
  return text.size() >= word.size() && text.substr(text.size() - word.size()) == word;
}

// False when either list is empty, so without words MATCH_ANY fails and MATCH_NONE succeeds.
template <class Test>
bool AnyPair(const std::vector<std::u16string>& texts, const std::vector<std::u16string>& words, Test test) {
  for (const auto& word : words) {
    for (const auto& text : texts) {
      if (test(text, word)) return true;
    }
  }
  return false;
}

}  // namespace

std::u16string UpperAscii(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return upper;
}

BOOL SplitWords(std::u16string_view text, std::u16string_view separator, std::vector<std::u16string>& words) {
  if (text.empty() || separator.empty()) return FALSE;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t next = text.find(separator, at);
    const std::size_t end = next == std::u16string_view::npos ? text.size() : next;
    // Skips empty pieces: "a,,b" split at "," gives "a" and "b". A text made only of separators
    // adds no word but still returns TRUE.
    if (end > at) words.emplace_back(text.substr(at, end - at));
    if (next == std::u16string_view::npos) break;
    at = next + separator.size();
  }
  return TRUE;
}

BOOL MatchWords(const std::vector<std::u16string>& texts, const std::vector<std::u16string>& words, int mode,
                BOOL caseSensitive) {
  // Works on copies, so the caller's lists keep their case.
  std::vector<std::u16string> t = texts;
  std::vector<std::u16string> w = words;
  if (!caseSensitive) {
    std::transform(t.begin(), t.end(), t.begin(), [](const std::u16string& s) { return UpperAscii(s); });
    std::transform(w.begin(), w.end(), w.begin(), [](const std::u16string& s) { return UpperAscii(s); });
  }
  switch (mode) {
    case MATCH_ANY:
      return AnyPair(t, w, Contains) ? TRUE : FALSE;
    case MATCH_ALL:
      // Each word may be found in a different text, so "smith" can match the name and "555" the
      // number. Without words the loop does not run and the result is TRUE.
      for (const auto& word : w) {
        if (std::none_of(t.begin(), t.end(), [&](const std::u16string& text) { return Contains(text, word); })) {
          return FALSE;
        }
      }
      return TRUE;
    case MATCH_NONE:
      return AnyPair(t, w, Contains) ? FALSE : TRUE;
    case MATCH_START:
      return AnyPair(t, w, StartsWith) ? TRUE : FALSE;
    case MATCH_END:
      return AnyPair(t, w, EndsWith) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}
