/*
 * Tests the command line in the two steps the program takes: parsing the arguments into a
 * CQMTCommandLineInfo, then taking the connection out of it. The second step also changes the
 * info's shell command, so the parsed values must be read before it runs. Separate tables cover
 * the splitting of one token and the brackets around device addresses.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "AddressBook/settings/CommandLine.h"
#include "platform/base/Text.h"

namespace {

using Shell = CCommandLineInfo::ShellCommand;

// The first group of results is what parsing leaves in the info, the second what holds after the
// connection was taken. In the connection fields -1 means none, 0 USB and 1 network.
struct ParseCase {
  std::vector<std::u16string> arguments;
  ConnectionType connection;
  std::u16string address;
  Shell shell;
  std::u16string fileName;
  // What the application object keeps (step after parsing).
  ConnectionType keptConnection;
  std::u16string keptAddress;
  Shell keptShell;
};

TEST(CommandLine, ParseAndTakeConnectionTable) {
  // An address also reaches the framework's parser, which takes it for a file to open; taking the
  // connection turns that FileOpen back into FileNew. Without a connection, as with "book.qad"
  // alone, FileOpen stays. A final NET sets connection 1 but has no address, so -1 is kept.
  const ParseCase cases[] = {
      {{}, -1, u"", Shell::FileNew, u"", -1, u"", Shell::FileNew},
      {{u"/USB"}, 0, u"", Shell::FileNew, u"", 0, u"", Shell::FileNew},
      {{u"-USB"}, 0, u"", Shell::FileNew, u"", 0, u"", Shell::FileNew},
      {{u"/NET", u"192.168.1.20"},
       1,
       u"192.168.1.20",
       Shell::FileOpen,
       u"192.168.1.20",
       1,
       u"192.168.1.20",
       Shell::FileNew},
      {{u"-NET", u"fe80::1%4"}, 1, u"[fe80::1%4]", Shell::FileOpen, u"fe80::1%4", 1, u"[fe80::1%4]", Shell::FileNew},
      {{u"/NET", u"printer.local"},
       1,
       u"printer.local",
       Shell::FileOpen,
       u"printer.local",
       1,
       u"printer.local",
       Shell::FileNew},
      // NET as the last token: no address, so no switch at all.
      {{u"/NET"}, 1, u"", Shell::FileNew, u"", -1, u"", Shell::FileNew},
      {{u"book.qad", u"/NET"}, 1, u"", Shell::FileNew, u"book.qad", -1, u"", Shell::FileNew},
      // A switch after NET becomes the address, without its '/'.
      {{u"/NET", u"/x"}, 1, u"x", Shell::FileNew, u"", 1, u"x", Shell::FileNew},
      // Only the first non-empty token after NET is the address.
      {{u"/NET", u"", u"10.0.0.1", u"10.0.0.2"},
       1,
       u"10.0.0.1",
       Shell::FileOpen,
       u"10.0.0.1",
       1,
       u"10.0.0.1",
       Shell::FileNew},
      // The switches are case-sensitive; others reach the framework's parser and are ignored.
      {{u"/usb"}, -1, u"", Shell::FileNew, u"", -1, u"", Shell::FileNew},
      {{u"-Net", u"1.2.3.4"}, -1, u"", Shell::FileOpen, u"1.2.3.4", -1, u"", Shell::FileOpen},
      {{u"book.qad"}, -1, u"", Shell::FileOpen, u"book.qad", -1, u"", Shell::FileOpen},
      {{u"/home/user/book.qad"}, -1, u"", Shell::FileOpen, u"/home/user/book.qad", -1, u"", Shell::FileOpen},
      {{u"/USB", u"book.qad"}, 0, u"", Shell::FileOpen, u"book.qad", 0, u"", Shell::FileNew},
      // USB as the last token is not seen by the framework's parser, so no open command.
      {{u"book.qad", u"/USB"}, 0, u"", Shell::FileNew, u"book.qad", 0, u"", Shell::FileNew},
      {{u"a.qad", u"b.qad"}, -1, u"", Shell::FileOpen, u"a.qad", -1, u"", Shell::FileOpen},
      {{u"/USB", u"/NET", u"10.0.0.9"}, 1, u"10.0.0.9", Shell::FileOpen, u"10.0.0.9", 1, u"10.0.0.9", Shell::FileNew},
  };
  for (const auto& c : cases) {
    const auto index = &c - cases;
    CQMTCommandLineInfo info;
    ParseCommandLine(c.arguments, info);
    EXPECT_EQ(info.m_connection, c.connection) << index;
    EXPECT_EQ(info.m_address, c.address) << index;
    EXPECT_EQ(info.m_nShellCommand, c.shell) << index;
    EXPECT_EQ(info.m_strFileName, c.fileName) << index;

    // Changes m_nShellCommand in place, so the check of the parsed command above cannot move below
    // this call.
    const CommandLineConnection kept = TakeCommandLineConnection(info);
    EXPECT_EQ(kept.connection, c.keptConnection) << index;
    EXPECT_EQ(kept.address, c.keptAddress) << index;
    EXPECT_EQ(info.m_nShellCommand, c.keptShell) << index;
  }
}

TEST(CommandLine, SplitTokenTable) {
  // Only the first character is removed, so "-/x/y" leaves "/x/y". A leading slash followed by
  // another one later marks a path, not a switch, and stays whole; a lone "/" is a switch with
  // empty text.
  const std::tuple<std::u16string, std::u16string, BOOL> cases[] = {
      {u"/USB", u"USB", TRUE},   {u"-NET", u"NET", TRUE},
      {u"-/x/y", u"/x/y", TRUE}, {u"/home/u/a.qad", u"/home/u/a.qad", FALSE},
      {u"/", u"", TRUE},         {u"a.qad", u"a.qad", FALSE},
      {u"", u"", FALSE},
  };
  for (const auto& [argument, text, isSwitch] : cases) {
    const CommandLineToken token = SplitCommandLineToken(argument);
    EXPECT_EQ(token.text, text) << qm::Utf16ToUtf8(argument);
    EXPECT_EQ(token.isSwitch, isSwitch) << qm::Utf16ToUtf8(argument);
  }
}

TEST(CommandLine, SetDeviceAddressBracketsOnlyIPv6AndIgnoresEmptyText) {
  CQMTCommandLineInfo info;
  info.SetDeviceAddress(u"");
  EXPECT_EQ(info.m_address, u"");
  // An IPv6 address contains colons, and the brackets keep them apart from a port that may follow
  // in a URL.
  info.SetDeviceAddress(u"::1");
  EXPECT_EQ(info.m_address, u"[::1]");
  info.SetDeviceAddress(u"10.0.0.1");
  EXPECT_EQ(info.m_address, u"10.0.0.1");
  // Percent signs must come through literally, since an IPv6 zone such as "%4" contains one; the
  // text must never serve as a format string.
  info.SetDeviceAddress(u"%s%d");
  EXPECT_EQ(info.m_address, u"%s%d");
}

}  // namespace
