/*
 * Measures UTF-16 text in UTF-8 bytes and decides from the room left what becomes of a key press,
 * a character or a paste. The functions keep no state: the caller gets the room from ByteLimitRoom
 * and passes it with the limit to a Decide function. Measuring and cutting both step through the
 * text with CharUnits and CharSizeAt, so they agree on where a character ends.
 */
#include "AddressBook/dialogs/EditBoxByteLimitRules.h"

#include <algorithm>

namespace {

constexpr char32_t kLastOneByte = 0x7F;
constexpr char32_t kLastTwoBytes = 0x7FF;
constexpr char32_t kLastThreeBytes = 0xFFFF;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr std::size_t kReplacementSize = 3;

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Length in UTF-16 units of the character at the start of `text` (not empty).
std::size_t CharUnits(std::u16string_view text) {
  return text.size() >= 2 && IsHighSurrogate(text[0]) && IsLowSurrogate(text[1]) ? 2 : 1;
}

std::size_t CharSizeAt(std::u16string_view text) { return CharUnits(text) == 2 ? 4 : Utf8CharSize(text[0]); }

}  // namespace

std::size_t Utf8CharSize(char32_t c) {
  if (c <= kLastOneByte) return 1;
  if (c <= kLastTwoBytes) return 2;
  if (c >= 0xD800 && c <= 0xDFFF) return kReplacementSize;
  if (c <= kLastThreeBytes) return 3;
  if (c <= kLastCodePoint) return 4;
  return kReplacementSize;
}

std::size_t Utf8Size(std::u16string_view text) {
  std::size_t size = 0;
  while (!text.empty()) {
    size += CharSizeAt(text);
    text.remove_prefix(CharUnits(text));
  }
  return size;
}

// The selection counts as free because new text replaces it. With limit 10 and "añb" (1 + 2 + 1
// bytes), selecting "ñ" gives 10 - 4 + 2 = 8. The result is negative when the text exceeds the
// limit by more than the selection frees.
int ByteLimitRoom(int limit, std::u16string_view text, std::size_t selStart, std::size_t selEnd) {
  std::size_t counted = limit > 0 ? std::min(text.size(), static_cast<std::size_t>(limit) * 2) : 0;
  // The part read ends on a whole character: a surrogate pair is never split.
  if (counted > 0 && counted < text.size() && IsHighSurrogate(text[counted - 1]) && IsLowSurrogate(text[counted])) {
    --counted;
  }
  const std::u16string_view read = text.substr(0, counted);
  // The selection may reach beyond the part read; clamping start first keeps the bounds of
  // std::clamp in order.
  const std::size_t start = std::min(selStart, read.size());
  const std::size_t end = std::clamp(selEnd, start, read.size());
  return limit - static_cast<int>(Utf8Size(read)) + static_cast<int>(Utf8Size(read.substr(start, end - start)));
}

KeyDownAction DecideKeyDown(int limit, int room) {
  if (limit <= 0) return KeyDownAction::Swallow;
  // Without room the older snapshot is kept, for DecideChar's RestoreSnapshot to return to.
  return room > 0 ? KeyDownAction::SnapshotAndPass : KeyDownAction::Pass;
}

CharAction DecideChar(int limit, int room, char32_t c) {
  // Tested before the control characters, so with a limit of 0 even Backspace is dropped.
  if (limit <= 0) return CharAction::Drop;
  if (c < kFirstPrintable || c == kDelete) return CharAction::Pass;
  if (room == 0) return CharAction::Drop;
  if (room < 0) return CharAction::RestoreSnapshot;
  // With 2 bytes left, "é" (2 bytes) passes and "€" (3 bytes) is dropped.
  return Utf8CharSize(c) > static_cast<std::size_t>(room) ? CharAction::Drop : CharAction::Pass;
}

PasteDecision DecidePaste(int limit, int room, std::u16string_view clipboard) {
  if (limit <= 0 || room <= 0) return {};
  if (static_cast<std::size_t>(room) >= Utf8Size(clipboard)) return {PasteAction::PasteAll, {}};
  std::u16string part = FittingLeadingPart(clipboard, room);
  // Not even the first character fits, so the paste does nothing and the selection is not replaced
  // by an empty text.
  if (part.empty()) return {};
  return {PasteAction::PastePart, std::move(part)};
}

std::u16string FittingLeadingPart(std::u16string_view text, int room) {
  std::u16string part;
  std::size_t left = room > 0 ? static_cast<std::size_t>(room) : 0;
  while (!text.empty()) {
    const std::size_t size = CharSizeAt(text);
    // With room 5, "a€é" gives "a€": 1 + 3 bytes leave 1, and "é" needs 2.
    if (size > left) break;
    const std::size_t units = CharUnits(text);
    part.append(text.substr(0, units));
    left -= size;
    text.remove_prefix(units);
  }
  return part;
}
