/*
 * Checks that full-width and half-width forms are folded to one form before texts are compared,
 * and that collation keys agree with the direct comparison.
 */
#include <gtest/gtest.h>

#include "AddressBook/views/rules/LocaleCompare.h"

namespace {

TEST(LocaleCompareTest, WidthIsFolded) {
  const struct {
    std::u16string text;
    std::u16string folded;
  } cases[] = {
      {u"ＡＢＣ１２３", u"ABC123"},
      {u"a\u3000b", u"a b"},
      {u"￥１００", u"¥100"},
      {u"ｶﾀｶﾅ", u"カタカナ"},
      {u"ｶﾞｷﾞﾊﾟｳﾞ", u"ガギパヴ"},
      {u"ｱﾞ", u"ア゛"},
      {u"plain", u"plain"},
  };
  // Folding can shorten a text: half-width ka and its voicing mark join into one character, while
  // the vowel a cannot take the mark, which stays separate.
  for (const auto& c : cases) EXPECT_EQ(FoldWidth(c.text), c.folded);
}

TEST(LocaleCompareTest, FullAndHalfWidthFormsCompareEqualAndOrderIsConsistent) {
  EXPECT_EQ(CompareLocaleText(u"ＡＢＣ", u"ABC"), 0);
  EXPECT_LT(CompareLocaleText(u"Alpha", u"Beta"), 0);
  EXPECT_GT(CompareLocaleText(u"Beta", u"Alpha"), 0);
  EXPECT_NE(CompareLocaleText(u"alpha", u"Alpha"), 0);
  EXPECT_LT(CollationKey(u"Alpha"), CollationKey(u"Beta"));
  EXPECT_EQ(CollationKey(u"ＡＢＣ"), CollationKey(u"ABC"));
  EXPECT_EQ(CompareLocaleText(u"", u""), 0);
  EXPECT_LT(CompareLocaleText(u"", u"a"), 0);
}

}  // namespace
