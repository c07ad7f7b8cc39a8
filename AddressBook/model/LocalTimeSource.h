// The wall clock and time zone with which update times are stamped and shown. The
// program uses the system's; tests install their own.
#pragma once

#include <cstdint>
#include <ctime>

class LocalTimeSource {
 public:
  virtual ~LocalTimeSource() = default;
  // Seconds since 1970-01-01 00:00 UTC.
  virtual std::int64_t Now() const = 0;
  // Converts to local broken-down time; false when the time cannot be represented.
  virtual bool ToLocal(std::int64_t utcSeconds, std::tm& local) const = 0;
};

// The installed source, or the system clock and time zone when none is installed.
const LocalTimeSource& CurrentLocalTimeSource();
// Installs `source` (not owned) and returns the previous one; nullptr restores the system's.
const LocalTimeSource* InstallLocalTimeSource(const LocalTimeSource* source);
