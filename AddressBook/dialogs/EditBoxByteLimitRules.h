// The rules of the edit box that keeps its text within a budget of UTF-8 bytes: how
// the text is measured, how much room is left, and what happens to a key press, a typed
// character and a paste. The control itself only applies these answers.
#pragma once

#include <cstddef>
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
