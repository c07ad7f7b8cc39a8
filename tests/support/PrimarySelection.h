// Pasting as a person does with the mouse under X: a text is put into the PRIMARY selection
// by another program (xclip), which owns it on the test's display, and a click of the middle
// button through the X server pastes it where the pointer is.
#pragma once

#include <sys/types.h>
#include <wx/string.h>
#include <wx/window.h>

namespace qmtest {

// Owns PRIMARY with `text` through an xclip process until destroyed. Construction waits
// until xclip holds the selection; Owns() tells whether it came to.
class PrimarySelection {
 public:
  explicit PrimarySelection(const wxString& text);
  ~PrimarySelection();
  PrimarySelection(const PrimarySelection&) = delete;
  PrimarySelection& operator=(const PrimarySelection&) = delete;

  bool Owns() const { return m_owns; }

 private:
  pid_t m_pid = -1;
  bool m_owns = false;
};

// Moves the pointer over the middle of `window` and clicks the middle button there,
// through the X server.
void MiddleClick(const wxWindow& window);

}  // namespace qmtest
