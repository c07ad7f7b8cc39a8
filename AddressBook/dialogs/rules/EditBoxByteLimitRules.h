// The rules of the edit box that keeps its text within a budget of UTF-8 bytes: how
// the text is measured, how much room is left, and what happens to a key press, a typed
// character and a paste. The control itself only applies these answers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Bytes of the UTF-8 form of `text`, without terminator. A surrogate pair is one
// character of 4 bytes; a lone surrogate counts as its replacement character (3 bytes).
std::size_t Utf8Size(std::u16string_view text);
// Bytes of one character in UTF-8; a surrogate or a value beyond U+10FFFF counts 3.
std::size_t Utf8CharSize(char32_t c);

// The room left: limit - size of the text + size of the selected part, where at most
// twice the limit in UTF-16 units of the text take part (as the control reads its text
// into a buffer of that size), one less when the last would split a surrogate pair. The
// selection is [selStart, selEnd) in UTF-16 units.
int ByteLimitRoom(int limit, std::u16string_view text, std::size_t selStart, std::size_t selEnd);

// A limit of 0 (or below) makes the control ignore the keyboard: no key press or
// character reaches the edit and every paste is refused.
enum class KeyDownAction {
  Swallow,          // the key press ends here
  Pass,             // the edit handles it
  SnapshotAndPass,  // there is room: the current text becomes the snapshot first
};
KeyDownAction DecideKeyDown(int limit, int room);

enum class CharAction {
  Pass,             // the edit inserts it
  Drop,             // it is not typed
  RestoreSnapshot,  // the text got over the limit another way: put the snapshot back, drop it
};
// `c` is the typed character; control characters (below U+0020, and U+007F) always pass.
CharAction DecideChar(int limit, int room, char32_t c);

enum class PasteAction {
  Nothing,    // nothing is pasted and the selection stays
  PasteAll,   // the edit pastes the whole text normally
  PastePart,  // the leading part that fits replaces the selection as one undoable step
};
struct PasteDecision {
  PasteAction action = PasteAction::Nothing;
  std::u16string part;  // for PastePart
};
PasteDecision DecidePaste(int limit, int room, std::u16string_view clipboard);

// The longest leading part of `text` whose UTF-8 form fits `room`: characters are taken
// in order until the first that does not fit (later, smaller ones are not taken).
std::u16string FittingLeadingPart(std::u16string_view text, int room);

// --- Text that arrives by any road ---------------------------------------------------------
// A limited edit's budget: bytes of UTF-8 or UTF-16 units. With `lineBreak` above 0 a line
// break (CR LF, a lone LF or a lone CR) counts that much whatever it is made of; with 0 it
// counts as the units it holds.
struct TextBudget {
  enum class Unit { Utf8Byte, Utf16Unit };
  Unit unit = Unit::Utf16Unit;
  std::size_t limit = 0;
  std::size_t lineBreak = 0;
};
// The size of `text` as `budget` counts it.
std::size_t MeasuredSize(std::u16string_view text, const TextBudget& budget);
// The longest leading part of `text` that fits `room` as `budget` counts it, ending on a
// whole character (a surrogate pair and a CR LF pair are never split).
std::u16string FittingPart(std::u16string_view text, std::size_t room, const TextBudget& budget);
// `text` cut to its longest leading part within the budget.
std::u16string CutToBudget(std::u16string_view text, const TextBudget& budget);

// The edit's text changed from `before` to `after` by whatever road (a key, a paste of
// either selection, a drop, an input method, the program). When `after` is over the budget
// and something was inserted, the result is `after` with the inserted part cut to its
// longest leading part that fits beside the rest, and the caret (in UTF-16 units) at its
// end. A change that takes nothing away from the budget's room, or that leaves the text
// within it, gives nothing.
struct ArrivalCut {
  std::u16string text;
  std::size_t caret = 0;
};
std::optional<ArrivalCut> CutArrivedText(std::u16string_view before, std::u16string_view after,
                                         const TextBudget& budget);
