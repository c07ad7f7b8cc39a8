// A progress window built from a module's dialog template: a text control and a progress
// bar found by id, and the IDCANCEL button. Cancel, Escape or closing ask the job to stop
// (once); the window itself closes when the job returns. Register it with
// WxUiServices::RegisterProgressDialog.
#pragma once

#include "platform/ui/wx/ProgressView.h"
#include "platform/ui/wx/TemplateDialog.h"

namespace qm::ui {

class CTemplateProgressDialog : public CTemplateDialog, public ProgressView {
 public:
  CTemplateProgressDialog(wxWindow* parent, const res::ResourceModule& module, UINT dialogId, LANGID language,
                          UINT textId, UINT progressId);

  wxDialog& Dialog() override { return *this; }
  void SetRange(DWORD lower, DWORD upper) override;
  void SetPos(DWORD pos) override;
  void SetText(const std::u16string& text) override;
  void EnableCancel(bool enable) override;

 protected:
  void OnOK() override {}  // Enter does not end a progress window
  void OnCancel() override;

 private:
  UINT textId_;
  UINT progressId_;
  DWORD lower_ = 0;
  DWORD upper_ = 100;
  bool cancelEnabled_ = true;
  bool cancelRequested_ = false;
};

}  // namespace qm::ui
