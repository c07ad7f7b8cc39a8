#include <gtest/gtest.h>

#include <string>

#include "AddressBook/dialogs/EditBoxByteLimitRules.h"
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
