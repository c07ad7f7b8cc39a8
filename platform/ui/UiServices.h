// The one seam through which code that draws no window reaches the user: message
// boxes, questions, file choices, secret prompts and the host for work with progress.
// The program installs the wx implementation at start-up; tests install a scripted
// one. With none installed, questions answer "cancel" and progress work runs on a
// worker thread while the caller waits.
#pragma once

#include <string_view>

#include "platform/base/WinTypes.h"

namespace qm::ui {

// Message box styles and results, with the values of the Windows message box.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_RTLREADING = 0x100000;
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONMASK = 0xF0;
inline constexpr UINT MB_DEFMASK = 0xF00;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

class UiServices {
 public:
  virtual ~UiServices() = default;
  // Shows a message box; returns IDOK, IDCANCEL, IDYES or IDNO.
  virtual int MessageBox(std::u16string_view text, std::u16string_view caption, UINT style) = 0;
};

// The installed services, or the no-GUI default when none is installed.
UiServices& Services();
// Installs `services` (not owned) and returns the previous one; nullptr restores the default.
UiServices* InstallServices(UiServices* services);

}  // namespace qm::ui
