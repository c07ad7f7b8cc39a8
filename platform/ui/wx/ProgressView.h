// A window that shows the progress of a job run by WxUiServices::RunWithProgress. A
// module supplies its own (a template dialog implementing this interface) through
// WxUiServices::RegisterProgressDialog (CTemplateProgressDialog builds one from a template);
// ProgressDialog is the built-in one.
// All calls come on the UI thread.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>

#include "platform/base/WinTypes.h"

namespace qm::ui {

class ProgressView {
 public:
  virtual ~ProgressView() = default;

  // The dialog the host shows modally and ends (with EndModal) when the job returns.
  virtual wxDialog& Dialog() = 0;
  virtual void SetRange(DWORD lower, DWORD upper) = 0;
  virtual void SetPos(DWORD pos) = 0;
  virtual void SetText(const std::u16string& text) = 0;
  virtual void EnableCancel(bool enable) = 0;

  // The host's handler; the view calls RequestCancel when the user cancels (button,
  // Escape or closing) instead of ending the dialog itself.
  void SetCancelHandler(std::function<void()> handler) { cancelHandler_ = std::move(handler); }

  // The value of a gauge of `steps` steps for `pos` in [lower, upper], so any DWORD range
  // fits the gauge's int range; 0 for an empty range.
  static int GaugeValue(DWORD lower, DWORD upper, DWORD pos, int steps) {
    if (upper <= lower) return 0;
    const DWORD clamped = pos < lower ? lower : (pos > upper ? upper : pos);
    return static_cast<int>(static_cast<unsigned long long>(clamped - lower) * steps / (upper - lower));
  }

 protected:
  void RequestCancel() {
    if (cancelHandler_) cancelHandler_();
  }

 private:
  std::function<void()> cancelHandler_;
};

}  // namespace qm::ui
