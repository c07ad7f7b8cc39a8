// The real helper on the Linux back end, as root in the private system of RootSystem.h:
// every hostile request is refused without changing the shares or any folder's rights,
// adding the scan user gives no one else anything, a repeated request makes a share work
// again, accounts are switched and deleted only for the user they were made for, removing
// one share keeps what the user's other shares need, and a folder swapped after the check
// is never shared.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "RootSystem.h"
#include "platform/accounts/EasySettingProtocol.h"
#include "platform/accounts/FolderAccess.h"
#include "platform/accounts/LinuxAccountBackend.h"
#include "platform/accounts/LocalHost.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;
using namespace qm::accounts;
using namespace roottest;
using M = EasySettingMethod;

constexpr char kComment[] = "Account for the scanner to save the scanned images to PC";
constexpr char kRemark[] = "Sharing for the scanner to save the scanned images to PC";
constexpr char kSharesFile[] = "/etc/samba/quillmate-shares.conf";
constexpr uid_t kCaller = 4321;
constexpr uid_t kOtherCaller = 4322;
constexpr uid_t kNamedUser = 5555;
constexpr gid_t kNamedGroup = 5556;
constexpr char kAccess[] = "system.posix_acl_access";
constexpr char kDefault[] = "system.posix_acl_default";

std::vector<AclEntry> ReadAcl(const fs::path& path, const char* name) {
  std::string bytes(4096, '\0');
  const ssize_t size = lgetxattr(path.c_str(), name, bytes.data(), bytes.size());
  if (size < 0) return {};
  return DecodeAcl(std::string_view(bytes.data(), static_cast<std::size_t>(size))).value_or(std::vector<AclEntry>{});
}

void WriteAcl(const fs::path& path, const char* name, const std::vector<AclEntry>& acl) {
  const std::vector<char> bytes = EncodeAcl(acl);
  ASSERT_EQ(lsetxattr(path.c_str(), name, bytes.data(), bytes.size(), 0), 0) << path;
}

// What an entry lets its principal do, through the mask where the entry is of the group
// class; -1 when there is no such entry.
int Effective(const std::vector<AclEntry>& acl, std::uint16_t tag, std::uint32_t id = 0xFFFFFFFF) {
  int mask = 7;
  for (const AclEntry& e : acl) {
    if (e.tag == kAclMask) mask = e.perm;
  }
  for (const AclEntry& e : acl) {
    if (e.tag != tag || e.id != id) continue;
    return tag == kAclUserObj || tag == kAclOther ? e.perm : (e.perm & mask);
  }
  return -1;
}

uid_t UidOf(const std::string& user) {
  const passwd* entry = getpwnam(user.c_str());
  return entry ? entry->pw_uid : static_cast<uid_t>(-1);
}

// Runs a tool with `input` on its standard input; its exit code.
int RunWithInput(const std::vector<std::string>& argv, const std::string& input) {
  int in[2];
  if (pipe2(in, O_CLOEXEC) != 0) return -1;
  const pid_t pid = Spawn(argv, in[0]);
  close(in[0]);
  const bool written = write(in[1], input.data(), input.size()) == static_cast<ssize_t>(input.size());
  close(in[1]);
  const int code = Wait(pid);
  return written ? code : -1;
}

// An account made the way an administrator makes one, with a Samba password.
void AddSystemUser(const std::string& name, const std::vector<std::string>& options, const std::string& password) {
  if (getpwnam(name.c_str()) == nullptr) {
    std::vector<std::string> argv = {"/usr/sbin/useradd", "-M", "-s", "/usr/sbin/nologin"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(name);
    ASSERT_EQ(roottest::Run(argv), 0) << name;
  }
  ASSERT_EQ(RunWithInput({"/usr/bin/smbpasswd", "-c", "/etc/samba/smb.conf", "-s", "-a", name},
                         password + "\n" + password + "\n"),
            0)
      << name;
}

class LinuxHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = MissingPrerequisite(); !missing.empty()) GTEST_SKIP() << "skipped: " << missing;
    ASSERT_EQ(EnterPrivateSystem(), "");
    chmod(dir.path().c_str(), 0755);
    // The caller's home folder, closed to everyone else, holds the folders to share.
    home = dir.path() / "home";
    MakeFolder(home, kCaller, 0700);
  }
  static void MakeFolder(const fs::path& path, uid_t owner, mode_t mode) {
    fs::create_directories(path);
    ASSERT_EQ(chown(path.c_str(), owner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
  }
  // A new scan account of the program, made for `caller`.
  std::string ScanUser(Helper& helper, const std::string& name) {
    EXPECT_EQ(helper.Call(M::CreateUser, {name, "Pw " + name, kComment}).result, EASY_S_OK) << name;
    return name;
  }
  static EasySettingReply Share(Helper& helper, const fs::path& folder, const std::string& name,
                                const std::string& user) {
    return helper.Call(M::SetKyoyu, {folder.string(), name, user, "", kRemark});
  }
  // Whether `user` stores a file into `share` over SMB and it arrives in `folder`.
  bool Stores(const std::string& share, const std::string& user, const fs::path& folder) {
    const fs::path page = dir.path() / "page.pdf";
    std::ofstream(page) << "%PDF-1.4 " << share << "\n";
    const std::string remote = "stored-" + std::to_string(++m_pages) + ".pdf";
    return SmbClient(share, user, "Pw " + user, "put " + page.string() + " " + remote) == 0 &&
           ReadText(folder / remote) == ReadText(page);
  }

  qm::test::TempDir dir{"qmhelper-"};
  fs::path home;
  int m_pages = 0;
};

TEST_F(LinuxHelperTest, AddingTheScanUserGivesNoOtherUserOrGroupAnything) {
  const fs::path folder = home / "Scans";
  MakeFolder(folder, kCaller, 0700);
  // The group and a named user were given everything and then masked off.
  const std::vector<AclEntry> closed = {{kAclUserObj, 7},         {kAclUser, 7, kNamedUser}, {kAclGroupObj, 7},
                                        {kAclGroup, 5, kNamedGroup}, {kAclMask, 0},             {kAclOther, 0}};
  for (const fs::path& path : {home, folder}) WriteAcl(path, kAccess, closed);
  WriteAcl(folder, kDefault, closed);

  Helper helper(kCaller);
  const std::string user = ScanUser(helper, "QV_mask1");
  const EasySettingReply shared = Share(helper, folder, "SCAN_MASK1$", user);
  ASSERT_EQ(shared.result, EASY_S_OK) << shared.code;

  for (const auto& [path, name] : {std::pair{home, kAccess}, {folder, kAccess}, {folder, kDefault}}) {
    const std::vector<AclEntry> acl = ReadAcl(path, name);
    const std::string where = path.string() + " " + name;
    EXPECT_EQ(Effective(acl, kAclGroupObj), 0) << where;
    EXPECT_EQ(Effective(acl, kAclUser, kNamedUser), 0) << where;
    EXPECT_EQ(Effective(acl, kAclGroup, kNamedGroup), 0) << where;
    EXPECT_EQ(Effective(acl, kAclOther), 0) << where;
  }
  EXPECT_EQ(Effective(ReadAcl(home, kAccess), kAclUser, UidOf(user)), kAclExecute) << "search only above";
  EXPECT_EQ(Effective(ReadAcl(folder, kAccess), kAclUser, UidOf(user)), kAclAll);
  EXPECT_EQ(Effective(ReadAcl(folder, kDefault), kAclUser, UidOf(user)), kAclAll);
  const Smbd smbd;
  ASSERT_TRUE(smbd.Listening());
  EXPECT_TRUE(Stores("SCAN_MASK1$", user, folder));
}

TEST_F(LinuxHelperTest, ARepeatedShareRequestLeavesAShareTheScanUserWritesInto) {
  const fs::path folder = home / "Scans";
  const fs::path outer = home / "Outer";
  const fs::path inner = outer / "Inner";
  MakeFolder(folder, kCaller, 0700);
  MakeFolder(outer, kCaller, 0700);
  MakeFolder(inner, kCaller, 0700);
  Helper helper(kCaller);
  const std::string user = ScanUser(helper, "QV_again1");
  const Smbd smbd;
  ASSERT_TRUE(smbd.Listening());

  // The rights went missing after the share was made (a failed or undone step): asking
  // again must give them again, not answer that all is done.
  ASSERT_EQ(Share(helper, folder, "SCAN_AGAIN1$", user).result, EASY_S_OK);
  ASSERT_EQ(removexattr(folder.c_str(), kAccess), 0);
  ASSERT_EQ(removexattr(folder.c_str(), kDefault), 0);
  ASSERT_EQ(removexattr(home.c_str(), kAccess), 0);
  ASSERT_FALSE(Stores("SCAN_AGAIN1$", user, folder));
  const EasySettingReply again = Share(helper, folder, "scan_again1$", user);
  EXPECT_EQ(again.result, EASY_S_OK);
  EXPECT_EQ(again.code, KYOYU_OK);
  EXPECT_TRUE(Stores("SCAN_AGAIN1$", user, folder));

  // A folder that held only the search entry of a share below it gets the full rights.
  const std::string second = ScanUser(helper, "QV_again2");
  ASSERT_EQ(Share(helper, inner, "SCAN_INNER2$", second).result, EASY_S_OK);
  EXPECT_EQ(Effective(ReadAcl(outer, kAccess), kAclUser, UidOf(second)), kAclExecute);
  ASSERT_EQ(Share(helper, outer, "SCAN_OUTER2$", second).result, EASY_S_OK);
  EXPECT_TRUE(Stores("SCAN_OUTER2$", second, outer));
  EXPECT_TRUE(Stores("SCAN_INNER2$", second, inner));

  // The same name for another user, or for another folder, is someone else's share.
  const struct {
    fs::path folder;
    std::string user;
  } taken[] = {{folder, second}, {home / "Other", user}};
  MakeFolder(home / "Other", kCaller, 0700);
  for (const auto& t : taken) {
    const EasySettingReply reply = Share(helper, t.folder, "SCAN_AGAIN1$", t.user);
    EXPECT_EQ(reply.result, EASY_S_FALSE) << t.user;
    EXPECT_EQ(reply.code, KYOYU_ERR_NAME_TAKEN) << t.user;
  }
}

TEST_F(LinuxHelperTest, EveryHostileRequestIsRefusedAndChangesNothing) {
  const fs::path folder = home / "Scans";
  MakeFolder(folder, kCaller, 0700);
  // Accounts that are no scan user's: system ones, nobody, uids beyond UID_MAX, the caller.
  AddSystemUser("nobody", {}, "Pw nobody");
  AddSystemUser("qm_high1", {"-u", "65000"}, "Pw qm_high1");
  AddSystemUser("qm_caller1", {"-u", std::to_string(kCaller), "-o"}, "Pw qm_caller1");
  AddSystemUser("daemon", {}, "Pw daemon");
  Helper helper(kCaller);
  const std::string user = ScanUser(helper, "QV_hostile1");
  const std::string off = ScanUser(helper, "QV_hostoff1");
  ASSERT_EQ(helper.Call(M::EnableUser, {off, "0"}).result, EASY_S_OK);

  // Folders the caller must not share: through a link, of someone else, of the system, and
  // below folders that someone else could change.
  fs::create_directory_symlink(folder, home / "link");
  const fs::path others = dir.path() / "others";
  MakeFolder(others / "Scans", kOtherCaller, 0755);
  MakeFolder(others, kOtherCaller, 0755);
  const fs::path open = dir.path() / "open";
  MakeFolder(open, 0, 0777);
  MakeFolder(open / "Scans", kCaller, 0700);
  const fs::path grouped = dir.path() / "grouped";
  MakeFolder(grouped, 0, 0775);
  MakeFolder(grouped / "Scans", kCaller, 0700);
  // A folder the caller owns below a folder only root may enter: the scan user could never
  // reach it, and the helper may not open the way.
  const fs::path closed = dir.path() / "closed";
  MakeFolder(closed, 0, 0700);
  MakeFolder(closed / "Scans", kCaller, 0700);
  std::ofstream(home / "file") << "x";
  ASSERT_EQ(chown((home / "file").c_str(), kCaller, static_cast<gid_t>(-1)), 0);

  const bool sharesFileBefore = fs::exists(kSharesFile);
  const std::string sharesBefore = ReadText(kSharesFile);
  const std::string confBefore = ReadText("/etc/samba/smb.conf");
  const struct {
    const char* what;
    std::string folder, share, user;
    std::int16_t code;
  } cases[] = {
      {"share name with ]", folder, "a]b", user, KYOYU_ERR_SHARE},
      {"share name with %", folder, "S%U", user, KYOYU_ERR_SHARE},
      {"share name with a line break", folder, "a\n[x]", user, KYOYU_ERR_SHARE},
      {"reserved share name", folder, "homes", user, KYOYU_ERR_SHARE},
      {"remark-free injection through the folder", folder.string() + "\n[x]", "S1$", user, KYOYU_ERR_SHARE},
      {"folder through a link", (home / "link").string(), "S1$", user, KYOYU_ERR_SHARE},
      {"folder with ..", (folder / "..").string(), "S1$", user, KYOYU_ERR_SHARE},
      {"a file", (home / "file").string(), "S1$", user, KYOYU_ERR_SHARE},
      {"missing folder", (home / "missing").string(), "S1$", user, KYOYU_ERR_SHARE},
      {"the system's folder", "/etc", "S1$", user, KYOYU_ERR_SHARE},
      {"another user's folder", (others / "Scans").string(), "S1$", user, KYOYU_ERR_SHARE},
      {"below a folder anyone may change", (open / "Scans").string(), "S1$", user, KYOYU_ERR_SHARE},
      {"below a folder its group may change", (grouped / "Scans").string(), "S1$", user, KYOYU_ERR_SHARE},
      {"root", folder, "S1$", "root", KYOYU_ERR_ACCOUNT},
      {"a system account", folder, "S1$", "daemon", KYOYU_ERR_ACCOUNT},
      {"nobody", folder, "S1$", "nobody", KYOYU_ERR_ACCOUNT},
      {"a uid above UID_MAX", folder, "S1$", "qm_high1", KYOYU_ERR_ACCOUNT},
      {"the caller's own account", folder, "S1$", "qm_caller1", KYOYU_ERR_ACCOUNT},
      {"a missing account", folder, "S1$", "QV_missing", KYOYU_ERR_ACCOUNT},
      {"a disabled account, which cannot log on", folder, "S1$", off, KYOYU_ERR_ACCOUNT},
      {"an option as the user", folder, "S1$", "-x", KYOYU_ERR_ACCOUNT},
      {"below a folder only root may enter", (closed / "Scans").string(), "S1$", user, KYOYU_ERR_ACL},
  };
  for (const auto& c : cases) {
    const EasySettingReply reply = Share(helper, c.folder, c.share, c.user);
    EXPECT_EQ(reply.result, EASY_S_FALSE) << c.what;
    EXPECT_EQ(reply.code, c.code) << c.what;
  }
  // A name of digits alone would be read as the uid of another account by chown and setfacl.
  EXPECT_EQ(helper.Call(M::CreateUser, {"4242", "Pw 4242", kComment}).result, EASY_S_FALSE);
  EXPECT_EQ(getpwnam("4242"), nullptr);
  EXPECT_EQ(fs::exists(kSharesFile), sharesFileBefore);
  EXPECT_EQ(ReadText(kSharesFile), sharesBefore);
  EXPECT_EQ(ReadText("/etc/samba/smb.conf"), confBefore);
  for (const fs::path& path : {home, folder, others / "Scans", open / "Scans", grouped / "Scans", closed,
                               closed / "Scans", fs::path("/etc")}) {
    EXPECT_TRUE(ReadAcl(path, kAccess).empty()) << path;
  }
  for (const char* account : {"root", "daemon", "nobody", "qm_high1", "qm_caller1"}) {
    EXPECT_EQ(helper.Call(M::IsEnableUserAccount, {account}).result, EASY_S_FALSE) << account;
    EXPECT_EQ(helper.Call(M::EnableUser, {account, "0"}).result, EASY_S_FALSE) << account;
    EXPECT_EQ(helper.Call(M::DeleteUser, {account}).result, EASY_S_FALSE) << account;
    EXPECT_NE(getpwnam(account), nullptr) << account;
  }
}

TEST_F(LinuxHelperTest, ARefusedShareLeavesNeitherASharesFileNorAnIncludeLineItAdded) {
  constexpr char kSmbConf[] = "/etc/samba/smb.conf";
  // Samba's configuration as the private system first wrote it, without the include line.
  const std::string confKept = ReadText(kSmbConf);
  const std::string sharesKept = ReadText(kSharesFile);
  const bool sharesFileKept = fs::exists(kSharesFile);
  const std::string include = "include = " + std::string(kSharesFile);
  std::string bareConf = confKept;
  for (std::size_t at; (at = bareConf.find(include)) != std::string::npos;) bareConf.erase(at, include.size());

  const fs::path folder = home / "Scans";
  MakeFolder(folder, kCaller, 0700);
  // The caller owns the folder, but only root may enter the one above: no rights can be
  // given, so the share is refused after its section was written.
  const fs::path closed = dir.path() / "closed";
  MakeFolder(closed, 0, 0700);
  MakeFolder(closed / "Scans", kCaller, 0700);
  Helper helper(kCaller);
  const std::string user = ScanUser(helper, "QV_undo1");
  const std::string header =
      "# Shares of Quillmate's scan-folder set-up, written by QuillmateUtil. Edits are lost when it writes again.\n";
  const struct {
    const char* what;
    std::optional<std::string> shares;  // the shares file before, none when missing
    bool included;
  } cases[] = {
      {"the first share of this system", std::nullopt, false},
      {"a shares file holding no share, not included", header, false},
      {"a shares file holding no share, included", header, true},
  };
  for (const auto& c : cases) {
    std::error_code ec;
    fs::remove(kSharesFile, ec);
    if (c.shares) std::ofstream(kSharesFile) << *c.shares;
    std::ofstream(kSmbConf) << bareConf << (c.included ? "\n" + include + "\n" : "");
    const std::string confBefore = ReadText(kSmbConf);

    const EasySettingReply reply = Share(helper, closed / "Scans", "SCAN_UNDO1$", user);
    EXPECT_EQ(reply.result, EASY_S_FALSE) << c.what;
    EXPECT_EQ(reply.code, KYOYU_ERR_ACL) << c.what;
    EXPECT_EQ(fs::exists(kSharesFile), c.shares.has_value()) << c.what;
    if (c.shares) {
      EXPECT_EQ(ReadText(kSharesFile), *c.shares) << c.what;
    }
    EXPECT_EQ(ReadText(kSmbConf), confBefore) << c.what;
  }
  // With another share there, the refused one takes nothing of it away.
  ASSERT_EQ(Share(helper, folder, "SCAN_KEEP1$", user).result, EASY_S_OK);
  const std::string sharesBefore = ReadText(kSharesFile);
  const std::string confBefore = ReadText(kSmbConf);
  EXPECT_EQ(Share(helper, closed / "Scans", "SCAN_UNDO1$", user).code, KYOYU_ERR_ACL);
  EXPECT_EQ(ReadText(kSharesFile), sharesBefore);
  EXPECT_EQ(ReadText(kSmbConf), confBefore);

  // The other tests of this process find the system as it was.
  std::ofstream(kSmbConf) << confKept;
  std::error_code ec;
  fs::remove(kSharesFile, ec);
  if (sharesFileKept) std::ofstream(kSharesFile) << sharesKept;
}

TEST_F(LinuxHelperTest, NoShareNameLandsOnAnotherShareAsSambaReadsIt) {
  const fs::path folder = home / "Scans";
  MakeFolder(folder, kCaller, 0700);
  // The administrator's share, home shares, and another caller's share.
  const fs::path teamDocs = dir.path() / "team";
  MakeFolder(teamDocs, 0, 0755);
  {
    std::ofstream conf("/etc/samba/smb.conf", std::ios::app);
    conf << "\n[Team Docs]\n\tpath = " << teamDocs.string() << "\n";
    if (ReadText("/etc/samba/smb.conf").find("[homes]") == std::string::npos) conf << "\n[homes]\n\tread only = no\n";
  }
  AddSystemUser("qm_bob1", {}, "Pw qm_bob1");
  const fs::path bobHome = dir.path() / "bob";
  MakeFolder(bobHome, kOtherCaller, 0700);
  MakeFolder(bobHome / "Scans", kOtherCaller, 0700);
  Helper bob(kOtherCaller);
  const std::string bobUser = ScanUser(bob, "QV_bobscan1");
  ASSERT_EQ(Share(bob, bobHome / "Scans", "Bob Scans", bobUser).result, EASY_S_OK);

  Helper helper(kCaller);
  const std::string user = ScanUser(helper, "QV_fold1");
  const std::string sharesBefore = ReadText(kSharesFile);
  const std::string confBefore = ReadText("/etc/samba/smb.conf");
  const struct {
    const char* name;
    std::int16_t code;
  } cases[] = {
      {"Team  Docs", KYOYU_ERR_SHARE},  // Samba folds the blanks: the administrator's share
      {"team docs", KYOYU_ERR_NAME_TAKEN}, {"Bob  Scans", KYOYU_ERR_SHARE},    // another caller's share
      {"BOB SCANS", KYOYU_ERR_NAME_TAKEN}, {"x  y", KYOYU_ERR_SHARE},          // a name nobody could reach
      {"Ho mes", KYOYU_ERR_SHARE},                                             // Samba's home shares
      {"Globals", KYOYU_ERR_SHARE},        {"qm_bob1", KYOYU_ERR_NAME_TAKEN},  // a login: Bob's home share
      {"QM_Bob1", KYOYU_ERR_NAME_TAKEN},   {"QV_fold1", KYOYU_ERR_NAME_TAKEN}, {"root", KYOYU_ERR_NAME_TAKEN},
  };
  for (const auto& c : cases) {
    const EasySettingReply reply = Share(helper, folder, c.name, user);
    EXPECT_EQ(reply.result, EASY_S_FALSE) << c.name;
    EXPECT_EQ(reply.code, c.code) << c.name;
  }
  EXPECT_EQ(ReadText(kSharesFile), sharesBefore);
  EXPECT_EQ(ReadText("/etc/samba/smb.conf"), confBefore);
  EXPECT_TRUE(ReadAcl(folder, kAccess).empty());
  // Bob's share is still Bob's.
  const EasySettingReply cleared = bob.Call(M::ClearKyoyu, {LocalHostName(), "Bob Scans", bobUser});
  EXPECT_EQ(cleared.result, EASY_S_OK) << cleared.code;
}

// The helper run on one raw byte stream from a caller; its exit code.
int HelperExitOn(const std::string& bytes) {
  int in[2];
  if (pipe2(in, O_CLOEXEC) != 0) return -1;
  setenv("PKEXEC_UID", std::to_string(kCaller).c_str(), 1);
  const int devnull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t pid = Spawn({QM_UTIL}, in[0], devnull);
  unsetenv("PKEXEC_UID");
  close(in[0]);
  close(devnull);
  const bool written = write(in[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(in[1]);
  const int code = Wait(pid);
  return written ? code : -1;
}

TEST_F(LinuxHelperTest, BrokenFramesEndTheHelperAndTheAdministratorsSharesStay) {
  const std::string sharesBefore = ReadText(kSharesFile);
  const struct {
    const char* what;
    std::string bytes;
  } broken[] = {
      {"a frame longer than any request", std::string("\xFF\xFF\xFF\x7F", 4) + "x"},
      {"a frame cut short", std::string("\x10\x00\x00\x00", 4) + "abc"},
      {"a frame that is no request", std::string("\x04\x00\x00\x00", 4) + "\xFF\xFF\xFF\xFF"},
  };
  for (const auto& b : broken) EXPECT_EQ(HelperExitOn(b.bytes), 1) << b.what;
  EXPECT_NE(getpwnam("root"), nullptr);
  EXPECT_EQ(ReadText(kSharesFile), sharesBefore);

  // A share the administrator made (for the caller's folder and scan user) is neither
  // taken over nor removed.
  const fs::path theirs = dir.path() / "public";
  MakeFolder(theirs, kCaller, 0755);
  Helper helper(kCaller);
  const std::string user = ScanUser(helper, "QV_admin1");
  {
    std::ofstream conf("/etc/samba/smb.conf", std::ios::app);
    conf << "\n[AdminPub1]\n\tpath = " << theirs.string() << "\n\tvalid users = " << user << "\n";
  }
  const EasySettingReply taken = Share(helper, theirs, "adminpub1", user);
  EXPECT_EQ(taken.result, EASY_S_FALSE);
  EXPECT_EQ(taken.code, KYOYU_ERR_NAME_TAKEN);
  const EasySettingReply kept = helper.Call(M::ClearKyoyu, {LocalHostName(), "AdminPub1", ""});
  EXPECT_EQ(kept.result, EASY_S_FALSE);
  EXPECT_EQ(kept.code, KYOYU_ERR_UNSHARE);
  EXPECT_NE(ReadText("/etc/samba/smb.conf").find("[AdminPub1]"), std::string::npos);
  EXPECT_TRUE(ReadAcl(theirs, kAccess).empty());
}

TEST_F(LinuxHelperTest, AnAccountIsSwitchedAndDeletedOnlyForTheUserItWasMadeFor) {
  Helper mine(kCaller);
  Helper theirs(kOtherCaller);
  const std::string user = ScanUser(mine, "QV_owner1");
  EXPECT_EQ(theirs.Call(M::EnableUser, {user, "0"}).result, EASY_S_FALSE);
  EXPECT_EQ(theirs.Call(M::EnableUser, {user, "1"}).result, EASY_S_FALSE);
  EXPECT_EQ(theirs.Call(M::DeleteUser, {user}).result, EASY_S_FALSE);
  EXPECT_NE(getpwnam(user.c_str()), nullptr);
  EXPECT_EQ(mine.Call(M::IsEnableUserAccount, {user}).result, EASY_S_OK);
  EXPECT_EQ(mine.Call(M::EnableUser, {user, "0"}).result, EASY_S_OK);
  EXPECT_EQ(mine.Call(M::IsEnableUserAccount, {user}).result, EASY_S_FALSE);
  EXPECT_EQ(mine.Call(M::DeleteUser, {user}).result, EASY_S_OK);
  EXPECT_EQ(getpwnam(user.c_str()), nullptr);

  // An account with the mark of an earlier version names no creator: it is switched on
  // again for anyone (as the program does before sharing), and never off or deleted.
  AddSystemUser("QV_older1", {"-c", std::string(kComment) + ",,,,quillmate-scan-user"}, "Pw QV_older1");
  ASSERT_EQ(roottest::Run({"/usr/bin/smbpasswd", "-c", "/etc/samba/smb.conf", "-d", "QV_older1"}), 0);
  EXPECT_EQ(theirs.Call(M::EnableUser, {"QV_older1", "1"}).result, EASY_S_OK);
  EXPECT_EQ(theirs.Call(M::IsEnableUserAccount, {"QV_older1"}).result, EASY_S_OK);
  EXPECT_EQ(theirs.Call(M::EnableUser, {"QV_older1", "0"}).result, EASY_S_FALSE);
  EXPECT_EQ(theirs.Call(M::DeleteUser, {"QV_older1"}).result, EASY_S_FALSE);
  EXPECT_EQ(mine.Call(M::DeleteUser, {"QV_older1"}).result, EASY_S_FALSE);
  EXPECT_EQ(theirs.Call(M::IsEnableUserAccount, {"QV_older1"}).result, EASY_S_OK);
  EXPECT_NE(getpwnam("QV_older1"), nullptr);
}

TEST_F(LinuxHelperTest, RemovingOneShareKeepsWhatTheUsersOtherSharesNeed) {
  const fs::path first = home / "First";
  const fs::path second = home / "Second";
  const fs::path below = first / "Below";
  MakeFolder(first, kCaller, 0700);
  MakeFolder(second, kCaller, 0700);
  MakeFolder(below, kCaller, 0700);
  Helper helper(kCaller);
  const std::string user = ScanUser(helper, "QV_sibling1");
  // The folder below first: once the scan user may change a folder, nothing below it is
  // shared (the scan user could swap it).
  ASSERT_EQ(Share(helper, below, "SCAN_BELOW1$", user).result, EASY_S_OK);
  ASSERT_EQ(Share(helper, first, "SCAN_FIRST1$", user).result, EASY_S_OK);
  ASSERT_EQ(Share(helper, second, "SCAN_SECOND1$", user).result, EASY_S_OK);
  ASSERT_EQ(Share(helper, second, "SCAN_TWIN1$", user).result, EASY_S_OK) << "the same folder under a second name";
  const fs::path more = first / "More";
  MakeFolder(more, kCaller, 0700);
  EXPECT_EQ(Share(helper, more, "SCAN_MORE1$", user).code, KYOYU_ERR_SHARE);
  const Smbd smbd;
  ASSERT_TRUE(smbd.Listening());

  for (const char* share : {"SCAN_FIRST1$", "SCAN_TWIN1$"}) {
    const EasySettingReply cleared = helper.Call(M::ClearKyoyu, {LocalHostName(), share, user});
    ASSERT_EQ(cleared.result, EASY_S_OK) << share << " " << cleared.code;
  }
  EXPECT_TRUE(Stores("SCAN_SECOND1$", user, second)) << "the sibling share still works";
  EXPECT_TRUE(Stores("SCAN_BELOW1$", user, below)) << "the share below still works";
  EXPECT_EQ(Effective(ReadAcl(first, kAccess), kAclUser, UidOf(user)), kAclExecute)
      << "the removed share's folder keeps only the way to the one below";
  EXPECT_EQ(Effective(ReadAcl(first, kDefault), kAclUser, UidOf(user)), -1);

  for (const char* share : {"SCAN_BELOW1$", "SCAN_SECOND1$"}) {
    EXPECT_EQ(helper.Call(M::ClearKyoyu, {LocalHostName(), share, user}).result, EASY_S_OK) << share;
  }
  for (const fs::path& path : {home, first, second, below}) {
    EXPECT_EQ(Effective(ReadAcl(path, kAccess), kAclUser, UidOf(user)), -1) << path;
  }
}

TEST_F(LinuxHelperTest, SharingLeavesTheOwnersNewFilesAsPrivateAndRemovingLeavesNoEntry) {
  const std::vector<AclEntry> minimal = {{kAclUserObj, 7}, {kAclGroupObj, 0}, {kAclOther, 0}};
  Helper helper(kCaller);
  const std::string user = ScanUser(helper, "QV_umask1");
  const Smbd smbd;
  ASSERT_TRUE(smbd.Listening());
  const struct {
    const char* folder;
    bool withDefault;
  } cases[] = {{"Open", false}, {"Private", true}};
  for (const auto& c : cases) {
    const fs::path folder = home / c.folder;
    MakeFolder(folder, kCaller, 0755);
    if (c.withDefault) WriteAcl(folder, kDefault, minimal);
    const std::string share = std::string("SCAN_") + c.folder + "$";
    ASSERT_EQ(Share(helper, folder, share, user).result, EASY_S_OK) << c.folder;
    EXPECT_TRUE(Stores(share, user, folder)) << c.folder;
    // The owner reads what the scan user stored.
    const fs::path stored = folder / ("stored-" + std::to_string(m_pages) + ".pdf");
    struct stat scanned {};
    ASSERT_EQ(stat(stored.c_str(), &scanned), 0);
    const int ownerEntry = Effective(ReadAcl(stored, kAccess), kAclUser, kCaller);
    EXPECT_TRUE(ownerEntry >= 0 ? (ownerEntry & kAclRead) != 0 : (scanned.st_mode & S_IROTH) != 0)
        << c.folder << " " << std::oct << scanned.st_mode;
    // A file the owner makes with a umask of 077 is the owner's alone (the scan user aside).
    const mode_t before = umask(077);
    const int fd = open((folder / "mine").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0666);
    umask(before);
    ASSERT_GE(fd, 0);
    close(fd);
    const std::vector<AclEntry> mine = ReadAcl(folder / "mine", kAccess);
    struct stat st {};
    ASSERT_EQ(stat((folder / "mine").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07, 0u) << c.folder;
    if (mine.empty()) {
      EXPECT_EQ(st.st_mode & 077, 0u) << c.folder;
    } else {
      EXPECT_EQ(Effective(mine, kAclGroupObj), 0) << c.folder;
      EXPECT_EQ(Effective(mine, kAclOther), 0) << c.folder;
    }

    const EasySettingReply cleared = helper.Call(M::ClearKyoyu, {LocalHostName(), share, user});
    ASSERT_EQ(cleared.result, EASY_S_OK) << c.folder << " " << cleared.code;
    EXPECT_TRUE(ReadAcl(folder, kAccess).empty()) << c.folder;
    EXPECT_TRUE(ReadAcl(home, kAccess).empty()) << c.folder;
    EXPECT_EQ(ReadAcl(folder, kDefault), c.withDefault ? minimal : std::vector<AclEntry>{}) << c.folder;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u) << c.folder;
  }
}

TEST_F(LinuxHelperTest, ADeletedScanUserLeavesNoShareAndNoRightForTheNextAccountOfItsUid) {
  const fs::path folder = home / "Scans";
  MakeFolder(folder, kCaller, 0700);
  Helper helper(kCaller);
  const std::string user = ScanUser(helper, "QV_gone1");
  const uid_t uid = UidOf(user);
  ASSERT_EQ(Share(helper, folder, "SCAN_GONE1$", user).result, EASY_S_OK);
  EXPECT_EQ(helper.Call(M::DeleteUser, {user}).result, EASY_S_FALSE) << "a share still names it";
  EXPECT_NE(getpwnam(user.c_str()), nullptr);
  // The share goes without its user's rights (no user named), then the account.
  ASSERT_EQ(helper.Call(M::ClearKyoyu, {LocalHostName(), "SCAN_GONE1$", ""}).result, EASY_S_OK);
  ASSERT_EQ(helper.Call(M::DeleteUser, {user}).result, EASY_S_OK);
  EXPECT_EQ(getpwnam(user.c_str()), nullptr);
  for (const auto& [path, name] : {std::pair{home, kAccess}, {folder, kAccess}, {folder, kDefault}}) {
    EXPECT_EQ(Effective(ReadAcl(path, name), kAclUser, uid), -1) << path << " " << name;
  }
}

TEST_F(LinuxHelperTest, AShareIsClearedOnlyForTheCallerWhoMadeIt) {
  // A folder where everyone may make folders, each keeping their own.
  const fs::path pub = dir.path() / "pub";
  MakeFolder(pub, 0, 01777);
  const fs::path scans = pub / "Scans";
  MakeFolder(scans, kOtherCaller, 0700);
  Helper bob(kOtherCaller);
  const std::string bobUser = ScanUser(bob, "QV_bob7");
  ASSERT_EQ(Share(bob, scans, "SCAN_BOB7$", bobUser).result, EASY_S_OK);
  // Bob's folder goes, and another user makes one at the same path.
  fs::remove_all(scans);
  MakeFolder(scans, kCaller, 0700);
  Helper alice(kCaller);
  const EasySettingReply refused = alice.Call(M::ClearKyoyu, {LocalHostName(), "SCAN_BOB7$", ""});
  EXPECT_EQ(refused.result, EASY_S_FALSE);
  EXPECT_EQ(refused.code, KYOYU_ERR_UNSHARE);
  EXPECT_NE(ReadText(kSharesFile).find("[SCAN_BOB7$]"), std::string::npos);
  const EasySettingReply cleared = bob.Call(M::ClearKyoyu, {LocalHostName(), "SCAN_BOB7$", ""});
  EXPECT_EQ(cleared.result, EASY_S_OK) << cleared.code;
  EXPECT_EQ(ReadText(kSharesFile).find("[SCAN_BOB7$]"), std::string::npos);
}

TEST_F(LinuxHelperTest, AFolderSwappedForALinkAfterTheCheckIsNeverShared) {
  const fs::path folder = home / "Scans";
  MakeFolder(folder, kCaller, 0700);
  Helper helper(kCaller);
  const std::string user = ScanUser(helper, "QV_swap1");
  LinuxAccountBackend backend;
  const UniqueFd checked = OpenOwnedFolder(folder.string(), kCaller);
  ASSERT_TRUE(checked.Valid());
  // The caller swaps the checked folder for a link to the system's configuration.
  fs::rename(folder, home / "Moved");
  fs::create_directory_symlink("/etc", folder);

  const std::string sharesBefore = ReadText(kSharesFile);
  EXPECT_EQ(backend.AddShareOfFolder("SCAN_SWAP1$", folder.string(), kRemark, user, checked.Get(), kCaller),
            AccountStatus::Failed);
  EXPECT_EQ(ReadText(kSharesFile), sharesBefore);
  EXPECT_EQ(backend.GrantOpenFolder(folder.string(), checked.Get(), kCaller, user), AccountStatus::Failed)
      << "the path no longer leads to the folder";
  EXPECT_TRUE(ReadAcl("/etc", kAccess).empty());
  // A folder swapped for another folder of the caller is not the checked one either.
  fs::remove(folder);
  MakeFolder(folder, kCaller, 0700);
  EXPECT_EQ(backend.AddShareOfFolder("SCAN_SWAP1$", folder.string(), kRemark, user, checked.Get(), kCaller),
            AccountStatus::Failed);
  EXPECT_EQ(ReadText(kSharesFile), sharesBefore);
}

// Samba's configuration without the include line of the shares file, as an administrator's
// edit or a package's smb.conf put back leaves it.
std::string WithoutInclude(std::string conf) {
  const std::string include = "include = " + std::string(kSharesFile);
  for (std::size_t at; (at = conf.find(include)) != std::string::npos;) conf.erase(at, include.size());
  return conf;
}

TEST_F(LinuxHelperTest, NamesTheSharesFileHoldsStayTakenWhileTheIncludeLineIsGone) {
  constexpr char kSmbConf[] = "/etc/samba/smb.conf";
  const std::string confKept = ReadText(kSmbConf);
  const fs::path bobScans = dir.path() / "bob" / "Scans";
  MakeFolder(bobScans.parent_path(), kOtherCaller, 0700);
  MakeFolder(bobScans, kOtherCaller, 0700);
  Helper bob(kOtherCaller);
  const std::string bobUser = ScanUser(bob, "QV_bobinc1");
  ASSERT_EQ(Share(bob, bobScans, "BOBINC$", bobUser).result, EASY_S_OK);
  const fs::path folder = home / "Scans";
  MakeFolder(folder, kCaller, 0700);
  Helper alice(kCaller);
  const std::string user = ScanUser(alice, "QV_aliinc1");

  const std::string confWithout = WithoutInclude(ReadText(kSmbConf));
  ASSERT_NE(confWithout, ReadText(kSmbConf)) << "the share's request included the shares file";
  std::ofstream(kSmbConf) << confWithout;
  const std::string sharesBefore = ReadText(kSharesFile);
  for (const char* name : {"BOBINC$", "bobinc$", "BobInc$"}) {
    const EasySettingReply reply = Share(alice, folder, name, user);
    EXPECT_EQ(reply.result, EASY_S_FALSE) << name;
    EXPECT_EQ(reply.code, KYOYU_ERR_NAME_TAKEN) << name;
  }
  EXPECT_EQ(ReadText(kSharesFile), sharesBefore);
  EXPECT_EQ(ReadText(kSmbConf), confWithout);
  EXPECT_TRUE(ReadAcl(folder, kAccess).empty());
  // A share the file holds still names bob's account: it is not deleted.
  EXPECT_EQ(bob.Call(M::DeleteUser, {bobUser}).result, EASY_S_FALSE);
  EXPECT_NE(getpwnam(bobUser.c_str()), nullptr);

  // The include line back: bob's scanner still writes into bob's folder.
  std::ofstream(kSmbConf) << confWithout << "\ninclude = " << kSharesFile << "\n";
  {
    const Smbd smbd;
    ASSERT_TRUE(smbd.Listening());
    EXPECT_TRUE(Stores("BOBINC$", bobUser, bobScans));
  }
  // Without it again, bob's share is found, cleared and the account deleted.
  std::ofstream(kSmbConf) << confWithout;
  const EasySettingReply cleared = bob.Call(M::ClearKyoyu, {LocalHostName(), "BOBINC$", bobUser});
  EXPECT_EQ(cleared.result, EASY_S_OK) << cleared.code;
  EXPECT_EQ(ReadText(kSharesFile).find("[BOBINC$]"), std::string::npos);
  EXPECT_EQ(bob.Call(M::DeleteUser, {bobUser}).result, EASY_S_OK);
  std::ofstream(kSmbConf) << confKept;
}

// Every file and folder of the tree at `top`, the top itself included, without following links.
std::vector<fs::path> TreeOf(const fs::path& top) {
  std::vector<fs::path> paths = {top};
  for (const auto& entry : fs::recursive_directory_iterator(top)) paths.push_back(entry.path());
  return paths;
}

TEST_F(LinuxHelperTest, ADeletedScanUserLeavesNothingInTheTreesOfItsFolders) {
  const std::vector<AclEntry> minimal = {{kAclUserObj, 7}, {kAclGroupObj, 0}, {kAclOther, 0}};
  Helper helper(kCaller);
  const Smbd smbd;
  ASSERT_TRUE(smbd.Listening());
  const struct {
    const char* name;
    bool withDefault;  // what is made inside inherits the scan user's rights
    bool clearUser;    // ClearKyoyu names the user (else only DeleteUser takes the rights)
  } cases[] = {{"Inherit", true, true}, {"InheritKept", true, false}, {"Plain", false, true}};
  int n = 0;
  for (const auto& c : cases) {
    const fs::path folder = home / c.name;
    MakeFolder(folder, kCaller, 0750);
    if (c.withDefault) WriteAcl(folder, kDefault, minimal);
    const std::string user = ScanUser(helper, "QV_tree" + std::to_string(++n));
    const passwd* account = getpwnam(user.c_str());
    ASSERT_NE(account, nullptr);
    const uid_t uid = account->pw_uid;
    const gid_t gid = account->pw_gid;
    const std::string share = std::string("SCAN_") + c.name + "$";
    ASSERT_EQ(Share(helper, folder, share, user).result, EASY_S_OK) << c.name;
    // The machine scans a page in, and a batch of pages into a folder of its own.
    const fs::path page = dir.path() / "page.pdf";
    std::ofstream(page) << "%PDF-1.4 a page\n";
    ASSERT_EQ(SmbClient(share, user, "Pw " + user,
                        "put " + page.string() + " top.pdf; mkdir Batch; put " + page.string() + " Batch\\p1.pdf"),
              0)
        << c.name;
    struct stat st {};
    ASSERT_EQ(stat((folder / "Batch" / "p1.pdf").c_str(), &st), 0) << c.name;
    ASSERT_EQ(st.st_uid, uid) << c.name;
    // The owner's folder, made while the folder was shared.
    fs::create_directory(folder / "Mine");
    ASSERT_EQ(chown((folder / "Mine").c_str(), kCaller, static_cast<gid_t>(-1)), 0);
    // A link of the scan user's to a file of its outside the folder: the link is in the
    // tree, the file is not, and stays as it is.
    const fs::path outside = dir.path() / (std::string("outside-") + c.name);
    std::ofstream(outside) << "x";
    ASSERT_EQ(chown(outside.c_str(), uid, gid), 0);
    const std::vector<AclEntry> outsideAcl = {
        {kAclUserObj, 6}, {kAclUser, 6, uid}, {kAclGroupObj, 4}, {kAclMask, 6}, {kAclOther, 0}};
    WriteAcl(outside, kAccess, outsideAcl);
    fs::create_symlink(outside, folder / "link");
    ASSERT_EQ(lchown((folder / "link").c_str(), uid, gid), 0);
    // A file system that keeps no ACLs, mounted inside.
    const fs::path stick = folder / "Stick";
    fs::create_directory(stick);
    ASSERT_EQ(mount("ramfs", stick.c_str(), "ramfs", 0, nullptr), 0) << c.name;

    const EasySettingReply cleared =
        helper.Call(M::ClearKyoyu, {LocalHostName(), share, c.clearUser ? user : std::string()});
    ASSERT_EQ(cleared.result, EASY_S_OK) << c.name << " " << cleared.code;
    ASSERT_EQ(helper.Call(M::DeleteUser, {user}).result, EASY_S_OK) << c.name;
    // A file the owner makes after the deletion, with a umask of 077.
    const mode_t before = umask(077);
    const int fd = open((folder / "Mine" / "after").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0666);
    umask(before);
    ASSERT_GE(fd, 0);
    close(fd);

    for (const fs::path& path : TreeOf(folder)) {
      ASSERT_EQ(lstat(path.c_str(), &st), 0) << path;
      EXPECT_NE(st.st_uid, uid) << path;
      EXPECT_NE(st.st_gid, gid) << path << ": the account's own group goes with it";
      for (const char* name : {kAccess, kDefault}) {
        EXPECT_EQ(Effective(ReadAcl(path, name), kAclUser, uid), -1) << path << " " << name;
      }
    }
    ASSERT_EQ(stat((folder / "Batch" / "p1.pdf").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kCaller) << c.name << ": the scanned pages are the owner's";
    EXPECT_EQ(ReadText(folder / "top.pdf"), "%PDF-1.4 a page\n") << c.name;
    ASSERT_EQ(stat(outside.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, uid) << c.name << ": the link was not followed";
    EXPECT_EQ(ReadAcl(outside, kAccess), outsideAcl) << c.name;
    ASSERT_EQ(umount2(stick.c_str(), MNT_DETACH), 0) << c.name;
  }
}

TEST_F(LinuxHelperTest, AShareRefusedAtTheFolderRightsLeavesNoWayIn) {
  Helper helper(kCaller);
  const std::string user = ScanUser(helper, "QV_rofs1");
  const uid_t uid = UidOf(user);
  const struct {
    const char* what;
    fs::path folder;
  } cases[] = {{"a folder in the home folder", home / "Frozen"}, {"a folder further down", home / "Deep" / "Frozen"}};
  const std::string sharesBefore = ReadText(kSharesFile);
  int n = 0;
  for (const auto& c : cases) {
    for (fs::path p = c.folder; p != home; p = p.parent_path()) MakeFolder(p, kCaller, 0700);
    // The folder sits on a read-only mount: its rights cannot change.
    ASSERT_EQ(mount(c.folder.c_str(), c.folder.c_str(), nullptr, MS_BIND, nullptr), 0) << c.what;
    ASSERT_EQ(mount(nullptr, c.folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0) << c.what;
    const EasySettingReply reply = Share(helper, c.folder, "SCAN_FROZEN" + std::to_string(++n) + "$", user);
    EXPECT_EQ(reply.result, EASY_S_FALSE) << c.what;
    EXPECT_EQ(reply.code, KYOYU_ERR_ACL) << c.what;
    for (fs::path p = c.folder; p != home.parent_path(); p = p.parent_path()) {
      EXPECT_EQ(Effective(ReadAcl(p, kAccess), kAclUser, uid), -1) << c.what << ": " << p;
    }
    EXPECT_EQ(ReadText(kSharesFile), sharesBefore) << c.what;
    EXPECT_EQ(ReadText("/etc/quillmate/scan-folder-rights").find(user), std::string::npos) << c.what;
    ASSERT_EQ(umount2(c.folder.c_str(), MNT_DETACH), 0) << c.what;
  }
  EXPECT_EQ(helper.Call(M::DeleteUser, {user}).result, EASY_S_OK);
  EXPECT_TRUE(ReadAcl(home, kAccess).empty());
}

TEST_F(LinuxHelperTest, TwoRequestsOfOneCallerAtOnceLeaveNoShareForADeletedAccount) {
  const fs::path folder = home / "Race";
  MakeFolder(folder, kCaller, 0700);
  // A double click, or two windows of the program: two helpers of one caller.
  Helper first(kCaller);
  Helper second(kCaller);
  // How long a share request takes here: the deletion is sent at points spread over it, so
  // that the runs meet every step of the share request.
  const std::string probe = ScanUser(first, "QV_raceprobe");
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Share(second, folder, "SCAN_PROBE$", probe).result, EASY_S_OK);
  const auto span = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(first.Call(M::ClearKyoyu, {LocalHostName(), "SCAN_PROBE$", probe}).result, EASY_S_OK);
  constexpr int kRuns = 12;
  for (int run = 0; run < kRuns; ++run) {
    const std::string user = ScanUser(first, "QV_race" + std::to_string(run));
    const uid_t uid = UidOf(user);
    const std::string share = "SCAN_RACE" + std::to_string(run) + "$";
    ASSERT_TRUE(second.Send(M::SetKyoyu, {folder.string(), share, user, "", kRemark}));
    std::this_thread::sleep_for(span * run / kRuns);
    ASSERT_TRUE(first.Send(M::DeleteUser, {user}));
    const EasySettingReply deleted = first.Receive();
    const EasySettingReply shared = second.Receive();
    if (getpwnam(user.c_str()) == nullptr) {
      EXPECT_EQ(deleted.result, EASY_S_OK) << run;
      EXPECT_EQ(shared.result, EASY_S_FALSE) << run;
      EXPECT_EQ(shared.code, KYOYU_ERR_ACCOUNT) << run;
      EXPECT_EQ(ReadText(kSharesFile).find("[" + share + "]"), std::string::npos) << run;
      for (const auto& [path, name] : {std::pair{home, kAccess}, {folder, kAccess}, {folder, kDefault}}) {
        EXPECT_EQ(Effective(ReadAcl(path, name), kAclUser, uid), -1) << run << " " << path << " " << name;
      }
    } else {
      // The share came first, so the account stays while it names it.
      EXPECT_EQ(shared.result, EASY_S_OK) << run << " " << shared.code;
      EXPECT_EQ(deleted.result, EASY_S_FALSE) << run;
      ASSERT_EQ(first.Call(M::ClearKyoyu, {LocalHostName(), share, user}).result, EASY_S_OK) << run;
      ASSERT_EQ(first.Call(M::DeleteUser, {user}).result, EASY_S_OK) << run;
    }
  }
}

TEST_F(LinuxHelperTest, AUsersOwnUsershareKeepsItsName) {
  AddSystemUser("qm_ushare1", {}, "Pw qm_ushare1");
  const passwd* bob = getpwnam("qm_ushare1");
  ASSERT_NE(bob, nullptr);
  const fs::path docs = dir.path() / "bobdocs";
  MakeFolder(docs, bob->pw_uid, 0755);
  // Bob's group may add users' shares.
  ASSERT_EQ(chown((PrivateRoot() / "samba/usershares").c_str(), 0, bob->pw_gid), 0);
  ASSERT_EQ(roottest::Run({"/usr/bin/setpriv", "--reuid=" + std::to_string(bob->pw_uid),
                           "--regid=" + std::to_string(bob->pw_gid), "--clear-groups", "/usr/bin/net", "-s",
                           "/etc/samba/smb.conf", "usershare", "add", "Bob Docs", docs.string(), "", "S-1-1-0:F",
                           "guest_ok=n"}),
            0);
  const fs::path folder = home / "Scans";
  MakeFolder(folder, kCaller, 0700);
  Helper helper(kCaller);
  const std::string user = ScanUser(helper, "QV_ushare1");
  const std::string sharesBefore = ReadText(kSharesFile);
  for (const char* name : {"Bob Docs", "BOB DOCS"}) {
    const EasySettingReply reply = Share(helper, folder, name, user);
    EXPECT_EQ(reply.result, EASY_S_FALSE) << name;
    EXPECT_EQ(reply.code, KYOYU_ERR_NAME_TAKEN) << name;
  }
  EXPECT_EQ(ReadText(kSharesFile), sharesBefore);
  EXPECT_TRUE(ReadAcl(folder, kAccess).empty());
  const Smbd smbd;
  ASSERT_TRUE(smbd.Listening());
  EXPECT_TRUE(Stores("Bob Docs", "qm_ushare1", docs)) << "bob still reaches his own share";
}

TEST_F(LinuxHelperTest, NoAccountIsMadeUnderANameAShareStillLetsIn) {
  constexpr char kSmbConf[] = "/etc/samba/smb.conf";
  const std::string confKept = ReadText(kSmbConf);
  const fs::path ledger = dir.path() / "ledger";
  MakeFolder(ledger, 0, 0755);
  // The administrator's shares still name accounts that are gone.
  std::ofstream(kSmbConf, std::ios::app) << "\n[Ledger]\n\tpath = " << ledger.string()
                                         << "\n\tvalid users = QV_ghost1, @staff\n\twrite list = QV_ghost2"
                                         << "\n\tadmin users = QV_ghost3\n"
                                         << "\n[Minutes]\n\tpath = " << ledger.string()
                                         << "\n\tread list = qv_GHOST4\n\tinvalid users = QV_ghost5"
                                         << "\n\tforce user = QV_ghost6\n";
  Helper helper(kCaller);
  for (const char* name : {"QV_ghost1", "QV_ghost2", "QV_ghost3", "QV_ghost4", "QV_ghost5", "QV_ghost6"}) {
    EXPECT_EQ(helper.Call(M::CreateUser, {name, std::string("Pw ") + name, kComment}).result, EASY_S_FALSE) << name;
    EXPECT_EQ(getpwnam(name), nullptr) << name;
  }
  EXPECT_EQ(helper.Call(M::CreateUser, {"QV_ghost7", "Pw QV_ghost7", kComment}).result, EASY_S_OK);
  std::ofstream(kSmbConf) << confKept;
}

TEST_F(LinuxHelperTest, AShareIsMadeOnlyForTheCallersOwnScanAccount) {
  Helper bob(kOtherCaller);
  const std::string bobUser = ScanUser(bob, "QV_bobown1");
  const fs::path folder = home / "Scans";
  MakeFolder(folder, kCaller, 0700);
  Helper alice(kCaller);
  const std::string sharesBefore = ReadText(kSharesFile);
  const EasySettingReply reply = Share(alice, folder, "SCAN_OWN1$", bobUser);
  EXPECT_EQ(reply.result, EASY_S_FALSE);
  EXPECT_EQ(reply.code, KYOYU_ERR_ACCOUNT);
  EXPECT_EQ(ReadText(kSharesFile), sharesBefore);
  EXPECT_TRUE(ReadAcl(folder, kAccess).empty());
  EXPECT_EQ(bob.Call(M::DeleteUser, {bobUser}).result, EASY_S_OK) << "bob's account is still bob's to delete";

  // An ordinary account, and one of the program from before creators were recorded, are
  // shared as before.
  AddSystemUser("qm_plain1", {}, "Pw qm_plain1");
  AddSystemUser("QV_older7", {"-c", std::string(kComment) + ",,,,quillmate-scan-user"}, "Pw QV_older7");
  int n = 0;
  for (const char* user : {"qm_plain1", "QV_older7"}) {
    const fs::path mine = home / ("Own" + std::to_string(++n));
    MakeFolder(mine, kCaller, 0700);
    const EasySettingReply ok = Share(alice, mine, "SCAN_OWN" + std::to_string(n + 1) + "$", user);
    EXPECT_EQ(ok.result, EASY_S_OK) << user << " " << ok.code;
  }
}

}  // namespace
