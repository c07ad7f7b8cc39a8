// openbox run by a window test on the test's own display, so that windows are mapped,
// framed, placed and given the focus as on a person's desktop; and what the window
// manager reports of a program's windows, read through a connection of our own.
#pragma once

#include <sys/types.h>
#include <wx/gdicmn.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/TempRoot.h"

namespace qmtest {

class WindowManager {
 public:
  // Starts openbox with its default settings (a private configuration folder) and waits
  // until it manages the screen.
  WindowManager();
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool Running() const { return m_running; }

 private:
  qm::test::TempDir m_home{"qmwm-"};
  pid_t m_pid = -1;
  bool m_running = false;
};

// The outer rectangle (frame included) of the managed top-level window of the process
// `pid`, once the window manager has framed it, made it the active window, and it has
// kept the same rectangle for `settle`; nothing when no such window shows within `timeout`.
std::optional<wxRect> SettledFrameOf(pid_t pid, std::chrono::milliseconds settle = std::chrono::milliseconds(1500),
                                     std::chrono::milliseconds timeout = std::chrono::seconds(60));

// The window of the process `pid` that the window manager shows framed as the active
// window: its title and outer rectangle (frame included); nothing when the active window
// is none of the process's. It asks once, without waiting (a test of the program in its
// own process waits for it while the program runs).
struct ActiveWindow {
  std::string title;
  wxRect frame;
};
std::optional<ActiveWindow> ActiveWindowOf(pid_t pid);

// Moves the pointer to `point` of the screen through the X server, as a hand on the mouse
// does; for a test that has no window of its own to move it over.
bool MovePointerTo(const wxPoint& point);

// The titles of the managed windows of the process `pid`.
std::vector<std::string> TitlesOf(pid_t pid);

// The managed windows of the process `pid`, by title, each marked when it is a dialog,
// stands over another window or is the active window: what a failed test shows.
std::string WindowsOf(pid_t pid);

}  // namespace qmtest
