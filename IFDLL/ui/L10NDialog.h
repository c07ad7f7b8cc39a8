// Base of the library's dialogs: built from the library's own template in the language
// of the thread that makes the dialog (exact language, then the primary language's
// default sublanguage, then any), or from an in-memory template.
#pragma once

#include "platform/res/Resources.h"
#include "platform/ui/wx/TemplateDialog.h"

class CL10NDialog : public qm::ui::CTemplateDialog {
 public:
  // The library's template `templateId` in the calling thread's language.
  explicit CL10NDialog(UINT templateId, wxWindow* parent = nullptr);
  // An in-memory template (not copied; must outlive the dialog).
  explicit CL10NDialog(const qm::res::DialogTemplate& tmpl, wxWindow* parent = nullptr);

  // Shows the dialog modally and returns the id it ended with; -1 without showing
  // anything when the template was found in no language or the window was not made.
  int DoModal();
  // Fills the combo and list boxes from the initialisation data of template `templateId`
  // in the calling thread's language. TRUE also when there is none (or for id 0).
  // Derived dialogs call it from OnInitDialog.
  BOOL ExecuteDlgInit(UINT templateId);

 private:
  CL10NDialog(const qm::res::DialogTemplate* tmpl, wxWindow* parent);

  bool m_bTemplateFound;
};
