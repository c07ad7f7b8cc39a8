/*
 * Shows a job's progress on a dialog built from a template and passes a cancel request on to the
 * job through RequestCancel. SetRange only stores the bounds; SetPos combines them with the
 * position to move the gauge, so the range has to be set before the positions that rely on it.
 */
#include "platform/ui/wx/TemplateProgressDialog.h"

#include <wx/gauge.h>

namespace qm::ui {

namespace {
constexpr int kGaugeSteps = 1000;
}  // namespace

CTemplateProgressDialog::CTemplateProgressDialog(wxWindow* parent, const res::ResourceModule& module, UINT dialogId,
                                                 LANGID language, UINT textId, UINT progressId)
    : CTemplateDialog(parent, module, dialogId, language), textId_(textId), progressId_(progressId) {
  // The gauge keeps this fixed range, whatever bounds the job reports.
  if (auto* gauge = FindControl<wxGauge>(progressId_)) gauge->SetRange(kGaugeSteps);
}

void CTemplateProgressDialog::SetRange(DWORD lower, DWORD upper) {
  lower_ = lower;
  upper_ = upper;
}

void CTemplateProgressDialog::SetPos(DWORD pos) {
  if (auto* gauge = FindControl<wxGauge>(progressId_)) gauge->SetValue(GaugeValue(lower_, upper_, pos, kGaugeSteps));
}

void CTemplateProgressDialog::SetText(const std::u16string& text) { SetDlgItemText(textId_, text); }

void CTemplateProgressDialog::EnableCancel(bool enable) {
  cancelEnabled_ = enable;
  // After a cancel request the button stays disabled, even if the job enables cancelling again.
  if (wxWindow* cancel = GetDlgItem(IDCANCEL)) cancel->Enable(enable && !cancelRequested_);
}

void CTemplateProgressDialog::OnCancel() {
  if (!cancelEnabled_ || cancelRequested_) return;
  // Set before RequestCancel, so that a repeated Cancel returns at the check above.
  cancelRequested_ = true;
  if (wxWindow* cancel = GetDlgItem(IDCANCEL)) cancel->Disable();
  RequestCancel();
}

}  // namespace qm::ui
