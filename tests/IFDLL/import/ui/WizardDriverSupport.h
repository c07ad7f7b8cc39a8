// Drives the modal import wizard from a timer, as a user would (see ModalStepDriver),
// and finds its pages.
#pragma once

#include "IFDLL/import/ui/ImportWizard.h"
#include "support/DialogInput.h"
#include "support/ModalStepDriver.h"

namespace wizardtest {

// Steps run from a timer while the wizard's modal loop runs.
using WizardDriver = qmtest::ModalStepDriver;
using qmtest::ModalDialog;
using qmtest::Press;

// The import wizard running modally now, or nullptr.
CImportWizard* Wizard();
// The active page of the running wizard when it is a `Page`, else nullptr.
template <class Page>
Page* ActivePage() {
  CImportWizard* wizard = Wizard();
  return wizard ? dynamic_cast<Page*>(wizard->GetActivePage()) : nullptr;
}
// Next/Finish, Back and Cancel of the running wizard.
void PressNext();
void PressBack();
void PressCancel();

}  // namespace wizardtest
