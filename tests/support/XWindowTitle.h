// The title an X window carries, read straight from the X server by the window-test
// helpers that look at other programs' windows.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace qmtest {

// The UTF-8 title a window carries for the desktop (_NET_WM_NAME), else its plain name;
// empty when it has neither.
std::string XWindowTitle(Display* display, Window window);

}  // namespace qmtest
