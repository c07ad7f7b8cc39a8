/*
 * Exercises the rules behind the editor for server destinations, which may be SMB or FTP. The type
 * runs through nearly all of them: whether a share name is required and kept, which default port
 * applies and how the port message reads. Input is checked in separate calls for text limits,
 * field contents and number takeover, and then stored in an entry. Questions are answered by the
 * scripted UI, whose answers must be queued before the check runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddressBook/dialogs/rules/AioServerMemberChecks.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/resources/Resource.h"
#include "EditorTestSupport.h"
#include "platform/ui/ScriptedUiServices.h"

namespace {

using qm::ui::ScriptedUiServices;

class ServerChecksTest : public ::testing::Test {
 protected:
  // A valid SMB destination 3.
  static ServerInput Valid() {
    // The number, 3, matches the default opened number of Check(). Password and confirmation are
    // equal, so a test that alters one of them alone gets the mismatch message.
    return {u"003", u"Reports", ADRSERVER_SMB, u"192.168.0.10", u"reports", u"in", u"scan", u"pw", u"pw", u"139"};
  }
  // The opened number identifies the entry being edited, so that it is not compared with itself
  // when duplicates are looked for.
  EditorCheck Check(const ServerInput& input, WORD openedNumber = 3) {
    return CheckServerInput(input, m_book, openedNumber);
  }
  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> texts;
    for (const auto& shown : ui.ShownOf(ScriptedUiServices::Kind::Message)) texts.push_back(shown.text);
    return texts;
  }

  CAdrData m_book = editortest::OfficeBook();
  ScriptedUiServices ui;
  // Declared after ui so that it is destroyed before the object it refers to.
  qm::ui::ScopedServices scope{ui};
};

TEST_F(ServerChecksTest, RequiredFieldsDependOnTheType) {
  ServerInput smb = Valid();
  smb.shareName.clear();
  smb.portText.clear();
  EXPECT_FALSE(Check(smb).ok);
  // The copy still lacks share name and port, but after the switch to FTP just the port is
  // reported, since FTP has no share.
  ServerInput ftp = smb;
  ftp.serverType = ADRSERVER_FTP;
  EXPECT_FALSE(Check(ftp).ok);
  // A default input is treated like SMB, as its message asks for a share name. Path, login name
  // and password are not in the list and may stay empty.
  ServerInput empty;
  EXPECT_FALSE(Check(empty).ok);
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"Fill in\n\nShare Name\nPort Number\n", u"Fill in\n\nPort Number\n",
                                                  u"Fill in\n\nAddress ID\nName\nServer Name / IP Address\nShare "
                                                  u"Name\nPort Number\n"}));
}

TEST_F(ServerChecksTest, EachFieldsCharactersRangeAndFocus) {
  const std::u16string printable = u"\nYou can only use alphanumeric(a-z A-Z 0-9) characters and symbols.";
  // Shared ending of the messages for share, path, login and password, which all follow the same
  // rule. The server name has its own, narrower set with its own text.
  const struct {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing. Each
    // one spoils a single aspect of a valid input, so the message can be traced to that change.
    void (*edit)(ServerInput&);
    std::u16string message;  // empty: passes
    UINT focus;
  } cases[] = {
      {"number 32", [](ServerInput& i) { i.idText = u"32"; }, u"", 0},
      {"number 33", [](ServerInput& i) { i.idText = u"33"; },
       u"The value of ID is invalid.\nSpecify the number within the range from 1 to 32.", IDC_NUMBER},
      {"host name", [](ServerInput& i) { i.server = u"file-server.example:8"; }, u"", 0},
      {"underscore", [](ServerInput& i) { i.server = u"file_server"; },
       u"Invalid characters in Server Name / IP Address.\nYou can only use alphanumeric characters and symbols(- . :).",
       IDC_SERVER_HOST},
      {"blank in server", [](ServerInput& i) { i.server = u"file server"; },
       u"Invalid characters in Server Name / IP Address.\nYou can only use alphanumeric characters and symbols(- . :).",
       IDC_SERVER_HOST},
      {"share", [](ServerInput& i) { i.shareName = u"r\u00e9ports"; }, u"Invalid characters in Share Name." + printable,
       IDC_SERVER_SHARE},
      {"path", [](ServerInput& i) { i.path = u"in\tbox"; }, u"Invalid characters in Path." + printable,
       IDC_SERVER_PATH},
      {"login", [](ServerInput& i) { i.loginName = u"sc\u00e4n"; }, u"Invalid characters in Login Name." + printable,
       IDC_SERVER_LOGIN},
      {"password", [](ServerInput& i) { i.password = i.confirmation = u"p\u00f6"; },
       u"Invalid characters in Login Password." + printable, IDC_SERVER_PASSWORD},
      {"smb port 0", [](ServerInput& i) { i.portText = u"0"; },
       u"Specify from 1 to 65535 for the port number when SMB is selected for the server type.", IDC_SERVER_PORT},
      {"ftp port 65536",
       [](ServerInput& i) {
         // The type is changed along with the port because the refusal names it: FTP in this row,
         // SMB in the one with port 0. 65536 is one above the highest port, and 65535 passes
         // below.
         i.serverType = ADRSERVER_FTP;
         i.portText = u"65536";
       },
       u"Specify from 1 to 65535 for the port number when FTP is selected for the server type.", IDC_SERVER_PORT},
      {"port 65535", [](ServerInput& i) { i.portText = u"65535"; }, u"", 0},
      {"confirmation", [](ServerInput& i) { i.confirmation = u"PW"; }, u"Invalid Login Password.\nPlease re-enter.",
       IDC_SERVER_PASSWORD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui.Clear();
    // A new valid input for each row keeps one edit from leaking into the next.
    ServerInput input = Valid();
    c.edit(input);
    const EditorCheck check = Check(input);
    EXPECT_EQ(check.ok, c.message.empty());
    EXPECT_EQ(check.focus, c.focus);
    EXPECT_EQ(Texts(), c.message.empty() ? std::vector<std::u16string>{} : std::vector{c.message});
  }
}

TEST_F(ServerChecksTest, TheSameNameAndServerAsAnotherEntryAsks) {
  // Name and server are those of entry 1, while the input belongs to entry 3. Both have to match
  // for the question to come up.
  ServerInput input = Valid();
  input.name = u"Scans";
  input.server = u"fileserver";
  ui.PushAnswer(qm::ui::IDNO);
  EXPECT_FALSE(Check(input).ok);
  ui.PushAnswer(qm::ui::IDYES);
  EXPECT_TRUE(Check(input).ok);
  // The entry compared with itself never asks.
  EXPECT_TRUE(Check(input, 1).ok);
  // Two texts for three checks: the third, opened as entry 1, added none.
  EXPECT_EQ(Texts(), std::vector<std::u16string>(
                         2, u"The same Name and Server Name / IP Address already exists.  Do you want to save them?"));
}

TEST_F(ServerChecksTest, TextsBeyondTheirCharacterLimitsAreRefused) {
  ServerInput input = Valid();
  // One character over the path limit of 96.
  input.path = std::u16string(97, u'p');
  EditorCheck check = CheckServerTextLimits(input);
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.focus, IDC_SERVER_PATH);
  input.path = std::u16string(96, u'p');
  // A login name of 97 characters does not fail this check, so the limit tested for the path does
  // not extend to it.
  input.loginName = std::u16string(97, u'l');
  EXPECT_TRUE(CheckServerTextLimits(input).ok);
  // The name counts bytes of UTF-8: 22 characters of three bytes are over 64.
  input.name = std::u16string(22, u'\u65e5');
  // 22 times 3 bytes is 66, above the 64 bytes allowed, although 22 characters look short.
  check = CheckServerTextLimits(input);
  EXPECT_EQ(check.focus, IDC_SERVER_NAME);
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"Please enter no more than 96 characters.",
                                                  u"Please enter no more than 64 characters."}));
}

TEST_F(ServerChecksTest, AnFtpEntryKeepsNoShareName) {
  CAdrMemberAioServer entry = editortest::Server(3, u"Old", u"oldhost");
  // Makes sure that there is a share name to lose; otherwise the empty value expected after
  // storing would prove nothing.
  ASSERT_EQ(entry.m_shareName, u"scans");
  ServerInput input = Valid();
  input.serverType = ADRSERVER_FTP;
  input.portText = u"21";
  // The input still carries the share name "reports". Storing as FTP has to discard it and also
  // clear the old "scans".
  StoreServerInput(input, entry);
  EXPECT_EQ(entry.m_serverType, ADRSERVER_FTP);
  EXPECT_EQ(entry.m_shareName, u"");
  EXPECT_EQ(entry.m_port, 21);

  input.serverType = ADRSERVER_SMB;
  input.portText = u"445";
  // Back to SMB the share name is taken from the input again, so the same entry can change type in
  // both directions.
  StoreServerInput(input, entry);
  EXPECT_EQ(entry.GetId(), 3);
  EXPECT_EQ(entry.GetName(), u"Reports");
  EXPECT_EQ(entry.m_serverType, ADRSERVER_SMB);
  EXPECT_EQ(entry.m_serverName, u"192.168.0.10");
  EXPECT_EQ(entry.m_shareName, u"reports");
  EXPECT_EQ(entry.m_path, u"in");
  EXPECT_EQ(entry.m_loginName, u"scan");
  EXPECT_EQ(entry.m_password, u"pw");
  EXPECT_EQ(entry.m_port, 445);
}

TEST_F(ServerChecksTest, TakingOverANumberInUseAsks) {
  ui.PushAnswer(qm::ui::IDCANCEL);
  // 2 is the wanted number and 3 the opened one, so another entry would be replaced. The next two
  // calls ask nothing: in one the number is the entry's own, in the other 7 is free.
  EXPECT_FALSE(ConfirmServerNumber(m_book, 2, 3));
  EXPECT_TRUE(ConfirmServerNumber(m_book, 2, 2));
  EXPECT_TRUE(ConfirmServerNumber(m_book, 7, 3));
  EXPECT_EQ(Texts(), std::vector<std::u16string>{u"The specified ID already exists. Do you want to overwrite?"});
}

TEST_F(ServerChecksTest, ShareDataStaysLinkedOnlyWhileItsFiveValuesAreUnchanged) {
  const ServerInput input = Valid();
  // The snapshot is taken before any edit and compared with the input at OK. An unchanged input
  // keeps the link and returns the entry's number, here 3; 0 means no link.
  const ServerShareValues snapshot = ShareValuesOf(input);
  EXPECT_EQ(LinkedServerAfterOk(true, snapshot, input, 3), 3);
  // An input that was not linked before does not become linked just because its values are equal.
  EXPECT_EQ(LinkedServerAfterOk(false, snapshot, input, 3), 0);
  ServerInput changed = input;
  changed.path = u"out";
  EXPECT_EQ(LinkedServerAfterOk(true, snapshot, changed, 3), 0);
  changed = input;
  changed.shareName.clear();  // FTP empties it
  EXPECT_EQ(LinkedServerAfterOk(true, snapshot, changed, 3), 0);
}

TEST_F(ServerChecksTest, DefaultPortsAndCaption) {
  EXPECT_EQ(DefaultPortText(ADRSERVER_SMB), u"139");
  EXPECT_EQ(DefaultPortText(ADRSERVER_FTP), u"21");
  // Only the two default ports count as such. 445 is also used for SMB but is treated as the
  // user's own choice, and 0 is no default either.
  EXPECT_TRUE(IsDefaultPort(21));
  EXPECT_TRUE(IsDefaultPort(139));
  EXPECT_FALSE(IsDefaultPort(0));
  EXPECT_FALSE(IsDefaultPort(445));
  EXPECT_EQ(ServerTitle(u"4", u"Reports"), u"Server Address - 004 : Reports");
  // With both fields empty the caption still has its full form, the number reading 000.
  EXPECT_EQ(ServerTitle(u"", u""), u"Server Address - 000 : ");
}

}  // namespace
