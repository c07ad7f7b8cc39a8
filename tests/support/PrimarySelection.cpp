#include "support/PrimarySelection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/uiaction.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/WxTestSupport.h"

extern char** environ;

namespace qmtest {

namespace {

// The current owner of PRIMARY on the test's display, None when there is none.
Window PrimaryOwner(Display* display) { return XGetSelectionOwner(display, XA_PRIMARY); }

}  // namespace

PrimarySelection::PrimarySelection(const wxString& text) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  // Whoever held the selection (the program's own edits do when text is selected in them)
  // gives it up, so that a new owner is xclip.
  XSetSelectionOwner(display, XA_PRIMARY, None, CurrentTime);
  XSync(display, False);

  int input[2];
  if (pipe(input) != 0) {
    XCloseDisplay(display);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_addclose(&actions, input[1]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // In the foreground (-quiet), so that this process ends it by its id.
  char* const argv[] = {const_cast<char*>("xclip"), const_cast<char*>("-selection"), const_cast<char*>("primary"),
                        const_cast<char*>("-quiet"), nullptr};
  const bool spawned = posix_spawnp(&m_pid, "xclip", &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  if (!spawned) m_pid = -1;
  const std::string utf8 = text.utf8_string();
  if (spawned) {
    for (std::size_t written = 0; written < utf8.size();) {
      const ssize_t n = write(input[1], utf8.data() + written, utf8.size() - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
  }
  close(input[1]);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (spawned && !m_owns && std::chrono::steady_clock::now() < deadline) {
    m_owns = PrimaryOwner(display) != None;
    if (!m_owns) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  XCloseDisplay(display);
}

PrimarySelection::~PrimarySelection() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  int status = 0;
  waitpid(m_pid, &status, 0);
}

void MiddleClick(const wxWindow& window) {
  // A click this soon after the last one at the same place would be the second of a double
  // click, which the toolkit's edits do not paste with: wait as a hand does.
  static auto last = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  qm::ui::test::PumpEventsUntil(
      [] { return std::chrono::steady_clock::now() - last >= std::chrono::milliseconds(600); },
      std::chrono::seconds(2));
  const wxSize size = window.GetClientSize();
  wxUIActionSimulator simulator;
  simulator.MouseMove(window.ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
  simulator.MouseClick(wxMOUSE_BTN_MIDDLE);
  last = std::chrono::steady_clock::now();
}

}  // namespace qmtest
