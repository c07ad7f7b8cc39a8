// Message boxes with the styles and results of the Windows message box.
#pragma once

#include <wx/window.h>

#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

namespace qm::ui {

// wxMessageDialog style for a Windows message box style: buttons, icon and default button.
long MessageBoxStyleToWx(UINT style);
// IDOK, IDCANCEL, IDYES or IDNO for the wxID_* a message dialog returned.
int WxResultToId(int wxResult);
// The texts of the message boxes' buttons, '&' marking a mnemonic; an empty text leaves the
// toolkit's own (which follows the process's locale).
struct MessageBoxLabels {
  std::u16string ok;
  std::u16string cancel;
  std::u16string yes;
  std::u16string no;
};
// Labels the buttons of every message box shown from now on. UI thread only.
void SetMessageBoxLabels(MessageBoxLabels labels);

// The width a message box needs to show `caption` whole in a window manager's title bar:
// the title in the bold face of the interface's font and the bar's icon and buttons.
int MessageBoxWidthForTitle(std::u16string_view caption);

// Shows a modal message box over `parent` (may be null), at least as wide as its caption
// needs; returns IDOK, IDCANCEL, IDYES or IDNO.
int ShowMessageBox(wxWindow* parent, std::u16string_view text, std::u16string_view caption, UINT style);

}  // namespace qm::ui
