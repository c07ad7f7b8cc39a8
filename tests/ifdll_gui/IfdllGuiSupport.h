// Helpers for the library's window tests; the wx application is started once for the
// program (tests/support/WxTestApp.cpp).
#pragma once

#include <wx/dialog.h>

#include <functional>

// Runs `action` once `dialog` runs its modal loop. wx may handle queued calls while it
// shows the window, before the dialog counts as modal, so the call waits for that.
void WhenModal(wxDialog& dialog, std::function<void()> action);
