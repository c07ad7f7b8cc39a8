#include "support/Screenshot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <wx/filename.h>
#include <wx/dialog.h>
#include <wx/image.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "support/WxTestSupport.h"
#include "support/XWindowTitle.h"

namespace qmtest {

namespace {

// A connection of our own to the X server, opened once: the toolkit's view of the root
// window may be a copy taken earlier.
Display* ScreenConnection() {
  static Display* const display = XOpenDisplay(nullptr);
  return display;
}

// Where a colour channel lies in a pixel: its shift and width in bits.
struct Channel {
  int shift = 0;
  unsigned long mask = 0;
  explicit Channel(unsigned long bits) {
    while (bits && !(bits & 1)) {
      bits >>= 1;
      ++shift;
    }
    mask = bits;
  }
  unsigned char Of(unsigned long pixel) const {
    return mask ? static_cast<unsigned char>(((pixel >> shift) & mask) * 255 / mask) : 0;
  }
};

// The screen's pixels in `area`, read from the X server (the window tests run on X) into
// `picture`, whose buffer is reused when it has the area's size. A screenshot polls the
// screen until the picture settles, so the usual 24-bit true-colour layout is converted
// straight from the server's bytes.
bool GrabScreen(const wxRect& area, wxImage& picture) {
  Display* display = ScreenConnection();
  if (!display) return false;
  XImage* image =
      XGetImage(display, DefaultRootWindow(display), area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
  if (!image) return false;
  if (!picture.IsOk() || picture.GetWidth() != area.width || picture.GetHeight() != area.height) {
    picture.Create(area.width, area.height, false);
  }
  unsigned char* out = picture.GetData();
  const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
  if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst && red.shift == 16 && red.mask == 0xff &&
      green.shift == 8 && green.mask == 0xff && blue.shift == 0 && blue.mask == 0xff) {
    for (int y = 0; y < area.height; ++y) {
      const unsigned char* in = reinterpret_cast<const unsigned char*>(image->data) + y * image->bytes_per_line;
      for (int x = 0; x < area.width; ++x, in += 4, out += 3) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
      }
    }
  } else {
    for (int y = 0; y < area.height; ++y) {
      for (int x = 0; x < area.width; ++x, out += 3) {
        const unsigned long pixel = XGetPixel(image, x, y);
        out[0] = red.Of(pixel);
        out[1] = green.Of(pixel);
        out[2] = blue.Of(pixel);
      }
    }
  }
  XDestroyImage(image);
  return true;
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

// The mapped window titled `title` at or below `window`, as a rectangle on the screen.
std::optional<wxRect> FindTitled(Display* display, Window window, const wxString& title) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return std::nullopt;
  if (window != DefaultRootWindow(display) && wxString::FromUTF8(XWindowTitle(display, window)) == title) {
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

bool GrabScreenArea(const wxRect& area, wxImage& picture) { return GrabScreen(area, picture); }

bool SaveScreenArea(const wxRect& area, const wxString& name) {
  wxImage picture;
  return GrabScreen(area, picture) && picture.SaveFile(ScreenshotPath(name), wxBITMAP_TYPE_PNG);
}

std::optional<wxRect> ShownWindowTitled(const wxString& title) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  const std::optional<wxRect> found = FindTitled(display, DefaultRootWindow(display), title);
  XCloseDisplay(display);
  return found;
}

std::optional<wxImage> SettledPicture(wxWindow& window) {
  // A frame with its menu and status bars; any other window its client area.
  const wxRect area = window.IsTopLevel() && dynamic_cast<wxDialog*>(&window) == nullptr
                          ? window.GetScreenRect()
                          : wxRect(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize());
  // The toolkit animates some state changes (a check mark fades in): the picture counts
  // as drawn once it stayed the same for a while.
  // The screen is read every 20 ms, not at every turn of the event loop: reading it is the
  // costly part, and a picture that stays the same for 300 ms is seen as settled either way.
  constexpr auto kSettled = std::chrono::milliseconds(300);
  constexpr auto kBetweenReads = std::chrono::milliseconds(20);
  wxImage current, next;
  auto changed = std::chrono::steady_clock::now();
  auto lastRead = changed - kBetweenReads;
  bool settled = false;
  const bool drawn = qm::ui::test::PumpEventsUntil([&] {
    const auto now = std::chrono::steady_clock::now();
    if (settled || now - lastRead < kBetweenReads) return settled;
    lastRead = now;
    if (!GrabScreen(area, next)) next = wxImage();
    if (!SameImage(current, next)) {
      std::swap(current, next);
      changed = now;
    }
    const bool blank =
        current.IsOk() && current.GetRed(0, 0) == 0 && current.GetGreen(0, 0) == 0 && current.GetBlue(0, 0) == 0;
    settled = !blank && now - changed >= kSettled;
    return settled;
  });
  if (!drawn) return std::nullopt;
  return current;
}

bool SaveScreenshot(wxWindow& window, const wxString& name) {
  const std::optional<wxImage> picture = SettledPicture(window);
  return picture && picture->SaveFile(ScreenshotPath(name), wxBITMAP_TYPE_PNG);
}

}  // namespace qmtest
