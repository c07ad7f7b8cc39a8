// The buttons the toolkit makes for a wizard, labelled in the program's (or the library's)
// language instead of the process's, all of one size.
#pragma once

#include <wx/button.h>
#include <wx/string.h>
#include <wx/wizard.h>

namespace qm::ui {

struct WizardButtonLabels {
  wxString back;
  wxString next;  // shown on `nextButton`, which turns into Finish on the last page
  wxString finish;
  wxString cancel;
  wxString help;
};

// Labels the wizard's own Back, Next/Finish, Cancel and Help buttons (never a control of a
// page) and gives them one size, wide enough for every text, Next's and Finish's both.
void LabelWizardButtons(wxWizard& wizard, wxButton* nextButton, const WizardButtonLabels& labels);

}  // namespace qm::ui
