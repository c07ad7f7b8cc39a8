/*
 * Hands out the clock and time zone in use: an installed source if there is one, else a built-in
 * one on the system's clock. Installing only swaps a pointer, so a source must outlive its use.
 */
#include "AddressBook/model/LocalTimeSource.h"

#include <atomic>
#include <limits>

namespace {

class SystemLocalTimeSource final : public LocalTimeSource {
 public:
  std::int64_t Now() const override { return static_cast<std::int64_t>(std::time(nullptr)); }

  bool ToLocal(std::int64_t utcSeconds, std::tm& local) const override {
    // Checked before the cast, since a 32-bit time_t could not hold 2147483648, for instance.
    if (utcSeconds < std::numeric_limits<std::time_t>::min() || utcSeconds > std::numeric_limits<std::time_t>::max())
      return false;
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    return localtime_r(&t, &local) != nullptr;
  }
};

const SystemLocalTimeSource g_systemSource;
std::atomic<const LocalTimeSource*> g_installed{nullptr};

}  // namespace

const LocalTimeSource& CurrentLocalTimeSource() {
  const LocalTimeSource* source = g_installed.load();
  return source != nullptr ? *source : g_systemSource;
}

const LocalTimeSource* InstallLocalTimeSource(const LocalTimeSource* source) { return g_installed.exchange(source); }
