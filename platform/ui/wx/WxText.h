// Conversions between the UTF-16 text of records and resources and wxString.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

namespace qm::ui {

wxString ToWx(std::u16string_view text);
wxString ToWx(const char16_t* text);  // nullptr gives an empty string
std::u16string FromWx(const wxString& text);

}  // namespace qm::ui
