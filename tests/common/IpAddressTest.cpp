/*
 * Pins down which texts the address checks accept, from a single octet or hex group up to whole
 * IPv4 and IPv6 addresses. Each test walks a table of inputs and expected results, and uses EXPECT
 * so that one failing row does not hide later ones. The text is converted to UTF-8 for the failure
 * message, which names the row.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/IpAddress.h"
#include "platform/base/Text.h"

namespace {

// Leading zeros are allowed up to three digits, so "007" passes while "1234" fails on length and
// "256" on value. The full-width digit U+FF11 must not count as a digit.
TEST(IpAddress, IsIPv4OctetTable) {
  const std::pair<std::u16string, BOOL> cases[] = {
      {u"255", TRUE},  {u"000", TRUE},  {u"0", TRUE},     {u"007", TRUE}, {u"99", TRUE},
      {u"256", FALSE}, {u"999", FALSE}, {u"1234", FALSE}, {u"+1", FALSE}, {u"", FALSE},
      {u" 1", FALSE},  {u"1 ", FALSE},  {u"-1", FALSE},   {u"1a", FALSE}, {u"\uff11", FALSE},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(IsIPv4Octet(text), expected) << qm::Utf16ToUtf8(text);
}

TEST(IpAddress, IsIPv4AddressTable) {
  const std::pair<std::u16string, BOOL> cases[] = {
      {u"192.168.0.10", TRUE},
      {u"0.0.0.0", TRUE},
      {u"255.255.255.255", TRUE},
      {u"010.001.000.099", TRUE},
      {u"192.168.0", FALSE},
      {u"192.168.0.10.1", FALSE},
      {u"1..2.3", FALSE},
      {u"192.168.0.10 ", FALSE},
      {u" 192.168.0.10", FALSE},
      {u"256.1.1.1", FALSE},
      {u"1.2.3.", FALSE},
      {u".1.2.3", FALSE},
      {u"", FALSE},
      {u"...", FALSE},
      {u"fe80::1", FALSE},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(IsIPv4Address(text), expected) << qm::Utf16ToUtf8(text);
}

// The flag tells which check ran last, not the outcome: "192.168.0" fails as IPv4, goes on to the
// IPv6 check and yields FALSE with the flag TRUE. Empty text stops before that.
TEST(IpAddress, IsValidIPAddressReportsWhetherTheTextWasCheckedAsIPv6) {
  const std::tuple<std::u16string, BOOL, BOOL> cases[] = {
      {u"", FALSE, FALSE},           {u"192.168.0.10", TRUE, FALSE},   {u"fe80::1", TRUE, TRUE},
      {u"fe80::1%eth0", TRUE, TRUE}, {u"1:2:3:4:5:6:7:8", TRUE, TRUE}, {u"host", FALSE, TRUE},
      {u"192.168.0", FALSE, TRUE},   {u"[::1]", FALSE, TRUE},
  };
  for (const auto& [text, valid, isIPv6] : cases) {
    // Neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the comparison below.
    BOOL flag = 7;
    EXPECT_EQ(IsValidIPAddress(text, flag), valid) << qm::Utf16ToUtf8(text);
    EXPECT_EQ(flag, isIPv6) << qm::Utf16ToUtf8(text);
  }
}

}  // namespace

// Departs from standard notation: a trailing "::" and an embedded dotted IPv4 part are refused,
// while a single leading colon before seven groups and an empty zone after "%" pass.
TEST(IpAddress, IsIPv6AddressTable) {
  const std::pair<std::u16string, BOOL> cases[] = {
      {u"::1", TRUE},
      {u"1::8", TRUE},
      {u"1:2:3:4:5:6:7:8", TRUE},
      {u"fe80::1%eth0", TRUE},
      {u":1:2:3:4:5:6:7", TRUE},
      {u"FE80::ABCD:1", TRUE},
      {u"1:2:3:4:5:6::7", TRUE},
      {u"fe80::1%", TRUE},
      {u"::", FALSE},
      {u"1::", FALSE},
      {u"fe80::", FALSE},
      {u"1:2:3:4:5:6:7", FALSE},
      {u"1:2:3:4:5:6:7:8:9", FALSE},
      {u"1::2::3", FALSE},
      {u":::1", FALSE},
      {u"12345::1", FALSE},
      {u"::ffff:1.2.3.4", FALSE},
      {u"fe80::%4", FALSE},
      {u"fe%80::1", FALSE},
      {u"g::1", FALSE},
      {u"", FALSE},
      {u"1", FALSE},
      {u"192.168.0.1", FALSE},
      {u"[::1]", FALSE},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(IsIPv6Address(text), expected) << qm::Utf16ToUtf8(text);
}

TEST(IpAddress, IsHexGroupTable) {
  const std::pair<std::u16string, BOOL> cases[] = {
      {u"0", TRUE},      {u"ffff", TRUE}, {u"AbC9", TRUE}, {u"", FALSE},
      {u"12345", FALSE}, {u"g", FALSE},   {u" 1", FALSE},  {u"\uff10", FALSE},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(IsHexGroup(text), expected) << qm::Utf16ToUtf8(text);
}
