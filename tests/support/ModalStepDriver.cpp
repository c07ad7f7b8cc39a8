#include "support/ModalStepDriver.h"

#include <gtest/gtest.h>

namespace qmtest {

namespace {

constexpr int kTickMs = 10;
constexpr int kMaxWaitTicks = 1000;  // 10 s for one step

}  // namespace

ModalStepDriver& ModalStepDriver::Then(std::string name, Check ready, Action act) {
  m_steps.push_back({std::move(name), std::move(ready), std::move(act)});
  return *this;
}

void ModalStepDriver::Reset() {
  Stop();
  m_steps.clear();
  m_next = 0;
  m_waited = 0;
  m_aborting = false;
}

void ModalStepDriver::Begin() { Start(kTickMs); }

void ModalStepDriver::Notify() {
  if (m_aborting) {
    // Close the innermost modal dialog on each tick until none is left.
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (dialog && dialog->IsModal()) {
        dialog->EndModal(wxID_CANCEL);
        return;
      }
    }
    Stop();
    return;
  }
  if (Done()) {
    Stop();
    return;
  }
  Step& step = m_steps[m_next];
  if (!step.ready()) {
    if (++m_waited > kMaxWaitTicks) {
      ADD_FAILURE() << "step \"" << step.name << "\" never got ready";
      m_aborting = true;
    }
    return;
  }
  m_waited = 0;
  ++m_next;  // before acting: the action may run a nested modal loop that ticks on
  SCOPED_TRACE(step.name);
  step.act();
}

void WhenModal(wxDialog& dialog, std::function<void()> action) {
  dialog.CallAfter([&dialog, action = std::move(action)]() mutable {
    if (dialog.IsModal()) {
      action();
    } else {
      WhenModal(dialog, std::move(action));
    }
  });
}

}  // namespace qmtest
