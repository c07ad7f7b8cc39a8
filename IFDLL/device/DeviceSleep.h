// The waits of the device layer (busy resends, "Session Full" retries) go through one
// replaceable sleeper, so that tests can run them at once and count them.
#pragma once

#include <functional>

#include "platform/base/WinTypes.h"

using DeviceSleeper = std::function<void(DWORD milliseconds)>;

// Blocks the calling thread for `milliseconds`, or hands the wait to the installed sleeper.
void DeviceSleep(DWORD milliseconds);
// Installs `sleeper` for the whole process and returns the one it replaces; an empty
// sleeper restores real sleeping.
DeviceSleeper SetDeviceSleeper(DeviceSleeper sleeper);
