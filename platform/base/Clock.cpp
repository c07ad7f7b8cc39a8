/*
 * Answers time queries from the clock a test has installed or else from the operating system, with
 * one atomic pointer deciding between them on each CurrentClock() call.
 */
#include "platform/base/Clock.h"

#include <atomic>
#include <limits>

namespace qm {

namespace {

class SystemClock final : public Clock {
 public:
  std::chrono::steady_clock::time_point SteadyNow() const override { return std::chrono::steady_clock::now(); }

  std::int64_t UtcNow() const override { return static_cast<std::int64_t>(std::time(nullptr)); }

  bool ToLocal(std::int64_t utcSeconds, std::tm& local) const override {
    // Where time_t is narrower than 64 bits, the cast below would wrap an out-of-range value into
    // a wrong date, so it is refused first.
    if (utcSeconds < std::numeric_limits<std::time_t>::min() || utcSeconds > std::numeric_limits<std::time_t>::max())
      return false;
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    return localtime_r(&t, &local) != nullptr;
  }
};

const SystemClock g_systemClock;
std::atomic<const Clock*> g_installed{nullptr};

}  // namespace

const Clock& CurrentClock() {
  const Clock* clock = g_installed.load();
  return clock != nullptr ? *clock : g_systemClock;
}

const Clock* InstallClock(const Clock* clock) { return g_installed.exchange(clock); }

}  // namespace qm
