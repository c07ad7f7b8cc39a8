// The clocks of the process: a steady clock for durations (the time-left estimate of a
// progress window, the delay before its Cancel is offered) and the wall clock with the
// local time zone for time stamps. Code reads CurrentClock(); the system's clocks answer
// unless a test has installed its own, which it moves by hand.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace qm {

class Clock {
 public:
  virtual ~Clock() = default;
  // A time that never goes back, for measuring how long something took.
  virtual std::chrono::steady_clock::time_point SteadyNow() const = 0;
  // Seconds since 1970-01-01 00:00 UTC.
  virtual std::int64_t UtcNow() const = 0;
  // Converts to local broken-down time; false when the time cannot be represented.
  virtual bool ToLocal(std::int64_t utcSeconds, std::tm& local) const = 0;
};

// The installed clock, or the system's when none is installed.
const Clock& CurrentClock();
// Installs `clock` (not owned) for the whole process and returns the one it replaces;
// nullptr restores the system's.
const Clock* InstallClock(const Clock* clock);

// Installs a clock for a scope and restores the previous one at its end.
class ScopedClock {
 public:
  explicit ScopedClock(const Clock& clock) : previous_(InstallClock(&clock)) {}
  ~ScopedClock() { InstallClock(previous_); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  const Clock* previous_;
};

}  // namespace qm
