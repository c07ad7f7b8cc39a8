// Drives the modal import wizard from a timer: each step waits (bounded) until it is
// ready, then acts as a user would. A step that never gets ready fails the test and
// cancels every open dialog so that the run ends.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

#include "IFDLL/import/ui/ImportWizard.h"

namespace wizardtest {

class WizardDriver : public wxTimer {
 public:
  using Check = std::function<bool()>;
  using Action = std::function<void()>;

  // Adds a step: once `ready` holds, `act` runs once.
  WizardDriver& Then(std::string name, Check ready, Action act);
  // Forgets every step, for another run.
  void Reset();
  // Starts polling; call before the wizard runs.
  void Begin();
  // True when every step ran.
  bool Done() const { return m_next == m_steps.size(); }

  void Notify() override;

 private:
  struct Step {
    std::string name;
    Check ready;
    Action act;
  };
  std::vector<Step> m_steps;
  std::size_t m_next = 0;
  int m_waited = 0;
  bool m_aborting = false;
};

// The import wizard running modally now, or nullptr.
CImportWizard* Wizard();
// The active page of the running wizard when it is a `Page`, else nullptr.
template <class Page>
Page* ActivePage() {
  CImportWizard* wizard = Wizard();
  return wizard ? dynamic_cast<Page*>(wizard->GetActivePage()) : nullptr;
}
// A modal dialog of type `Dialog` shown now, or nullptr.
template <class Dialog>
Dialog* ModalDialog() {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<Dialog*>(window);
    if (dialog && dialog->IsModal()) return dialog;
  }
  return nullptr;
}

// Presses the button `id` of `window` (one of the wizard's own buttons, or a page's) as
// a click does; a disabled button fails the test instead.
void Press(wxWindow& window, wxWindowID id);
// Next/Finish, Back and Cancel of the running wizard.
void PressNext();
void PressBack();
void PressCancel();

}  // namespace wizardtest
