/*
 * Moves text between packed record fields and ordinary strings by byte copies, so a field may
 * start at any address. Writing fills the whole field and reading stops at its NUL, so what one
 * stores the other returns, apart from text that was cut.
 */
#include "IFDLL/core/RecordFields.h"

#include <bit>
#include <cstring>

#include "platform/base/Text.h"

// Units are copied in memory order with no byte swap, which matches the records only on a
// little-endian machine.
static_assert(std::endian::native == std::endian::little, "packed records are little-endian");

namespace {

char16_t LoadUnit(const void* field, std::size_t index) {
  char16_t unit;
  std::memcpy(&unit, static_cast<const BYTE*>(field) + index * sizeof(char16_t), sizeof(unit));
  return unit;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

std::u16string ReadTextField(const void* field, std::size_t units) {
  std::u16string copy(units, u'\0');
  std::memcpy(copy.data(), field, units * sizeof(char16_t));
  // The whole field is copied first, then trimmed to its text, so the length is measured on
  // aligned units.
  copy.resize(qm::FieldLength(copy.data(), units));
  return copy;
}

bool WriteTextField(void* field, std::size_t units, std::u16string_view text) {
  return WriteTextFieldUnits(field, units, text.data(), text.size());
}

// Cut as qm::CopyToField cuts, copied by bytes since the field may stand at an odd offset.
bool WriteTextFieldUnits(void* field, std::size_t units, const void* text, std::size_t count) {
  if (units == 0) return false;
  // One unit is held back for the NUL: a 5-unit text in a 4-unit field keeps 3, or 2 when the
  // third is a high surrogate.
  std::size_t n = std::min(count, units - 1);
  // Never cut a surrogate pair in half.
  if (n < count && n > 0 && IsHighSurrogate(LoadUnit(text, n - 1))) --n;
  BYTE* bytes = static_cast<BYTE*>(field);
  if (n > 0) std::memcpy(bytes, text, n * sizeof(char16_t));
  std::memset(bytes + n * sizeof(char16_t), 0, (units - n) * sizeof(char16_t));
  return n == count;
}

int CompareTextFields(const void* a, const void* b, std::size_t units) {
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t ua = LoadUnit(a, i);
    const char16_t ub = LoadUnit(b, i);
    // NUL is lower than every other unit, so "ab" sorts before "abc" at the third unit.
    if (ua != ub) return ua < ub ? -1 : 1;
    if (ua == u'\0') return 0;
  }
  return 0;
}
