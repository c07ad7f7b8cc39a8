// The built-in progress window: a line of text, a bar and a Cancel button.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include "platform/ui/UiServices.h"
#include "platform/ui/wx/ProgressView.h"

namespace qm::ui {

class ProgressDialog : public wxDialog, public ProgressView {
 public:
  ProgressDialog(wxWindow* parent, const ProgressRequest& request);

  wxDialog& Dialog() override { return *this; }
  // Only stores the bounds; the bar changes at the next SetPos. With a range of 0 to 200, position
  // 50 becomes step 50 * 1000 / 200 = 250.
  void SetRange(DWORD lower, DWORD upper) override;
  void SetPos(DWORD pos) override;
  void SetText(const std::u16string& text) override;
  void EnableCancel(bool enable) override;

  wxStaticText* TextControl() const { return text_; }
  wxGauge* Gauge() const { return gauge_; }
  wxButton* CancelButton() const { return cancel_; }

 private:
  void OnCancel(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  // Shared by the button and the window's close; does nothing while cancelling is disabled or once
  // a request was made.
  void RequestCancelOnce();

  wxStaticText* text_;
  wxGauge* gauge_;
  wxButton* cancel_;
  DWORD lower_ = 0;
  DWORD upper_ = 100;
  bool cancelEnabled_ = true;
  // Never reset, so EnableCancel(true) after a request leaves the button disabled.
  bool cancelRequested_ = false;
};

}  // namespace qm::ui
