// The text conversions on any bytes: UTF-8 and UTF-16 both ways, the six ANSI code pages
// both ways, and the cuts of texts to UTF-8 budgets. Conversions never give invalid text,
// and a cut never leaves half of a surrogate pair.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "IFDLL/core/UnicodeFile.h"
#include "IFDLL/import/CsvImport.h"
#include "platform/base/Text.h"

namespace {

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A UTF-16 text without lone surrogates.
bool IsWellFormed(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsHigh(text[i])) {
      if (i + 1 == text.size() || !IsLow(text[i + 1])) return false;
      ++i;
    } else if (IsLow(text[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string fromUtf8 = qm::Utf8ToUtf16(bytes);
  if (!IsWellFormed(fromUtf8)) __builtin_trap();
  if (qm::Utf8ToUtf16(qm::Utf16ToUtf8(fromUtf8)) != fromUtf8) __builtin_trap();

  const std::u16string units(reinterpret_cast<const char16_t*>(data), size / 2);
  const std::u16string roundTrip = qm::Utf8ToUtf16(qm::Utf16ToUtf8(units));
  if (!IsWellFormed(roundTrip)) __builtin_trap();

  for (UINT codePage : {1252u, 936u, 950u, 949u, 874u, 1258u}) {
    if (const auto decoded = qm::CodePageToUtf16(bytes, codePage)) qm::Utf16ToCodePage(*decoded, codePage);
    qm::Utf16ToCodePage(units, codePage);
  }

  const std::size_t budget = size == 0 ? 0 : data[0];
  const std::u16string cut = CUnicodeFile::TruncateUtf8(units, budget);
  if (!cut.empty() && cut.size() < units.size() && IsHigh(cut.back()) && IsLow(units[cut.size()])) __builtin_trap();
  const std::u16string importCut = TruncateUtf8Text(units, static_cast<unsigned>(budget));
  if (!importCut.empty() && importCut.size() < units.size() && IsHigh(importCut.back()) &&
      IsLow(units[importCut.size()])) {
    __builtin_trap();
  }
  return 0;
}
