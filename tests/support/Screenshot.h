// Pictures of windows for review: what the screen shows of a window's client area, read
// from the X server (window tests run on X), saved as build/screenshots/<name>.png.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

namespace qmtest {

// Waits until the window is drawn (the picture stops changing and is not the empty
// screen's black), then saves it; false when it never got drawn or cannot be saved.
bool SaveScreenshot(wxWindow& window, const wxString& name);

}  // namespace qmtest
