/*
 * Lets a test wait on window events by alternating pending wx events with short sleeps.
 */
#include "support/WxTestSupport.h"

#include <thread>

namespace qm::ui::test {

bool PumpEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    wxTheApp->ProcessPendingEvents();
    wxYield();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Asked again because the last round may have met the condition.
  return done();
}

}  // namespace qm::ui::test
