// The text of an update time: the user's short date, a space and the time of day
// without seconds ("%s %s"), each part at most 99 characters; empty for 0 (never)
// and for a time that cannot be shown in local time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Clock.h"

// In the time zone of the installed clock and the user's locale (from the environment).
std::u16string FormatUpdateTime(std::int64_t utcSeconds);
// In the time zone of a given clock and a locale name ("" = the user's locale; "C" when
// the name is unknown).
std::u16string FormatUpdateTime(std::int64_t utcSeconds, const qm::Clock& clock, const char* localeName);

// A strftime time picture with its seconds field and that field's separator removed
// ("%I:%M:%S %p" gives "%I:%M %p"; "%H時%M分%S秒" gives "%H時%M分"). %T and %X must be
// expanded by the caller.
std::string TimePictureWithoutSeconds(std::string_view picture);
