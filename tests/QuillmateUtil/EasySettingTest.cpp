// The helper's six methods on the in-memory back end, with real temporary folders for the
// folder checks: what they do, and every refusal of a text, folder or account.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "QuillmateUtil/EasySetting.h"
#include "platform/accounts/MemoryAccountBackend.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;
using namespace qm::accounts;
using Op = MemoryAccountBackend::Operation;

constexpr char kComment[] = "Account for the scanner to save the scanned images to PC";
constexpr char kRemark[] = "Sharing for the scanner to save the scanned images to PC";

// Gives each test a fresh in-memory account system, a real temporary folder owned by the caller,
// and one account for each kind the helper tells apart. Ownership of an account takes two facts:
// the program's mark (the fourth value) and the creator's uid (the fifth). QV_own and QV_off have
// both for this caller, QV_theirs names another creator, QV_older names none, and the rest are
// unmarked.
class EasySettingTest : public ::testing::Test {
 protected:
  EasySettingTest() {
    // As root the caller is a stand-in user who owns the test folders; otherwise the tester.
    caller = geteuid() == 0 ? 1234 : getuid();
    // chmod ignores the umask, so the parent folder is certain not to be writable by group or
    // others. A parent that anyone may change is a reason for refusal, tested separately below.
    chmod(dir.path().c_str(), 0755);
    // Needs caller to be set already, since MakeFolder gives the folder to that uid.
    folder = MakeFolder("Scans");
    backend.AddExistingUser({"daemon", 1, "daemon", false});
    backend.AddExistingUser({"me", caller, "The caller", false});
    backend.AddExistingUser({"alice", 1001, "Alice", false});
    backend.AddExistingUser({"QV_own", 1600, kComment, true, caller});
    // The last argument makes the account start disabled, so tests can see it being switched on.
    backend.AddExistingUser({"QV_off", 1601, kComment, true, caller}, "pw", false);
    // Made for another user, and made before the creator was recorded.
    backend.AddExistingUser({"QV_theirs", 1602, kComment, true, caller + 1});
    backend.AddExistingUser({"QV_older", 1603, kComment, true}, "pw", false);
    // Not regular users: nobody, and a uid above the last regular one.
    backend.AddExistingUser({"nobody", 65534, "nobody", false});
    backend.AddExistingUser({"high", 65000, "High", false});
    backend.SetComputerName("SCANPC");
  }
  std::string MakeFolder(const std::string& name) {
    const fs::path path = dir.path() / name;
    fs::create_directories(path);
    // A folder made by root belongs to root, and sharing it for uid 1234 would be refused as
    // someone else's. Any other tester already owns what it creates. A group of -1 leaves the
    // group unchanged.
    if (geteuid() == 0) {
      EXPECT_EQ(chown(path.c_str(), caller, static_cast<gid_t>(-1)), 0);
    }
    return path.string();
  }

  qm::test::TempDir dir{"qmeasy-"};
  uid_t caller = 0;
  std::string folder;
  MemoryAccountBackend backend;
};

// The helper for the fixture's caller, naming this PC also by 192.0.2.7.
#define EASY CEasySetting(backend, caller, "192.0.2.7")

TEST_F(EasySettingTest, CreatesAMarkedEnabledUserWithItsPassword) {
  CEasySetting e = EASY;
  EXPECT_EQ(e.CreateUser("QV_ab12CD34", "Pass word 14ch", kComment), EASY_S_OK);
  const auto user = backend.FindUser("QV_ab12CD34");
  ASSERT_TRUE(user);
  EXPECT_TRUE(user->programAccount);
  EXPECT_EQ(user->creator, caller) << "the mark records for whom the account was made";
  EXPECT_EQ(user->comment, kComment);
  EXPECT_EQ(backend.PasswordOf("QV_ab12CD34"), "Pass word 14ch");
  EXPECT_EQ(e.IsEnableUserAccount("QV_ab12CD34"), EASY_S_OK);
}

// Each row spoils one argument or names an account that may not be created. A colon separates the
// fields of a passwd entry and a line break ends it, and a leading "-" could be read as an option
// by a command.
TEST_F(EasySettingTest, CreatingRefusesBadTextsAndExistingAccounts) {
  CEasySetting e = EASY;
  const struct {
    std::string user, password, comment;
  } cases[] = {
      {"-o", "pw", kComment},       {"a:b", "pw", kComment},       {"", "pw", kComment},
      {"QV_x", "", kComment},       {"QV_x", "two\nlines", kComment}, {"QV_x", "pw", "a:b"},
      {"QV_x", "pw", "x\ny"},       {"alice", "pw", kComment},     {"root", "pw", kComment},
  };
  for (const auto& c : cases) EXPECT_EQ(e.CreateUser(c.user, c.password, c.comment), EASY_S_FALSE) << c.user;
  // Four of the rows ask for QV_x with a bad password or comment, so this shows that a refusal
  // leaves no account behind.
  EXPECT_FALSE(backend.FindUser("QV_x"));
  // With valid texts the refusal can only come from the back end, whose failure has to reach the
  // caller as EASY_S_FALSE.
  backend.AddFailure(Op::CreateUser);
  EXPECT_EQ(e.CreateUser("QV_y", "pw", kComment), EASY_S_FALSE);
}

TEST_F(EasySettingTest, OnlyTheProgramsOwnAccountsAreDeletedOrSwitched) {
  CEasySetting e = EASY;
  // The names cover a system account, the caller, another regular user, a missing one and two
  // malformed texts; none carries the program's mark.
  for (const char* user : {"root", "daemon", "me", "alice", "nobody_here", "-rf", "a/b"}) {
    EXPECT_EQ(e.DeleteUser(user), EASY_S_FALSE) << user;
    EXPECT_EQ(e.EnableUser(user, false), EASY_S_FALSE) << user;
  }
  EXPECT_TRUE(backend.FindUser("alice"));
  EXPECT_TRUE(backend.IsUserEnabled("alice"));

  // QV_off is marked and was made for this caller, so it can go through the whole cycle: on, off,
  // deleted.
  EXPECT_EQ(e.EnableUser("QV_off", true), EASY_S_OK);
  EXPECT_TRUE(backend.IsUserEnabled("QV_off"));
  EXPECT_EQ(e.EnableUser("QV_off", false), EASY_S_OK);
  EXPECT_EQ(e.IsEnableUserAccount("QV_off"), EASY_S_FALSE);
  EXPECT_EQ(e.DeleteUser("QV_off"), EASY_S_OK);
  EXPECT_FALSE(backend.FindUser("QV_off"));
  EXPECT_EQ(e.IsEnableUserAccount("QV_off"), EASY_S_FALSE);  // missing
}

TEST_F(EasySettingTest, AccountsMadeForAnotherUserAreNeitherSwitchedNorDeleted) {
  CEasySetting e = EASY;
  for (const char* enable : {"0", "1"}) {
    // Sent through Handle, so the check on the creator is shown to hold for encoded requests as
    // well as for direct calls. Even enabling is refused here, unlike for an account with no
    // recorded creator.
    EXPECT_EQ(e.Handle({EasySettingMethod::EnableUser, {"QV_theirs", enable}}).result, EASY_S_FALSE) << enable;
  }
  EXPECT_EQ(e.DeleteUser("QV_theirs"), EASY_S_FALSE);
  EXPECT_TRUE(backend.FindUser("QV_theirs"));
  EXPECT_TRUE(backend.IsUserEnabled("QV_theirs"));
  // Without a known creator the account is switched on again, never off, never deleted.
  EXPECT_EQ(e.EnableUser("QV_older", true), EASY_S_OK);
  // The account was switched on just before, so a disable that wrongly went through would show in
  // the IsUserEnabled check below.
  EXPECT_EQ(e.EnableUser("QV_older", false), EASY_S_FALSE);
  EXPECT_EQ(e.DeleteUser("QV_older"), EASY_S_FALSE);
  EXPECT_TRUE(backend.IsUserEnabled("QV_older"));
  // The caller's own: both.
  EXPECT_EQ(e.EnableUser("QV_own", false), EASY_S_OK);
  EXPECT_EQ(e.DeleteUser("QV_own"), EASY_S_OK);
}

TEST_F(EasySettingTest, QueriesAnswerOnlyForRegularAccountsOfOthers) {
  CEasySetting e = EASY;
  EXPECT_EQ(e.IsEnableUserAccount("alice"), EASY_S_OK);
  // The fixture's nobody and high do exist and are enabled; their uids, 65534 and 65000, rule them
  // out. daemon fails at the other end with uid 1.
  for (const char* user : {"root", "daemon", "me", "nobody_here", "a b", "nobody", "high"}) {
    EXPECT_EQ(e.IsEnableUserAccount(user), EASY_S_FALSE) << user;
  }
}

TEST_F(EasySettingTest, SharingMakesTheShareForTheUserAndExtendsTheFolder) {
  CEasySetting e = EASY;
  std::int16_t code = -1;
  // The password has no effect on the outcome: "unused" here and the empty text in the next call
  // both succeed.
  ASSERT_EQ(e.SetKyoyu(folder, "SCAN_AB12CD34$", "QV_own", "unused", kRemark, &code), EASY_S_OK);
  EXPECT_EQ(code, KYOYU_OK);
  EXPECT_EQ(backend.ShareUserOf("SCAN_AB12CD34$"), "QV_own");
  EXPECT_EQ(backend.FolderUsers(folder), std::set<std::string>{"QV_own"});
  const auto shares = backend.ListShares();
  // Asserted, because front() on an empty list is undefined.
  ASSERT_EQ(shares->size(), 1u);
  EXPECT_EQ(shares->front().path, folder);
  EXPECT_EQ(shares->front().remark, kRemark);

  // The same name for the same folder is done; for another folder it is a failure.
  EXPECT_EQ(e.SetKyoyu(folder, "scan_ab12cd34$", "QV_own", "", kRemark, &code), EASY_S_OK);
  EXPECT_EQ(code, KYOYU_OK);
  // Share names are compared without regard to case, so the lower-case request above found the
  // existing share. The name alone is not enough, though: with a different folder it counts as
  // taken.
  EXPECT_EQ(e.SetKyoyu(MakeFolder("Other"), "SCAN_AB12CD34$", "QV_own", "", kRemark, &code), EASY_S_FALSE);
  EXPECT_EQ(code, KYOYU_ERR_NAME_TAKEN);
  EXPECT_EQ(backend.ListShares()->size(), 1u);
}

// Each row changes one argument of an otherwise acceptable request, so a refusal can be traced to
// that argument. Faults in the share name, remark or folder give KYOYU_ERR_SHARE, and faults in
// the user give KYOYU_ERR_ACCOUNT.
TEST_F(EasySettingTest, SharingRefusesEveryUnsafeAsk) {
  fs::create_directory_symlink(folder, dir.path() / "link");
  std::ofstream(dir.path() / "file") << "x";
  const std::string linked = (dir.path() / "link").string();
  const std::string open = MakeFolder("open");
  // Set with chmod because the umask would normally strip the write bits from a new folder.
  chmod(open.c_str(), 0777);
  // This inner folder belongs to the caller, so the open parent is the one reason left to refuse
  // it: whoever can write to the parent could swap the folder for another.
  MakeFolder("open/Scans");
  const struct {
    const char* what;
    std::string folder, share, user, remark;
    std::int16_t code;
  } cases[] = {
      {"share name with ]", folder, "a]b", "QV_own", kRemark, KYOYU_ERR_SHARE},
      {"share name with [", folder, "[global", "QV_own", kRemark, KYOYU_ERR_SHARE},
      {"share name with %", folder, "S%U", "QV_own", kRemark, KYOYU_ERR_SHARE},
      {"share name with /", folder, "a/b", "QV_own", kRemark, KYOYU_ERR_SHARE},
      {"share name with :", folder, "a:b", "QV_own", kRemark, KYOYU_ERR_SHARE},
      {"share name with a line break", folder, "a\nb", "QV_own", kRemark, KYOYU_ERR_SHARE},
      {"share name with a control character", folder, "a\x01", "QV_own", kRemark, KYOYU_ERR_SHARE},
      {"reserved share name", folder, "homes", "QV_own", kRemark, KYOYU_ERR_SHARE},
      {"remark with a line break", folder, "S$", "QV_own", "r\n[x]", KYOYU_ERR_SHARE},
      {"relative folder", "Scans", "S$", "QV_own", kRemark, KYOYU_ERR_SHARE},
      {"folder through a link", linked, "S$", "QV_own", kRemark, KYOYU_ERR_SHARE},
      {"missing folder", folder + "/missing", "S$", "QV_own", kRemark, KYOYU_ERR_SHARE},
      {"file, not a folder", (dir.path() / "file").string(), "S$", "QV_own", kRemark, KYOYU_ERR_SHARE},
      {"folder of someone else", "/usr", "S$", "QV_own", kRemark, KYOYU_ERR_SHARE},
      {"folder with ..", folder + "/..", "S$", "QV_own", kRemark, KYOYU_ERR_SHARE},
      {"root as user", folder, "S$", "root", kRemark, KYOYU_ERR_ACCOUNT},
      {"system account", folder, "S$", "daemon", kRemark, KYOYU_ERR_ACCOUNT},
      {"the caller's own account", folder, "S$", "me", kRemark, KYOYU_ERR_ACCOUNT},
      {"missing account", folder, "S$", "nobody_here", kRemark, KYOYU_ERR_ACCOUNT},
      {"nobody", folder, "S$", "nobody", kRemark, KYOYU_ERR_ACCOUNT},
      {"a uid above the last regular one", folder, "S$", "high", kRemark, KYOYU_ERR_ACCOUNT},
      {"a disabled account, which cannot log on", folder, "S$", "QV_off", kRemark, KYOYU_ERR_ACCOUNT},
      {"below a folder anyone may change", open + "/Scans", "S$", "QV_own", kRemark, KYOYU_ERR_SHARE},
      {"user name as an option", folder, "S$", "-x", kRemark, KYOYU_ERR_ACCOUNT},
  };
  CEasySetting e = EASY;
  for (const auto& c : cases) {
    std::int16_t code = -1;
    EXPECT_EQ(e.SetKyoyu(c.folder, c.share, c.user, "pw", c.remark, &code), EASY_S_FALSE) << c.what;
    EXPECT_EQ(code, c.code) << c.what;
  }
  // Checked after all rows, so no refused request may have left a share or a folder entry, not
  // even one whose fault was in the last argument looked at.
  EXPECT_TRUE(backend.ListShares()->empty());
  EXPECT_TRUE(backend.FolderUsers(folder).empty());
}

TEST_F(EasySettingTest, AShareAskedForAgainGetsItsFolderRightsAgain) {
  // The program's share of the folder for the user is there, the folder's rights are not
  // (the first request failed at that step).
  backend.AddExistingShare({"S$", folder, kRemark, true, {}, caller}, "QV_own");
  CEasySetting e = EASY;
  std::int16_t code = -1;
  // Asking for "s$" finds the existing "S$", adds no second share and still grants the missing
  // folder entry. This is what lets a user repeat a request that stopped halfway.
  EXPECT_EQ(e.SetKyoyu(folder, "s$", "QV_own", "", kRemark, &code), EASY_S_OK);
  EXPECT_EQ(code, KYOYU_OK);
  EXPECT_EQ(backend.FolderUsers(folder), std::set<std::string>{"QV_own"});
  EXPECT_EQ(backend.ListShares()->size(), 1u);

  // Removing one of two shares of the folder for the user keeps its rights.
  ASSERT_EQ(e.SetKyoyu(folder, "T$", "QV_own", "", kRemark, &code), EASY_S_OK);
  // T$ still shares the same folder for QV_own, so its entry has to survive; it goes only with the
  // last such share, removed below.
  EXPECT_EQ(e.ClearKyoyu("SCANPC", "S$", "QV_own", &code), EASY_S_OK);
  EXPECT_EQ(backend.FolderUsers(folder), std::set<std::string>{"QV_own"});
  EXPECT_EQ(e.ClearKyoyu("SCANPC", "T$", "QV_own", &code), EASY_S_OK);
  EXPECT_TRUE(backend.FolderUsers(folder).empty());

  // A share of that name for another user, or not the program's, is taken.
  backend.AddExistingShare({"Theirs$", folder, kRemark, false}, "QV_own");
  // This share has the program's mark but belongs to alice, while Theirs$ is for QV_own but lacks
  // the mark. Reuse needs both to match.
  backend.AddExistingShare({"Alices$", folder, kRemark, true}, "alice");
  for (const char* name : {"Theirs$", "Alices$"}) {
    EXPECT_EQ(e.SetKyoyu(folder, name, "QV_own", "", kRemark, &code), EASY_S_FALSE) << name;
    EXPECT_EQ(code, KYOYU_ERR_NAME_TAKEN) << name;
  }
  // A name that is taken has to be noticed before any folder rights are granted.
  EXPECT_TRUE(backend.FolderUsers(folder).empty());
}

// Fails one back-end step at a time and expects a code that names that step: listing the shares,
// adding the share or granting the folder.
TEST_F(EasySettingTest, SharingReportsWhereTheSystemFailedAndLeavesNoShare) {
  const struct {
    Op failing;
    std::int16_t code;
  } cases[] = {
      {Op::ListShares, KYOYU_ERR_ACCESS},
      {Op::AddShare, KYOYU_ERR_SHARE},
      {Op::GrantFolder, KYOYU_ERR_ACL},
  };
  for (const auto& c : cases) {
    // A new back end for each row keeps failures and leftovers of one row out of the next.
    MemoryAccountBackend failing;
    // No creator is recorded here, yet the request gets as far as the failing step: sharing does
    // not demand one, while disabling and deleting do.
    failing.AddExistingUser({"QV_own", 1600, kComment, true});
    failing.AddFailure(c.failing);
    CEasySetting e(failing, caller, {});
    std::int16_t code = -1;
    EXPECT_EQ(e.SetKyoyu(folder, "S$", "QV_own", "", kRemark, &code), EASY_S_FALSE);
    EXPECT_EQ(code, c.code);
    // Left out for the row where listing is the operation told to fail. In the GrantFolder row the
    // empty list means that a share added before the failed grant was taken back.
    if (c.failing != Op::ListShares) {
      EXPECT_TRUE(failing.ListShares()->empty()) << "a share whose folder the user cannot use does not stay";
    }
  }
}

TEST_F(EasySettingTest, ClearingRemovesTheProgramsShareAndTheUsersFolderEntry) {
  CEasySetting e = EASY;
  std::int16_t code = -1;
  ASSERT_EQ(e.SetKyoyu(folder, "S$", "QV_own", "", kRemark, &code), EASY_S_OK);
  // Both the computer name, set as "SCANPC" in the fixture, and the share name match without
  // regard to case.
  EXPECT_EQ(e.ClearKyoyu("scanpc", "s$", "QV_own", &code), EASY_S_OK);
  EXPECT_EQ(code, KYOYU_OK);
  EXPECT_TRUE(backend.ListShares()->empty());
  EXPECT_TRUE(backend.FolderUsers(folder).empty());

  // Named by this PC's address, with no user: only the share goes.
  ASSERT_EQ(e.SetKyoyu(folder, "S$", "QV_own", "", kRemark, &code), EASY_S_OK);
  // The address is the one the EASY macro hands to the helper as another name of this PC.
  EXPECT_EQ(e.ClearKyoyu("192.0.2.7", "S$", "", &code), EASY_S_OK);
  EXPECT_TRUE(backend.ListShares()->empty());
  // Without a user name the helper is not told whose folder entry to remove, so QV_own keeps its
  // rights.
  EXPECT_EQ(backend.FolderUsers(folder), std::set<std::string>{"QV_own"});
}

TEST_F(EasySettingTest, ClearingRefusesWhatTheProgramDidNotMake) {
  CEasySetting e = EASY;
  std::int16_t code = -1;
  ASSERT_EQ(e.SetKyoyu(folder, "S$", "QV_own", "", kRemark, &code), EASY_S_OK);
  backend.AddExistingShare({"Public", folder, "theirs", false});

  // Another host: nothing is touched, and a user makes it a failure.
  EXPECT_EQ(e.ClearKyoyu("otherpc", "S$", "QV_own", &code), EASY_S_FALSE);
  // The user's folder entry could not be cleared, and that is what the code reports; the count of
  // two further down shows that S$ is still there.
  EXPECT_EQ(code, KYOYU_ERR_ACE);
  // A share the program did not make stays.
  EXPECT_EQ(e.ClearKyoyu("SCANPC", "Public", "", &code), EASY_S_FALSE);
  EXPECT_EQ(code, KYOYU_ERR_UNSHARE);
  EXPECT_EQ(backend.ListShares()->size(), 2u);
  // Administrator, root or the caller: the share goes, the folder's rights stay.
  for (const char* user : {"Administrator", "root", "me"}) {
    // Shares the folder again in each round, because the round before removed S$ even though it
    // returned EASY_S_FALSE.
    ASSERT_EQ(e.SetKyoyu(folder, "S$", "QV_own", "", kRemark, &code), EASY_S_OK);
    EXPECT_EQ(e.ClearKyoyu("SCANPC", "S$", user, &code), EASY_S_FALSE) << user;
    EXPECT_EQ(code, KYOYU_ERR_ACE) << user;
    // The one left is Public. A failed result therefore does not mean that nothing changed: the
    // code KYOYU_ERR_ACE says the folder step failed, after the share had gone.
    EXPECT_EQ(backend.ListShares()->size(), 1u) << user;
  }
  EXPECT_EQ(backend.FolderUsers(folder), std::set<std::string>{"QV_own"});
  // The program's shares made for another user, or for no one known, stay.
  backend.AddExistingShare({"Bobs$", folder, kRemark, true, {}, caller + 1}, "QV_theirs");
  // With no creator given, the share is nobody's as far as the helper can tell, so it is treated
  // like one made for another user.
  backend.AddExistingShare({"Older$", folder, kRemark, true}, "QV_older");
  for (const char* name : {"Bobs$", "Older$"}) {
    EXPECT_EQ(e.ClearKyoyu("SCANPC", name, "", &code), EASY_S_FALSE) << name;
    EXPECT_EQ(code, KYOYU_ERR_UNSHARE) << name;
  }
  // Public, Bobs$ and Older$ remain.
  EXPECT_EQ(backend.ListShares()->size(), 3u);
}

TEST_F(EasySettingTest, AUserIsDeletedOnlyWhenNoShareNamesIt) {
  CEasySetting e = EASY;
  std::int16_t code = -1;
  ASSERT_EQ(e.SetKyoyu(folder, "S$", "QV_own", "", kRemark, &code), EASY_S_OK);
  // The share S$ still names the account, and deleting it now would leave a share for a user who
  // no longer exists.
  EXPECT_EQ(e.DeleteUser("QV_own"), EASY_S_FALSE);
  EXPECT_TRUE(backend.FindUser("QV_own"));
  // Cleared with an empty user on purpose: the folder entry stays behind, so the last check shows
  // that DeleteUser removes it.
  ASSERT_EQ(e.ClearKyoyu("SCANPC", "S$", "", &code), EASY_S_OK);
  EXPECT_EQ(e.DeleteUser("QV_own"), EASY_S_OK);
  EXPECT_TRUE(backend.FolderUsers(folder).empty()) << "the rights went with the account";
}

TEST_F(EasySettingTest, RequestsOfTheWrongShapeFail) {
  CEasySetting e = EASY;
  EXPECT_EQ(e.Handle({EasySettingMethod::Ping, {}}).result, EASY_S_OK);
  EXPECT_EQ(e.Handle({EasySettingMethod::DeleteUser, {}}).result, EASY_S_FALSE);
  // Three texts where SetKyoyu takes five; the password and the remark are absent, and the request
  // fails instead of being filled up with empty texts.
  EXPECT_EQ(e.Handle({EasySettingMethod::SetKyoyu, {folder, "S$", "QV_own"}}).result, EASY_S_FALSE);
  // Any enable value but "0" enables, as a non-zero flag does.
  ASSERT_EQ(e.Handle({EasySettingMethod::EnableUser, {"QV_off", "1"}}).result, EASY_S_OK);
  EXPECT_TRUE(backend.IsUserEnabled("QV_off"));
  ASSERT_EQ(e.Handle({EasySettingMethod::EnableUser, {"QV_off", "0"}}).result, EASY_S_OK);
  EXPECT_FALSE(backend.IsUserEnabled("QV_off"));
  // Sent after the "0" above has disabled the account, so the change to enabled is visible.
  ASSERT_EQ(e.Handle({EasySettingMethod::EnableUser, {"QV_off", "-1"}}).result, EASY_S_OK);
  EXPECT_TRUE(backend.IsUserEnabled("QV_off"));
}

// Runs the server in the test's own thread over two pipes. That works because all requests are
// written and their pipe closed beforehand, and the few short frames fit into the pipes' buffers.
TEST_F(EasySettingTest, TheServerAnswersFramesUntilTheStreamEnds) {
  CEasySetting e = EASY;
  int toServer[2];
  int fromServer[2];
  ASSERT_EQ(pipe2(toServer, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(fromServer, O_CLOEXEC), 0);
  ASSERT_TRUE(WriteFrame(toServer[1], EncodeRequest({EasySettingMethod::IsEnableUserAccount, {"alice"}})));
  ASSERT_TRUE(WriteFrame(toServer[1], EncodeRequest({EasySettingMethod::DeleteUser, {"alice"}})));
  // The server reads until the stream ends; with this write end open it would wait forever for a
  // third request.
  close(toServer[1]);
  EXPECT_EQ(RunEasySettingServer(toServer[0], fromServer[1], e), 0);
  // Closed for the same reason on the reply side: the third ReadFrame can report End only when no
  // writer is left.
  close(fromServer[1]);
  std::string payload;
  ASSERT_EQ(ReadFrame(fromServer[0], payload), FrameRead::Ok);
  EXPECT_EQ(DecodeReply(payload)->result, EASY_S_OK);
  ASSERT_EQ(ReadFrame(fromServer[0], payload), FrameRead::Ok);
  // alice is a regular enabled account, so the query succeeds, but she lacks the program's mark,
  // so the deletion is refused. The replies come in the order of the requests.
  EXPECT_EQ(DecodeReply(payload)->result, EASY_S_FALSE);
  EXPECT_EQ(ReadFrame(fromServer[0], payload), FrameRead::End);
  close(toServer[0]);
  close(fromServer[0]);

  // A broken frame ends the server.
  ASSERT_EQ(pipe2(toServer, O_CLOEXEC), 0);
  // Two bytes followed by the end of the stream are a frame cut short, not a clean end between
  // frames, so the server returns 1 where it returned 0 before.
  ASSERT_EQ(write(toServer[1], "\x10\x00", 2), 2);
  close(toServer[1]);
  EXPECT_EQ(RunEasySettingServer(toServer[0], STDOUT_FILENO, e), 1);
  close(toServer[0]);
}

}  // namespace
