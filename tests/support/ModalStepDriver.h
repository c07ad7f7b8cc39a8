// Drives modal windows from a timer, as a user would: each step waits (bounded) until it
// is ready, then acts once. A step that never gets ready fails the test and closes every
// open modal dialog so that the run under test ends. Steps still waiting when the run under
// test returns (one that waits for a window to be gone, say) go on being polled, within
// the same deadline, until they have run: whether a tick of the timer falls between the
// last key and the end of the modal loop depends on the machine's speed.
#pragma once

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace qmtest {

class ModalStepDriver : public wxTimer {
 public:
  using Check = std::function<bool()>;
  using Action = std::function<void()>;

  struct Step {
    std::string name;
    Check ready;
    Action act;
  };

  // Adds a step: once `ready` holds, `act` runs once.
  ModalStepDriver& Then(std::string name, Check ready, Action act);
  ModalStepDriver& Then(Step step) { return Then(std::move(step.name), std::move(step.ready), std::move(step.act)); }
  // Forgets every step, for another run.
  void Reset();
  // Starts polling; call before the modal run begins.
  void Begin();
  // True when every step ran.
  bool Done() const { return m_next == m_steps.size(); }
  // Once the run under test has returned: polls the steps left until each has run or its
  // deadline has passed, stops, and expects every step to have run.
  void Finish();
  // Runs `run` (which shows the modal windows) while the steps are polled, finishes the
  // steps left, and returns what `run` returned.
  template <class Run>
  auto RunSteps(Run&& run) {
    Begin();
    const auto result = run();
    Finish();
    return result;
  }

  void Notify() override;

 private:
  // Ends the innermost modal dialog; false when none runs.
  static bool EndInnermostModal();
  void StepBecameCurrent() { m_stepSince = std::chrono::steady_clock::now(); }

  std::vector<Step> m_steps;
  std::size_t m_next = 0;
  std::chrono::steady_clock::time_point m_stepSince;
  bool m_aborting = false;
};

// A modal dialog of type `Dialog` shown now, or nullptr.
template <class Dialog>
Dialog* ModalDialog() {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<Dialog*>(window);
    if (dialog && dialog->IsModal()) return dialog;
  }
  return nullptr;
}

// Runs `action` once `dialog` runs its modal loop.
void WhenModal(wxDialog& dialog, std::function<void()> action);

}  // namespace qmtest
