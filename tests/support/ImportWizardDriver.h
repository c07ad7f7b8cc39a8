// Drives the library's modal import wizard from a timer, as a user would (see
// ModalStepDriver): finds the running wizard and the controls of its page by template id,
// presses its buttons, and holds the steps that many runs share. It sees the wizard only
// as a wxWizard, so it serves the library's own tests and the program's alike.
#pragma once

#include <wx/dialog.h>
#include <wx/wizard.h>

#include <optional>
#include <vector>

#include "platform/base/WinTypes.h"
#include "support/ModalStepDriver.h"

namespace qmtest {

// Steps run from a timer while the wizard's modal loop runs.
using WizardDriver = ModalStepDriver;

// The wizard running modally now, or nullptr.
wxWizard* RunningWizard();
// The control `id` of the wizard page showing now, or nullptr.
wxWindow* PageControl(UINT id);
template <class T>
T* PageControlAs(UINT id) {
  return dynamic_cast<T*>(PageControl(id));
}
// Next/Finish, Back and Cancel of the running wizard.
void PressNext();
void PressBack();
void PressCancel();

// The record selection dialog running modally now (a dialog other than the wizard with an
// Add button), or nullptr.
wxDialog* SelectionDialog();
// On the column page: column i of the file goes to target row rows[i] (-1: to none).
void AssignColumns(const std::vector<int>& rows);

// Steps that many runs share.
// Source page: Next, as it opened.
ModalStepDriver::Step NextOnSourcePage();
// Destination page: Next, after checking which radio button it opened with when one is given.
ModalStepDriver::Step NextOnDestinationPage(std::optional<UINT> expectedChecked = std::nullopt);
// Column page: AssignColumns(rows), then Next.
ModalStepDriver::Step AssignColumnsAndNext(std::vector<int> rows);
// Selection dialog: with `addAll` Add takes every (preselected) record first; OK confirms.
ModalStepDriver::Step ConfirmSelection(bool addAll = true);
// Selection dialog: Cancel.
ModalStepDriver::Step CancelSelection();
// Result page, once the selection dialog has closed: Cancel.
ModalStepDriver::Step CancelOnResultPage();

}  // namespace qmtest
