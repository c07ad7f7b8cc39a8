// The distribution dialog's window-free rules: the password edit, the tick limit, the
// Status column's texts, the sort keys and the destinations handed to the library.
#include <gtest/gtest.h>

#include "AddressBook/dialogs/rules/DistributionChecks.h"
#include "AddressBook/resources/Resource.h"

namespace {

// Only an empty edit or exactly four digits pass; one to three digits, five digits or a letter
// among them are refused. Empty gives -1, which must stay apart from 0, because "0000" is a real
// password.
TEST(DistributionChecksTest, PasswordEditGivesFourDigitsNoneOrARefusal) {
  const struct {
    std::u16string text;
    bool valid;
    int password;
  } cases[] = {
      {u"", true, -1},      {u"0000", true, 0},   {u"2468", true, 2468}, {u"9999", true, 9999},
      {u"1", false, -1},    {u"12", false, -1},   {u"123", false, -1},   {u"12345", false, -1},
      {u"12a4", false, -1},
  };
  for (const auto& c : cases) {
    const PasswordEntry entry = ParsePanelPassword(c.text);
    EXPECT_EQ(entry.valid, c.valid) << std::string(c.text.begin(), c.text.end());
    // The -1 in the refused rows is only filler. After a refusal the password is not checked, so
    // callers have to look at valid first.
    if (c.valid) {
      EXPECT_EQ(entry.password, c.password);
    }
  }
  EXPECT_EQ(PanelPasswordText(-1), u"");
  EXPECT_EQ(PanelPasswordText(0), u"0000");
  // The number is padded to four digits, so 42 becomes "0042", which the edit accepts again. Plain
  // "42" would be refused as too short.
  EXPECT_EQ(PanelPasswordText(42), u"0042");
}

TEST(DistributionChecksTest, AtMostOneHundredRowsAreTicked) {
  EXPECT_TRUE(MayTickAnother(0));
  // The argument is the count of rows ticked so far: with 99 the hundredth may still be ticked,
  // with 100 no further one.
  EXPECT_TRUE(MayTickAnother(99));
  EXPECT_FALSE(MayTickAnother(100));
}

TEST(DistributionChecksTest, EachStatusHasItsText) {
  const struct {
    DWORD status;
    UINT text;
  } cases[] = {
      {0, IDS_DIST_SUCCESSFUL},          {0x20000003, IDS_DIST_PASSWORD_ERROR}, {0x20000004, IDS_DIST_CANCELED},
      {0x20000012, IDS_DIST_DELAYED_FAX}, {0x22010002, IDS_DIST_CONNECTION_ERROR}, {0x20000001, IDS_DIST_FAILED},
      {0x2000000a, IDS_DIST_FAILED},
  };
  // 0x20000001 and 0x2000000a share one text, so the text cannot be turned back into a code. A
  // mismatch prints the code in hex.
  for (const auto& c : cases) EXPECT_EQ(DistributionStatusString(c.status), c.text) << std::hex << c.status;
}

// The message after a send: a canceled run says how many machines took the book, counting
// those that took it in part; without a cancel any failure points to the Status column.
TEST(DistributionChecksTest, TheClosingMessageSaysWhetherTheSendWasCanceledAndHowFarItGot) {
  const struct {
    std::vector<DWORD> results;
    UINT message;
    bool information;
    int updated;
  } cases[] = {
      {{0, 0, 0}, IDS_DIST_SENT, true, 3},
      {{0, 0x22010002, 0}, IDS_DIST_SOME_FAILED, false, 2},
      {{0x20000012}, IDS_DIST_SOME_FAILED, false, 1},
      {{0x20000001, 0x20000001}, IDS_DIST_SOME_FAILED, false, 0},
      {{0, 0x20000004, 0x20000004}, IDS_DIST_SEND_CANCELED, false, 1},
      {{0, 0x20000012, 0x22010002, 0x20000004}, IDS_DIST_SEND_CANCELED, false, 2},
      {{0x20000004, 0x20000004}, IDS_DIST_SEND_CANCELED, false, 0},
  };
  // In the sixth row 0 and 0x20000012 both count as updated, which gives 2 of 4. The single
  // 0x20000004 decides the message, although 0x22010002 is there as well. Only a run made up of
  // zeros is marked as information.
  for (const auto& c : cases) {
    const SendOutcome outcome = SummarizeSend(c.results);
    EXPECT_EQ(outcome.message, c.message) << ::testing::PrintToString(c.results);
    EXPECT_EQ(outcome.information, c.information) << ::testing::PrintToString(c.results);
    EXPECT_EQ(outcome.updated, c.updated) << ::testing::PrintToString(c.results);
    EXPECT_EQ(outcome.total, static_cast<int>(c.results.size()));
  }
}

TEST(DistributionChecksTest, SortKeysGroupPasswordsAndStatusCodes) {
  _DEVICEITEMDATA row;
  row.name = u"Front";
  row.address = u"10.0.0.1";
  EXPECT_EQ(DistributionSortKey(row, 0), u"Front");
  EXPECT_EQ(DistributionSortKey(row, 1), u"10.0.0.1");
  // The password column's key only tells whether a password is set, never which one. A fresh row
  // has none and gives "0", and its status of -1 appears as a signed decimal.
  EXPECT_EQ(DistributionSortKey(row, 2), u"0");
  EXPECT_EQ(DistributionSortKey(row, 3), u"-1");
  row.password = 0;  // four zero digits are a password
  row.status = 0x20000003;
  EXPECT_EQ(DistributionSortKey(row, 2), u"1");
  // 0x20000003 is 536870912 + 3, written in decimal.
  EXPECT_EQ(DistributionSortKey(row, 3), u"536870915");
}

TEST(DistributionChecksTest, DestinationsBracketIPv6AndCarryPasswordsAndThePreset) {
  _DEVICEITEMDATA ipv4;
  ipv4.address = u"192.168.1.20";
  ipv4.password = 0;
  _DEVICEITEMDATA ipv6;
  ipv6.address = u"fe80::1";
  _DEVICEITEMDATA withPort;
  withPort.address = u"127.0.0.1:8080";
  withPort.password = 2468;
  std::vector<std::u16string> addresses;
  // The pairs carry row numbers 0, 3 and 5 with gaps between them. They must come back in dwRow as
  // given, not as positions 0, 1 and 2, so that a result can find its row again.
  const std::vector<DESTDEVICE> destinations = BuildDestinations({{0, &ipv4}, {3, &ipv6}, {5, &withPort}}, addresses);
  ASSERT_EQ(destinations.size(), 3u);
  // The IPv6 row sets no password and gets 0xFFFF, since 0 is a valid passcode, as the first row
  // shows. The single colon before a port does not bring brackets.
  const struct {
    uint32_t row;
    std::u16string address;
    uint16_t passcode;
  } expected[] = {{0, u"192.168.1.20", 0}, {3, u"[fe80::1]", 0xFFFF}, {5, u"127.0.0.1:8080", 2468}};
  for (std::size_t i = 0; i < destinations.size(); ++i) {
    EXPECT_EQ(destinations[i].dwRow, expected[i].row);
    EXPECT_EQ(destinations[i].wUseNetwork, 1);
    // The address is read through the raw pointer, so the addresses vector stays in scope until
    // this loop is done.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(destinations[i].pszAddress)), expected[i].address);
    EXPECT_EQ(destinations[i].wPasscode, expected[i].passcode);
    // Each destination starts out with the code that the status test maps to the failed text, so
    // one that receives no result does not read as a success.
    EXPECT_EQ(destinations[i].dwResult, 0x20000001u);
  }
}

}  // namespace
