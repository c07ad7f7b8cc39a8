// The one rule for a machine's IP address, shared by the program's address checks (as the
// user types, on the command line, in discovery results) and the library's endpoint check:
// a dotted IPv4 address, else an IPv6 literal.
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
// An IPv6 literal: groups of 1-4 hex digits separated by ':', eight of them, or fewer
// with one "::" (a single leading ':' counts the same); the last group must be present
// and may be followed by '%' and a zone, which is not examined. No dotted IPv4 part.
BOOL IsIPv6Address(std::u16string_view text);
// One group of an IPv6 literal: 1 to 4 hex digits.
BOOL IsHexGroup(std::u16string_view text);
