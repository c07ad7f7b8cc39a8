/*
 * Measures UTF-16 text against a budget and decides what an edit box does with input that may not
 * fit. For keys, characters and pastes, ByteLimitRoom first gives the free bytes, and the Decide
 * functions turn that room into an action. Text that has already arrived is handled by
 * CutArrivedText, which compares the text before and after and shortens only the inserted part.
 * Both ways walk the text by whole characters, so a cut never leaves half a surrogate pair.
 */
#include "AddressBook/dialogs/rules/EditBoxByteLimitRules.h"

#include <algorithm>

namespace {

constexpr char32_t kLastOneByte = 0x7F;
constexpr char32_t kLastTwoBytes = 0x7FF;
constexpr char32_t kLastThreeBytes = 0xFFFF;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
// U+FFFD, which stands in for a lone surrogate, takes 3 bytes in UTF-8.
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

// The selected part counts as free because typing replaces it: limit 10, "abcdef" with "cd"
// selected gives 10 - 6 + 2 = 6. The result is negative when the text is over the limit.
int ByteLimitRoom(int limit, std::u16string_view text, std::size_t selStart, std::size_t selEnd) {
  std::size_t counted = limit > 0 ? std::min(text.size(), static_cast<std::size_t>(limit) * 2) : 0;
  // The part read ends on a whole character: a surrogate pair is never split.
  if (counted > 0 && counted < text.size() && IsHighSurrogate(text[counted - 1]) && IsLowSurrogate(text[counted])) {
    --counted;
  }
  const std::u16string_view read = text.substr(0, counted);
  // Both ends are held within the part read, so a selection beyond it adds nothing. `start` cannot
  // pass the size, which std::clamp needs for its bounds to be in order.
  const std::size_t start = std::min(selStart, read.size());
  const std::size_t end = std::clamp(selEnd, start, read.size());
  return limit - static_cast<int>(Utf8Size(read)) + static_cast<int>(Utf8Size(read.substr(start, end - start)));
}

KeyDownAction DecideKeyDown(int limit, int room) {
  if (limit <= 0) return KeyDownAction::Swallow;
  // Without room the key passes but no snapshot is taken, so the earlier one, from a moment with
  // room, stays available for RestoreSnapshot.
  return room > 0 ? KeyDownAction::SnapshotAndPass : KeyDownAction::Pass;
}

CharAction DecideChar(int limit, int room, char32_t c) {
  if (limit <= 0) return CharAction::Drop;
  // Tested before the room, so that Backspace (U+0008) still works in a full edit.
  if (c < kFirstPrintable || c == kDelete) return CharAction::Pass;
  if (room == 0) return CharAction::Drop;
  if (room < 0) return CharAction::RestoreSnapshot;
  // `room` is above 0 here, so the cast is sound. U+3042 needs 3 bytes and is dropped when only 2
  // are left.
  return Utf8CharSize(c) > static_cast<std::size_t>(room) ? CharAction::Drop : CharAction::Pass;
}

PasteDecision DecidePaste(int limit, int room, std::u16string_view clipboard) {
  if (limit <= 0 || room <= 0) return {};
  if (static_cast<std::size_t>(room) >= Utf8Size(clipboard)) return {PasteAction::PasteAll, {}};
  std::u16string part = FittingLeadingPart(clipboard, room);
  // Even the first character did not fit; answering Nothing keeps the selection from being
  // replaced by empty text.
  if (part.empty()) return {};
  return {PasteAction::PastePart, std::move(part)};
}

std::u16string FittingLeadingPart(std::u16string_view text, int room) {
  std::u16string part;
  std::size_t left = room > 0 ? static_cast<std::size_t>(room) : 0;
  while (!text.empty()) {
    const std::size_t size = CharSizeAt(text);
    // Stopping keeps the part contiguous: "a", U+3042, "b" with room 3 gives only "a", although
    // "b" would still fit.
    if (size > left) break;
    const std::size_t units = CharUnits(text);
    part.append(text.substr(0, units));
    left -= size;
    text.remove_prefix(units);
  }
  return part;
}

namespace {

bool IsLineBreakUnit(char16_t u) { return u == u'\r' || u == u'\n'; }

// Length in UTF-16 units of the character at the start of `text` (not empty), a CR LF
// pair taken as one.
std::size_t ChunkUnits(std::u16string_view text) {
  if (text.size() >= 2 && text[0] == u'\r' && text[1] == u'\n') return 2;
  return CharUnits(text);
}

std::size_t ChunkSize(std::u16string_view chunk, const TextBudget& budget) {
  // Looking at the first unit is enough, since ChunkUnits never joins a line break with other
  // text.
  if (budget.lineBreak > 0 && IsLineBreakUnit(chunk[0])) return budget.lineBreak;
  return budget.unit == TextBudget::Unit::Utf8Byte ? Utf8Size(chunk) : chunk.size();
}

// Whether a boundary at `at` would split a surrogate pair or a CR LF pair of `text`.
bool SplitsCharacter(std::u16string_view text, std::size_t at) {
  if (at == 0 || at >= text.size()) return false;
  return (IsHighSurrogate(text[at - 1]) && IsLowSurrogate(text[at])) || (text[at - 1] == u'\r' && text[at] == u'\n');
}

}  // namespace

// "a", CR LF, "b" in UTF-16 units measures 3 with `lineBreak` 1, and 4 with 0.
std::size_t MeasuredSize(std::u16string_view text, const TextBudget& budget) {
  std::size_t size = 0;
  while (!text.empty()) {
    const std::size_t units = ChunkUnits(text);
    size += ChunkSize(text.substr(0, units), budget);
    text.remove_prefix(units);
  }
  return size;
}

std::u16string FittingPart(std::u16string_view text, std::size_t room, const TextBudget& budget) {
  std::size_t taken = 0;
  while (taken < text.size()) {
    const std::u16string_view rest = text.substr(taken);
    const std::size_t units = ChunkUnits(rest);
    const std::size_t size = ChunkSize(rest.substr(0, units), budget);
    if (size > room) break;
    // The check above keeps this unsigned subtraction from wrapping.
    room -= size;
    taken += units;
  }
  return std::u16string(text.substr(0, taken));
}

std::u16string CutToBudget(std::u16string_view text, const TextBudget& budget) {
  return FittingPart(text, budget.limit, budget);
}

// The longest common start and end are taken as unchanged, and what lies between as inserted. With
// a limit of 5 units, "abcd" becoming "abXYZcd" keeps "ab" and "cd", leaves room for 1, and gives
// "abXcd" with the caret at 3.
std::optional<ArrivalCut> CutArrivedText(std::u16string_view before, std::u16string_view after,
                                         const TextBudget& budget) {
  if (MeasuredSize(after, budget) <= budget.limit) return std::nullopt;
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  // The suffix may use only what the prefix left, so the two cannot overlap: "aa" to "aaa" gives
  // prefix 2, suffix 0 and one inserted "a".
  std::size_t suffix = 0;
  while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;
  // The unchanged parts end and start on whole characters of both texts.
  while (prefix > 0 && (SplitsCharacter(before, prefix) || SplitsCharacter(after, prefix))) --prefix;
  while (suffix > 0 &&
         (SplitsCharacter(before, before.size() - suffix) || SplitsCharacter(after, after.size() - suffix))) {
    --suffix;
  }
  const std::u16string_view head = after.substr(0, prefix);
  const std::u16string_view tail = after.substr(after.size() - suffix);
  const std::u16string_view inserted = after.substr(prefix, after.size() - suffix - prefix);
  // The change only removed text, so there is nothing to cut even if the rest is over the budget.
  if (inserted.empty()) return std::nullopt;
  const std::size_t used = MeasuredSize(head, budget) + MeasuredSize(tail, budget);
  // When the unchanged parts alone fill the budget, the room is 0 and the whole insertion goes.
  const std::u16string fit = FittingPart(inserted, used < budget.limit ? budget.limit - used : 0, budget);
  ArrivalCut cut{std::u16string(head) + fit + std::u16string(tail), prefix + fit.size()};
  if (cut.text == after) return std::nullopt;
  return cut;
}
