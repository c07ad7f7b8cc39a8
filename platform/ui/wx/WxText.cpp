/*
 * Both directions pass through UTF-8, which the base text helpers and wxString each understand.
 * Lengths go along explicitly, so no call here depends on a terminating NUL.
 */
#include "platform/ui/wx/WxText.h"

#include "platform/base/Text.h"

namespace qm::ui {

wxString ToWx(std::u16string_view text) {
  const std::string utf8 = Utf16ToUtf8(text);
  return wxString::FromUTF8(utf8.data(), utf8.size());
}

wxString ToWx(const char16_t* text) { return text ? ToWx(std::u16string_view(text)) : wxString(); }

std::u16string FromWx(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return Utf8ToUtf16(std::string_view(utf8.data(), utf8.length()));
}

}  // namespace qm::ui
