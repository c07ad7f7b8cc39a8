/*
 * Checks three address predicates against tables of text and expected result. The octet and
 * dotted-address tables set the strict IPv4 rules, and the last table adds the flag that tells
 * whether IPv6 parsing was tried. A failing row prints its text.
 */
#include <gtest/gtest.h>

#include <string>

#include "AddressBook/dialogs/AddressChecks.h"
#include "platform/base/Text.h"

namespace {

TEST(AddressChecks, IsIPv4OctetTable) {
  // One to three ASCII digits up to 255 pass, leading zeros included. Signs, blanks, a fourth
  // digit and the full-width digit U+FF11 are refused.
  const std::pair<std::u16string, BOOL> cases[] = {
      {u"255", TRUE},  {u"000", TRUE},  {u"0", TRUE},     {u"007", TRUE}, {u"99", TRUE},
      {u"256", FALSE}, {u"999", FALSE}, {u"1234", FALSE}, {u"+1", FALSE}, {u"", FALSE},
      {u" 1", FALSE},  {u"1 ", FALSE},  {u"-1", FALSE},   {u"1a", FALSE}, {u"\uff11", FALSE},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(IsIPv4Octet(text), expected) << qm::Utf16ToUtf8(text);
}

TEST(AddressChecks, IsIPv4AddressTable) {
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

TEST(AddressChecks, IsValidIPAddressReportsWhetherTheTextWasCheckedAsIPv6) {
  const std::tuple<std::u16string, BOOL, BOOL> cases[] = {
      {u"", FALSE, FALSE},           {u"192.168.0.10", TRUE, FALSE},   {u"fe80::1", TRUE, TRUE},
      {u"fe80::1%eth0", TRUE, TRUE}, {u"1:2:3:4:5:6:7:8", TRUE, TRUE}, {u"host", FALSE, TRUE},
      {u"192.168.0", FALSE, TRUE},   {u"[::1]", FALSE, TRUE},
  };
  for (const auto& [text, valid, isIPv6] : cases) {
    // 7 is neither TRUE nor FALSE, so a call that left the flag unwritten would fail on any row.
    // Empty text must still set it, to FALSE.
    BOOL flag = 7;
    EXPECT_EQ(IsValidIPAddress(text, flag), valid) << qm::Utf16ToUtf8(text);
    EXPECT_EQ(flag, isIPv6) << qm::Utf16ToUtf8(text);
  }
}

}  // namespace
