/*
 * Reads a window's title from its UTF-8 property and turns to the older plain name only when that
 * gives nothing.
 */
#include "support/XWindowTitle.h"

namespace qmtest {

std::string XWindowTitle(Display* display, Window window) {
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  std::string title;
  // The length of 1024 counts 32-bit units, so at most 4096 bytes of the title are read.
  if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count, &left, &data) ==
          Success &&
      data != nullptr && type == utf8) {
    title.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  if (title.empty()) {
    char* plain = nullptr;
    if (XFetchName(display, window, &plain) && plain != nullptr) title = plain;
    if (plain != nullptr) XFree(plain);
  }
  return title;
}

}  // namespace qmtest
