// How the program reaches the machine.
#pragma once

#include "platform/base/WinTypes.h"

using ConnectionType = INT;

inline constexpr ConnectionType CONNECTION_NONE = -1;  // not fixed (command line) or not chosen
inline constexpr ConnectionType CONNECTION_USB = 0;
inline constexpr ConnectionType CONNECTION_NET = 1;
inline constexpr ConnectionType CONNECTION_OFFLINE = 2;  // only the PC-Fax book
