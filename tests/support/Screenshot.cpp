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

}  // namespace

bool SaveScreenshot(wxWindow& window, const wxString& name) {
  const wxString path = wxString::Format("%s/screenshots/%s.png", QM_BUILD_DIR, name);
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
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
  wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  return current.SaveFile(path, wxBITMAP_TYPE_PNG);
}

}  // namespace qmtest
