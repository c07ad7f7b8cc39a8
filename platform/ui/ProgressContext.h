// What a job run with progress sees: it reports range, position and text, checks
// whether the user cancelled, and asks the UI thread questions. Every method may be
// called from the worker thread; none touches a window directly.
#pragma once

#include <future>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

namespace qm::ui {

class ProgressContext {
 public:
  virtual ~ProgressContext() = default;

  virtual void SetRange(DWORD lower, DWORD upper) = 0;
  virtual void SetPos(DWORD pos) = 0;
  virtual void SetText(std::u16string_view text) = 0;
  // True once the user asked to cancel; the job decides when to stop.
  virtual bool Cancelled() const = 0;
  // Enables or disables the cancel button (e.g. during a step that must not be interrupted).
  virtual void EnableCancel(bool enable) = 0;
  // Asks a message-box question on the UI thread; the future holds IDOK, IDCANCEL, IDYES or IDNO.
  virtual std::future<int> Ask(std::u16string text, std::u16string caption, UINT style) = 0;

  // Asks and waits for the answer.
  int AskAndWait(std::u16string_view text, std::u16string_view caption, UINT style) {
    return Ask(std::u16string(text), std::u16string(caption), style).get();
  }
};

}  // namespace qm::ui
