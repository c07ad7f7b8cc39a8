#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "AddressBook/dialogs/rules/EditBoxByteLimitRules.h"
#include "platform/base/Text.h"

namespace {

// Characters of 1, 2, 3 and 4 UTF-8 bytes.
constexpr char16_t kTwo[] = u"\u00e9";
constexpr char16_t kThree[] = u"\u65e5";
constexpr char16_t kFour[] = u"\U0001F600";

std::u16string Repeat(std::u16string_view part, int times) {
  std::u16string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

TEST(EditBoxByteLimitRules, Utf8SizeTable) {
  const std::pair<std::u16string, std::size_t> cases[] = {
      {u"", 0},
      {u"abc", 3},
      {kTwo, 2},
      {kThree, 3},
      {kFour, 4},
      {u"a\u00e9\u65e5\U0001F600", 10},
      {u"\xd83d", 3},        // lone high surrogate
      {u"\xde00x", 4},       // lone low surrogate
      {u"\xde00\xd83d", 6},  // reversed pair: two lone surrogates
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [text, size] = cases[i];
    EXPECT_EQ(Utf8Size(text), size) << i;
  }
  EXPECT_EQ(Utf8CharSize(U'a'), 1u);
  EXPECT_EQ(Utf8CharSize(U'\u07ff'), 2u);
  EXPECT_EQ(Utf8CharSize(U'\u0800'), 3u);
  EXPECT_EQ(Utf8CharSize(U'\U00010000'), 4u);
  EXPECT_EQ(Utf8CharSize(0xD800), 3u);
  EXPECT_EQ(Utf8CharSize(0x110000), 3u);
}

struct RoomCase {
  int limit;
  std::u16string text;
  std::size_t selStart, selEnd;
  int room;
};

TEST(EditBoxByteLimitRules, RoomTable) {
  const RoomCase cases[] = {
      {64, Repeat(u"a", 63), 63, 63, 1},
      {20, Repeat(u"a", 17) + kThree, 17, 18, 3},  // 20 bytes, the 3-byte character selected
      {20, Repeat(u"a", 20), 0, 20, 20},
      {10, u"", 0, 0, 10},
      {10, Repeat(kTwo, 5), 2, 2, 0},
      {20, Repeat(u"a", 30), 30, 30, -10},
      // Only twice the limit in characters are read: 40 of 50 count.
      {20, Repeat(u"a", 50), 50, 50, -20},
      {2, Repeat(kThree, 10), 0, 0, -10},
      // The part read ends before a surrogate pair it would split: "aaa" of "aaa" + U+1F600.
      {2, u"aaa" + std::u16string(kFour), 0, 0, -1},
      {2, u"aa" + std::u16string(kFour), 0, 0, -4},
      // A selection beyond what is read counts only the part read.
      {5, Repeat(u"a", 12), 8, 12, -3},
      {5, u"abc", 2, 1, 2},  // an inverted selection counts nothing
      {0, u"abc", 0, 3, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ByteLimitRoom(c.limit, c.text, c.selStart, c.selEnd), c.room) << (&c - cases);
}

TEST(EditBoxByteLimitRules, KeyDownTakesTheSnapshotOnlyWithRoomLeft) {
  EXPECT_EQ(DecideKeyDown(0, 5), KeyDownAction::Swallow);
  EXPECT_EQ(DecideKeyDown(10, 1), KeyDownAction::SnapshotAndPass);
  EXPECT_EQ(DecideKeyDown(10, 0), KeyDownAction::Pass);
  EXPECT_EQ(DecideKeyDown(10, -3), KeyDownAction::Pass);
}

TEST(EditBoxByteLimitRules, CharTable) {
  const std::tuple<int, int, char32_t, CharAction> cases[] = {
      {64, 1, U'a', CharAction::Pass},
      {64, 1, U'\u00e9', CharAction::Drop},  // two bytes, one left
      {64, 0, U'\b', CharAction::Pass},      // Backspace still works
      {64, 0, U'\r', CharAction::Pass},
      {64, -5, U'\x01', CharAction::Pass},  // Ctrl+A
      {64, 0, 0x7F, CharAction::Pass},      // Ctrl+Backspace
      {20, 3, U'\u65e5', CharAction::Pass},
      {20, 3, U'\U0001F600', CharAction::Drop},
      {20, 4, U'\U0001F600', CharAction::Pass},
      {20, 0, U'a', CharAction::Drop},
      {20, -10, U'a', CharAction::RestoreSnapshot},
      {0, 10, U'a', CharAction::Drop},
      {0, 10, U'\b', CharAction::Drop},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [limit, room, c, action] = cases[i];
    EXPECT_EQ(DecideChar(limit, room, c), action) << i;
  }
}

TEST(EditBoxByteLimitRules, PasteTable) {
  struct Case {
    int limit, room;
    std::u16string clipboard;
    PasteAction action;
    std::u16string part;
  };
  const Case cases[] = {
      {10, 10, u"abcdefghijkl", PasteAction::PastePart, u"abcdefghij"},
      {10, 10, u"abcdefghij", PasteAction::PasteAll, u""},
      {10, 1, std::u16string(kTwo) + u"bcd", PasteAction::Nothing, u""},
      {10, 0, u"a", PasteAction::Nothing, u""},
      {10, -2, u"a", PasteAction::Nothing, u""},
      {0, 10, u"a", PasteAction::Nothing, u""},
      // Stops at the first character that does not fit, even when later ones would.
      {10, 5, u"abc" + std::u16string(kThree) + u"d", PasteAction::PastePart, u"abc"},
      // A surrogate pair is one character of four bytes, never split.
      {10, 6, u"a" + std::u16string(kFour) + u"b", PasteAction::PasteAll, u""},
      {10, 5, u"a" + std::u16string(kFour) + u"b", PasteAction::PastePart, u"a" + std::u16string(kFour)},
      {10, 4, u"a" + std::u16string(kFour) + u"b", PasteAction::PastePart, u"a"},
      {10, 6, std::u16string(kFour) + kFour, PasteAction::PastePart, kFour},
      {10, 3, u"", PasteAction::PasteAll, u""},
  };
  for (const auto& c : cases) {
    const PasteDecision decision = DecidePaste(c.limit, c.room, c.clipboard);
    EXPECT_EQ(decision.action, c.action) << (&c - cases);
    EXPECT_EQ(decision.part, c.part) << (&c - cases);
  }
}

TEST(EditBoxByteLimitRules, FittingLeadingPartTable) {
  const std::tuple<std::u16string, int, std::u16string> cases[] = {
      {u"abcdef", 3, u"abc"},
      {u"abcdef", 0, u""},
      {u"abcdef", -1, u""},
      {std::u16string(kTwo) + kTwo + u"a", 3, kTwo},
      {std::u16string(kFour) + u"a", 3, u""},
      {u"\xd83d"
       u"a",
       4,
       u"\xd83d"
       u"a"},  // a lone surrogate takes 3 bytes
      {u"ab", 10, u"ab"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [text, room, part] = cases[i];
    EXPECT_EQ(FittingLeadingPart(text, room), part) << i;
  }
}

}  // namespace

namespace {

constexpr TextBudget Bytes(std::size_t limit) { return {TextBudget::Unit::Utf8Byte, limit, 0}; }
constexpr TextBudget Units(std::size_t limit, std::size_t lineBreak = 0) {
  return {TextBudget::Unit::Utf16Unit, limit, lineBreak};
}

TEST(EditBoxByteLimitRules, MeasuredSizeCountsBytesOrUnitsAndLineBreaksAsAsked) {
  const std::tuple<std::u16string, TextBudget, std::size_t> cases[] = {
      {u"a\u00e9\u65e5\U0001F600", Bytes(0), 10},
      {u"a\u00e9\u65e5\U0001F600", Units(0), 5},
      {u"a\r\nb\nc", Units(0), 6},     // a line break counts the units it holds
      {u"a\r\nb\nc", Units(0, 2), 7},  // or a fixed amount, CR LF being one line break
      {u"a\rb", Units(0, 2), 4},       // a lone CR is a line break too
      {u"\r\n", Bytes(0), 2},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [text, budget, size] = cases[i];
    EXPECT_EQ(MeasuredSize(text, budget), size) << i;
  }
}

TEST(EditBoxByteLimitRules, CutToBudgetEndsOnAWholeCharacter) {
  const std::tuple<std::u16string, TextBudget, std::u16string> cases[] = {
      {std::u16string(253, u'x') + kFour, Units(254), std::u16string(253, u'x')},
      {std::u16string(252, u'x') + kFour, Units(254), std::u16string(252, u'x') + kFour},
      {u"ab\r\ncd", Units(3), u"ab"},  // CR LF is never split
      {u"ab\r\ncd", Units(4), u"ab\r\n"},
      {Repeat(kThree, 3), Bytes(8), Repeat(kThree, 2)},
      {u"abc", Units(10), u"abc"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [text, budget, cut] = cases[i];
    EXPECT_EQ(CutToBudget(text, budget), cut) << i;
  }
}

// Text that arrived by any road is cut to its leading part that fits beside the rest.
TEST(EditBoxByteLimitRules, ArrivedTextIsCutToTheLeadingPartThatFits) {
  struct Case {
    std::u16string before, after;
    TextBudget budget;
    std::optional<std::u16string> cut;
    std::size_t caret;
  };
  const Case cases[] = {
      // Within the budget nothing happens.
      {u"abc", u"abcdef", Bytes(10), std::nullopt, 0},
      // Inserted at the end, in the middle, at the start.
      {u"abc", u"abcdefghijkl", Bytes(10), u"abcdefghij", 10},
      {u"abcdef", u"abcXYZWdef", Bytes(8), u"abcXYdef", 5},
      {u"abc", u"0123456789abc", Bytes(5), u"01abc", 2},
      // Over a selection that the same change replaced: its room is free.
      {u"abcSELdef", u"abcINSERTdef", Bytes(9), u"abcINSdef", 6},
      // A character that does not fit ends the part, also when later ones would.
      {u"abcdefgh", u"abcdefgh\u65e5a", Bytes(10), u"abcdefgh", 8},
      {u"abcdefgh", u"abcdefgh\U0001F600", Units(9), u"abcdefgh", 8},
      {Repeat(kFour, 31), Repeat(kFour, 40), Units(64), Repeat(kFour, 32), 64},
      // Line breaks count as the budget says and CR LF is kept whole or not at all.
      {u"ab", u"ab\r\ncd", Units(3), u"ab", 2},
      {u"ab", u"ab\r\ncd", Units(5, 2), u"ab\r\nc", 5},
      // The unchanged parts end on whole characters of both texts.
      {std::u16string(u"a") + kFour, std::u16string(u"a") + kFour + kFour, Units(3), std::u16string(u"a") + kFour, 3},
      // A text already over the budget keeps what it had; nothing is added.
      {u"abcdefghijkl", u"abcdefghijklm", Bytes(10), u"abcdefghijkl", 12},
      // Removing only never cuts.
      {u"abcdefghijkl", u"abcdefghijk", Bytes(10), std::nullopt, 0},
      // Everything arrives into an empty edit.
      {u"", std::u16string(90, u'n'), Bytes(64), std::u16string(64, u'n'), 64},
  };
  for (const Case& c : cases) {
    const std::optional<ArrivalCut> cut = CutArrivedText(c.before, c.after, c.budget);
    ASSERT_EQ(cut.has_value(), c.cut.has_value()) << (&c - cases);
    if (!cut) continue;
    EXPECT_EQ(cut->text, *c.cut) << (&c - cases);
    EXPECT_EQ(cut->caret, c.caret) << (&c - cases);
  }
}

}  // namespace
