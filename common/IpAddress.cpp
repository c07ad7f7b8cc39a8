/*
 * Checks IP addresses by cutting the text at its separators from the left, part by part, on views
 * that copy nothing; the IPv6 rules are tried only on what fails as IPv4.
 */
#include "common/IpAddress.h"

namespace {

constexpr std::size_t kMaxOctetDigits = 3;
constexpr int kOctetLimit = 256;
constexpr int kDotsInIPv4 = 3;
constexpr int kMaxIPv6Groups = 8;

bool IsHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

}  // namespace

BOOL IsValidIPAddress(std::u16string_view text, BOOL& isIPv6) {
  isIPv6 = FALSE;
  if (text.empty()) return FALSE;
  if (IsIPv4Address(text)) return TRUE;
  isIPv6 = TRUE;
  return IsIPv6Address(text);
}

BOOL IsIPv4Address(std::u16string_view text) {
  std::u16string_view rest = text;
  for (int i = 0; i < kDotsInIPv4; ++i) {
    const std::size_t dot = rest.find(u'.');
    if (dot == std::u16string_view::npos || !IsIPv4Octet(rest.substr(0, dot))) return FALSE;
    rest.remove_prefix(dot + 1);
  }
  // A fourth dot would still be in the rest and fail as a non-digit: "1.2.3.4.5" leaves "4.5".
  return IsIPv4Octet(rest);
}

BOOL IsIPv4Octet(std::u16string_view text) {
  if (text.empty() || text.size() > kMaxOctetDigits) return FALSE;
  int value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return FALSE;
    // Cannot overflow: the length check above keeps the value at 999 or less.
    value = value * 10 + (c - u'0');
  }
  return value < kOctetLimit;
}

BOOL IsIPv6Address(std::u16string_view text) {
  std::u16string_view s = text;
  int groups = 0;
  bool doubleColon = false;
  while (!s.empty() && s.find(u':') != std::u16string_view::npos) {
    const std::size_t colon = s.find(u':');
    const std::u16string_view group = s.substr(0, colon);
    if (group.empty()) {
      if (doubleColon) return FALSE;
      doubleColon = true;
      s.remove_prefix(1);
      // A leading "::" is taken in one step.
      if (groups == 0 && s.starts_with(u':')) s.remove_prefix(1);
    } else {
      if (!IsHexGroup(group)) return FALSE;
      s.remove_prefix(colon + 1);
    }
    // Counts each group cut off at a colon, the empty one of "::" included; an eighth would make
    // the last group a ninth.
    if (++groups == kMaxIPv6Groups) return FALSE;
  }
  const std::u16string_view last = s.substr(0, s.find(u'%'));
  // "1:2:3:4:5:6:7:8" leaves the loop with groups at 7 and "8" as last; "fe80::1" leaves with 2
  // and needs doubleColon.
  return IsHexGroup(last) && (groups == kMaxIPv6Groups - 1 || doubleColon);
}

BOOL IsHexGroup(std::u16string_view text) {
  if (text.empty() || text.size() > 4) return FALSE;
  for (char16_t c : text) {
    if (!IsHexDigit(c)) return FALSE;
  }
  return TRUE;
}
