/*
 * Drives the LDAP settings sheet through its controls and compares what the boxes show, what
 * validation refuses and which block ends up in the registry. The first group of tests builds the
 * pages without showing them and calls Validate and SaveTo directly. The second runs the sheet
 * modally: WhenModal is given the user's steps before DoModal starts, and the steps must close the
 * sheet or DoModal does not return. Stored settings have to be written before a sheet is made,
 * since its boxes are filled from them. The sheet's m_settings block is shared by the pages and
 * the attributes dialog, and it reaches the registry on OK.
 */
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <cstring>
#include <string>
#include <vector>

#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/import/LdapSettings.h"
#include "IFDLL/import/ui/ImportLdapAttributeDlg.h"
#include "IFDLL/import/ui/LdapSettingLookupPage.h"
#include "IFDLL/import/ui/LdapSettingServerPage.h"
#include "IFDLL/import/ui/LdapSettingSheet.h"
#include "IFDLL/resources/ImportResource.h"
#include "LdapGuiSupport.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/WxText.h"
#include "support/LibraryHelpFile.h"
#include "support/RecordingHelp.h"

namespace {

using namespace ldapgui;

const std::u16string kPortMessage =
    u"Specify the Port Number as 389, 636, 3268, 3269 or within the range of 5000 - 65535.";
const std::u16string kAllowedChars = u"You can only use alphanumeric(a-z A-Z 0-9) characters and symbols.";

// The boxes of the server page that the authentication check box enables.
void ExpectLogonBoxesEnabled(const wxWindow& server, bool enabled) {
  // The labels are included because they are greyed together with their boxes. The referrals box
  // is left out, as it stays usable without a logon.
  for (UINT id :
       {IDC_LDAPS_USER_LABEL, IDC_LDAPS_USER, IDC_LDAPS_PASSWORD_LABEL, IDC_LDAPS_PASSWORD, IDC_LDAPS_SECURE}) {
    EXPECT_EQ(Enabled(server, id), enabled) << id;
  }
}

// Holds the helpers for pages that are built but not shown. Filling, validating and reading boxes
// needs no modal loop, so these tests call the page methods directly.
class LdapSettingSheetTest : public LdapGuiTest {
 protected:
  // A sheet whose pages are built but not shown.
  struct BuiltSheet {
    CLdapSettingSheet sheet{u"LDAP Setup", nullptr};
    // The page pointers are dereferenced unchecked, so these two may be used only after
    // BuildPropPageArray has made the pages, as Build ensures.
    CLdapSettingServerPage& server() { return *sheet.m_pServerPage; }
    CLdapSettingLookupPage& lookup() { return *sheet.m_pLookupPage; }
  };

  // The sheet lives on the heap, so page references taken from it stay good for as long as the
  // caller holds the returned pointer.
  static std::unique_ptr<BuiltSheet> Build() {
    auto built = std::make_unique<BuiltSheet>();
    EXPECT_TRUE(built->sheet.BuildPropPageArray());
    return built;
  }

  // What the boxes of the two pages show.
  struct Shown {
    std::u16string server, port;
    bool ssl, auth, secure, referrals;
    std::u16string user, password, baseDn, maxResults;
    bool subtree, serverTimeout;
    std::u16string seconds;
  };

  // Checks both pages in one go. States that depend on another box are derived from it and not
  // listed in Shown, so an expectation cannot contradict itself.
  static void ExpectShown(BuiltSheet& built, const Shown& expected) {
    wxWindow& server = built.server();
    EXPECT_EQ(TextOf(server, IDC_LDAPS_SERVER), expected.server);
    EXPECT_EQ(TextOf(server, IDC_LDAPS_PORT), expected.port);
    EXPECT_EQ(Checked(server, IDC_LDAPS_SSL), expected.ssl);
    EXPECT_EQ(Checked(server, IDC_LDAPS_AUTH), expected.auth);
    EXPECT_EQ(Checked(server, IDC_LDAPS_SECURE), expected.secure);
    EXPECT_EQ(Checked(server, IDC_LDAPS_REFERRALS), expected.referrals);
    EXPECT_EQ(TextOf(server, IDC_LDAPS_USER), expected.user);
    EXPECT_EQ(TextOf(server, IDC_LDAPS_PASSWORD), expected.password);
    // The box holds the password as readable text, so this style is what keeps it masked on the
    // screen.
    EXPECT_TRUE(Control(server, IDC_LDAPS_PASSWORD)->HasFlag(wxTE_PASSWORD));
    ExpectLogonBoxesEnabled(server, expected.auth);

    wxWindow& lookup = built.lookup();
    EXPECT_EQ(TextOf(lookup, IDC_LDAPL_BASE_DN), expected.baseDn);
    EXPECT_EQ(TextOf(lookup, IDC_LDAPL_MAX_RESULTS), expected.maxResults);
    // The two search depth radios are exclusive: one flag gives both expectations. With subtree
    // false, the one-level radio must be on and the subtree radio off. The two time-out radios
    // below work the same way.
    EXPECT_EQ(Checked(lookup, IDC_LDAPL_LEVEL1), !expected.subtree);
    EXPECT_EQ(Checked(lookup, IDC_LDAPL_SUBTREE), expected.subtree);
    EXPECT_EQ(Checked(lookup, IDC_LDAPL_SERVER_TIMEOUT), expected.serverTimeout);
    EXPECT_EQ(Checked(lookup, IDC_LDAPL_OWN_TIMEOUT), !expected.serverTimeout);
    EXPECT_EQ(TextOf(lookup, IDC_LDAPL_SECONDS), expected.seconds);
    // The seconds box takes input only with the sheet's own time-out. Its number is shown in
    // either case.
    EXPECT_EQ(Enabled(lookup, IDC_LDAPL_SECONDS), !expected.serverTimeout);
  }

  // A server page that passes its checks, for the checks that follow.
  static void FillValidServer(wxWindow& page) {
    // Authentication is not touched. On a new sheet with nothing stored it is off, so an empty
    // user name and password pass the checks.
    Type(page, IDC_LDAPS_SERVER, u"ldap.example.com");
    Type(page, IDC_LDAPS_PORT, u"389");
  }

  static void FillValidLookup(wxWindow& page) {
    Type(page, IDC_LDAPL_BASE_DN, u"dc=example,dc=com");
    Type(page, IDC_LDAPL_MAX_RESULTS, u"100");
    // The own time-out is chosen so that the seconds box is really checked, and 30 lies within its
    // range of 5 to 120.
    ClickRadio(page, IDC_LDAPL_OWN_TIMEOUT);
    Type(page, IDC_LDAPL_SECONDS, u"30");
  }

  // Validates a page, expecting either no message or exactly `expected`; a refusal leaves
  // the whole text of the box `refusedBox` (when not 0) selected.
  template <typename Page>
  static void ExpectValidation(Page& page, const std::u16string& expected, UINT refusedBox = 0) {
    // The result comes out through a captured variable, because Messages takes an action that
    // returns nothing and itself returns the boxes that were shown.
    bool valid = false;
    const auto shown = Messages([&] { valid = page.Validate(); });
    if (refusedBox != 0) {
      EXPECT_TRUE(AllSelected(page, refusedBox)) << "box " << refusedBox;
    }
    // An empty expected text stands for a page that must pass. The conditional in the failure text
    // keeps shown[0] from being read when there was no message.
    if (expected.empty()) {
      EXPECT_TRUE(valid);
      EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown[0].message.utf8_string());
      return;
    }
    EXPECT_FALSE(valid);
    // Must be fatal, since the lines below read shown[0].
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(TextOf(shown[0]), expected);
    EXPECT_EQ(shown[0].caption, "Warning");
    EXPECT_TRUE(shown[0].style & wxICON_WARNING);
  }
};

TEST_F(LdapSettingSheetTest, WithNothingStoredThePagesShowTheDefaults) {
  auto built = Build();
  // Fatal on purpose: the page texts at 0 and 1 are read next and need both pages to exist.
  ASSERT_EQ(built->sheet.GetBookCtrl()->GetPageCount(), 2u);
  EXPECT_EQ(built->sheet.GetBookCtrl()->GetPageText(0), "Server Setup");
  EXPECT_EQ(built->sheet.GetBookCtrl()->GetPageText(1), "Search Criteria");
  EXPECT_EQ(built->sheet.GetTitle(), "LDAP Setup");

  // These values must agree with DefaultLdapSettings, which other tests use as their starting
  // block. Own time-out with 30 seconds, one level and 100 results are the defaults, so the
  // seconds box is enabled here.
  ExpectShown(*built, {.server = u"",
                       .port = u"389",
                       .ssl = false,
                       .auth = false,
                       .secure = false,
                       .referrals = false,
                       .user = u"",
                       .password = u"",
                       .baseDn = u"",
                       .maxResults = u"100",
                       .subtree = false,
                       .serverTimeout = false,
                       .seconds = u"30"});
}

TEST_F(LdapSettingSheetTest, StoredSettingsAreShownWithThePasswordInClearOnlyInItsBox) {
  alignas(4) LDAPSETTINGS stored = DefaultLdapSettings();
  SetLdapText(stored.server, u"dir.example.org");
  stored.port = 636;
  stored.ssl = 1;
  stored.authRequired = 1;
  stored.secureAuth = 1;
  stored.referrals = 1;
  SetLdapText(stored.user, u"cn=reader,dc=example,dc=org");
  // The password goes through its own setter, because the block keeps it in protected form and not
  // as plain text like the user name. The setter can fail, and then the expectation on the
  // password box would mean nothing.
  ASSERT_TRUE(SetLdapPassword(stored, u"pa ss!"));
  SetLdapText(stored.baseDn, u"ou=people,dc=example,dc=org");
  stored.subtree = 1;
  // Time mode 0 is the server's time-out. The 45 seconds are stored all the same and must appear
  // in the box, although it is disabled.
  stored.timeMode = 0;
  stored.seconds = 45;
  stored.maxResults = 250;
  // Has to come before Build, because the new sheet fills its boxes from the registry.
  WriteLdapSettings(stored);

  auto built = Build();
  ExpectShown(*built, {.server = u"dir.example.org",
                       .port = u"636",
                       .ssl = true,
                       .auth = true,
                       .secure = true,
                       .referrals = true,
                       .user = u"cn=reader,dc=example,dc=org",
                       .password = u"pa ss!",
                       .baseDn = u"ou=people,dc=example,dc=org",
                       .maxResults = u"250",
                       .subtree = true,
                       .serverTimeout = true,
                       .seconds = u"45"});
}

// The port always becomes the standard one for the new SSL state, whatever stood in the box: 636
// with SSL, 389 without. A port typed by the user is overwritten and does not come back.
TEST_F(LdapSettingSheetTest, SslClickPutsTheStandardPortOfTheConnection) {
  const struct {
    const char16_t* typed;
    bool ssl;
    const char16_t* port;
  } cases[] = {
      {u"5000", true, u"636"},
      {u"389", true, u"636"},
      {u"6000", false, u"389"},  // not the port typed before
      {u"", false, u"389"},
  };
  // One sheet serves all rows, so the SSL state carries over. The second row ticks a box that the
  // first row has already ticked and still expects 389 to turn into 636. ClickCheck must therefore
  // send its click event even when the state does not change.
  auto built = Build();
  wxWindow& server = built->server();
  for (const auto& c : cases) {
    // Each UTF-16 unit is narrowed to one char, which works because the ports are plain ASCII
    // digits.
    SCOPED_TRACE(std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed)));
    Type(server, IDC_LDAPS_PORT, c.typed);
    ClickCheck(server, IDC_LDAPS_SSL, c.ssl);
    EXPECT_EQ(TextOf(server, IDC_LDAPS_PORT), c.port);
  }
}

TEST_F(LdapSettingSheetTest, AuthenticationClickEnablesTheLogonBoxes) {
  auto built = Build();
  wxWindow& server = built->server();
  // The sequence covers switching on, switching off and switching on again, so the boxes must
  // follow the state in both directions. Referrals stay enabled throughout.
  for (bool checked : {true, false, true}) {
    ClickCheck(server, IDC_LDAPS_AUTH, checked);
    ExpectLogonBoxesEnabled(server, checked);
    EXPECT_TRUE(Enabled(server, IDC_LDAPS_REFERRALS));
  }
}

// Four ports below 5000 are allowed, and from 5000 to 65535 each number is. The rows sit at the
// edges: 3269 passes and 3270 does not, 4999 fails and 5000 passes, 65535 passes and 65536 fails.
TEST_F(LdapSettingSheetTest, PortMustBeAStandardPortOrFrom5000) {
  const struct {
    const char16_t* port;
    bool valid;
  } cases[] = {
      {u"389", true},   {u"636", true},   {u"3268", true},  {u"3269", true},   {u"5000", true},
      {u"65535", true}, {u"3270", false}, {u"4999", false}, {u"0", false},     {u"65536", false},
      {u"", false},     {u"38a", false},  {u"390", false},  {u"99999", false},
  };
  auto built = Build();
  CLdapSettingServerPage& server = built->server();
  FillValidServer(server);
  for (const auto& c : cases) {
    SCOPED_TRACE(qm::Utf16ToUtf8(c.port));
    // Type bypasses the digit filter of the box. That is how "38a" gets as far as Validate, which
    // must refuse it and not read it as 38.
    Type(server, IDC_LDAPS_PORT, c.port);
    // A refused port must leave its box selected, so that the user's next keystroke replaces it.
    // For a valid port the box argument is 0, which skips that check.
    ExpectValidation(server, c.valid ? u"" : kPortMessage, c.valid ? 0 : IDC_LDAPS_PORT);
  }
}

// The order is server name, port, user name, password. The first row breaks several rules at once,
// with no server, port 1 and an empty logon, and must give just the Server Name message. The fifth
// row has a good name but the same port and logon, and the port message wins.
TEST_F(LdapSettingSheetTest, ServerChecksRunInOrderAndStopAtTheFirst) {
  const struct {
    const char16_t* server;
    const char16_t* port;
    bool auth;
    const char16_t* user;
    const char16_t* password;
    std::u16string message;
    UINT box;
  } cases[] = {
      {u"", u"1", true, u"", u"", u"Fill in\n\nServer Name", IDC_LDAPS_SERVER},
      {u"   ", u"389", false, u"", u"", u"", 0},  // blanks are allowed characters
      {u"ldäp.example.com", u"389", false, u"", u"", u"Invalid characters in Server Name.\n" + kAllowedChars,
       IDC_LDAPS_SERVER},
      {u"ldap\t1", u"389", false, u"", u"", u"Invalid characters in Server Name.\n" + kAllowedChars, IDC_LDAPS_SERVER},
      {u"ldap", u"1", true, u"", u"", kPortMessage, IDC_LDAPS_PORT},
      {u"ldap", u"389", true, u"   ", u"pw", u"Fill in\n\nUser Name", IDC_LDAPS_USER},
      {u"ldap", u"389", false, u"   ", u"", u"", 0},
      {u"ldap", u"389", true, u"Jürgen", u"pw", u"Invalid characters in User Name.\n" + kAllowedChars, IDC_LDAPS_USER},
      {u"ldap", u"389", true, u"cn=a", u"  ", u"Fill in\n\nPassword", IDC_LDAPS_PASSWORD},
      {u"ldap", u"389", true, u"cn=a", u"pässword", u"Invalid characters in Password.\n" + kAllowedChars,
       IDC_LDAPS_PASSWORD},
      {u"ldap", u"389", true, u"cn=a", u" p ", u"", 0},
  };
  auto built = Build();
  CLdapSettingServerPage& server = built->server();
  // Blanks are treated differently from box to box. A server name of three blanks passes, but a
  // user name or password of blanks counts as empty when authentication is on. A password such as
  // " p " is accepted with its blanks. With authentication off, a blank user name is no obstacle.
  for (const auto& c : cases) {
    SCOPED_TRACE(qm::Utf16ToUtf8(c.message));
    Type(server, IDC_LDAPS_SERVER, c.server);
    Type(server, IDC_LDAPS_PORT, c.port);
    // Set in each row, because the page is reused and a tick left from the row before would bring
    // the logon checks back.
    ClickCheck(server, IDC_LDAPS_AUTH, c.auth);
    Type(server, IDC_LDAPS_USER, c.user);
    Type(server, IDC_LDAPS_PASSWORD, c.password);
    // An empty message together with box 0 marks a row that must pass.
    ExpectValidation(server, c.message, c.box);
  }
}

// SaveTo is called without Validate, so it has to cope with input that the checks would refuse. It
// stores what the boxes hold and refuses nothing itself.
TEST_F(LdapSettingSheetTest, ServerPageSavesItsPartWithHopLimit3AndTheRestUntouched) {
  auto built = Build();
  CLdapSettingServerPage& server = built->server();
  Type(server, IDC_LDAPS_SERVER, u"ldap.example.com");
  Type(server, IDC_LDAPS_PORT, u"");
  ClickCheck(server, IDC_LDAPS_REFERRALS, true);
  Type(server, IDC_LDAPS_USER, u"   ");
  Type(server, IDC_LDAPS_PASSWORD, u"hidden");

  alignas(4) LDAPSETTINGS dest;
  // Fills the block with a recognisable byte, so that a field SaveTo leaves alone can be told from
  // one it sets to zero.
  std::memset(&dest, 0xA5, sizeof dest);
  server.SaveTo(dest);
  EXPECT_EQ(LdapText(dest.server), u"ldap.example.com");
  // An empty port box is saved as 0, not as the default 389.
  EXPECT_EQ(dest.port, 0);
  EXPECT_EQ(dest.ssl, 0);
  // The logon is off, yet the user name and password are still saved, blanks included. Switching
  // authentication off does not discard them.
  EXPECT_EQ(dest.authRequired, 0);
  EXPECT_EQ(LdapText(dest.user), u"   ");
  EXPECT_EQ(GetLdapPassword(dest), u"hidden");
  EXPECT_EQ(dest.secureAuth, 0);
  EXPECT_EQ(dest.referrals, 1);
  // The page writes this value itself: the block came in with 0xA5 bytes here, and no box supplies
  // a hop limit.
  EXPECT_EQ(dest.hopLimit, 3);
  // The server part is built from zero: nothing of the old bytes is left in it.
  EXPECT_EQ(dest.server[100 / 2], u'\0');
  // The search part is not the page's.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&dest);
  // The part that belongs to the search page starts at baseDn and runs to the end of the block.
  // Any byte there that is no longer 0xA5 was written by the wrong page. A field moved across this
  // border in LDAPSETTINGS changes what the loop covers.
  for (std::size_t i = offsetof(LDAPSETTINGS, baseDn); i < sizeof dest; ++i) ASSERT_EQ(bytes[i], 0xA5) << i;
}

// The order is base DN, maximum number of results, seconds. In the first row all three are wrong
// and just the Base DN message may appear; the third row has a good base DN, and the 0 results are
// reported.
TEST_F(LdapSettingSheetTest, LookupChecksRunInOrderAndStopAtTheFirst) {
  const std::u16string maxMessage =
      u"Specify the Maximum Number of Search Results that are retrieved from the Server within the range of 1 - 999.";
  const std::u16string secondsMessage = u"Specify the Time in seconds within the range of 5 - 120.";
  const struct {
    const char16_t* baseDn;
    const char16_t* maxResults;
    bool serverTimeout;
    const char16_t* seconds;
    std::u16string message;
    UINT box;
  } cases[] = {
      {u"", u"0", false, u"0", u"Fill in\n\nBase DN", IDC_LDAPL_BASE_DN},
      {u"ou=Bücher", u"0", false, u"0", u"Invalid characters in Base DN.\n" + kAllowedChars, IDC_LDAPL_BASE_DN},
      {u"dc=x", u"0", false, u"30", maxMessage, IDC_LDAPL_MAX_RESULTS},
      {u"dc=x", u"", false, u"30", maxMessage, IDC_LDAPL_MAX_RESULTS},
      {u"dc=x", u"1", false, u"30", u"", 0},
      {u"dc=x", u"999", false, u"5", u"", 0},
      {u"dc=x", u"999", false, u"120", u"", 0},
      {u"dc=x", u"999", false, u"4", secondsMessage, IDC_LDAPL_SECONDS},
      {u"dc=x", u"999", false, u"121", secondsMessage, IDC_LDAPL_SECONDS},
      {u"dc=x", u"999", false, u"", secondsMessage, IDC_LDAPL_SECONDS},
      {u"dc=x", u"999", true, u"4", u"", 0},  // the server's time-out leaves the box unchecked
  };
  auto built = Build();
  CLdapSettingLookupPage& lookup = built->lookup();
  // The accepted rows touch the limits: 1 and 999 results, 5 and 120 seconds. One step outside, 0
  // results or 4 and 121 seconds are refused, and an empty box is treated like a number out of
  // range.
  for (const auto& c : cases) {
    SCOPED_TRACE(qm::Utf16ToUtf8(c.message));
    Type(lookup, IDC_LDAPL_BASE_DN, c.baseDn);
    Type(lookup, IDC_LDAPL_MAX_RESULTS, c.maxResults);
    // The radio decides whether the seconds are checked at all. The last row has 4 seconds, which
    // would be refused under the own time-out but passes under the server's.
    ClickRadio(lookup, c.serverTimeout ? IDC_LDAPL_SERVER_TIMEOUT : IDC_LDAPL_OWN_TIMEOUT);
    Type(lookup, IDC_LDAPL_SECONDS, c.seconds);
    ExpectValidation(lookup, c.message, c.box);
  }
}

// Starts by leaving the default own time-out, so the box is seen to change in both directions.
TEST_F(LdapSettingSheetTest, TimeOutRadiosSwitchTheSecondsBox) {
  auto built = Build();
  wxWindow& lookup = built->lookup();
  ClickRadio(lookup, IDC_LDAPL_SERVER_TIMEOUT);
  EXPECT_FALSE(Enabled(lookup, IDC_LDAPL_SECONDS));
  ClickRadio(lookup, IDC_LDAPL_OWN_TIMEOUT);
  EXPECT_TRUE(Enabled(lookup, IDC_LDAPL_SECONDS));
}

// The number is not needed under the server's time-out, but the block still gets a usable one. An
// empty box is thus filled with 30 instead of being refused.
TEST_F(LdapSettingSheetTest, ServerTimeOutWithEmptySecondsStores30AndTimeMode0) {
  auto built = Build();
  CLdapSettingLookupPage& lookup = built->lookup();
  FillValidLookup(lookup);
  // Comes after FillValidLookup, which selects the own time-out and would otherwise undo this
  // choice.
  ClickRadio(lookup, IDC_LDAPL_SERVER_TIMEOUT);
  ClickRadio(lookup, IDC_LDAPL_SUBTREE);
  Type(lookup, IDC_LDAPL_SECONDS, u"");
  ExpectValidation(lookup, u"");
  // Read before SaveTo is called, so it is Validate that puts the 30 into the box. SaveTo then
  // stores what it finds there.
  EXPECT_EQ(TextOf(lookup, IDC_LDAPL_SECONDS), u"30");

  alignas(4) LDAPSETTINGS dest = DefaultLdapSettings();
  // A mark in the server part, which the search page must leave alone. It is read back after the
  // save.
  SetLdapText(dest.server, u"kept");
  lookup.SaveTo(dest);
  EXPECT_EQ(dest.seconds, 30);
  EXPECT_EQ(dest.timeMode, 0);
  EXPECT_EQ(dest.subtree, 1);
  EXPECT_EQ(dest.maxResults, 100);
  EXPECT_EQ(LdapText(dest.baseDn), u"dc=example,dc=com");
  EXPECT_EQ(LdapText(dest.server), u"kept");
}

TEST_F(LdapSettingSheetTest, LookupSaveTakesTheSheetsLatestAttributeNames) {
  auto built = Build();
  CLdapSettingLookupPage& lookup = built->lookup();
  FillValidLookup(lookup);
  // Changed after the page was built and filled. A page that worked from its own earlier copy of
  // the block would save the old name. The name attribute, which nobody changed, must still be cn.
  SetLdapText(built->sheet.m_settings.faxAttr, u"telexNumber");
  alignas(4) LDAPSETTINGS dest = DefaultLdapSettings();
  lookup.SaveTo(dest);
  EXPECT_EQ(LdapText(dest.faxAttr), u"telexNumber");
  EXPECT_EQ(LdapText(dest.nameAttr), u"cn");
}

// The Attributes button edits the sheet's own block at once.
class ChangeFaxAttribute : public wxExpectModalBase<CImportLdapAttributeDlg, ChangeFaxAttribute> {
 protected:
  // Takes the place of the dialog's modal run: the hook is called instead of showing the window,
  // and its return value becomes the result of ShowModal.
  int OnInvoked(CImportLdapAttributeDlg* dialog) const override {
    // Without a real modal run nothing initialises the dialog, so it is done by hand. It must come
    // before Type, or loading the fields could overwrite the new name.
    dialog->InitDialog();
    Type(*dialog, IDC_ATTR_FAX, u"telexNumber");
    // Returning wxID_OK alone would end the dialog without running its OK handler. The press is
    // what carries the typed name into the sheet's block.
    Press(*dialog, qm::ui::IDOK);
    return wxID_OK;
  }
};

TEST_F(LdapSettingSheetTest, AttributesButtonChangesTheSheetsBlock) {
  auto built = Build();
  // The macro fails the test if the button opens no such dialog. The block is checked without OK
  // on the sheet, so the change does not wait for it.
  wxTEST_DIALOG(Press(built->lookup(), IDC_LDAPL_ATTRIBUTES), ChangeFaxAttribute());
  EXPECT_EQ(LdapText(built->sheet.m_settings.faxAttr), u"telexNumber");
}

// A modal run of the sheet.
class LdapSettingSheetRunTest : public LdapSettingSheetTest {
 protected:
  // Returns true when a block could be read from the registry. The block is first reset to the
  // defaults, so fields from an earlier use cannot pass for stored ones.
  static bool Stored(LDAPSETTINGS& block) {
    block = DefaultLdapSettings();
    return ReadLdapSettings(block) == 0;
  }
};

TEST_F(LdapSettingSheetRunTest, OkWritesTheBlockWithHopLimit3AndThePasswordProtected) {
  alignas(4) LDAPSETTINGS stored = DefaultLdapSettings();
  // A value other than 3, so that the 3 found after OK must have been written by the sheet and not
  // carried over from the stored block.
  stored.hopLimit = 7;
  SetLdapText(stored.baseDn, u"ou=stored");
  WriteLdapSettings(stored);

  CLdapSettingSheet sheet(u"LDAP Setup", nullptr);
  // Only prepares the steps. They run once DoModal has started the modal loop, which is also when
  // the page pointers may be used. The lambda captures locals by reference, so these must live
  // until DoModal returns.
  WhenModal(sheet, [&] {
    wxWindow& server = *sheet.m_pServerPage;
    Type(server, IDC_LDAPS_SERVER, u"ldap.example.com");
    // This click also puts the standard SSL port into the port box. No port is typed in this test,
    // and 636 is expected below because of it.
    ClickCheck(server, IDC_LDAPS_SSL, true);
    ClickCheck(server, IDC_LDAPS_AUTH, true);
    Type(server, IDC_LDAPS_USER, u"cn=admin,dc=example,dc=com");
    Type(server, IDC_LDAPS_PASSWORD, u"Secret-42");
    Press(sheet, wxID_OK);
  });
  EXPECT_EQ(sheet.DoModal(), qm::ui::IDOK);

  alignas(4) LDAPSETTINGS block;
  ASSERT_TRUE(Stored(block));
  EXPECT_EQ(LdapText(block.server), u"ldap.example.com");
  EXPECT_EQ(block.port, 636);
  EXPECT_EQ(block.ssl, 1);
  EXPECT_EQ(block.authRequired, 1);
  EXPECT_EQ(LdapText(block.user), u"cn=admin,dc=example,dc=com");
  EXPECT_EQ(block.hopLimit, 3);
  EXPECT_EQ(GetLdapPassword(block), u"Secret-42");
  // Neither the UTF-16 nor the UTF-8 form of the password is stored.
  const std::string field(reinterpret_cast<const char*>(block.password), sizeof block.password);
  // Both forms are searched for as raw bytes in the whole password field, not just at its start.
  // GetLdapPassword above has shown that the field does hold the password, so finding neither form
  // means it is stored transformed.
  const std::u16string utf16 = u"Secret-42";
  EXPECT_EQ(field.find("Secret-42"), std::string::npos);
  // The length is given in bytes, two for each UTF-16 unit: 9 characters make 18 bytes. Passing it
  // explicitly keeps the zero bytes between the letters in the searched string.
  EXPECT_EQ(field.find(std::string(reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2)), std::string::npos);
  // The search page was never shown: its part keeps what was read.
  EXPECT_EQ(LdapText(block.baseDn), u"ou=stored");
}

TEST_F(LdapSettingSheetRunTest, PlainPasswordOfAnOlderBlockIsShownAndStoredProtectedAtOk) {
  alignas(4) LDAPSETTINGS stored = DefaultLdapSettings();
  SetLdapText(stored.server, u"ldap.example.com");
  const std::u16string legacy = u"old-plain";
  // Copied straight into the field, past SetLdapPassword, to make a block whose password is
  // unprotected UTF-16. The sheet must recognise this form and show the text as it is.
  std::memcpy(stored.password, legacy.data(), legacy.size() * sizeof(char16_t));
  WriteLdapSettings(stored);

  CLdapSettingSheet sheet(u"LDAP Setup", nullptr);
  std::u16string shown;
  WhenModal(sheet, [&] {
    shown = TextOf(*sheet.m_pServerPage, IDC_LDAPS_PASSWORD);
    // Nothing was edited. Pressing OK is enough to replace the plain password with a protected
    // one.
    Press(sheet, wxID_OK);
  });
  EXPECT_EQ(sheet.DoModal(), qm::ui::IDOK);
  EXPECT_EQ(shown, legacy);
  alignas(4) LDAPSETTINGS block;
  ASSERT_TRUE(Stored(block));
  EXPECT_EQ(GetLdapPassword(block), legacy);
  // Compares just the bytes that held the plain text. They must differ now, while GetLdapPassword
  // still returns the same password.
  EXPECT_NE(std::memcmp(block.password, legacy.data(), legacy.size() * sizeof(char16_t)), 0);
}

TEST_F(LdapSettingSheetRunTest, OkSavesEveryPageThatWasShown) {
  CLdapSettingSheet sheet(u"LDAP Setup", nullptr);
  WhenModal(sheet, [&] {
    FillValidServer(*sheet.m_pServerPage);
    // SetSelection sends the page change events, so the server page is validated here. It must be
    // filled first, or the switch would be refused. Selecting the search page also makes it a page
    // that was shown, and its boxes are then saved at OK.
    sheet.GetBookCtrl()->SetSelection(1);
    FillValidLookup(*sheet.m_pLookupPage);
    // Replaces the 100 from FillValidLookup, which is also the default. With 7, a stored value can
    // come only from the box.
    Type(*sheet.m_pLookupPage, IDC_LDAPL_MAX_RESULTS, u"7");
    Press(sheet, wxID_OK);
  });
  EXPECT_EQ(sheet.DoModal(), qm::ui::IDOK);
  alignas(4) LDAPSETTINGS block;
  ASSERT_TRUE(Stored(block));
  EXPECT_EQ(LdapText(block.server), u"ldap.example.com");
  EXPECT_EQ(LdapText(block.baseDn), u"dc=example,dc=com");
  EXPECT_EQ(block.maxResults, 7);
  EXPECT_EQ(block.hopLimit, 3);
}

// An invalid page must hold the user in two ways: the change to the other page is refused, and so
// is OK. Results are gathered in locals while the sheet is open and compared after DoModal has
// returned.
TEST_F(LdapSettingSheetRunTest, InvalidPageKeepsTheSheetOpenWithTheFocusOnTheBox) {
  CLdapSettingSheet sheet(u"LDAP Setup", nullptr);
  std::vector<qmtest::SeenMessage> onSwitch, onOk;
  int selection = -1;
  bool stayedOpen = false, portFocused = false, portSelected = false;
  WhenModal(sheet, [&] {
    wxWindow& server = *sheet.m_pServerPage;
    Type(server, IDC_LDAPS_SERVER, u"ldap.example.com");
    Type(server, IDC_LDAPS_PORT, u"4999");
    // ChangeSelection would not do here, because it sends no events and so gives the page no
    // chance to refuse.
    onSwitch = Messages([&] { sheet.GetBookCtrl()->SetSelection(1); });
    // The refused change is undone once the toolkit has finished with it.
    sheet.CallAfter([&] {
      // Page 0 must be current again, or the following OK would not meet the invalid port on the
      // page in view.
      selection = sheet.GetBookCtrl()->GetSelection();
      onOk = Messages([&] { Press(sheet, wxID_OK); });
      stayedOpen = sheet.IsModal();
      // Focus exists only for a window that is really shown, which is why this test runs the sheet
      // modally and does not settle for built pages.
      portFocused = wxWindow::FindFocus() == Control(server, IDC_LDAPS_PORT);
      portSelected = AllSelected(server, IDC_LDAPS_PORT);
      // The refused OK has left the sheet open, so Cancel is needed to end the modal loop. It also
      // gives the IDCANCEL that is expected below.
      Press(sheet, wxID_CANCEL);
    });
  });
  EXPECT_EQ(sheet.DoModal(), qm::ui::IDCANCEL);
  ASSERT_EQ(onSwitch.size(), 1u);
  EXPECT_EQ(TextOf(onSwitch[0]), kPortMessage);
  EXPECT_EQ(selection, 0);
  ASSERT_EQ(onOk.size(), 1u);
  EXPECT_EQ(TextOf(onOk[0]), kPortMessage);
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(portFocused);
  EXPECT_TRUE(portSelected);
  alignas(4) LDAPSETTINGS block;
  // The registry started empty for this test, so finding no block shows that neither the refused
  // OK nor Cancel wrote one.
  EXPECT_FALSE(Stored(block));
}

// A password that cannot be sealed for the user (the per-user key is unreadable) is not
// stored as none: OK says so, keeps the sheet open on the password box and stores nothing.
TEST_F(LdapSettingSheetRunTest, APasswordThatCannotBeSealedKeepsTheSheetOpen) {
  std::filesystem::create_directories(qm::AppDataFolder() / "user.key");  // no key can be read there
  CLdapSettingSheet sheet(u"LDAP Setup", nullptr);
  std::vector<qmtest::SeenMessage> onOk;
  bool stayedOpen = false, passwordFocused = false;
  WhenModal(sheet, [&] {
    wxWindow& server = *sheet.m_pServerPage;
    Type(server, IDC_LDAPS_SERVER, u"ldap.example.com");
    // The logon is filled in completely and the port keeps its default 389, so the page passes its
    // checks and OK gets as far as sealing the password.
    ClickCheck(server, IDC_LDAPS_AUTH, true);
    Type(server, IDC_LDAPS_USER, u"cn=admin,dc=example,dc=com");
    Type(server, IDC_LDAPS_PASSWORD, u"Secret-42");
    onOk = Messages([&] { Press(sheet, wxID_OK); });
    // Asked before Cancel is pressed, because it has to tell whether the failed OK closed the
    // sheet.
    stayedOpen = sheet.IsModal();
    passwordFocused = wxWindow::FindFocus() == Control(server, IDC_LDAPS_PASSWORD);
    Press(sheet, wxID_CANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), qm::ui::IDCANCEL);
  ASSERT_EQ(onOk.size(), 1u);
  EXPECT_EQ(TextOf(onOk[0]),
            u"The password cannot be stored: the key that protects it for this user cannot be read or created.");
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(passwordFocused);
  alignas(4) LDAPSETTINGS block;
  // The server name was valid but is not stored either: the block is written as a whole or not at
  // all.
  EXPECT_FALSE(Stored(block));
}

TEST_F(LdapSettingSheetRunTest, CancelWritesNothingNotEvenNewAttributeNames) {
  alignas(4) LDAPSETTINGS stored = DefaultLdapSettings();
  SetLdapText(stored.server, u"before");
  WriteLdapSettings(stored);

  CLdapSettingSheet sheet(u"LDAP Setup", nullptr);
  WhenModal(sheet, [&] {
    Type(*sheet.m_pServerPage, IDC_LDAPS_SERVER, u"after");
    // Changes the block in memory as the attributes dialog would. Cancel has to drop this along
    // with the text typed into the boxes, and the stored name is still the default afterwards.
    SetLdapText(sheet.m_settings.faxAttr, u"telexNumber");
    Press(sheet, wxID_CANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), qm::ui::IDCANCEL);
  alignas(4) LDAPSETTINGS block;
  ASSERT_TRUE(Stored(block));
  EXPECT_EQ(LdapText(block.server), u"before");
  EXPECT_EQ(LdapText(block.faxAttr), u"facsimileTelephoneNumber");
}

// The limits are counted in characters. Text has to be written as typing does it, because the
// ChangeValue used by Type is not held to the limit or the digit filter.
TEST_F(LdapSettingSheetRunTest, BoxesStopAtTheirLimitsAndNumberBoxesTakeDigitsOnly) {
  const struct {
    UINT id;
    bool server;
    std::size_t limit;
    bool digits;
  } cases[] = {
      {IDC_LDAPS_SERVER, true, 64, false},    {IDC_LDAPS_PORT, true, 5, true},
      {IDC_LDAPS_USER, true, 255, false},     {IDC_LDAPS_PASSWORD, true, 127, false},
      {IDC_LDAPL_BASE_DN, false, 255, false}, {IDC_LDAPL_MAX_RESULTS, false, 3, true},
      {IDC_LDAPL_SECONDS, false, 3, true},
  };
  CLdapSettingSheet sheet(u"LDAP Setup", nullptr);
  WhenModal(sheet, [&] {
    // The user name and password boxes are disabled until this is ticked, and the table tests them
    // as well.
    ClickCheck(*sheet.m_pServerPage, IDC_LDAPS_AUTH, true);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.id);
      // The cast gives both branches of the conditional one common type, since the two pages are
      // different classes.
      wxWindow& page = c.server ? static_cast<wxWindow&>(*sheet.m_pServerPage) : *sheet.m_pLookupPage;
      // Sends no page change events, so the switch is not validated. That matters here, because
      // the boxes are left full of sevens: 77777 is no valid port, for example.
      sheet.GetBookCtrl()->ChangeSelection(c.server ? 0 : 1);
      auto* edit = dynamic_cast<wxTextCtrl*>(Control(page, c.id));
      ASSERT_NE(edit, nullptr);
      edit->ChangeValue("");
      // Three characters more than fit are written. The port box is offered 8 and must keep 5, the
      // password box is offered 130 and must keep 127.
      for (std::size_t i = 0; i < c.limit + 3; ++i) edit->WriteText("7");  // typed one by one
      EXPECT_EQ(edit->GetValue().length(), c.limit);
      auto* validator = dynamic_cast<wxTextValidator*>(edit->GetValidator());
      // The digit filter must be present on the number boxes and absent from the others. A box
      // without a text validator counts as unfiltered.
      EXPECT_EQ(validator != nullptr && validator->HasFlag(wxFILTER_DIGITS), c.digits);
    }
    Press(sheet, wxID_CANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), qm::ui::IDCANCEL);
}

TEST_F(LdapSettingSheetRunTest, HelpButtonOnlyWithAHelpFileAndItOpensContext100007) {
  qmtest::ScopedHelpFile help;
  qmtest::RecordingHelpViewer viewer;
  for (const bool withHelp : {false, true}) {
    SCOPED_TRACE(withHelp);
    // Set before the sheet is made, so that the sheet finds the right state when it decides about
    // its Help button.
    GetLibraryApp().SetHelpFilePath(withHelp ? u"/opt/help/Quillmate.chm" : CQVADBKIFApp::kNoHelpFile);
    // The viewer outlives both rounds, so requests from one must not be counted in the next.
    viewer.requests.clear();
    CLdapSettingSheet sheet(u"LDAP Setup", nullptr);
    bool hasHelp = false;
    WhenModal(sheet, [&] {
      hasHelp = sheet.FindWindow(wxID_HELP) != nullptr;
      if (hasHelp) {
        Press(sheet, wxID_HELP);
        // Help is asked for once on each page. Both requests must carry the same number, so the
        // topic belongs to the sheet and not to the page in view.
        sheet.GetBookCtrl()->ChangeSelection(1);
        Press(sheet, wxID_HELP);
      }
      Press(sheet, wxID_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), qm::ui::IDCANCEL);
    EXPECT_EQ(hasHelp, withHelp);
    // Two presses give two requests with a help file. Without one there is no button to press, so
    // the list must stay empty.
    ASSERT_EQ(viewer.requests.size(), withHelp ? 2u : 0u);
    for (const auto& request : viewer.requests) EXPECT_EQ(request.data, 100007u);
  }
}

}  // namespace
