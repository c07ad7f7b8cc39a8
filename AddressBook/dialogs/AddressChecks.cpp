/*
 * Decides whether typed text is a network address by testing the dotted IPv4 form first and the
 * IPv6 form only when that fails.
 */
#include "AddressBook/dialogs/AddressChecks.h"

#include "AddressBook/shell/CommandLine.h"

namespace {

constexpr std::size_t kMaxOctetDigits = 3;
constexpr int kOctetLimit = 256;
constexpr int kDotsInIPv4 = 3;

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
  // What follows the third dot must be one octet, so "1.2.3.4.5" fails here on the rest "4.5".
  return IsIPv4Octet(rest);
}

BOOL IsIPv4Octet(std::u16string_view text) {
  // Three digits cap the value at 999, so the sum cannot overflow.
  if (text.empty() || text.size() > kMaxOctetDigits) return FALSE;
  int value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return FALSE;
    value = value * 10 + (c - u'0');
  }
  return value < kOctetLimit;
}
