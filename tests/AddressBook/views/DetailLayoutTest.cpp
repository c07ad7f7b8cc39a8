/*
 * Checks the pixel arithmetic of the detail fields without opening a window: how a width splits
 * into two columns, where pairs and separator land, and how many lines a text takes. Text
 * measurement is replaced by fakes with fixed sizes, so the expected numbers can be worked out by
 * hand. Fields alternate label and value, so index 0 is a label and index 1 its value.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AddressBook/views/rules/DetailLayout.h"

namespace {

// Every field one line of 16 pixels, except the fields listed taller.
FitHeight Lines(std::vector<std::pair<std::size_t, int>> taller = {}) {
  // The list is captured by value because the callable is used after this function has returned.
  return [taller](std::size_t index, int, int minHeight) {
    int height = 16;
    for (const auto& [i, h] : taller) {
      if (i == index) height = h;
    }
    return std::max(height, minHeight);
  };
}

TEST(DetailLayoutTest, LabelsTakeThirtyPercentOfTheWidthWithinTheMargins) {
  // The margins (2 x 10) and the gap (5) leave 400 of 425: 120 for the label and 280 for the
  // value.
  const DetailColumns columns = DetailColumnsForWidth(425);
  EXPECT_EQ(columns.labelX, 10);
  EXPECT_EQ(columns.labelWidth, 120);
  EXPECT_EQ(columns.valueX, 135);
  EXPECT_EQ(columns.valueWidth, 280);
  EXPECT_EQ(columns.valueX + columns.valueWidth, 415);
  // Integer arithmetic truncates.
  EXPECT_EQ(DetailColumnsForWidth(100).labelWidth, 22);
  // Of the 75 pixels left, the label takes 22 and the value the remaining 53, so truncation loses
  // no pixel.
  EXPECT_EQ(DetailColumnsForWidth(100).valueWidth, 53);
}

TEST(DetailLayoutTest, TheLineSeparatesTheFirstTwoPairsFromTheOthers) {
  const DetailLayoutResult layout = LayoutDetail(425, 6, Lines());
  ASSERT_EQ(layout.fields.size(), 6u);
  // The second pair starts at 10 + 16 + 5 = 31 and ends at 47, which puts the line at 52 and the
  // third pair at 63.
  EXPECT_EQ(layout.fields[0], (DetailRect{10, 10, 120, 16}));
  EXPECT_EQ(layout.fields[1], (DetailRect{135, 10, 280, 16}));
  EXPECT_EQ(layout.fields[2].y, 31);
  ASSERT_TRUE(layout.separator.has_value());
  // 5 pixels under the second pair; the third pair 11 pixels below the line's top.
  EXPECT_EQ(*layout.separator, (DetailRect{10, 52, 405, 1}));
  EXPECT_EQ(layout.fields[4].y, 63);
  EXPECT_EQ(layout.contentHeight, 63 + 16 + 5);
}

TEST(DetailLayoutTest, ATallValueMakesItsLabelAsTall) {
  const DetailLayoutResult layout = LayoutDetail(425, 4, Lines({{1, 48}}));
  EXPECT_EQ(layout.fields[0].height, 48);
  EXPECT_EQ(layout.fields[1].height, 48);
  EXPECT_EQ(layout.fields[2].y, 10 + 48 + 5);
  EXPECT_FALSE(layout.separator.has_value());
}

TEST(DetailLayoutTest, ATallLabelMakesItsValueAsTall) {
  const DetailLayoutResult layout = LayoutDetail(425, 2, Lines({{0, 32}}));
  EXPECT_EQ(layout.fields[0].height, 32);
  EXPECT_EQ(layout.fields[1].height, 32);
  EXPECT_EQ(layout.contentHeight, 10 + 32 + 5);
}

TEST(DetailLayoutTest, NoTextsScrollTenPixelsAndALoneTextIsLeftOut) {
  EXPECT_EQ(LayoutDetail(425, 0, Lines()).contentHeight, 10);
  EXPECT_TRUE(LayoutDetail(425, 0, Lines()).fields.empty());
  // The third text has no partner, so only the complete pair gets fields.
  EXPECT_EQ(LayoutDetail(425, 3, Lines()).fields.size(), 2u);
}

// Every character 10 pixels wide.
int Measure(std::u16string_view text) { return static_cast<int>(text.size()) * 10; }

TEST(DetailLayoutTest, TextsWrapAtSpacesAndLineBreaks) {
  const struct {
    std::u16string text;
    int width;
    int lines;
  } cases[] = {
      {u"", 100, 1},
      {u"short", 100, 1},
      {u"two words", 90, 1},
      {u"two words", 80, 2},
      {u"one two three four", 90, 3},
      {u"first\r\nsecond", 100, 2},
      {u"a\n\nb", 100, 3},
      // A word wider than a line is broken between characters.
      {u"abcdefghijklmnopqrstuvwxy", 100, 3},
      {u"ab abcdefghijklmnop", 100, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrapLineCount(c.text, c.width, Measure), c.lines) << c.text.size() << " " << c.width;
  }
}

}  // namespace
