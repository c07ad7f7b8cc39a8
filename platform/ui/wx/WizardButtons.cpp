/*
 * Labels a wizard's buttons and gives them a common minimum size, looking only at the wizard's
 * direct children so that controls inside pages are left alone.
 */
#include "platform/ui/wx/WizardButtons.h"

#include <vector>

namespace qm::ui {

void LabelWizardButtons(wxWizard& wizard, wxButton* nextButton, const WizardButtonLabels& labels) {
  const struct {
    wxWindowID id;
    const wxString& label;
  } buttons[] = {
      {wxID_BACKWARD, labels.back},
      {wxID_FORWARD, labels.finish},
      {wxID_CANCEL, labels.cancel},
      {wxID_HELP, labels.help},
  };
  std::vector<wxWindow*> labelled;
  wxSize size;
  for (const auto& button : buttons) {
    for (wxWindow* child : wizard.GetChildren()) {
      if (child->GetId() != button.id || !dynamic_cast<wxButton*>(child)) continue;
      child->SetLabel(button.label);
      size.IncTo(child->GetBestSize());
      labelled.push_back(child);
    }
  }
  // Runs after the loop, so Finish is already measured when Next replaces it on the same button.
  if (nextButton != nullptr) {
    nextButton->SetLabel(labels.next);
    size.IncTo(nextButton->GetBestSize());
  }
  for (wxWindow* button : labelled) button->SetMinSize(size);
}

}  // namespace qm::ui
