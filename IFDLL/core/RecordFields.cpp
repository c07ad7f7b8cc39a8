#include "IFDLL/core/RecordFields.h"

#include <bit>
#include <cstring>

#include "platform/base/Text.h"

static_assert(std::endian::native == std::endian::little, "packed records are little-endian");

namespace {

char16_t LoadUnit(const void* field, std::size_t index) {
  char16_t unit;
  std::memcpy(&unit, static_cast<const BYTE*>(field) + index * sizeof(char16_t), sizeof(unit));
  return unit;
}

}  // namespace

std::u16string ReadTextField(const void* field, std::size_t units) {
  std::u16string copy(units, u'\0');
  std::memcpy(copy.data(), field, units * sizeof(char16_t));
  copy.resize(qm::FieldLength(copy.data(), units));
  return copy;
}

bool WriteTextField(void* field, std::size_t units, std::u16string_view text) {
  std::u16string copy(units, u'\0');
  const bool whole = qm::CopyToField(copy.data(), units, text);
  std::memcpy(field, copy.data(), units * sizeof(char16_t));
  return whole;
}

int CompareTextFields(const void* a, const void* b, std::size_t units) {
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t ua = LoadUnit(a, i);
    const char16_t ub = LoadUnit(b, i);
    if (ua != ub) return ua < ub ? -1 : 1;
    if (ua == u'\0') return 0;
  }
  return 0;
}
