#include "support/Screenshot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <wx/filename.h>
#include <wx/dialog.h>
#include <wx/image.h>

#include <algorithm>
#include <chrono>

#include "support/WxTestSupport.h"

namespace qmtest {

namespace {

// The screen's pixels in `area`, read from the X server (the window tests run on X).
// Read through a connection of our own: the toolkit's view of the root window may be a
// copy taken earlier.
wxImage GrabScreen(const wxRect& area) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return wxImage();
  wxImage picture;
  if (XImage* image =
          XGetImage(display, DefaultRootWindow(display), area.x, area.y, area.width, area.height, AllPlanes, ZPixmap)) {
    auto channel = [](unsigned long pixel, unsigned long mask) {
      int shift = 0;
      while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
      }
      return mask ? static_cast<unsigned char>(((pixel >> shift) & mask) * 255 / mask) : 0;
    };
    picture.Create(area.width, area.height);
    for (int y = 0; y < area.height; ++y) {
      for (int x = 0; x < area.width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        picture.SetRGB(x, y, channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                       channel(pixel, image->blue_mask));
      }
    }
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return picture;
}

bool SameImage(const wxImage& a, const wxImage& b) {
  return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
         std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

wxString ScreenshotPath(const wxString& name) {
  const wxString path = wxString::Format("%s/screenshots/%s.png", QM_BUILD_DIR, name);
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  return path;
}

// The UTF-8 title a window carries for the desktop, else its plain name.
wxString WindowTitle(Display* display, Window window) {
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  wxString title;
  if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count, &left, &data) ==
          Success &&
      data != nullptr && type == utf8) {
    title = wxString::FromUTF8(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  if (title.empty()) {
    char* plain = nullptr;
    if (XFetchName(display, window, &plain) && plain != nullptr) title = wxString::FromUTF8(plain);
    if (plain != nullptr) XFree(plain);
  }
  return title;
}

// The mapped window titled `title` at or below `window`, as a rectangle on the screen.
std::optional<wxRect> FindTitled(Display* display, Window window, const wxString& title) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return std::nullopt;
  if (window != DefaultRootWindow(display) && WindowTitle(display, window) == title) {
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return wxRect(x, y, attributes.width, attributes.height);
  }
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  std::optional<wxRect> found;
  if (XQueryTree(display, window, &root, &parent, &children, &count)) {
    // The topmost first.
    for (unsigned int i = count; i-- > 0 && !found;) found = FindTitled(display, children[i], title);
    if (children != nullptr) XFree(children);
  }
  return found;
}

}  // namespace

bool SaveScreenArea(const wxRect& area, const wxString& name) {
  const wxImage picture = GrabScreen(area);
  return picture.IsOk() && picture.SaveFile(ScreenshotPath(name), wxBITMAP_TYPE_PNG);
}

std::optional<wxRect> ShownWindowTitled(const wxString& title) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  const std::optional<wxRect> found = FindTitled(display, DefaultRootWindow(display), title);
  XCloseDisplay(display);
  return found;
}

bool SaveScreenshot(wxWindow& window, const wxString& name) {
  // A frame with its menu and status bars; any other window its client area.
  const wxRect area = window.IsTopLevel() && dynamic_cast<wxDialog*>(&window) == nullptr
                          ? window.GetScreenRect()
                          : wxRect(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize());
  // The toolkit animates some state changes (a check mark fades in): the picture counts
  // as drawn once it stayed the same for a while.
  constexpr auto kSettled = std::chrono::milliseconds(300);
  wxImage current;
  auto changed = std::chrono::steady_clock::now();
  const bool drawn = qm::ui::test::PumpEventsUntil([&] {
    wxImage next = GrabScreen(area);
    const auto now = std::chrono::steady_clock::now();
    if (!SameImage(current, next)) {
      current = next;
      changed = now;
    }
    const bool blank =
        current.IsOk() && current.GetRed(0, 0) == 0 && current.GetGreen(0, 0) == 0 && current.GetBlue(0, 0) == 0;
    return !blank && now - changed >= kSettled;
  });
  if (!drawn) return false;
  return current.SaveFile(ScreenshotPath(name), wxBITMAP_TYPE_PNG);
}

}  // namespace qmtest
