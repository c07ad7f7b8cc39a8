/*
 * Runs openbox as a child process and reads, through Xlib, the properties a window manager
 * publishes on the root window and its clients. The query functions each open a short-lived
 * XConnection, walk the list of managed windows and pick those whose _NET_WM_PID is the wanted
 * process. For the active window the client's rectangle is grown by its frame extents, and
 * SettledFrameOf polls that result until it stops changing. Windows can vanish between two
 * requests, so a failed request counts as a missing property or window and not as an error.
 */
#include "support/WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/XWindowTitle.h"

extern char** environ;

namespace qmtest {

namespace {

// Ignores the errors of requests on windows that went away meanwhile.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The toolkit keeps its own error handler: ours is in place only while we ask.
class XConnection {
 public:
  // The display is null when it cannot be opened; callers must check get() before asking for
  // anything. The error handler is shared by the whole process, so connections that overlap must
  // end in reverse order to restore the right one.
  XConnection() : m_display(XOpenDisplay(nullptr)), m_previous(XSetErrorHandler(IgnoreXError)) {}
  ~XConnection() {
    // Closing comes first, because it still exchanges requests with the server and their errors
    // should meet our handler, not the toolkit's.
    if (m_display) XCloseDisplay(m_display);
    XSetErrorHandler(m_previous);
  }
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;
  Display* get() const { return m_display; }

  // The 32-bit items of the property `name` of `window`, empty when it has none.
  std::vector<unsigned long> Property(Window window, const char* name, Atom type) const {
    std::vector<unsigned long> values;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Reads at most 1024 items; a longer list is cut off. A property of another type comes back
    // with a count of 0, so the result is empty.
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, name, False), 0, 1024, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
      if (format == 32) {
        // Xlib hands out 32-bit items as an array of C longs, even where a long has 64 bits, so
        // they must not be read as 32-bit integers.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
      }
      XFree(data);
    }
    return values;
  }

  // Whether the window manager was told that `window` is a dialog.
  bool IsDialog(Window window) const {
    const Atom dialog = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    // The property is a list of types in order of preference, so the dialog type may stand at any
    // place in it.
    for (unsigned long type : Property(window, "_NET_WM_WINDOW_TYPE", XA_ATOM)) {
      if (type == dialog) return true;
    }
    return false;
  }

 private:
  Display* m_display;
  XErrorHandler m_previous;
};

bool Managed(const XConnection& x) {
  // A window manager that follows the EWMH standard sets this property on the root window, so its
  // presence shows that one is in charge.
  return !x.Property(DefaultRootWindow(x.get()), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

// The outer rectangle of the process's window that the window manager shows framed as the
// active window, when `wanted` accepts it.
template <class Wanted>
std::optional<wxRect> ActiveFrameOf(const XConnection& x, pid_t pid, Wanted wanted) {
  Display* display = x.get();
  const Window root = DefaultRootWindow(display);
  const std::vector<unsigned long> active = x.Property(root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
  for (unsigned long client : x.Property(root, "_NET_CLIENT_LIST", XA_WINDOW)) {
    if (active.empty() || active[0] != client) continue;
    const std::vector<unsigned long> owner = x.Property(client, "_NET_WM_PID", XA_CARDINAL);
    if (owner.empty() || owner[0] != static_cast<unsigned long>(pid)) continue;
    // Asked only about the active window of the process, so a predicate that stores something, as
    // in ActiveWindowOf, is not run for other windows.
    if (!wanted(client)) continue;
    const std::vector<unsigned long> extents = x.Property(client, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    XWindowAttributes attributes;
    int left = 0;
    int top = 0;
    Window child = None;
    // Four extents show that the window manager has framed the window. The position is translated
    // to the root because a framed window's own x and y are relative to its frame.
    if (extents.size() != 4 || !XGetWindowAttributes(display, client, &attributes) ||
        attributes.map_state != IsViewable ||
        !XTranslateCoordinates(display, client, root, 0, 0, &left, &top, &child)) {
      continue;
    }
    // The extents come in the order left, right, top, bottom.
    const int l = static_cast<int>(extents[0]);
    const int r = static_cast<int>(extents[1]);
    const int t = static_cast<int>(extents[2]);
    const int b = static_cast<int>(extents[3]);
    // A client of 400x300 at (105, 130) with extents 5, 5, 25, 5 gives a rectangle at (100, 105)
    // of 410x330.
    return wxRect(left - l, top - t, attributes.width + l + r, attributes.height + t + b);
  }
  return std::nullopt;
}

// The outer rectangle of the process's framed main window (no dialog, nor a window of
// one), once the window manager has made it the active window. A message box shown
// before the main window is a dialog too, and is never taken for it.
std::optional<wxRect> FrameOf(const XConnection& x, pid_t pid) {
  return ActiveFrameOf(x, pid, [&](Window client) {
    Window parent = None;
    // A transient hint means that the window belongs to another one, so it is refused even if its
    // type is not dialog.
    return !XGetTransientForHint(x.get(), client, &parent) && !x.IsDialog(client);
  });
}

}  // namespace

WindowManager::WindowManager() {
  // From here on each early return leaves m_running false, which is how a caller learns of the
  // failure.
  if (m_home.path().empty()) return;
  // Its default settings, not those of whoever runs the test.
  std::vector<std::string> variables{"XDG_CONFIG_HOME=" + (m_home.path() / "config").string(),
                                     "XDG_CACHE_HOME=" + (m_home.path() / "cache").string()};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    // The comparison includes the equals sign, so only these two variables are replaced and others
    // pass unchanged.
    if (variable.rfind("XDG_CONFIG_HOME=", 0) != 0 && variable.rfind("XDG_CACHE_HOME=", 0) != 0) {
      variables.push_back(variable);
    }
  }
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  char program[] = "openbox";
  char* const argv[] = {program, nullptr};
  if (posix_spawnp(&m_pid, program, nullptr, nullptr, argv, environment.data()) != 0) {
    // The pid is unspecified after a failed spawn; -1 keeps the destructor from signalling an
    // unrelated process.
    m_pid = -1;
    return;
  }
  const XConnection x;
  if (x.get() == nullptr) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // m_running is assigned before the deadline is looked at, so it holds the result of the latest
  // check when the loop ends.
  while (!(m_running = Managed(x)) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

WindowManager::~WindowManager() {
  if (m_pid <= 0) return;
  // m_home is destroyed after this body, so openbox is told to end before its folder is removed.
  kill(m_pid, SIGTERM);
  ReapChild(m_pid);
}

std::optional<wxRect> SettledFrameOf(pid_t pid, std::chrono::milliseconds settle, std::chrono::milliseconds timeout) {
  const XConnection x;
  if (x.get() == nullptr) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::optional<wxRect> last;
  auto since = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < deadline) {
    const std::optional<wxRect> now = FrameOf(x, pid);
    // Any change restarts the quiet period, also the window's appearing or vanishing. With a
    // settle of 1500 ms, a frame last changed at 2 s is returned at about 3.5 s; the timeout has
    // to leave room for that.
    if (now != last) {
      last = now;
      since = std::chrono::steady_clock::now();
    } else if (last && std::chrono::steady_clock::now() - since >= settle) {
      return last;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

std::optional<ActiveWindow> ActiveWindowOf(pid_t pid) {
  const XConnection x;
  if (x.get() == nullptr) return std::nullopt;
  std::string title;
  const std::optional<wxRect> frame = ActiveFrameOf(x, pid, [&](Window client) {
    // The title is taken while the window is being examined; if the frame then proves unusable,
    // the result is empty and the title is dropped.
    title = XWindowTitle(x.get(), client);
    return true;
  });
  if (!frame) return std::nullopt;
  return ActiveWindow{title, *frame};
}

bool MovePointerTo(const wxPoint& point) {
  const XConnection x;
  if (x.get() == nullptr) return false;
  const Window root = DefaultRootWindow(x.get());
  // With no source window and the root as destination, the coordinates are absolute screen
  // positions.
  XWarpPointer(x.get(), None, root, 0, 0, 0, 0, point.x, point.y);
  // Waits until the server has handled the move, so that it is done when the function returns.
  XSync(x.get(), False);
  return true;
}

std::vector<std::string> TitlesOf(pid_t pid) {
  const XConnection x;
  std::vector<std::string> titles;
  if (x.get() == nullptr) return titles;
  for (unsigned long client : x.Property(DefaultRootWindow(x.get()), "_NET_CLIENT_LIST", XA_WINDOW)) {
    const std::vector<unsigned long> owner = x.Property(client, "_NET_WM_PID", XA_CARDINAL);
    // Windows that do not state their process are left out.
    if (!owner.empty() && owner[0] == static_cast<unsigned long>(pid)) titles.push_back(XWindowTitle(x.get(), client));
  }
  return titles;
}

std::string WindowsOf(pid_t pid) {
  const XConnection x;
  if (x.get() == nullptr) return "no connection to the display";
  const Window root = DefaultRootWindow(x.get());
  const std::vector<unsigned long> active = x.Property(root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
  std::string text;
  for (unsigned long client : x.Property(root, "_NET_CLIENT_LIST", XA_WINDOW)) {
    const std::vector<unsigned long> owner = x.Property(client, "_NET_WM_PID", XA_CARDINAL);
    if (owner.empty() || owner[0] != static_cast<unsigned long>(pid)) continue;
    Window parent = None;
    text += "\"" + XWindowTitle(x.get(), client) + "\"";
    if (x.IsDialog(client)) text += " (dialog)";
    if (XGetTransientForHint(x.get(), client, &parent)) text += " (over another window)";
    if (!active.empty() && active[0] == client) text += " (active)";
    text += "; ";
  }
  if (text.empty()) text = "no managed window";
  // The property can be present and still hold None when no window has the focus, so both cases
  // are reported.
  if (active.empty() || active[0] == None) text += " no active window";
  return text;
}

}  // namespace qmtest
