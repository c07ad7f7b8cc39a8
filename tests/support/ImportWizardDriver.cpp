/*
 * Builds the steps that walk the import wizard from page to page. Each step has a name, a
 * condition that recognises its page or dialog by a control found there, and an action that
 * presses buttons. Wizard, page and dialog are looked up afresh each time, so no step keeps a
 * pointer to a window that may have closed.
 */
#include "support/ImportWizardDriver.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>

#include <utility>

#include "IFDLL/resources/ImportResource.h"
#include "platform/ui/wx/DialogBuilder.h"
#include "support/DialogInput.h"

namespace qmtest {

namespace {

void PressOnWizard(wxWindowID id) {
  wxWizard* wizard = RunningWizard();
  // ASSERT returns from this helper alone; the caller carries on after the failure.
  ASSERT_NE(wizard, nullptr) << "no wizard is running";
  Press(*wizard, id);
}

}  // namespace

wxWizard* RunningWizard() { return ModalDialog<wxWizard>(); }

wxWindow* PageControl(UINT id) {
  wxWizard* wizard = RunningWizard();
  // Conditions may ask before the wizard or a page exists, so both are allowed to be null and give
  // nullptr without a test failure.
  wxWizardPage* page = wizard ? wizard->GetCurrentPage() : nullptr;
  return page ? page->FindWindow(qm::ui::DialogBuilder::ToWxId(id)) : nullptr;
}

void PressNext() { PressOnWizard(wxID_FORWARD); }
void PressBack() { PressOnWizard(wxID_BACKWARD); }
void PressCancel() { PressOnWizard(wxID_CANCEL); }

wxDialog* SelectionDialog() {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    // The wizard is modal too while this dialog is open over it, so it is ruled out by type, and
    // the Add button singles out the right dialog.
    if (dialog && dialog->IsModal() && !dynamic_cast<wxWizard*>(dialog) &&
        dialog->FindWindow(qm::ui::DialogBuilder::ToWxId(IDC_IMP_ADD))) {
      return dialog;
    }
  }
  return nullptr;
}

void AssignColumns(const std::vector<int>& rows) {
  auto* columns = PageControlAs<wxListBox>(IDC_CSV_COLUMNS);
  ASSERT_NE(columns, nullptr) << "the column page is not showing";
  wxWindow& page = *RunningWizard()->GetCurrentPage();
  for (std::size_t column = 0; column < rows.size(); ++column) {
    if (rows[column] < 0) continue;
    // The row button acts on the selected column, so the selection comes first. With rows {2, -1,
    // 0}, column 0 presses IDC_CSV_ROW_BUTTON0 + 2, column 1 is skipped and column 2 presses
    // IDC_CSV_ROW_BUTTON0.
    columns->SetSelection(static_cast<int>(column));
    Press(page, IDC_CSV_ROW_BUTTON0 + static_cast<UINT>(rows[column]));
  }
}

ModalStepDriver::Step NextOnSourcePage() {
  return {"source page", [] { return PageControl(IDC_FT_TYPES) != nullptr; }, [] { PressNext(); }};
}

ModalStepDriver::Step NextOnDestinationPage(std::optional<UINT> expectedChecked) {
  return {"destination page", [] { return PageControl(IDC_SEL_PCFAX) != nullptr; },
          [expectedChecked] {
            if (expectedChecked) {
              auto* radio = PageControlAs<wxRadioButton>(*expectedChecked);
              // A missing radio button ends the action before Next is pressed, while a wrong
              // choice is only recorded and the wizard moves on.
              ASSERT_NE(radio, nullptr);
              EXPECT_TRUE(radio->GetValue()) << "radio button " << *expectedChecked << " is not checked";
            }
            PressNext();
          }};
}

ModalStepDriver::Step AssignColumnsAndNext(std::vector<int> rows) {
  return {"column page", [] { return PageControl(IDC_CSV_COLUMNS) != nullptr; },
          [rows = std::move(rows)] {
            AssignColumns(rows);
            PressNext();
          }};
}

ModalStepDriver::Step ConfirmSelection(bool addAll) {
  return {"selection dialog", [] { return SelectionDialog() != nullptr; },
          [addAll] {
            wxDialog* dialog = SelectionDialog();
            if (addAll) Press(*dialog, IDC_IMP_ADD);
            Press(*dialog, wxID_OK);
          }};
}

ModalStepDriver::Step CancelSelection() {
  return {"selection dialog", [] { return SelectionDialog() != nullptr; },
          [] { Press(*SelectionDialog(), wxID_CANCEL); }};
}

ModalStepDriver::Step CancelOnResultPage() {
  // The second test keeps the step from cancelling the wizard while the selection dialog is still
  // open over it.
  return {"result page", [] { return PageControl(IDC_RES_COUNT) != nullptr && SelectionDialog() == nullptr; },
          [] { PressCancel(); }};
}

}  // namespace qmtest
