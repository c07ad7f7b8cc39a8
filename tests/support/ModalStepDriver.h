// Drives modal windows from a timer, as a user would: each step waits (bounded) until it
// is ready, then acts once. A step that never gets ready fails the test and closes every
// open modal dialog so that the run under test ends.
#pragma once

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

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
  // Runs `run` (which shows the modal windows) while the steps are polled, expects every
  // step to have run, and returns what `run` returned.
  template <class Run>
  auto RunSteps(Run&& run) {
    Begin();
    const auto result = run();
    Stop();
    EXPECT_TRUE(Done()) << "the modal run ended before every step ran";
    return result;
  }

  void Notify() override;

 private:
  std::vector<Step> m_steps;
  std::size_t m_next = 0;
  int m_waited = 0;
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
