// Base of dialogs built from a dialog template. Subclasses keep the system's dialog
// names and hooks: before the dialog first shows, UpdateData(false) fills the controls
// through DoDataExchange and OnInitDialog runs; OnOK and OnCancel run for the
// IDOK/IDCANCEL buttons (and Enter/Escape/closing); DoModal returns the Windows id the
// dialog ended with (IDOK, IDCANCEL...).
#pragma once

#include <wx/dialog.h>
#include <wx/weakref.h>

#include <string>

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

  // Text of an edit, combo box or any labelled control; empty when there is no such control.
  std::u16string GetDlgItemText(UINT id) const;
  void SetDlgItemText(UINT id, std::u16string_view text);

  // Moves data between members and controls through DoDataExchange (save = controls to
  // members). Returns false when DoDataExchange refused the data.
  bool UpdateData(bool save = true);

 protected:
  // Runs once, before the dialog first shows; controls exist and hold the members' data.
  // True: the dialog starts on its first field; false: OnInitDialog gave a control the
  // focus itself.
  virtual bool OnInitDialog() { return true; }
  // Moves each member to its control (save false) or back (save true); false refuses the data.
  virtual bool DoDataExchange(bool /*save*/) { return true; }
  // Default: UpdateData(true), then the wx validators, then ends with IDOK.
  virtual void OnOK();
  // Default: ends with IDCANCEL.
  virtual void OnCancel() { EndDialog(IDCANCEL); }

  // Exchange helpers for DoDataExchange, one per kind of control; each does nothing when
  // the control is missing or of another kind.
  void DdxText(bool save, UINT id, std::u16string& value);
  void DdxCheck(bool save, UINT id, bool& value);
  // Index of the selected item of a combo or list box; -1 for none.
  void DdxListIndex(bool save, UINT id, int& value);
  // Index of the checked button of the radio group starting at `firstId` (ids consecutive); -1 for none.
  void DdxRadio(bool save, UINT firstId, int& value);

 private:
  void Init(wxWindow* parent, const res::DialogTemplate* tmpl, const res::DialogInit* init);
  // Puts the keyboard focus where the dialog starts (see the wxEVT_SHOW binding).
  void TakeFocus(bool firstShow);

  UINT templateId_ = 0;
  bool built_ = false;
  bool initialised_ = false;
  bool shown_ = false;
  // The control OnInitDialog gave the focus when it returned false; else the first field.
  wxWeakRef<wxWindow> initialFocus_;
};

}  // namespace qm::ui
