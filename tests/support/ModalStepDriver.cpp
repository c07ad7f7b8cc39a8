#include "support/ModalStepDriver.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <thread>

namespace qmtest {

namespace {

constexpr int kTickMs = 10;
// How long one step may wait to get ready: long enough for a loaded machine.
constexpr std::chrono::seconds kStepDeadline{30};

}  // namespace

ModalStepDriver& ModalStepDriver::Then(std::string name, Check ready, Action act) {
  m_steps.push_back({std::move(name), std::move(ready), std::move(act)});
  return *this;
}

void ModalStepDriver::Reset() {
  Stop();
  m_steps.clear();
  m_next = 0;
  m_aborting = false;
}

void ModalStepDriver::Begin() {
  StepBecameCurrent();
  Start(kTickMs);
}

void ModalStepDriver::Finish() {
  // The timer keeps running: a step acting now may open a modal window whose loop the
  // steps after it need ticks in. Between ticks the steps are polled here as well.
  if (!IsRunning()) Start(kTickMs);
  while (!Done() && !m_aborting) {
    wxTheApp->ProcessPendingEvents();
    wxYield();
    std::this_thread::sleep_for(std::chrono::milliseconds(kTickMs));
    Notify();
  }
  Stop();
  EXPECT_TRUE(Done()) << "a step never ran: " << (Done() ? std::string() : m_steps[m_next].name);
}

bool ModalStepDriver::EndInnermostModal() {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog && dialog->IsModal()) {
      dialog->EndModal(wxID_CANCEL);
      return true;
    }
  }
  return false;
}

void ModalStepDriver::Notify() {
  if (m_aborting) {
    // Close the innermost modal dialog on each tick until none is left.
    if (!EndInnermostModal()) Stop();
    return;
  }
  if (Done()) {
    Stop();
    return;
  }
  Step& step = m_steps[m_next];
  if (!step.ready()) {
    if (std::chrono::steady_clock::now() - m_stepSince > kStepDeadline) {
      ADD_FAILURE() << "step \"" << step.name << "\" never got ready";
      m_aborting = true;
    }
    return;
  }
  ++m_next;  // before acting: the action may run a nested modal loop that ticks on
  StepBecameCurrent();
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
