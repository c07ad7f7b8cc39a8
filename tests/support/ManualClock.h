// A clock for tests that stands still until the test moves it. Steady and wall time move
// together by Advance; local time is UTC plus a fixed offset, for times from 1970 to 9999.
// Install it with qm::ScopedClock; it may be read from any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>

#include "platform/base/Clock.h"

namespace qmtest {

class ManualClock : public qm::Clock {
 public:
  // 2021-03-05 12:00:00 UTC unless told otherwise.
  static constexpr std::int64_t kDefaultStart = 1614945600;

  explicit ManualClock(std::int64_t utcStart = kDefaultStart, int offsetMinutes = 0)
      : m_utcStart(utcStart), m_offsetMinutes(offsetMinutes) {}

  std::chrono::steady_clock::time_point SteadyNow() const override {
    return std::chrono::steady_clock::time_point(std::chrono::milliseconds(m_elapsedMs.load()));
  }
  std::int64_t UtcNow() const override { return m_utcStart + m_elapsedMs.load() / 1000; }
  bool ToLocal(std::int64_t utcSeconds, std::tm& local) const override {
    using namespace std::chrono;
    const std::int64_t localSeconds = utcSeconds + std::int64_t{m_offsetMinutes} * 60;
    constexpr std::int64_t kLast = 253402300799;  // 9999-12-31 23:59:59
    if (localSeconds < 0 || localSeconds > kLast) return false;
    const sys_seconds tp{seconds{localSeconds}};
    const auto day = floor<days>(tp);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> hms{tp - day};
    local = std::tm{};
    local.tm_year = static_cast<int>(ymd.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    local.tm_hour = static_cast<int>(hms.hours().count());
    local.tm_min = static_cast<int>(hms.minutes().count());
    local.tm_sec = static_cast<int>(hms.seconds().count());
    local.tm_wday = static_cast<int>(weekday{day}.c_encoding());
    local.tm_yday = static_cast<int>((day - sys_days{ymd.year() / January / 1}).count());
    return true;
  }

  // Moves both clocks forward; time never goes back.
  void Advance(std::chrono::milliseconds step) {
    if (step.count() > 0) m_elapsedMs += step.count();
  }

 private:
  const std::int64_t m_utcStart;
  const int m_offsetMinutes;
  std::atomic<std::int64_t> m_elapsedMs{0};
};

}  // namespace qmtest
