// Helpers for tests that open windows: the wx application is started once for the test
// program (see tests/support/WxTestApp.cpp), wx assertions become test failures.
#pragma once

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>

namespace qm::ui::test {

// Processes pending wx events until `done` returns true or the timeout passes; returns `done()`.
bool PumpEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace qm::ui::test
