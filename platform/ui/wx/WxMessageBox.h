// Message boxes with the styles and results of the Windows message box.
#pragma once

#include <wx/window.h>

#include <string_view>

#include "platform/base/WinTypes.h"

namespace qm::ui {

// wxMessageDialog style for a Windows message box style: buttons, icon and default button.
long MessageBoxStyleToWx(UINT style);
// IDOK, IDCANCEL, IDYES or IDNO for the wxID_* a message dialog returned.
int WxResultToId(int wxResult);
// Shows a modal message box over `parent` (may be null); returns IDOK, IDCANCEL, IDYES or IDNO.
int ShowMessageBox(wxWindow* parent, std::u16string_view text, std::u16string_view caption, UINT style);

}  // namespace qm::ui
