// The scan-folder wizard's window-free rules: cleaning texts, the folder page's Next rule,
// the path below the share, the account pages' rules and the confirmation rows.
#include <gtest/gtest.h>

#include <filesystem>

#include "AddressBook/dialogs/rules/ScanFolderChecks.h"
#include "AddressBook/model/AdrMemberAioServer.h"
#include "AddressBook/services/ShareUtils.h"
#include "platform/accounts/MemoryAccountBackend.h"
#include "platform/base/Text.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;

// The text is cleaned in place and the return value tells whether anything was taken out. In the
// second case the tab, the line break and 0x1f go, which leaves "abc". 0x7f counts as a control
// character as well, while the accented letter stays.
TEST(ScanFolderChecksTest, ControlCharactersAreRemoved) {
  const struct {
    std::u16string text, cleaned;
    bool removed;
  } cases[] = {
      {u"plain", u"plain", false},
      {u"a\tb\nc\x1f", u"abc", true},
      {std::u16string(u"x\x7fy"), u"xy", true},
      {u"caf\u00e9", u"caf\u00e9", false},
  };
  for (const auto& c : cases) {
    std::u16string text = c.text;
    EXPECT_EQ(CleanControlChars(text), c.removed) << qm::Utf16ToUtf8(c.cleaned);
    EXPECT_EQ(text, c.cleaned);
  }
}

// The comparison works on whole path parts, not on leading text: "/home/me/Sca" begins the same
// way as "/home/me/Scans" but is another folder. A trailing separator makes no difference, and an
// empty folder is parent of nothing.
TEST(ScanFolderChecksTest, ASharedFolderMustBeTheFolderOrAParent) {
  const struct {
    std::u16string folder, path;
    bool parent;
  } cases[] = {
      {u"/home/me/Scans", u"/home/me/Scans", true},
      {u"/home/me/Scans/", u"/home/me/Scans", true},
      {u"/home/me", u"/home/me/Scans/2024", true},
      {u"/", u"/home", true},
      // Contains the text but is not a parent.
      {u"/home/me/Sca", u"/home/me/Scans", false},
      {u"/home/me/Scans/2024", u"/home/me/Scans", false},
      {u"", u"/home", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsFolderOrParent(c.folder, c.path), c.parent) << qm::Utf16ToUtf8(c.folder + u" " + c.path);
  }
  // The share's part and the separator after it are cut off, and so is the one at the end. When
  // folder and share are the same, nothing remains, even if only one of them ends in a separator.
  EXPECT_EQ(PathBelowShare(u"/home/me/Scans/2024/a/", u"/home/me/Scans"), u"2024/a");
  EXPECT_EQ(PathBelowShare(u"/home/me/Scans", u"/home/me/Scans/"), u"");
  EXPECT_EQ(WithoutTrailingSeparators(u"/home/me//"), u"/home/me");
  // The root consists of nothing but its separator and has to keep it, or the path would become
  // empty.
  EXPECT_EQ(WithoutTrailingSeparators(u"/"), u"/");
}

TEST(ScanFolderChecksTest, TheFolderPagesNextRule) {
  qm::accounts::MemoryAccountBackend backend;
  // Share look-ups now go to the in-memory back end instead of the real PC. It is a local object,
  // so the pointer is taken back at the end of the test, before the object goes.
  SetShareBackend(&backend);
  qm::test::TempDir dir{"qmchecks-"};
  const std::u16string scans = qm::Utf8ToUtf16((dir.path() / "Scans").string());
  // The folders have to exist on disk, because existence is part of the rule: the "missing folder"
  // case differs from a good one by the added "x".
  fs::create_directories(dir.path() / "Scans" / "2024");
  const std::u16string below = scans + u"/2024";
  // The input holds host, folder, own shared folder, share name and a flag. With the flag true the
  // third field may stay empty, as the network path case shows. With it false that field must name
  // the folder or one of its parents, so swapping "Scans" and "Scans/2024" turns a pass into a
  // refusal. The network path passes although no such folder exists on this disk. A share name may
  // have 32 characters but not 33.
  const struct {
    const char* name;
    FolderPageInput input;
    bool next;
  } cases[] = {
      {"all given", {u"PC", scans, scans, u"SCAN_1$", true}, true},
      {"no host", {u"", scans, scans, u"SCAN_1$", true}, false},
      {"no folder", {u"PC", u"", u"", u"SCAN_1$", true}, false},
      {"missing folder", {u"PC", scans + u"x", u"", u"SCAN_1$", true}, false},
      {"bare drive", {u"PC", u"C:", u"", u"SCAN_1$", true}, false},
      {"network path", {u"fileserver", u"\\\\fileserver\\scans", u"", u"scans", true}, true},
      {"own shared folder, a parent", {u"PC", below, scans, u"S", false}, true},
      {"own shared folder, missing", {u"PC", below, u"", u"S", false}, false},
      {"own shared folder, not a parent", {u"PC", scans, below, u"S", false}, false},
      {"no share name", {u"PC", scans, scans, u"", true}, false},
      {"share name of 33 characters", {u"PC", scans, scans, std::u16string(33, u'A'), true}, false},
      {"share name of 32 characters", {u"PC", scans, scans, std::u16string(32, u'A'), true}, true},
      {"forbidden character", {u"PC", scans, scans, u"a,b", true}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderNextAllowed(c.input), c.next) << c.name;
  SetShareBackend(nullptr);
}

// Two separate rules run on the same input: one decides whether Next is available, the other which
// error is reported. A non-ASCII login leaves Next available and is then reported, while an empty
// or overlong login or a comma blocks Next without any error of its own.
TEST(ScanFolderChecksTest, AccountRules) {
  const struct {
    const char* name;
    std::u16string login, password, confirmation;
    bool next;
    AccountInputError error;
  } cases[] = {
      {"good", u"QV_ab12", u"pw", u"pw", true, AccountInputError::None},
      {"empty login", u"", u"pw", u"pw", false, AccountInputError::None},
      {"21 characters", std::u16string(21, u'a'), u"", u"", false, AccountInputError::None},
      {"comma", u"a,b", u"", u"", false, AccountInputError::None},
      {"long password", u"a", std::u16string(33, u'p'), u"", false, AccountInputError::PasswordsDiffer},
      {"non-ASCII login", u"j\u00f6rg", u"", u"", true, AccountInputError::LoginChars},
      {"non-ASCII password", u"a", u"p\u00e4ss", u"p\u00e4ss", true, AccountInputError::PasswordChars},
      {"non-ASCII confirmation", u"a", u"pass", u"p\u00e4ss", true, AccountInputError::ConfirmationChars},
      {"letter case differs", u"a", u"Secret", u"secret", true, AccountInputError::PasswordsDiffer},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AccountNextAllowed(c.login, c.password, c.confirmation), c.next) << c.name;
    EXPECT_EQ(CheckAccountInput(c.login, c.password, c.confirmation), c.error) << c.name;
  }
}

TEST(ScanFolderChecksTest, ConfirmationRowsFollowTheChoices) {
  qm::accounts::MemoryAccountBackend backend;
  backend.AddExistingUser({"alice", 1001, "Alice", false});
  // Carries the comment text that marks an account as the scanner's own; alice above does not, so
  // her account counts as one the user specified.
  backend.AddExistingUser({"QV_own", 1600, "Account for the scanner to save the scanned images to PC", true});
  backend.AddExistingShare({"Shared", "/srv/shared", "", false});
  SetShareBackend(&backend);
  CAdrMemberAioServer server;
  server.m_serverName = u"PC";
  server.m_shareName = u"S$";
  server.m_loginName = u"QV_new";
  // The remarks depend on the facts together with the account behind the login. The same first
  // three facts give "Create and Use" for the new QV_new but "On" for QV_own, which was made
  // already. An empty folder in the last case turns "shared folder" into "share name", as only the
  // name is known then.
  const struct {
    const char* name;
    std::u16string login;
    ConfirmationFacts facts;
    std::u16string shareRemark, loginRemark, autoShare, scanUser;
  } cases[] = {
      {"new account", u"QV_new", {true, true, u"/home/me/Scans", 0}, u"Sharing the folder automatically",
       u"Creating a new user account", u"On", u"Create and Use"},
      {"the program's account, made already", u"QV_own", {true, true, u"/home/me/Scans", 1},
       u"Sharing the folder automatically", u"Using the scanner account", u"On", u"On"},
      {"someone's account", u"alice", {true, false, u"/home/me/Scans", 0}, u"Sharing the folder automatically",
       u"Using user specified account", u"On", u"Off"},
      {"shared folder", u"alice", {false, false, u"/srv/shared", 0}, u"Using user specified shared folder",
       u"Using user specified account", u"Off", u"Off"},
      {"share elsewhere", u"QV_new", {false, false, u"", 0}, u"Using user specified share name",
       u"Using user specified account", u"Off", u"Off"},
  };
  for (const auto& c : cases) {
    server.m_loginName = c.login;
    const std::vector<ConfirmationRow> rows = ConfirmationRows(server, c.facts);
    // An assertion, because the checks below index rows up to 7 and must not run on a shorter
    // list.
    ASSERT_EQ(rows.size(), 8u) << c.name;
    EXPECT_EQ(rows[0].item, u"Save In (Server Name / IP Address)") << c.name;
    EXPECT_EQ(rows[1].remarks, c.shareRemark) << c.name;
    EXPECT_EQ(rows[3].remarks, c.loginRemark) << c.name;
    // The password row shows a fixed mask of eight characters, so its length tells nothing about
    // the password.
    EXPECT_EQ(rows[4].setting, u"********") << c.name;
    EXPECT_EQ(rows[5].setting, c.autoShare) << c.name;
    EXPECT_EQ(rows[6].setting, c.facts.folder) << c.name;
    EXPECT_EQ(rows[7].setting, c.scanUser) << c.name;
  }
  // Withdraws the pointer before the local back end is destroyed.
  SetShareBackend(nullptr);
}

}  // namespace

TEST(ScanFolderChecks, AFolderNameThatIsNoFullPathIsRefusedAsTheHelperRefusesIt) {
  // One sample for each way to fail: a relative path, a "." part, a ".." part, the empty name and
  // the bare root, which is refused although it starts with "/".
  for (const char16_t* folder : {u"relative/folder", u"/srv/./scans", u"/srv/../etc", u"", u"/"}) {
    EXPECT_EQ(RefusedScanFolder(folder), ScanFolderRefusal::NotFullPath) << qm::Utf16ToUtf8(folder);
  }
  EXPECT_EQ(ScanFolderRefusalMessage(ScanFolderRefusal::NotFullPath),
            u"This folder cannot be shared for scanning:\nIts name must be a full path from \"/\", without \".\" "
            u"or \"..\" parts.");
  EXPECT_EQ(ScanFolderRefusalMessage(ScanFolderRefusal::None), u"");
}
