// The client of the privileged helper and the set-up after a machine save, against the
// stand-in helper on the in-memory back end: the program's checks and the helper's work
// see one state file, so a test sees what the helper was asked to do.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrHistory.h"
#include "AddressBook/services/EasySettingClient.h"
#include "AddressBook/services/ShareSetup.h"
#include "AddressBook/services/ShareUtils.h"
#include "ShellTestSupport.h"
#include "platform/accounts/MemoryAccountBackend.h"
#include "platform/base/Text.h"
#include "platform/ui/ScriptedUiServices.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;
using qm::accounts::MemoryAccountBackend;
using qm::ui::ScriptedUiServices;
using Op = MemoryAccountBackend::Operation;

// The fixture accounts that stand for the program's own scan accounts carry this comment; alice
// has a different one.
constexpr char kComment[] = "Account for the scanner to save the scanned images to PC";

// Tests arrange accounts and shares in `start`, write them to the state file, run the client and
// then read the file back. The program's own checks go through `view` to that file, while changes
// are made by the helper process. A helper that is already running keeps what it loaded, so a test
// that rewrites the file for it must release it first.
class ShareSetupTest : public ::testing::Test {
 protected:
  // No helper is started here; the first call that needs one starts it. The folder and the state
  // file must therefore exist before a test makes its first call. QV_off begins switched off,
  // alice switched on.
  ShareSetupTest() {
    folder = (dir.path() / "Scans").string();
    fs::create_directories(folder);
    start.AddExistingUser({"alice", 1001, "Alice", false});
    start.AddExistingUser({"QV_off", 1601, kComment, true}, "pw", false);
    Write(start);
    SetShareBackend(&view);
    // The helper gets the path of the state file and the user id of the test process as its
    // arguments, which ties it to the file that `view` reads.
    SetEasySettingCommand({QM_UTIL_MEMORY, state.string(), std::to_string(getuid())});
  }
  // The back end is unset because `view` is a member and dies right after this body; the global
  // pointer would otherwise outlive it.
  ~ShareSetupTest() override {
    ReleaseEasySetting(&helper);
    SetEasySettingCommand({});
    SetShareBackend(nullptr);
  }
  // ASSERT_TRUE returns from this function only, so after a failed save the calling test is marked
  // as failed but still runs on.
  void Write(const MemoryAccountBackend& backend) { ASSERT_TRUE(backend.SaveToFile(state)); }
  // Loads the file anew on each call, so the result shows what the helper has saved, whereas
  // `start` holds only what the test arranged.
  MemoryAccountBackend State() const {
    MemoryAccountBackend now;
    EXPECT_TRUE(now.LoadFromFile(state));
    return now;
  }
  // Keeps one entry per message shown, so comparing with a list of one text also proves that it
  // was not shown twice.
  std::vector<std::u16string> Messages() const {
    std::vector<std::u16string> texts;
    for (const auto& shown : ui.ShownOf(ScriptedUiServices::Kind::Message)) texts.push_back(shown.text);
    return texts;
  }
  // The returned object is usually a temporary, so its outcome has to land in the fixture: tests
  // read `created` after the object is gone.
  CShareSetup Make() { return CShareSetup(created, login, helper); }
  // A server entry with share data asking for `shareName` with the account `user`.
  static void AddServer(CAdrData& book, WORD id, const std::u16string& shareName, const std::u16string& user,
                        const std::u16string& folderPath, BYTE requested, int createUser) {
    CAdrMemberAioServer server;
    server.SetId(id);
    // Only id 1 gets a name of its own; ids 2 and 3 would both be "Scans other".
    server.SetName(id == 1 ? u"Scans one" : u"Scans other");
    server.m_serverName = u"SCANPC";
    server.m_shareName = shareName;
    server.m_loginName = user;
    // The password follows from the login name: QV_scan gets PwQV_scan. Server and share data
    // carry the same share name, login and password, so they describe one destination.
    server.m_password = u"Pw" + user;
    CAdrShareData share;
    share.m_shareRequested = requested;
    share.m_createUser = createUser;
    share.m_server = u"SCANPC";
    share.m_shareName = shareName;
    share.m_folder = folderPath;
    share.m_loginName = user;
    share.m_password = u"Pw" + user;
    // A non-zero id marks the share data as belonging to a server; zero is what an entry without
    // share data reads back as.
    share.m_linkedServerId = id;
    book.SetAioServer(&server, &share);
  }

  qm::test::TempRoot root;
  qm::test::TempDir dir{"qmsetup-"};
  // Built from `dir`, and used in turn to build `view`, so these three members must stay in this
  // order.
  fs::path state = dir.path() / "accounts.state";
  std::string folder;
  MemoryAccountBackend start;
  shelltest::StateFileBackend view{state};
  ScriptedUiServices ui;
  // Declared after `ui`, so it is destroyed before the object it was given.
  qm::ui::ScopedServices scope{ui};
  EasySettingSlot helper;
  BYTE created = 0;
  std::u16string login = u"QV_scan";
};

TEST_F(ShareSetupTest, TheHelperStartsOnceAndAgainAfterItDied) {
  ASSERT_EQ(CreateEasySetting(&helper), 0);
  ASSERT_TRUE(helper);
  const pid_t first = helper->Pid();
  EXPECT_EQ(EasySettingCreateUser(&helper, u"QV_a", u"Secret1", u"Account for the scanner"), 1);
  EXPECT_EQ(helper->Pid(), first) << "one helper serves every call";
  EXPECT_EQ(State().PasswordOf("QV_a"), "Secret1");

  kill(first, SIGKILL);
  // Waits until it has ended, leaving it for the client to find.
  siginfo_t info{};
  // WNOWAIT leaves the dead child waitable. A plain wait would collect its exit status here, and
  // the client could no longer collect it when it looks for its helper.
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(first), &info, WEXITED | WNOWAIT), 0);
  // The replacement process knows QV_a only from the state file, so this also shows that the first
  // helper had saved the account before it was killed.
  EXPECT_EQ(EasySettingIsEnableUserAccount(&helper, u"QV_a"), 1);
  ASSERT_TRUE(helper);
  EXPECT_NE(helper->Pid(), first);
  ReleaseEasySetting(&helper);
  EXPECT_FALSE(helper);
}

// The slot is empty at first, so the first wrapper call starts the helper. The calls build on each
// other: QV_off is off, is switched on, and only then is reported as on.
TEST_F(ShareSetupTest, WrappersTurnAnswersIntoPlainResults) {
  // The account alice exists already, so nothing is created. S_FALSE would pass a plain success
  // test on an HRESULT, yet the wrapper must give 0.
  EXPECT_EQ(EasySettingCreateUser(&helper, u"alice", u"x", u"c"), 0) << "S_FALSE is a failure";
  EXPECT_EQ(EasySettingIsEnableUserAccount(&helper, u"nobody"), 0);
  EXPECT_EQ(EasySettingIsEnableUserAccount(&helper, u"QV_off"), 0);
  EXPECT_EQ(EasySettingEnableUser(&helper, u"QV_off", 1), 1);
  EXPECT_EQ(EasySettingIsEnableUserAccount(&helper, u"QV_off"), 1);
  // An unknown account comes back as its own error code, not as the general failure value 1.
  EXPECT_EQ(EasySettingSetKyoyu(&helper, qm::Utf8ToUtf16(folder), u"SCAN_A$", u"nobody", u"", u"Remark"),
            qm::accounts::KYOYU_ERR_ACCOUNT);
  EXPECT_EQ(EasySettingSetKyoyu(&helper, qm::Utf8ToUtf16(folder), u"SCAN_A$", u"alice", u"", u"Remark"), 0);
  // SCAN_A$ and scan_a$ count as one share name. As it already serves this folder, the request
  // succeeds instead of being refused as taken.
  EXPECT_EQ(EasySettingSetKyoyu(&helper, qm::Utf8ToUtf16(folder), u"scan_a$", u"alice", u"", u"Remark"), 0)
      << "the same name for the same folder";
  EXPECT_EQ(State().ShareUserOf("SCAN_A$"), "alice");
}

// Failure values differ by wrapper: creating, enabling and querying give 0, but
// EasySettingSetKyoyu gives 1, because 0 is its success value.
TEST_F(ShareSetupTest, AHelperThatCannotStartFailsEveryWrapper) {
  const struct {
    const char* name;
    std::vector<std::string> command;
  } cases[] = {
      {"authentication refused (the helper ends at once)", {"/bin/false"}},
      {"no such program", {"/nonexistent/QuillmateUtil"}},
      {"not a full path", {"QuillmateUtil"}},
  };
  for (const auto& c : cases) {
    SetEasySettingCommand(c.command);
    // In the /bin/false case a process does start and then ends, so launching it is not enough to
    // report success; the slot must also be left empty.
    EXPECT_LT(CreateEasySetting(&helper), 0) << c.name;
    EXPECT_FALSE(helper) << c.name;
    EXPECT_EQ(EasySettingCreateUser(&helper, u"QV_a", u"pw", u"c"), 0) << c.name;
    EXPECT_EQ(EasySettingEnableUser(&helper, u"QV_off", TRUE), 0) << c.name;
    EXPECT_EQ(EasySettingIsEnableUserAccount(&helper, u"alice"), 0) << c.name;
    EXPECT_EQ(EasySettingSetKyoyu(&helper, u"/tmp", u"S$", u"alice", u"", u"r"), 1) << c.name;
    EXPECT_FALSE(helper) << c.name;
  }
}

TEST_F(ShareSetupTest, ASaveCreatesTheUserAndSharesTheFolder) {
  CAdrData book;
  AddServer(book, 3, u"SCAN_NEW$", u"QV_scan", qm::Utf8ToUtf16(folder), 1, 1);
  CAdrHistory history;
  // The entry asks for both an account and a share, so one call has to create QV_scan, share the
  // folder as that user and grant the user the folder.
  Make().ApplyShareSettings(history, &book);

  const MemoryAccountBackend now = State();
  EXPECT_EQ(now.PasswordOf("QV_scan"), "PwQV_scan");
  EXPECT_EQ(now.ShareUserOf("SCAN_NEW$"), "QV_scan");
  EXPECT_EQ(now.FolderUsers(folder), std::set<std::string>{"QV_scan"});
  EXPECT_EQ(created, 1);
  EXPECT_TRUE(Messages().empty());
  CAdrMemberAioServer server;
  CAdrShareData share;
  // The outcome is written back into the book, so the entry is fetched again to see the created
  // mark.
  ASSERT_EQ(book.GetAioServer(3, &server, &share), 0);
  EXPECT_EQ(share.m_shareCreated, 1);
  EXPECT_EQ(history.GetShareListSize(), 1u);

  // A second save passes over what is shared already.
  Make().ApplyShareSettings(history, &book);
  // The server that was shared before still adds an entry to the history list, so the count goes
  // from 1 to 2 although nothing new is made.
  EXPECT_EQ(history.GetShareListSize(), 2u);
  EXPECT_TRUE(Messages().empty());
}

// Both entries ask for the account to be created, but creating an existing user is a failure. The
// second server must therefore use the account made for the first: two users at the start, three
// afterwards.
TEST_F(ShareSetupTest, TwoServersShareOneNewAccount) {
  fs::create_directories(dir.path() / "More");
  CAdrData book;
  AddServer(book, 1, u"SCAN_ONE$", u"QV_scan", qm::Utf8ToUtf16(folder), 1, 1);
  AddServer(book, 2, u"SCAN_TWO$", u"QV_scan", qm::Utf8ToUtf16((dir.path() / "More").string()), 1, 1);
  CAdrHistory history;
  Make().ApplyShareSettings(history, &book);
  const MemoryAccountBackend now = State();
  EXPECT_EQ(now.Users().size(), start.Users().size() + 1);
  EXPECT_EQ(now.ShareUserOf("SCAN_ONE$"), "QV_scan");
  EXPECT_EQ(now.ShareUserOf("SCAN_TWO$"), "QV_scan");
  EXPECT_EQ(history.GetShareListSize(), 2u);
}

TEST_F(ShareSetupTest, AFailedShareIsShownOnceAndAskedForAgainNextTime) {
  CAdrData book;
  // The share name serves another folder already: the machine would scan elsewhere.
  start.AddExistingShare({"TAKEN$", "/srv/elsewhere", "", true}, "alice");
  Write(start);
  // The last argument is 0 because alice exists, which leaves the share name as the only reason
  // for the failure. Server 2 comes after the failing one to show that the run goes on.
  AddServer(book, 1, u"TAKEN$", u"alice", qm::Utf8ToUtf16(folder), 1, 0);
  AddServer(book, 2, u"SCAN_OK$", u"alice", qm::Utf8ToUtf16(folder), 1, 0);
  CAdrHistory history;
  Make().ApplyShareSettings(history, &book);
  EXPECT_EQ(Messages(), std::vector<std::u16string>{u"Unable to share the folder."});
  EXPECT_EQ(history.GetShareListSize(), 1u) << "the failed server adds nothing";
  CAdrMemberAioServer server;
  CAdrShareData share;
  ASSERT_EQ(book.GetAioServer(1, &server, &share), 0);
  // Requested 1 with created 0 is the state that makes the next run try this server again.
  EXPECT_EQ(share.m_shareRequested, 1);
  EXPECT_EQ(share.m_shareCreated, 0);
  EXPECT_EQ(State().ShareUserOf("SCAN_OK$"), "alice");
}

TEST_F(ShareSetupTest, AFailedRequestStaysOnItsServerWhenTheShareListIsLinked) {
  // As at a save: the set-up runs inside an open edit, where linking the share list
  // rewrites every server's share data.
  start.AddExistingShare({"TAKEN$", "/srv/elsewhere", "", true}, "alice");
  Write(start);
  CAdrData book;
  AddServer(book, 1, u"TAKEN$", u"alice", qm::Utf8ToUtf16(folder), 1, 0);
  AddServer(book, 2, u"SCAN_OK$", u"alice", qm::Utf8ToUtf16(folder), 1, 0);
  CAdrHistory history;
  ASSERT_TRUE(history.BeginEdit());
  Make().ApplyShareSettings(history, &book);

  CAdrMemberAioServer server;
  CAdrShareData failed;
  ASSERT_EQ(book.GetAioServer(1, &server, &failed), 0);
  // The link must still name server 1; with it lost or moved to another server, the open request
  // would no longer be found under this id.
  EXPECT_EQ(failed.m_linkedServerId, 1);
  EXPECT_EQ(failed.m_shareRequested, 1);
  EXPECT_EQ(failed.m_shareCreated, 0);
  EXPECT_EQ(failed.m_folder, qm::Utf8ToUtf16(folder));
  EXPECT_TRUE(HasOpenShareRequest(book, 1));
  CAdrShareData made;
  ASSERT_EQ(book.GetAioServer(2, &server, &made), 0);
  EXPECT_EQ(made.m_shareCreated, 1);
  // The failed server 1 adds no list entry, so the entry of server 2 is the first one and gets
  // index 1, not 2.
  EXPECT_EQ(made.m_shareIndex, 1);
  EXPECT_FALSE(HasOpenShareRequest(book, 2));
}

// KeepShareData carries share data from the book before a save into the machine's answer, matching
// servers by id and content. It works on the two books alone, so no fixture or helper is needed.
TEST(KeepShareData, ServersThatAreStillTheSameDestinationKeepTheirShareData) {
  CAdrData before;
  const auto add = [](CAdrData& book, WORD id, const std::u16string& shareName, const CAdrShareData* share) {
    CAdrMemberAioServer server;
    server.SetId(id);
    server.SetName(u"Scans");
    server.m_shareName = shareName;
    server.m_loginName = u"QV_scan";
    server.m_password = u"Pw";
    server.m_path = u"in";
    book.SetAioServer(&server, share);
  };
  CAdrShareData share;
  share.m_shareRequested = 1;
  share.m_shareName = u"SCAN$";
  share.m_loginName = u"QV_scan";
  share.m_password = u"Pw";
  share.m_path = u"in";
  for (WORD id : {1, 2, 3, 4}) {
    // Each entry must be linked to its own id. After the loop `share` still holds 4, the id that
    // `own` is meant for.
    share.m_linkedServerId = id;
    add(before, id, u"SCAN$", &share);
  }
  add(before, 5, u"SCAN$", nullptr);

  // The machine's answer: no share data anywhere.
  CAdrData saved;
  add(saved, 1, u"SCAN$", nullptr);   // unchanged
  add(saved, 2, u"OTHER$", nullptr);  // changed on the machine meanwhile
  add(saved, 5, u"SCAN$", nullptr);   // never had share data
  CAdrShareData own = share;
  own.m_linkedServerId = 4;
  own.m_shareCreated = 1;
  add(saved, 4, u"SCAN$", &own);      // has share data of its own already
  // Server 1 gets its data back, server 2 does not because its share name differs, and server 4
  // keeps its own data with the created mark instead of the older open request.
  KeepShareData(before, saved);

  const struct {
    WORD id;
    bool linked;
    bool open;
  } cases[] = {{1, true, true}, {2, false, false}, {4, true, false}, {5, false, false}};
  for (const auto& c : cases) {
    CAdrMemberAioServer server;
    CAdrShareData kept;
    ASSERT_EQ(saved.GetAioServer(c.id, &server, &kept), 0) << c.id;
    EXPECT_EQ(kept.m_linkedServerId != 0, c.linked) << c.id;
    // A request is open while it is requested but not created. Server 4 has both marks, so it is
    // linked but not open.
    EXPECT_EQ(HasOpenShareRequest(saved, c.id), c.open) << c.id;
  }
  EXPECT_EQ(saved.Exists(3, ADRKIND_AIOSERVER), ADR_ERR_NOTFOUND) << "a server gone from the machine stays gone";
}

TEST_F(ShareSetupTest, ARefusedUserShowsTheUserMessage) {
  // The account is created in the helper's process, so the failure has to travel there in the
  // state file.
  start.AddFailure(Op::CreateUser);
  Write(start);
  EXPECT_EQ(Make().CreateUser(u"QV_new", u"pw12345"), -1);
  EXPECT_EQ(Messages(), std::vector<std::u16string>{u"Unable to create the Scan Service User."});
}

TEST_F(ShareSetupTest, OnlyTheProgramsOwnScanAccountIsEnabledAgain) {
  const struct {
    const char* name;
    std::u16string login;
    bool enabledAfter;
    BYTE created;
  } cases[] = {
      {"the program's account, switched off", u"QV_off", true, 1},
      {"someone else's account", u"alice", true, 1},
      {"no account", u"QV_gone", false, 0},
  };
  for (const auto& c : cases) {
    Write(start);
    login = c.login;
    CAdrShareData share;
    // Without a request no account or share is to be made; only the state of the account in
    // `login` matters.
    share.m_linkedServerId = 1;  // linked, nothing requested
    // The result is 1 even when the account does not exist; `created` tells the cases apart, 1 for
    // a usable account and 0 for none.
    EXPECT_EQ(Make().SetupServerShare(&share), 1) << c.name;
    EXPECT_EQ(created, c.created) << c.name;
    EXPECT_EQ(State().IsUserEnabled(qm::Utf16ToUtf8(c.login)), c.enabledAfter) << c.name;
  }
  EXPECT_EQ(Make().SetupServerShare(nullptr), 0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ShareSetupTest, SharingMakesTheShareAndGivesTheUserTheFolder) {
  start.AddExistingUser({"QV_own", 1600, kComment, true}, "pw", true);
  Write(start);
  EXPECT_EQ(Make().ShareFolder(qm::Utf8ToUtf16(folder), u"SCAN_AB12CD34$", u"QV_own", u"unused"), 0);
  MemoryAccountBackend now = State();
  EXPECT_EQ(now.ShareUserOf("SCAN_AB12CD34$"), "QV_own");
  EXPECT_EQ(now.FolderUsers(folder), std::set<std::string>{"QV_own"});
  const auto shares = now.ListShares();
  ASSERT_TRUE(shares);
  // The arranged state holds no shares, so the last one listed is the one just made. The caller
  // never passes a remark; the set-up supplies it.
  EXPECT_EQ(shares->back().remark, "Sharing for the scanner to save the scanned images to PC");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ShareSetupTest, SharingFailuresShowTheShareMessageOnce) {
  const struct {
    const char* name;
    std::u16string share;
    std::u16string user;
    std::optional<Op> failure;
    int result;
  } cases[] = {
      {"same name, same folder in another case: done", u"PUBLIC$", u"QV_own", std::nullopt, 0},
      {"name taken by another folder", u"taken$", u"QV_own", std::nullopt, -1},
      {"unknown user", u"NEW$", u"nobody", std::nullopt, -1},
      {"shares not listable", u"NEW$", u"QV_own", Op::ListShares, -1},
      {"share refused", u"NEW$", u"QV_own", Op::AddShare, -1},
      {"folder rights refused", u"NEW$", u"QV_own", Op::GrantFolder, -1},
  };
  for (const auto& c : cases) {
    MemoryAccountBackend fresh;
    fresh.AddExistingUser({"QV_own", 1600, kComment, true}, "pw", true);
    fresh.AddExistingShare({"Public$", folder, "", true}, "QV_own");
    fresh.AddExistingShare({"TAKEN$", "/srv/elsewhere", "", true}, "QV_own");
    // Each case builds its own back end, so a failure set for one case cannot reach the next.
    if (c.failure) fresh.AddFailure(*c.failure);
    Write(fresh);
    // The helper reads its state when it starts.
    ReleaseEasySetting(&helper);
    ui.Clear();
    EXPECT_EQ(Make().ShareFolder(qm::Utf8ToUtf16(folder), c.share, c.user, u""), c.result) << c.name;
    const std::vector<std::u16string> expected =
        c.result == 0 ? std::vector<std::u16string>{} : std::vector<std::u16string>{u"Unable to share the folder."};
    EXPECT_EQ(Messages(), expected) << c.name;
    // A share whose folder rights failed does not stay.
    EXPECT_EQ(State().ShareUserOf("NEW$"), "") << c.name;
  }
}

TEST_F(ShareSetupTest, AFolderThatAlreadyNamesTheUserKeepsItsRights) {
  // The right is entered in the arranged state before it is saved, so the helper finds alice on
  // the folder from the start.
  ASSERT_EQ(start.GrantFolder(folder, getuid(), "alice"), qm::accounts::AccountStatus::Ok);
  Write(start);
  EXPECT_EQ(Make().ShareFolder(qm::Utf8ToUtf16(folder), u"S$", u"alice", u""), 0);
  EXPECT_EQ(State().FolderUsers(folder), std::set<std::string>{"alice"});
}

TEST_F(ShareSetupTest, UsersAreMadeSwitchedAndQueried) {
  EXPECT_EQ(Make().CreateUser(u"QV_new", u"Secret12"), 0);
  EXPECT_EQ(State().PasswordOf("QV_new"), "Secret12");
  EXPECT_TRUE(IsScanServiceUser(u"QV_new"));
  EXPECT_TRUE(Make().IsUserEnabled(u"QV_new"));
  EXPECT_EQ(Make().EnableUser(u"QV_new", FALSE), 0);
  EXPECT_FALSE(Make().IsUserEnabled(u"QV_new"));
  // Any non-zero value switches the account on; 7 has the same effect as TRUE.
  EXPECT_EQ(Make().EnableUser(u"QV_new", 7), 0);
  EXPECT_TRUE(Make().IsUserEnabled(u"QV_new"));
  EXPECT_TRUE(Messages().empty());

  EXPECT_EQ(Make().CreateUser(u"alice", u"x"), -1);
  EXPECT_EQ(Messages(), std::vector<std::u16string>{u"Unable to create the Scan Service User."});
  // Starts from the current file instead of `start`, so QV_new is still there, and adds the
  // failure for the next helper to load.
  MemoryAccountBackend failing = State();
  failing.AddFailure(Op::SetUserEnabled);
  Write(failing);
  ReleaseEasySetting(&helper);
  ui.Clear();
  EXPECT_EQ(Make().EnableUser(u"QV_off", TRUE), -1);
  // A failed switch is reported only by the result -1, unlike a failed creation, which also shows
  // a message.
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ShareSetupTest, AccountQueries) {
  start.AddExistingUser({"QV_own", 1600, kComment, true}, "pw", true);
  // Has the same comment as the scan accounts but the low id 120, so the comment alone does not
  // make the query answer TRUE.
  start.AddExistingUser({"sysscan", 120, kComment, false});
  Write(start);
  const struct {
    std::u16string name;
    BOOL enabled;
  } cases[] = {
      {u"", FALSE}, {u"nobody", FALSE}, {u"alice", TRUE}, {u"QV_own", TRUE}, {u"QV_off", FALSE},
      // The helper answers only for regular accounts.
      {u"sysscan", FALSE},
  };
  for (const auto& c : cases) EXPECT_EQ(Make().IsUserEnabled(c.name), c.enabled) << qm::Utf16ToUtf8(c.name);
}

}  // namespace
