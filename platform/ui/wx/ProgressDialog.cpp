#include "platform/ui/wx/ProgressDialog.h"

#include <wx/sizer.h>

#include "platform/ui/wx/WxText.h"

namespace qm::ui {

namespace {
// The gauge works in fixed steps so that any DWORD range fits its int range.
constexpr int kGaugeSteps = 1000;
}  // namespace

ProgressDialog::ProgressDialog(wxWindow* parent, const ProgressRequest& request)
    : wxDialog(parent, wxID_ANY, ToWx(request.caption), wxDefaultPosition, wxDefaultSize, wxCAPTION) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  text_ = new wxStaticText(this, wxID_ANY, ToWx(request.text), wxDefaultPosition, wxDefaultSize,
                           wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  text_->SetMinSize(wxSize(ConvertDialogToPixels(wxSize(200, 8)).x, -1));
  gauge_ = new wxGauge(this, wxID_ANY, kGaugeSteps);
  cancel_ = new wxButton(this, wxID_CANCEL, _("Cancel"));
  sizer->Add(text_, 0, wxEXPAND | wxALL, 10);
  sizer->Add(gauge_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  sizer->Add(cancel_, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(sizer);
  CentreOnParent();
  EnableCancel(request.canCancel);
  Bind(wxEVT_BUTTON, &ProgressDialog::OnCancel, this, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, &ProgressDialog::OnClose, this);
}

void ProgressDialog::SetRange(DWORD lower, DWORD upper) {
  lower_ = lower;
  upper_ = upper;
}

void ProgressDialog::SetPos(DWORD pos) { gauge_->SetValue(GaugeValue(lower_, upper_, pos, kGaugeSteps)); }

void ProgressDialog::SetText(const std::u16string& text) { text_->SetLabelText(ToWx(text)); }

void ProgressDialog::EnableCancel(bool enable) {
  cancelEnabled_ = enable;
  cancel_->Enable(enable && !cancelRequested_);
}

void ProgressDialog::OnCancel(wxCommandEvent&) { RequestCancelOnce(); }

void ProgressDialog::OnClose(wxCloseEvent& event) {
  // The window closes when the job returns; closing it by hand asks the job to stop.
  if (event.CanVeto()) event.Veto();
  RequestCancelOnce();
}

void ProgressDialog::RequestCancelOnce() {
  if (!cancelEnabled_ || cancelRequested_) return;
  cancelRequested_ = true;  // one request is enough; the job decides when to stop
  cancel_->Disable();
  RequestCancel();
}

}  // namespace qm::ui
