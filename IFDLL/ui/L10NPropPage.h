// Base of the library's property pages. A page is made without a window; its sheet
// makes the window when it builds its pages, from the page's template in the language
// of the thread that builds the sheet.
#pragma once

#include <wx/panel.h>

#include <string>

#include "platform/res/Resources.h"

class CL10NPropPage : public wxPanel {
 public:
  // A page from the library's template `templateId`.
  explicit CL10NPropPage(UINT templateId);
  // A page from template `templateId` of `module` (not owned; must outlive the page).
  CL10NPropPage(UINT templateId, const qm::res::ResourceModule& module);

  // Makes the page's window inside `book` from its template in the calling thread's
  // language, with the controls and their initial strings; false when the template is
  // found in no language (no window is made then).
  bool PreProcessPageTemplate(wxWindow* book);

  // The caption of the template the page was made from: its tab label.
  std::u16string GetCaption() const { return m_caption; }

  // The control with a template id, or nullptr.
  wxWindow* GetDlgItem(UINT id) const;
  template <typename T>
  T* FindControl(UINT id) const {
    return dynamic_cast<T*>(GetDlgItem(id));
  }

  // Runs once, when the page's window and controls have been made.
  virtual bool OnInitDialog() { return true; }

  // What the page's sheet or wizard tells it, as a property sheet does.
  // The page is about to show; FALSE refuses it (a wizard then passes on to the next
  // page in the direction of travel).
  virtual BOOL OnSetActive() { return TRUE; }
  // The page is about to be left (another page, OK, Next, Finish); FALSE keeps it.
  virtual BOOL OnKillActive() { return TRUE; }
  // The sheet ends with OK; every page that was shown saves what it holds.
  virtual void OnOK() {}
  virtual void OnCancel() {}
  // Wizard buttons: 0 moves on by default, -1 stays on the page.
  virtual LRESULT OnWizardBack() { return 0; }
  virtual LRESULT OnWizardNext() { return 0; }
  // FALSE keeps the wizard open.
  virtual BOOL OnWizardFinish() { return TRUE; }
  // The sheet's Help button was pressed while this page is showing.
  virtual void OnHelp() {}

 private:
  UINT m_templateId;
  const qm::res::ResourceModule& m_module;
  std::u16string m_caption;
};
