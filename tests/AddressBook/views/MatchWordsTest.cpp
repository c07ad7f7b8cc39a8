/*
 * Checks the word search: one function splits the typed text into words, the other tests a row's
 * texts against them in one of five modes. Split words are added to the caller's list. Matching
 * ignores case for the letters A to Z unless told otherwise.
 */
#include <gtest/gtest.h>

#include "AddressBook/views/rules/MatchWords.h"

namespace {

using Texts = std::vector<std::u16string>;

TEST(MatchWordsTest, RunsOfSpacesSeparateWords) {
  const struct {
    std::u16string text;
    BOOL result;
    Texts words;
  } cases[] = {
      {u"ab cd", TRUE, {u"ab", u"cd"}},
      {u"  ab   cd  ", TRUE, {u"ab", u"cd"}},
      {u"one", TRUE, {u"one"}},
      {u"   ", TRUE, {}},
      {u"", FALSE, {}},
  };
  for (const auto& c : cases) {
    // The list starts with an entry to show that words are appended and the list is not cleared.
    // Spaces alone succeed with no words; only an empty text fails.
    Texts words{u"kept"};
    EXPECT_EQ(SplitWords(c.text, u" ", words), c.result);
    Texts expected{u"kept"};
    expected.insert(expected.end(), c.words.begin(), c.words.end());
    EXPECT_EQ(words, expected);
  }
  Texts words;
  EXPECT_FALSE(SplitWords(u"ab", u"", words));
  EXPECT_TRUE(words.empty());
}

TEST(MatchWordsTest, TheFiveModesIgnoringCase) {
  const Texts row{u"Anderson, Claire", u"0312-555-0141", u"claire.anderson@northwind.example"};
  const struct {
    Texts words;
    int mode;
    BOOL match;
  } cases[] = {
      {{u"claire"}, 0, TRUE},         {{u"zzz", u"NORTHWIND"}, 0, TRUE}, {{u"zzz"}, 0, FALSE},
      {{u"anderson", u"0141"}, 1, TRUE}, {{u"anderson", u"zzz"}, 1, FALSE}, {{u"zzz", u"yyy"}, 2, TRUE},
      {{u"zzz", u"claire"}, 2, FALSE}, {{u"0312"}, 3, TRUE},             {{u"555"}, 3, FALSE},
      {{u"zzz", u"ANDER"}, 3, TRUE},  {{u".EXAMPLE"}, 4, TRUE},          {{u"claire"}, 4, TRUE},
      {{u"anderson"}, 4, FALSE},      {{u"claire"}, 5, FALSE},            {{u"claire"}, -1, FALSE},
  };
  // One fitting word is enough in modes 0, 3 and 4, and each text of the row has its own start and
  // end: "claire" fits mode 4 because the name ends with it. Modes 5 and -1 do not exist and match
  // nothing.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(MatchWords(row, cases[i].words, cases[i].mode, FALSE), cases[i].match) << "case " << i;
  }
}

TEST(MatchWordsTest, WithCaseTheLettersMustMatchExactly) {
  const Texts row{u"Anderson"};
  EXPECT_TRUE(MatchWords(row, {u"And"}, MATCH_START, TRUE));
  EXPECT_FALSE(MatchWords(row, {u"and"}, MATCH_START, TRUE));
  EXPECT_TRUE(MatchWords(row, {u"and"}, MATCH_START, FALSE));
}

TEST(MatchWordsTest, OnlyTheLettersAToZAreFolded) {
  // Accented and full-width letters stay as they are, so the two spellings of école below differ
  // even when case is ignored.
  EXPECT_EQ(UpperAscii(u"abz ÄéÖ ａ 1-x"), u"ABZ ÄéÖ ａ 1-X");
  EXPECT_FALSE(MatchWords({u"ÉCOLE"}, {u"école"}, MATCH_ANY, FALSE));
}

TEST(MatchWordsTest, WithoutWordsAllAndNoneMatchAndTheOthersDoNot) {
  const Texts row{u"anything"};
  const Texts none;
  EXPECT_FALSE(MatchWords(row, none, MATCH_ANY, FALSE));
  // With no words, none is missing and none is found, so both modes hold.
  EXPECT_TRUE(MatchWords(row, none, MATCH_ALL, FALSE));
  EXPECT_TRUE(MatchWords(row, none, MATCH_NONE, FALSE));
  EXPECT_FALSE(MatchWords(row, none, MATCH_START, FALSE));
  EXPECT_FALSE(MatchWords(row, none, MATCH_END, FALSE));
}

TEST(MatchWordsTest, TwoWordsInTheSameOrInDifferentTexts) {
  EXPECT_TRUE(MatchWords({u"xxabxxcd"}, {u"ab", u"cd"}, MATCH_ALL, FALSE));
  // The words may be spread over different texts of the row.
  EXPECT_TRUE(MatchWords({u"AB", u"cD"}, {u"ab", u"cd"}, MATCH_ALL, FALSE));
  EXPECT_FALSE(MatchWords({u"ab"}, {u"ab", u"cd"}, MATCH_ALL, FALSE));
  EXPECT_TRUE(MatchWords({u"ef"}, {u"ab", u"cd"}, MATCH_NONE, FALSE));
  EXPECT_FALSE(MatchWords({u"Cab"}, {u"ab"}, MATCH_START, FALSE));
  EXPECT_TRUE(MatchWords({u"Cab", u"Abbot"}, {u"ab"}, MATCH_START, FALSE));
}

}  // namespace
