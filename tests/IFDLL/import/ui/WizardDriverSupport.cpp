/*
 * Looks the modal import wizard up afresh for each button press, so no pointer to it is kept
 * between steps.
 */
#include "WizardDriverSupport.h"

#include <gtest/gtest.h>
#include <wx/button.h>

namespace wizardtest {

CImportWizard* Wizard() {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* wizard = dynamic_cast<CImportWizard*>(window);
    if (wizard && wizard->IsModal()) return wizard;
  }
  return nullptr;
}

void PressNext() {
  CImportWizard* wizard = Wizard();
  // A failed ASSERT returns from this helper only; the calling step carries on.
  ASSERT_NE(wizard, nullptr);
  Press(*wizard, wxID_FORWARD);
}

void PressBack() {
  CImportWizard* wizard = Wizard();
  ASSERT_NE(wizard, nullptr);
  Press(*wizard, wxID_BACKWARD);
}

void PressCancel() {
  CImportWizard* wizard = Wizard();
  ASSERT_NE(wizard, nullptr);
  Press(*wizard, wxID_CANCEL);
}

}  // namespace wizardtest
