// Typing for window tests: each character goes through an edit's own key-down and
// character handlers, as a keyboard sends it, and reaches the text only when they let it
// pass, as the native edit then takes it. Any character can be typed this way, also
// those no keyboard layout of the test display has.
#pragma once

#include <wx/textctrl.h>

#include <string_view>

namespace qmtest {

// Types `text` at the insertion point (over the selection); a line feed is the Enter key.
void Type(wxTextCtrl& edit, std::u16string_view text);
// Selects the whole text and types `text` over it.
void Retype(wxTextCtrl& edit, std::u16string_view text);
// Puts `text` on the clipboard and pastes it as Ctrl+V does: the edit's paste handler
// decides, and a paste it lets pass goes in whole.
void PasteText(wxTextCtrl& edit, std::u16string_view text);

}  // namespace qmtest
