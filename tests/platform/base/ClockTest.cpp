/*
 * Checks that CurrentClock follows the installed clock and that a manual clock moves both of its
 * readings together. InstallClock returns the clock it replaces, and ScopedClock puts the former
 * one back when its scope ends.
 */
#include "platform/base/Clock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/ManualClock.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

TEST(ClockTest, InstalledClockAnswersAndTheScopeRestoresThePrevious) {
  const Clock& system = CurrentClock();
  qmtest::ManualClock first(1000);
  qmtest::ManualClock second(2000);
  {
    ScopedClock scope(first);
    EXPECT_EQ(&CurrentClock(), &first);
    EXPECT_EQ(CurrentClock().UtcNow(), 1000);
    EXPECT_EQ(InstallClock(&second), &first);
    EXPECT_EQ(CurrentClock().UtcNow(), 2000);
    EXPECT_EQ(InstallClock(&first), &second);
  }
  EXPECT_EQ(&CurrentClock(), &system);
  // With the system clock in use there is no installed clock to return, hence null.
  EXPECT_EQ(InstallClock(nullptr), nullptr);
}

TEST(ClockTest, ManualClockMovesSteadyAndWallTimeTogetherAndNeverBack) {
  qmtest::ManualClock clock(1000);
  const auto start = clock.SteadyNow();
  clock.Advance(1500ms);
  EXPECT_EQ(clock.SteadyNow() - start, 1500ms);
  // UtcNow counts whole seconds: 1.5 s shows as 1001, and the next 500 ms complete 1002.
  EXPECT_EQ(clock.UtcNow(), 1001);
  clock.Advance(500ms);
  EXPECT_EQ(clock.UtcNow(), 1002);
  clock.Advance(-1s);
  EXPECT_EQ(clock.SteadyNow() - start, 2000ms);
}

}  // namespace
}  // namespace qm
