// Base of dialogs built from a dialog template. Subclasses keep the system's dialog
// names and hooks: OnInitDialog runs once before the dialog first shows, OnOK and
// OnCancel run for the IDOK/IDCANCEL buttons (and Enter/Escape/closing), and
// DoModal returns the Windows id the dialog ended with (IDOK, IDCANCEL...).
#pragma once

#include <wx/dialog.h>

#include "platform/res/Resources.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/DialogBuilder.h"

namespace qm::ui {

class CTemplateDialog : public wxDialog {
 public:
  // Builds the dialog `dialogId` of `module` in `language` (by the module's lookup rule).
  // A missing template leaves an empty dialog; IsBuilt() tells.
  CTemplateDialog(wxWindow* parent, const res::ResourceModule& module, UINT dialogId, LANGID language);
  CTemplateDialog(wxWindow* parent, const res::DialogTemplate& tmpl, const res::DialogInit* init = nullptr);

  // Shows the dialog modally; returns the id given to EndDialog.
  int DoModal();
  // Ends a modal dialog with a Windows id (IDOK, IDCANCEL or any other value).
  void EndDialog(int result);

  bool IsBuilt() const { return built_; }
  UINT TemplateId() const { return templateId_; }

  // The control with a template id, or nullptr.
  wxWindow* GetDlgItem(UINT id) const;
  // The control with a template id as T, or nullptr when absent or of another class.
  template <typename T>
  T* FindControl(UINT id) const {
    return dynamic_cast<T*>(GetDlgItem(id));
  }

 protected:
  // Runs once, before the dialog first shows; controls exist already.
  virtual bool OnInitDialog() { return true; }
  // Default: transfers data from validators and ends with IDOK.
  virtual void OnOK();
  // Default: ends with IDCANCEL.
  virtual void OnCancel() { EndDialog(IDCANCEL); }

 private:
  void Init(wxWindow* parent, const res::DialogTemplate* tmpl, const res::DialogInit* init);

  UINT templateId_ = 0;
  bool built_ = false;
  bool initialised_ = false;
};

}  // namespace qm::ui
