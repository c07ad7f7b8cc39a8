// Checks of a machine's network address as the user types it: a dotted IPv4 address,
// else an IPv6 literal.
#pragma once

#include <string_view>

#include "platform/base/WinTypes.h"

// TRUE for an IPv4 address or an IPv6 literal. `isIPv6` is always written: FALSE for the
// empty text and for IPv4, TRUE once the text is checked as IPv6 (whatever the result).
BOOL IsValidIPAddress(std::u16string_view text, BOOL& isIPv6);
// Exactly four parts of 1 to 3 digits, each below 256, separated by '.'.
BOOL IsIPv4Address(std::u16string_view text);
// 1 to 3 digits (leading zeros allowed) with a value below 256.
BOOL IsIPv4Octet(std::u16string_view text);
