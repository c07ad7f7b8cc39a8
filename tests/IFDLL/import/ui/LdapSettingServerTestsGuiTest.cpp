// The Connection Test and the Search Test of the LDAP settings sheet against a real slapd.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "IFDLL/import/LdapSettings.h"
#include "IFDLL/import/ui/LdapSettingLookupPage.h"
#include "IFDLL/import/ui/LdapSettingServerPage.h"
#include "IFDLL/import/ui/LdapSettingSheet.h"
#include "IFDLL/resources/ImportResource.h"
#include "LdapGuiSupport.h"
#include "platform/base/Text.h"
#include "support/SlapdProcess.h"

namespace {

using namespace ldapgui;
using qmtest::SlapdProcess;

const std::u16string kConnected = u"Successfully connected to the server.";
const std::u16string kServerDown =
    u"Unable to connect to the server.  Check if the Server Name and the Port Number are correct.";
const std::u16string kAuthFailed = u"Authentication failed.  Check if the authentication details are correct.";
// Differs from kServerDown: this one is expected when the server name makes no address, the other
// when the address is good but nothing listens on the port.
const std::u16string kConnectFailed = u"Unable to connect to the server.";
const std::u16string kNoEntries = u"No entries match search criteria.";

// Under ou=people: two people with fax numbers (one also with company and memo) and one
// with only an e-mail address; ou=empty has nobody.
std::string FixtureLdif() {
  // A blank line ends each entry, and ou=people comes before the people below it because a parent
  // must exist first. The search tests count on these attributes: two fax numbers, one company
  // (o), one memo (description) and a surname (sn) for all three people. Changing an entry changes
  // the expected totals.
  return "dn: ou=people,dc=example,dc=com\nobjectClass: organizationalUnit\nou: people\n\n"
         "dn: cn=Ann Fax,ou=people,dc=example,dc=com\nobjectClass: inetOrgPerson\ncn: Ann Fax\nsn: Fax\n"
         "facsimileTelephoneNumber: 0311112222\no: Acme\ndescription: Sales\n\n"
         "dn: cn=Ben Fax,ou=people,dc=example,dc=com\nobjectClass: inetOrgPerson\ncn: Ben Fax\nsn: Fax\n"
         "facsimileTelephoneNumber: 0311113333\n\n"
         "dn: cn=Cat Mail,ou=people,dc=example,dc=com\nobjectClass: inetOrgPerson\ncn: Cat Mail\nsn: Mail\n"
         "mail: cat@example.com\n\n"
         "dn: ou=empty,dc=example,dc=com\nobjectClass: organizationalUnit\nou: empty\n\n";
}

std::u16string PortText(int port) { return qm::Utf8ToUtf16(std::to_string(port)); }

// One slapd serves the whole suite, while each test gets a new sheet whose pages are built but not
// shown. The tests press the buttons on those pages directly and read the message box that
// follows.
class LdapSettingServerTestsTest : public LdapGuiTest {
 protected:
  // Runs once before the first test. A server that did not start is not reported here but in
  // SetUp, which checks the pointer for each test.
  static void SetUpTestSuite() { s_slapd = qmtest::StartSuiteSlapd(FixtureLdif()); }
  static void TearDownTestSuite() { s_slapd.reset(); }

  // The base class goes first, since the library must be running before a sheet is made. A failed
  // assertion in SetUp makes the test body be skipped, so the tests can use s_slapd and the pages
  // without checking them again. BuildPropPageArray must succeed before server() and lookup() are
  // used.
  void SetUp() override {
    LdapGuiTest::SetUp();
    ASSERT_TRUE(s_slapd != nullptr && s_slapd->Running());
    m_sheet = std::make_unique<CLdapSettingSheet>(u"LDAP Setup", nullptr);
    ASSERT_TRUE(m_sheet->BuildPropPageArray());
    FillServer(SlapdProcess::Host(), s_slapd->Port(), false, u"", u"");
    Type(lookup(), IDC_LDAPL_BASE_DN, u"ou=people,dc=example,dc=com");
  }
  // The sheet goes before the base class is torn down and before the temporary root, a member of
  // the base, is destroyed. After a failed SetUp the pointer may still be null, which reset
  // accepts.
  void TearDown() override {
    m_sheet.reset();
    LdapGuiTest::TearDown();
  }

  CLdapSettingServerPage& server() { return *m_sheet->m_pServerPage; }
  CLdapSettingLookupPage& lookup() { return *m_sheet->m_pLookupPage; }

  // Sets the same five controls on each call, so a row of a table inherits none of them from the
  // row before. The SSL, secure logon and referral boxes keep their state.
  void FillServer(std::u16string_view host, int port, bool auth, std::u16string_view user,
                  std::u16string_view password) {
    Type(server(), IDC_LDAPS_SERVER, host);
    Type(server(), IDC_LDAPS_PORT, PortText(port));
    ClickCheck(server(), IDC_LDAPS_AUTH, auth);
    Type(server(), IDC_LDAPS_USER, user);
    Type(server(), IDC_LDAPS_PASSWORD, password);
  }

  // Presses a test button and returns the one message it showed.
  static qmtest::SeenMessage PressForOneMessage(wxWindow& page) {
    // The count is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value. Without a message an empty SeenMessage is returned, so the caller's comparison fails
    // instead of reading past the end.
    const auto shown = Messages([&] { Press(page, IDC_LDAPS_TEST); });
    EXPECT_EQ(shown.size(), 1u);
    return shown.empty() ? qmtest::SeenMessage{} : shown[0];
  }

  // Neither test changes the sheet's block or the registry.
  void ExpectNothingSaved() {
    // A result other than 0 means that no block could be read, so nothing was stored. The block's
    // server and base DN are still empty although SetUp filled both boxes, which shows that the
    // buttons work from the boxes and do not save them first.
    alignas(4) LDAPSETTINGS stored = DefaultLdapSettings();
    EXPECT_NE(ReadLdapSettings(stored), 0);
    EXPECT_EQ(LdapText(m_sheet->m_settings.server), u"");
    EXPECT_EQ(LdapText(m_sheet->m_settings.baseDn), u"");
  }

  static inline std::unique_ptr<SlapdProcess> s_slapd;
  std::unique_ptr<CLdapSettingSheet> m_sheet;
};

TEST_F(LdapSettingServerTestsTest, ConnectionTestReportsHowTheLogonWent) {
  // Picked once before the table, for the row that needs a port without a listener.
  const int closedPort = qmtest::FreeLoopbackPort();
  const struct {
    const char* what;
    std::u16string host;
    int port;
    bool auth;
    std::u16string user;
    std::u16string password;
    std::u16string message;
  } cases[] = {
      {"anonymous", SlapdProcess::Host(), s_slapd->Port(), false, u"", u"", kConnected},
      {"administrator", SlapdProcess::Host(), s_slapd->Port(), true, SlapdProcess::BindDn(),
       SlapdProcess::BindPassword(), kConnected},
      {"wrong password", SlapdProcess::Host(), s_slapd->Port(), true, SlapdProcess::BindDn(), u"wrong", kAuthFailed},
      {"nothing listening", SlapdProcess::Host(), closedPort, false, u"", u"", kServerDown},
      {"server name that makes no address", u"ldap/x", s_slapd->Port(), false, u"", u"", kConnectFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FillServer(c.host, c.port, c.auth, c.user, c.password);
    const qmtest::SeenMessage seen = PressForOneMessage(server());
    EXPECT_EQ(TextOf(seen), c.message);
    // Caption and icon follow from the expected message, so a new row needs no columns for them:
    // kConnected goes with Information, the other texts with Warning.
    const bool success = c.message == kConnected;
    EXPECT_EQ(seen.caption, success ? "Information" : "Warning");
    EXPECT_TRUE(seen.style & (success ? wxICON_INFORMATION : wxICON_WARNING));
  }
  ExpectNothingSaved();
}

TEST_F(LdapSettingServerTestsTest, ConnectionTestRunsOnlyOnAValidPage) {
  // 4999 is one below the open range that starts at 5000. The other boxes still hold the valid
  // values from SetUp, so the port alone is refused, and a single message means that no connection
  // result came after it.
  Type(server(), IDC_LDAPS_PORT, u"4999");
  const qmtest::SeenMessage seen = PressForOneMessage(server());
  EXPECT_EQ(TextOf(seen), u"Specify the Port Number as 389, 636, 3268, 3269 or within the range of 5000 - 65535.");
}

TEST_F(LdapSettingServerTestsTest, SearchTestCountsRecipientsCompaniesAndMemos) {
  const qmtest::SeenMessage seen = PressForOneMessage(lookup());
  // Ann and Ben have fax numbers, which makes 2 recipients. Only Ann has o and description, so
  // company and memo are 1 each. Cat, with just a mail address, is not counted.
  EXPECT_EQ(TextOf(seen),
            u"The following Address Book data are found.\nRecipient 2 item(s), Company 1 item(s), Memo 1 item(s)  ");
  EXPECT_EQ(seen.caption, "Information");
  ExpectNothingSaved();
}

TEST_F(LdapSettingServerTestsTest, SearchTestUsesTheSheetsLatestAttributeNames) {
  // The name is changed in the sheet's block after the pages were built. All three people have sn,
  // so Memo rises from 1 to 3. That includes Cat, who is still no recipient: the memo count does
  // not depend on a fax number.
  SetLdapText(m_sheet->m_settings.memoAttr, u"sn");
  const qmtest::SeenMessage seen = PressForOneMessage(lookup());
  EXPECT_EQ(TextOf(seen),
            u"The following Address Book data are found.\nRecipient 2 item(s), Company 1 item(s), Memo 3 item(s)  ");
}

TEST_F(LdapSettingServerTestsTest, SearchTestWithNothingFoundSaysSo) {
  // A base DN with nobody below it, and one that does not exist.
  for (const std::u16string baseDn : {u"ou=empty,dc=example,dc=com", u"ou=nowhere,dc=example,dc=com"}) {
    SCOPED_TRACE(qm::Utf16ToUtf8(baseDn));
    Type(lookup(), IDC_LDAPL_BASE_DN, baseDn);
    const qmtest::SeenMessage seen = PressForOneMessage(lookup());
    // An existing but empty branch and a missing one end in the same message, so the server's "no
    // such object" answer is not shown as a connection error.
    EXPECT_EQ(TextOf(seen), kNoEntries);
    EXPECT_EQ(seen.caption, "Warning");
  }
}

TEST_F(LdapSettingServerTestsTest, SearchTestTakesTheServerPageAsItStandsAndChecksOnlyItsOwnPage) {
  // The server page is not checked: its values are used as they are.
  Type(server(), IDC_LDAPS_PORT, PortText(qmtest::FreeLoopbackPort()));
  // The refusal comes from the port typed a moment ago, so the search reads the server page's
  // boxes when the button is pressed.
  EXPECT_EQ(TextOf(PressForOneMessage(lookup())), kServerDown);
  FillServer(SlapdProcess::Host(), s_slapd->Port(), true, SlapdProcess::BindDn(), u"wrong");
  EXPECT_EQ(TextOf(PressForOneMessage(lookup())), kAuthFailed);
  // The search page is checked first.
  Type(lookup(), IDC_LDAPL_BASE_DN, u"");
  // The wrong password is still in the server page. Had the search gone ahead, the message would
  // have been kAuthFailed again.
  EXPECT_EQ(TextOf(PressForOneMessage(lookup())), u"Fill in\n\nBase DN");
}

}  // namespace
