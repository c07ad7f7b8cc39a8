// Access to the fields of packed records. Text and member fields often stand at odd
// offsets, so they are never read through a char16_t or WORD pointer or reference: these
// helpers reach them through byte copies. Name a field by member pointer:
// GetFieldText(contact, &CAbifContactData::szName).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "Tolvexa.h"
#include "platform/base/WinTypes.h"

// Byte-copy cores of the templates below; `units` is the field's size in UTF-16 units.
std::u16string ReadTextField(const void* field, std::size_t units);
bool WriteTextField(void* field, std::size_t units, std::u16string_view text);
// As WriteTextField, from `count` UTF-16 units held as bytes in the records' (little-endian)
// order, wherever they stand: a record is filled straight from a stream held in memory.
bool WriteTextFieldUnits(void* field, std::size_t units, const void* text, std::size_t count);
// Ordinal comparison of two text fields by code unit up to the first NUL or the field's
// end; a string sorts after each of its prefixes. Returns <0, 0 or >0.
int CompareTextFields(const void* a, const void* b, std::size_t units);

// The text of a field up to its NUL, or the whole field when it has none.
template <typename Rec, std::size_t N>
std::u16string GetFieldText(const Rec& record, ABIF_WCHAR (Rec::*field)[N]) {
  return ReadTextField(record.*field, N);
}

// A record's text field copied out by bytes into aligned units, up to its NUL (or the
// whole field): a writer reads it as a view, with no string allocated per field.
template <std::size_t N>
struct FieldUnits {
  explicit FieldUnits(const void* field) {
    std::memcpy(units, field, sizeof units);
    length = static_cast<std::size_t>(std::find(units, units + N, u'\0') - units);
  }
  std::u16string_view View() const { return {units, length}; }

  char16_t units[N];
  std::size_t length = 0;
};

template <typename Rec, std::size_t N>
FieldUnits<N> CopyFieldUnits(const Rec& record, ABIF_WCHAR (Rec::*field)[N]) {
  return FieldUnits<N>(record.*field);
}

// Stores text cut to N - 1 units, NUL-terminated, the rest of the field cleared.
// Returns false when the text was cut.
template <typename Rec, std::size_t N>
bool SetFieldText(Rec& record, ABIF_WCHAR (Rec::*field)[N], std::u16string_view text) {
  return WriteTextField(record.*field, N, text);
}

template <typename Rec, std::size_t N>
int CompareFieldText(const Rec& a, const Rec& b, ABIF_WCHAR (Rec::*field)[N]) {
  return CompareTextFields(a.*field, b.*field, N);
}

// The number of member slots of a group record.
template <typename G>
inline constexpr std::size_t kMemberSlots = sizeof(G::wMembers) / sizeof(WORD);

// The member numbers in use (the first wMemberCount slots, never more than there are),
// sorted ascending, copied into `members` (room for kMemberSlots<G>); returns how many. A sorted store's groups hold them so already.
template <typename G>
std::size_t CopySortedMembers(const G& group, WORD* members) {
  const std::size_t used = std::min<std::size_t>(WORD{group.wMemberCount}, kMemberSlots<G>);
  if (used > 0) std::memcpy(members, reinterpret_cast<const BYTE*>(&group) + offsetof(G, wMembers), used * sizeof(WORD));
  std::sort(members, members + used);
  return used;
}

// Stores `members` (at most kMemberSlots<G> of them) from the first slot on and sets the
// count; the slots after them stay as they are.
template <typename G>
void SetGroupMembers(G& group, std::span<const WORD> members) {
  group.wMemberCount = static_cast<WORD>(members.size());
  if (!members.empty()) {
    std::memcpy(reinterpret_cast<BYTE*>(&group) + offsetof(G, wMembers), members.data(), members.size() * sizeof(WORD));
  }
}
