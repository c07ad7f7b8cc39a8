// Pictures of windows for review: what the screen shows of a window's client area, read
// from the X server (window tests run on X), saved as build/screenshots/<name>.png.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/window.h>

#include <optional>

namespace qmtest {

// Waits until the window is drawn (the picture stops changing and is not the empty
// screen's black), then saves it; false when it never got drawn or cannot be saved.
bool SaveScreenshot(wxWindow& window, const wxString& name);
// What the screen shows of the window once it is drawn, as SaveScreenshot waits for it;
// nothing when it never got drawn.
std::optional<wxImage> SettledPicture(wxWindow& window);
// What the screen shows in `area` now, read into `picture`; false when it cannot be read.
bool GrabScreenArea(const wxRect& area, wxImage& picture);
// Saves what the screen shows in `area` at once, without waiting for anything to draw:
// for a window that runs its own loop, such as the toolkit's message box.
bool SaveScreenArea(const wxRect& area, const wxString& name);

// Where the X server shows the top-level window titled `title` (its own title property,
// not a window manager's frame); nothing when no such window is mapped.
std::optional<wxRect> ShownWindowTitled(const wxString& title);

}  // namespace qmtest
