#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/accounts/LinuxAccountBackend.h"
#include "platform/accounts/MemoryAccountBackend.h"
#include "platform/base/FileUtil.h"
#include "support/TempRoot.h"

namespace qm::accounts {
namespace {

namespace fs = std::filesystem;

// Records every command and answers each tool (by its path) as told.
class RecordingRunner : public CommandRunner {
 public:
  struct Call {
    std::vector<std::string> argv;
    std::string input;
  };
  // The call is recorded before the answer is looked up, so failing commands show in `calls` too.
  // A tool without an answer succeeds with status 0 and no output, so a test prepares only the
  // results it cares about. `argv` must not be empty, as its first element is the key.
  CommandResult Run(const std::vector<std::string>& argv, std::string_view input) override {
    calls->push_back({argv, std::string(input)});
    const auto it = answers->find(argv.front());
    return it == answers->end() ? CommandResult{0, {}} : it->second;
  }
  // Both pointers are borrowed from the fixture and must be set before the first Run.
  std::vector<Call>* calls;
  std::map<std::string, CommandResult>* answers;
};

class LinuxBackendTest : public ::testing::Test {
 protected:
  // Only smb.conf is written here; the shares file and login.defs do not exist until a test or the
  // backend makes them. The tool paths keep the configuration's defaults, and the tests use those
  // as keys into `answers`.
  LinuxBackendTest() {
    config.smbConf = dir.path() / "smb.conf";
    config.sharesFile = dir.path() / "quillmate-shares.conf";
    config.loginDefs = dir.path() / "login.defs";
    config.rightsFile = dir.path() / "rights";
    std::ofstream(config.smbConf) << "[global]\n\tserver role = standalone server\n";
    // The runner is wired up while the fixture still holds it, since the backend owns it after the
    // move. Changes a test later makes to `answers` still reach it through the pointer.
    auto runner = std::make_unique<RecordingRunner>();
    runner->calls = &calls;
    runner->answers = &answers;
    backend = std::make_unique<LinuxAccountBackend>(config, std::move(runner));
  }
  // Cuts each tool's path to its file name, so the order of commands can be compared wherever the
  // tools are installed.
  std::vector<std::string> ToolsCalled() const {
    std::vector<std::string> tools;
    for (const auto& call : calls) tools.push_back(fs::path(call.argv.front()).filename().string());
    return tools;
  }
  std::string Read(const fs::path& path) const {
    std::string text;
    ReadWholeFile(path, text);
    return text;
  }

  // Members are destroyed in reverse order: the backend and its runner go first, while `calls` and
  // `answers` still exist, and the folder goes last.
  test::TempDir dir{"qmlinux-"};
  LinuxAccountConfig config;
  std::vector<RecordingRunner::Call> calls;
  std::map<std::string, CommandResult> answers;
  std::unique_ptr<LinuxAccountBackend> backend;
};

// Must not be an account on the machine that runs the tests, or creating it would give Exists.
const std::string kNewUser = "qm_nobody_here_1";

TEST_F(LinuxBackendTest, ANewUserGetsTheMarkAndItsPasswordOnlyOnStandardInput) {
  ASSERT_EQ(backend->CreateUserFor(kNewUser, "Secret 123", "Account for the scanner", 1234), AccountStatus::Ok);
  ASSERT_EQ(ToolsCalled(), (std::vector<std::string>{"useradd", "smbpasswd"}));
  // Commas separate the subfields of the account's comment, so four of them put the mark into the
  // fifth, behind the full name and the unused ones. The "--" ends the options, so the name after
  // it can't be read as one.
  const std::vector<std::string> useradd = {config.useradd, "-M", "-d", "/nonexistent", "-s", "/usr/sbin/nologin", "-c",
                                            "Account for the scanner,,,,quillmate-scan-user for uid 1234", "--",
                                            kNewUser};
  EXPECT_EQ(calls[0].argv, useradd);
  EXPECT_EQ(calls[1].argv,
            (std::vector<std::string>{config.smbpasswd, "-c", config.smbConf.string(), "-s", "-a", kNewUser}));
  // With -s smbpasswd reads from standard input, where it expects the new password twice, one per
  // line.
  EXPECT_EQ(calls[1].input, "Secret 123\nSecret 123\n");
  // Other processes can see a command's arguments, so the password must not appear in those of
  // either tool.
  for (const auto& call : calls) {
    for (const std::string& arg : call.argv) EXPECT_EQ(arg.find("Secret"), std::string::npos) << arg;
  }
  // Made in-process, the account is recorded as the running user's.
  calls.clear();
  ASSERT_EQ(backend->CreateUser(kNewUser, "Secret 123", "c"), AccountStatus::Ok);
  // Element 7 is the value after -c: the tool, -M, -d and its value, -s and its value, and -c come
  // before it.
  EXPECT_EQ(calls[0].argv[7], "c,,,,quillmate-scan-user for uid " + std::to_string(getuid()));
}

TEST_F(LinuxBackendTest, AUserWhoseSharePasswordFailsIsTakenBack) {
  // useradd has no answer and so succeeds; only the second step fails. The backend must then run
  // userdel, or an account without a share password would stay behind.
  answers[config.smbpasswd] = {1, {}};
  EXPECT_EQ(backend->CreateUser(kNewUser, "pw", "c"), AccountStatus::Failed);
  EXPECT_EQ(ToolsCalled(), (std::vector<std::string>{"useradd", "smbpasswd", "userdel"}));
  EXPECT_EQ(calls[2].argv, (std::vector<std::string>{config.userdel, "--", kNewUser}));
  // smbpasswd is still set to fail here, so Exists rather than Failed shows that a taken name is
  // refused before that step.
  EXPECT_EQ(backend->CreateUser("root", "pw", "c"), AccountStatus::Exists);
}

TEST_F(LinuxBackendTest, SharesGoIntoTheIncludedFileAndOutAgain) {
  // This is what Samba is said to serve: [Public] is known to testparm but stands outside the
  // program's shares file.
  answers[config.testparm] = {0, "[global]\n\tserver role = standalone server\n\n[Public]\n\tpath = /srv/pub\n"};
  ASSERT_EQ(backend->AddShare("SCAN_AB12CD34$", "/home/alice/Scans", "Sharing for the scanner", "QV_u"),
            AccountStatus::Ok);
  const std::string shares = Read(config.sharesFile);
  EXPECT_NE(shares.find("[SCAN_AB12CD34$]\n\t# made for uid " + std::to_string(getuid()) +
                        "\n\tcomment = Sharing for the scanner\n\tpath = /home/alice/Scans\n"
                        "\tvalid users = QV_u\n\twrite list = QV_u\n"),
            std::string::npos)
      << shares;
  EXPECT_NE(shares.find("browseable = no"), std::string::npos);
  const std::string conf = Read(config.smbConf);
  EXPECT_NE(conf.find("include = " + config.sharesFile.string() + "\n"), std::string::npos) << conf;
  // smbcontrol sends messages to running Samba daemons; it has to be the last command of the
  // addition.
  EXPECT_EQ(ToolsCalled().back(), "smbcontrol");

  // A second share keeps the first, and the include line is not repeated.
  ASSERT_EQ(backend->AddShare("Other", "/home/alice/Other", "r", "QV_u"), AccountStatus::Ok);
  // The whole text is compared, so a second include line or any other change to smb.conf would
  // fail.
  EXPECT_EQ(Read(config.smbConf), conf);
  // A name in use, in any letter case, is not shared again.
  EXPECT_EQ(backend->AddShare("public", "/x", "r", "QV_u"), AccountStatus::Exists);

  // Removal takes out just the named section; [Other], added after it, must stay.
  ASSERT_EQ(backend->RemoveShare("SCAN_AB12CD34$"), AccountStatus::Ok);
  EXPECT_EQ(Read(config.sharesFile).find("SCAN_AB12CD34$"), std::string::npos);
  EXPECT_NE(Read(config.sharesFile).find("[Other]"), std::string::npos);
  EXPECT_EQ(backend->RemoveShare("Public"), AccountStatus::NotFound);  // not the program's
}

TEST_F(LinuxBackendTest, ListingMarksTheProgramsShares) {
  // [global] holds settings and is not listed as a share, while [homes] is. The comment "c = d"
  // checks that a line is split at its first equals sign only.
  answers[config.testparm] = {
      0, "[global]\n\tx = y\n[homes]\n\tcomment = Home\n[SCAN_A$]\n\tcomment = c = d\n\tpath = /s\n\tvalid users = QV_u\n"};
  // A section of the same name in the shares file is what makes SCAN_A$ a program share; homes has
  // none there.
  std::ofstream(config.sharesFile) << "# header\n[SCAN_A$]\n\tpath = /s\n";
  const auto shares = backend->ListShares();
  ASSERT_TRUE(shares);
  ASSERT_EQ(shares->size(), 2u);
  EXPECT_EQ((*shares)[0].name, "homes");
  EXPECT_FALSE((*shares)[0].programShare);
  EXPECT_EQ((*shares)[1].path, "/s");
  EXPECT_EQ((*shares)[1].remark, "c = d");
  EXPECT_EQ((*shares)[1].user, "QV_u");
  EXPECT_TRUE((*shares)[1].programShare);
  // A failing testparm gives no list at all, which callers can tell apart from an empty one.
  answers[config.testparm] = {1, {}};
  EXPECT_FALSE(backend->ListShares());
}

TEST_F(LinuxBackendTest, ListingHoldsTheSharesFilesSectionsSambaDoesNotReadAndUsersOwnShares) {
  answers[config.testparm] = {0, "[global]\n\tx = y\n[Public]\n\tpath = /srv/pub\n"};
  // The administrator took the include line out: testparm does not show the file's share.
  std::ofstream(config.sharesFile) << "# header\n\n[BOB$]\n\t# made for uid 1001\n\tpath = /home/bob/Scans\n"
                                      "\tvalid users = QV_b\n";
  // net writes its lines without indentation or blanks around the equals sign, unlike testparm,
  // and both forms must be read.
  answers[config.net] = {0, "[Bob Docs]\npath=/home/bob/docs\ncomment=\nusershare_acl=S-1-1-0:F,\nguest_ok=n\n"};
  auto shares = backend->ListShares();
  ASSERT_TRUE(shares);
  // The order is testparm's shares, then sections found only in the shares file, then the users'
  // own shares. The creator 1001 comes from the "made for uid" line.
  ASSERT_EQ(shares->size(), 3u);
  EXPECT_EQ((*shares)[0].name, "Public");
  EXPECT_EQ((*shares)[1].name, "BOB$");
  EXPECT_EQ((*shares)[1].path, "/home/bob/Scans");
  EXPECT_EQ((*shares)[1].user, "QV_b");
  EXPECT_TRUE((*shares)[1].programShare);
  EXPECT_EQ((*shares)[1].creator, 1001u);
  EXPECT_EQ((*shares)[2].name, "Bob Docs");
  EXPECT_EQ((*shares)[2].path, "/home/bob/docs");
  EXPECT_FALSE((*shares)[2].programShare);
  EXPECT_EQ(calls.back().argv,
            (std::vector<std::string>{config.net, "-s", config.smbConf.string(), "usershare", "info", "--long"}));

  // net fails when Samba serves no users' shares; a net that does not run fails the listing.
  answers[config.net] = {255, {}};
  shares = backend->ListShares();
  ASSERT_TRUE(shares);
  EXPECT_EQ(shares->size(), 2u);
  answers[config.net] = {-1, {}};
  EXPECT_FALSE(backend->ListShares());
}

TEST_F(LinuxBackendTest, ASharesUserListsNameItsOwnUsersElseThoseOfGlobal) {
  // [Own] sets its own admin users, so g_admin is not taken over, but it sets no invalid users and
  // inherits g_bad. Entries starting with @, + or & name groups and are left out.
  answers[config.testparm] = {0,
                              "[global]\n\tadmin users = g_admin, @staff\n\tinvalid users = g_bad\n"
                              "[Own]\n\tpath = /o\n\tadmin users = o_admin\n\tvalid users = o_one +grp &net\n"
                              "\tforce user = o_force\n"
                              "[Plain]\n\tpath = /p\n"};
  const auto shares = backend->ListShares();
  ASSERT_TRUE(shares);
  ASSERT_EQ(shares->size(), 2u);
  EXPECT_EQ((*shares)[0].named, (std::vector<std::string>{"o_one", "g_bad", "o_admin", "o_force"}));
  // With several entries in valid users there is no single user to report, unlike the lone QV_u in
  // the tests above.
  EXPECT_EQ((*shares)[0].user, "");
  EXPECT_EQ((*shares)[1].named, (std::vector<std::string>{"g_bad", "g_admin"}));
}

TEST_F(LinuxBackendTest, EnablingSwitchesTheShareLogOn) {
  EXPECT_EQ(backend->SetUserEnabled("root", false), AccountStatus::Ok);
  EXPECT_EQ(calls.back().argv, (std::vector<std::string>{config.smbpasswd, "-c", config.smbConf.string(), "-s", "-d", "root"}));
  EXPECT_EQ(backend->SetUserEnabled("root", true), AccountStatus::Ok);
  // Element 4 is the switch after -s: -d turns the logon off, -e turns it on.
  EXPECT_EQ(calls.back().argv[4], "-e");
  EXPECT_EQ(backend->SetUserEnabled(kNewUser, true), AccountStatus::NotFound);

  // The bracketed field holds the account flags: U marks a normal user, and a D among them marks a
  // disabled one.
  answers[config.pdbedit] = {0, "root:0:XXXX:YYYY:[U          ]:LCT-00000000:\n"};
  EXPECT_TRUE(backend->IsUserEnabled("root"));
  answers[config.pdbedit] = {0, "root:0:XXXX:YYYY:[DU         ]:LCT-00000000:\n"};
  EXPECT_FALSE(backend->IsUserEnabled("root"));
  // When pdbedit fails the state is unknown, and the account counts as not enabled.
  answers[config.pdbedit] = {255, {}};
  EXPECT_FALSE(backend->IsUserEnabled("root"));
}

TEST_F(LinuxBackendTest, RegularAccountsStartAtTheSystemsFirstRegularUid) {
  EXPECT_EQ(backend->FirstRegularUid(), 1000u);  // no login.defs
  EXPECT_EQ(backend->LastRegularUid(), 60000u);
  // The commented-out value 5 must be skipped, and tabs and blanks before a value are allowed.
  std::ofstream(config.loginDefs) << "# UID_MIN 5\nUID_MIN\t\t 2000\nUID_MAX 30000\n";
  EXPECT_EQ(backend->FirstRegularUid(), 2000u);
  EXPECT_EQ(backend->LastRegularUid(), 30000u);
  // Read as useradd reads it: the last line wins, the value is the rest of the line.
  const struct {
    const char* text;
    uid_t first;
  } cases[] = {
      {"UID_MIN 900\nUID_MIN 1500\n", 1500},
      {"UID_MIN 900 # x\n", 1000},
      {"UID_MIN 0x3E8\n", 1000},
      {"UID_MIN 0x5DC\n", 1500},
      {"UID_MIN 02734\n", 1500},
      {"UID_MIN 0900\n", 1000},
      {"UID_MIN \"1500\"\n", 1500},
      {"UID_MIN 1500 \t\n", 1500},
      {"UID_MIN -5\n", 1000},
      {"UID_MIN 1500x\n", 1000},
      {"UID_MIN\n", 1000},
      {"  UID_MIN 1500\n", 1500},
      {"UID_MIN 99999999999999999999\n", 1000},
      {"UID_MIN 1500\nUID_MIN\n", 1500},
  };
  // Opening the stream empties the file, so each case stands alone. 0x5DC is 5*256 + 13*16 + 12 =
  // 1500, and the leading zero makes 02734 octal: 2*512 + 7*64 + 3*8 + 4 = 1500. 0900 is no octal
  // number, so it falls back to 1000, as do negative, overlong and trailing-text values. A later
  // line without a value leaves the earlier 1500 in force.
  for (const auto& c : cases) {
    std::ofstream(config.loginDefs) << c.text;
    EXPECT_EQ(backend->FirstRegularUid(), c.first) << c.text;
  }
}

TEST(MemoryBackend, StateSurvivesAFileAndFailuresAreKept) {
  test::TempDir dir("qmmem-");
  MemoryAccountBackend backend;
  backend.AddExistingUser({"alice", 1000, "Alice", false});
  // The blank in the password checks that the saved form keeps it.
  ASSERT_EQ(backend.CreateUser("QV_a", "pw word", "Account"), AccountStatus::Ok);
  ASSERT_EQ(backend.CreateUserFor("QV_b", "pw", "Account", 1000), AccountStatus::Ok);
  ASSERT_EQ(backend.SetUserEnabled("QV_a", false), AccountStatus::Ok);
  ASSERT_EQ(backend.AddShare("S$", "/home/alice/S", "remark", "QV_a"), AccountStatus::Ok);
  ASSERT_EQ(backend.GrantFolder("/home/alice/S", 1000, "QV_a"), AccountStatus::Ok);
  // Set only after S$ was added, since from here on AddShare fails; the loaded copy must fail in
  // the same way.
  backend.AddFailure(MemoryAccountBackend::Operation::AddShare);
  ASSERT_TRUE(backend.SaveToFile(dir.path() / "state"));

  MemoryAccountBackend loaded;
  ASSERT_TRUE(loaded.LoadFromFile(dir.path() / "state"));
  EXPECT_EQ(loaded.Save(), backend.Save());
  EXPECT_EQ(loaded.PasswordOf("QV_a"), "pw word");
  EXPECT_FALSE(loaded.IsUserEnabled("QV_a"));
  EXPECT_TRUE(loaded.FindUser("QV_a")->programAccount);
  // CreateUser leaves the creator unset here, while CreateUserFor stores the uid it was given.
  EXPECT_EQ(loaded.FindUser("QV_a")->creator, std::nullopt);
  EXPECT_EQ(loaded.FindUser("QV_b")->creator, 1000u);
  EXPECT_EQ(loaded.ShareUserOf("S$"), "QV_a");
  EXPECT_EQ(loaded.FolderUsers("/home/alice/S"), std::set<std::string>{"QV_a"});
  EXPECT_EQ(loaded.AddShare("T$", "/t", "r", "QV_a"), AccountStatus::Failed);
  EXPECT_FALSE(loaded.Load("user\tbroken\n"));
}

}  // namespace
}  // namespace qm::accounts
