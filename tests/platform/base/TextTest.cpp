/*
 * Checks the conversions between UTF-8, UTF-16 and Windows code pages, the printf-like Format, and
 * the helpers for fixed-size UTF-16 fields. Most tests are tables: a row holds an input and the
 * exact result, and SCOPED_TRACE names the row that failed. Malformed text turns into replacement
 * characters, or question marks in a code page, while an unsupported code page gives no result at
 * all. Where room runs out, text is cut without splitting a surrogate pair.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Text.h"

namespace qm {
namespace {

// Which field is the input depends on the test: the round trip uses both, the invalid UTF-8 table
// starts from utf8 and the lone surrogate table from utf16.
struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

TEST(TextUtf, ValidTextRoundTrips) {
  // The rows sit on the borders of the encodings: U+FFFF is the last code point that takes one
  // UTF-16 unit, U+1F600 takes two, and U+10FFFF is the highest there is. The embedded NUL needs
  // its explicit length of 3.
  const std::vector<Utf8Case> cases = {
      {"empty", "", u""},
      {"ascii", "Hello, 123", u"Hello, 123"},
      {"latin", "K\xC3\xB6ln \xC3\xA9t\xC3\xA9", u"K\u00F6ln \u00E9t\u00E9"},
      {"cjk", "\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
      {"bmp edge", "\xEF\xBF\xBF", u"\uFFFF"},
      {"surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
  }
}

TEST(TextUtf, InvalidUtf8BecomesReplacement) {
  // The number of replacements matters. A valid beginning that is cut short, such as E4 B8, gives
  // one for the whole piece. In E0 80 AF the second byte can never follow the first, so each of
  // the three bytes gives its own.
  const std::vector<Utf8Case> cases = {
      {"stray continuation", "a\x80z", u"a\uFFFDz"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"invalid lead F5", "\xF5", u"\uFFFD"},
      {"truncated at end", "ab\xE4\xB8", u"ab\uFFFD"},
      {"truncated before ascii", "\xE4\xB8z", u"\uFFFDz"},
      {"truncated four byte", "\xF0\x9F\x98", u"\uFFFD"},
      {"byte FF", "\xFF\xFE", u"\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
  }
}

// Into a buffer: as much as fits, never half a surrogate pair, nothing past the room.
TEST(TextUtf, DecodesIntoABufferUpToItsRoom) {
  struct Case {
    const char* name;
    std::string utf8;
    std::size_t capacity;
    std::u16string expected;
  };
  // The capacity counts UTF-16 units, not bytes: six bytes holding three letters are cut to two
  // letters at capacity 2. A pair needs two units, so after ab it is left out at capacity 3, with
  // one unit unused, and fits at 4.
  const std::vector<Case> cases = {
      {"fits", "K\xC3\xB6ln", 8, u"K\u00F6ln"},
      {"ascii cut", "abcdef", 3, u"abc"},
      {"cut after a two-byte letter", "\xC3\xB6\xC3\xB6\xC3\xB6", 2, u"\u00F6\u00F6"},
      {"pair that does not fit", "ab\xF0\x9F\x98\x80", 3, u"ab"},
      {"pair that just fits", "ab\xF0\x9F\x98\x80" "c", 4, u"ab\U0001F600"},
      {"replacement counts one unit", "\xFF\xFEz", 2, u"\uFFFD\uFFFD"},
      {"no room", "abc", 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must stay larger than the largest capacity in the table, 8, because the check below reads
    // the unit just past the room.
    std::array<char16_t, 10> buffer;
    buffer.fill(u'#');
    const std::size_t written = Utf8ToUtf16(c.utf8, buffer.data(), c.capacity);
    EXPECT_EQ(std::u16string(buffer.data(), written), c.expected);
    // The filler must survive here, which shows that neither text nor a terminator is written
    // beyond the capacity.
    EXPECT_EQ(buffer[c.capacity], u'#');
  }
}

TEST(TextUtf, LoneSurrogatesBecomeReplacement) {
  // The surrogates are given as single units because a string literal cannot spell a lone one. EF
  // BF BD is U+FFFD in UTF-8; a pair in the wrong order counts as two lone halves and gives two of
  // them.
  const std::vector<Utf8Case> cases = {
      {"lone high at end", "a\xEF\xBF\xBD", std::u16string{u'a', char16_t(0xD83D)}},
      {"lone high before text", "\xEF\xBF\xBDx", std::u16string{char16_t(0xD83D), u'x'}},
      {"lone low", "\xEF\xBF\xBD", std::u16string{char16_t(0xDE00)}},
      {"reversed pair", "\xEF\xBF\xBD\xEF\xBF\xBD", std::u16string{char16_t(0xDE00), char16_t(0xD83D)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
  }
}

// Format has already run when a row is built, so the loop merely compares two finished strings.
struct FormatCase {
  std::u16string expected;
  std::u16string actual;
};

TEST(TextFormat, MatchesPrintf) {
  const int negative = -42;
  const DWORD allOnes = 0xFFFFFFFF;
  // The conversion, not the argument's own type, decides how an integer is read: %d shows
  // 0xFFFFFFFF as -1, %u shows -1 as 4294967295, and %hd cuts 0xFFFF down to -1. Both %s and %S
  // take narrow and wide text, with narrow text read as UTF-8. A negative width passed for a star
  // aligns to the left, and surplus arguments are ignored.
  const std::vector<FormatCase> cases = {
      {u"42", Format(u"%d", 42)},
      {u"-42", Format(u"%i", negative)},
      {u"007", Format(u"%03d", 7)},
      {u"-07", Format(u"%03d", -7)},
      {u"   42", Format(u"%5d", 42)},
      {u"42   |", Format(u"%-5d|", 42)},
      {u"+42 -1", Format(u"%+d %+d", 42, -1)},
      {u" 42", Format(u"% d", 42)},
      {u"00042", Format(u"%.5d", 42)},
      {u"ff FF", Format(u"%x %X", 255, 255)},
      {u"0xff 017", Format(u"%#x %#o", 255, 15)},
      {u"-1", Format(u"%d", allOnes)},
      {u"4294967295", Format(u"%u", -1)},
      {u"4294967295", Format(u"%lu", allOnes)},
      {u"-1", Format(u"%hd", 0xFFFF)},
      {u"9223372036854775807", Format(u"%lld", LLONG_MAX)},
      {u"18446744073709551615", Format(u"%I64u", ULLONG_MAX)},
      {u"123456789012", Format(u"%zu", std::size_t{123456789012})},
      {u"100%", Format(u"%d%%", 100)},
      {u"Name: Anna", Format(u"Name: %s", u"Anna")},
      {u"K\u00F6ln", Format(u"%s", "K\xC3\xB6ln")},
      {u"wide narrow", Format(u"%s %S", std::u16string(u"wide"), std::string("narrow"))},
      {u"   ab|ab   |", Format(u"%5s|%-5s|", u"ab", u"ab")},
      {u"abc", Format(u"%.3s", u"abcdef")},
      {u"(null)", Format(u"%s", static_cast<const char16_t*>(nullptr))},
      {u"x", Format(u"%c", u'x')},
      {u"\U0001F600", Format(u"%c", 0x1F600)},
      {u"3.14", Format(u"%.2f", 3.14159)},
      {u"  3.1", Format(u"%5.1f", 3.14159)},
      {u"1.5", Format(u"%g", 1.5)},
      {u"2.500000e+00", Format(u"%e", 2.5)},
      {u"2.000000", Format(u"%lf", 2.0)},
      {u"   42", Format(u"%*d", 5, 42)},
      {u"42   |", Format(u"%*d|", -5, 42)},
      {u"3.142", Format(u"%.*f", 3, 3.14159)},
      {u"ab", Format(u"%.*s", 2, u"abcdef")},
      {u"0000000000001000", Format(u"%p", reinterpret_cast<const void*>(0x1000))},
      {u"no conversions", Format(u"no conversions", 1, 2)},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(cases[k].actual, cases[k].expected);
  }
}

TEST(TextFormat, ConversionWithoutUsableArgumentIsWrittenLiterally) {
  // Arguments are checked against the conversion, and one that does not fit leaves the conversion
  // in the output as written. A known conversion still uses up its argument, so 7 goes to the
  // second %d. An unknown one takes none, which is why the last row still prints 1. Excessive
  // widths, direct or through a star, are refused in the same way.
  const std::vector<FormatCase> cases = {
      {u"a %d b", Format(u"a %d b")},
      {u"1 %s", Format(u"%d %s", 1)},
      {u"%d", Format(u"%d", u"text")},
      {u"%s", Format(u"%s", 5)},
      {u"%f", Format(u"%f", 5)},
      {u"%p", Format(u"%p", 5)},
      {u"%05d 7", Format(u"%05d %d", 2.5, 7)},  // the wrong argument still takes its place
      {u"%*d", Format(u"%*d", u"x", 3)},
      {u"%q", Format(u"%q", 1)},
      {u"50%", Format(u"50%")},
      {u"%5", Format(u"%5", 1)},
      {u"%.3", Format(u"%.3", 1)},
      {u"%ll", Format(u"%ll", 1)},
      {u"%99999d", Format(u"%99999d", 1)},
      {u"%*d", Format(u"%*d", 1000000, 1)},
      {u"%\u00E9 1", Format(u"%\u00E9 %d", 1)},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(cases[k].actual, cases[k].expected);
  }
}

struct CodePageCase {
  UINT codePage;
  std::u16string text;
  std::string bytes;
};

TEST(TextCodePage, EachPageRoundTripsItsOwnCharacters) {
  // Covers single-byte and double-byte pages. In page 1258 the one character U+1EC7 becomes two
  // bytes, EA for the letter with its circumflex and F2 for the dot below, and decoding must join
  // them into one character again.
  const std::vector<CodePageCase> cases = {
      {1252, u"Caf\u00E9 \u20AC \u00DF\u00FC", "Caf\xE9 \x80 \xDF\xFC"},
      {936, u"\u4E2D\u6587 A", "\xD6\xD0\xCE\xC4 A"},
      {950, u"\u7E41\u9AD4", "\xC1\x63\xC5\xE9"},
      {949, u"\uD55C\uAD6D\uC5B4", "\xC7\xD1\xB1\xB9\xBE\xEE"},
      {874, u"\u0E44\u0E17\u0E22", "\xE4\xB7\xC2"},
      {1258, u"Vi\u1EC7t \u0111", "Vi\xEA\xF2t \xF0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    ASSERT_TRUE(IsSupportedCodePage(c.codePage));
    // Starts with the wrong answer so that the call has to store false itself; the next test
    // starts from false for the same reason.
    bool lossy = true;
    auto encoded = Utf16ToCodePage(c.text, c.codePage, &lossy);
    ASSERT_TRUE(encoded);
    EXPECT_EQ(*encoded, c.bytes);
    EXPECT_FALSE(lossy);
    auto decoded = CodePageToUtf16(c.bytes, c.codePage);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, c.text);
  }
}

TEST(TextCodePage, UnmappableCharactersBecomeQuestionMarks) {
  // A surrogate pair is one character and gives one question mark, not two. Characters the page
  // does have, such as the second one in the 874 row, are still encoded normally.
  const std::vector<CodePageCase> cases = {
      {1252, u"a\u4E2Db", "a?b"},
      {1252, u"\U0001F600!", "?!"},
      {1252, std::u16string{u'x', char16_t(0xD800), u'y'}, "x?y"},
      {874, u"\u00E9\u0E44", "?\xE4"},
      {949, u"\u0E44\uD55C", "?\xC7\xD1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    bool lossy = false;
    auto encoded = Utf16ToCodePage(c.text, c.codePage, &lossy);
    ASSERT_TRUE(encoded);
    EXPECT_EQ(*encoded, c.bytes);
    EXPECT_TRUE(lossy);
  }
}

TEST(TextCodePage, InvalidBytesBecomeReplacement) {
  // In the 950 row the byte after the lead is a space, which cannot complete a character. The lead
  // alone is replaced and the space is kept, so damage does not swallow the plain text after it.
  const std::vector<CodePageCase> cases = {
      {936, u"A\uFFFD", "A\xD6"},  // truncated double-byte character
      {949, u"\uFFFD", "\xFF"},    // byte that starts nothing
      {950, u"\uFFFD A",
       "\x81\x20"
       "A"},                          // lead byte whose trail is plain text
      {1252, u"a\uFFFDz", "a\x81z"},  // byte the page leaves undefined
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    auto decoded = CodePageToUtf16(c.bytes, c.codePage);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, c.text);
  }
}

TEST(TextCodePage, UnsupportedPageGivesNothing) {
  // Both are real Windows code page numbers, 65001 being UTF-8, yet they are outside the supported
  // set. The conversions then return an empty result instead of replacement text.
  EXPECT_FALSE(IsSupportedCodePage(437));
  EXPECT_FALSE(Utf16ToCodePage(u"a", 437));
  EXPECT_FALSE(CodePageToUtf16("a", 65001));
}

TEST(TextCodePage, WorksFromManyThreads) {
  std::vector<std::thread> threads;
  // Each thread writes its own element. This works without a lock because the elements of an array
  // of bool are separate objects; a vector<bool> packs them into shared bytes and would race.
  std::array<bool, 4> ok{};
  for (std::size_t t = 0; t < ok.size(); ++t) {
    // The index is captured by value, since the loop changes it while earlier threads may still be
    // running.
    threads.emplace_back([&ok, t] {
      bool good = true;
      for (int k = 0; k < 200; ++k) {
        auto bytes = Utf16ToCodePage(u"\u4E2D\u6587", 936);
        auto back = bytes ? CodePageToUtf16(*bytes, 936) : std::nullopt;
        // One failed round trip keeps this false for the rest of the thread's 200 rounds.
        good = good && back && *back == u"\u4E2D\u6587";
      }
      ok[t] = good;
    });
  }
  // Joining comes before reading ok, so that the threads' writes are finished and visible here.
  for (auto& th : threads) th.join();
  for (bool b : ok) EXPECT_TRUE(b);
}

TEST(TextField, LengthAndViewStayInsideTheField) {
  // A field that is full has no terminator, so the capacity must end the scan. In a shorter one
  // the first NUL ends the text, and the z behind it is not part of it.
  const char16_t full[4] = {u'a', u'b', u'c', u'd'};  // no terminator
  EXPECT_EQ(FieldLength(full, 4), 4u);
  EXPECT_EQ(FieldView(full, 4), u"abcd");
  const char16_t shortText[4] = {u'a', u'b', 0, u'z'};
  EXPECT_EQ(FieldLength(shortText, 4), 2u);
  EXPECT_EQ(FieldView(shortText, 4), u"ab");
  EXPECT_EQ(FieldLength(nullptr, 4), 0u);
}

TEST(TextField, CopyTruncatesTerminatesAndClears) {
  char16_t field[5];
  // The filler shows that the copy clears the whole rest of the field and does not stop after one
  // terminator.
  std::fill(std::begin(field), std::end(field), u'#');
  EXPECT_TRUE(CopyToField(field, 5, u"ab"));
  EXPECT_EQ(std::u16string(field, 5), std::u16string(u"ab\0\0\0", 5));

  // The return value tells whether all the text fitted. One of the five places is kept for the
  // terminator, so abcd is the longest text that fits whole.
  EXPECT_FALSE(CopyToField(field, 5, u"abcdefg"));
  EXPECT_EQ(std::u16string(field, 5), std::u16string(u"abcd\0", 5));

  EXPECT_TRUE(CopyToField(field, 5, u"abcd"));
  EXPECT_EQ(FieldView(field, 5), u"abcd");

  // A surrogate pair that does not fit is dropped whole, never halved.
  EXPECT_FALSE(CopyToField(field, 5, u"abc\U0001F600"));
  // After abc there is one place left before the terminator, too few for the two units of the
  // pair, so it is cleared instead.
  EXPECT_EQ(std::u16string(field, 5), std::u16string(u"abc\0\0", 5));

  // Without even room for a terminator the copy cannot succeed, however short the text.
  EXPECT_FALSE(CopyToField(field, 0, u""));
}

}  // namespace
}  // namespace qm
