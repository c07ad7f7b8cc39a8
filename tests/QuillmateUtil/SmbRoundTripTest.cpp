// The real helper with the Linux back end, as root, inside a private mount namespace: a
// copy of /etc (users, groups, shadow files) and a Samba configuration of the test's own
// are mounted over the originals, so the host is never changed. The helper (started
// directly, as pkexec would start it) creates the scan user and shares a folder; smbd,
// started by the test on a loopback port, serves it; smbclient with the scan user's
// credentials stores a file that then lies in the folder; ClearKyoyu and DeleteUser undo it.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/accounts/EasySettingProtocol.h"
#include "platform/accounts/LocalHost.h"
#include "support/ChildProcess.h"
#include "support/TempRoot.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace qm::accounts;

constexpr char kSmbd[] = "/usr/sbin/smbd";
constexpr char kSmbclient[] = "/usr/bin/smbclient";
constexpr char kUser[] = "QV_smbtest1";
constexpr char kPassword[] = "Scan pass 14c";
constexpr char kShare[] = "SCAN_SMBTEST$";
constexpr char kComment[] = "Account for the scanner to save the scanned images to PC";
constexpr char kRemark[] = "Sharing for the scanner to save the scanned images to PC";
// The user the folder belongs to: the one who started the program through pkexec.
constexpr uid_t kCaller = 4321;

// Why the test cannot run here, or empty.
std::string MissingPrerequisite() {
  if (geteuid() != 0) return "it needs root (users, Samba accounts and mounts are changed in a private namespace)";
  for (const char* tool : {kSmbd, kSmbclient, "/usr/sbin/useradd", "/usr/bin/smbpasswd", "/usr/bin/testparm"}) {
    if (access(tool, X_OK) != 0) return std::string(tool) + " is missing (scripts/install-deps installs samba)";
  }
  return {};
}

// A free TCP port on the loopback address.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(address);
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

bool Accepts(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  close(fd);
  return ok;
}

pid_t Spawn(const std::vector<std::string>& argv, int in = -1, int out = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
  if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv.front().c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

int Wait(pid_t pid) {
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The helper started as pkexec starts it, spoken to over its standard input and output.
class Helper {
 public:
  Helper() {
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    setenv("PKEXEC_UID", std::to_string(kCaller).c_str(), 1);
    m_pid = Spawn({QM_UTIL}, in[0], out[1]);
    unsetenv("PKEXEC_UID");
    close(in[0]);
    close(out[1]);
    m_to = in[1];
    m_from = out[0];
  }
  ~Helper() {
    close(m_to);
    close(m_from);
    Wait(m_pid);
  }
  EasySettingReply Call(EasySettingMethod method, std::vector<std::string> args) {
    EasySettingReply reply;
    std::string payload;
    if (!WriteFrame(m_to, EncodeRequest({method, std::move(args)})) ||
        ReadFrame(m_from, payload) != FrameRead::Ok) {
      ADD_FAILURE() << "the helper did not answer";
      return reply;
    }
    return DecodeReply(payload).value_or(reply);
  }

 private:
  pid_t m_pid = -1;
  int m_to = -1;
  int m_from = -1;
};

// Gives this process (and what it starts) its own copy of /etc and of Samba's configuration.
class PrivateSystem {
 public:
  explicit PrivateSystem(const fs::path& root) : m_root(root) {}
  std::string Enter(int port) {
    if (unshare(CLONE_NEWNS) != 0) return "unshare failed";
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "making mounts private failed";
    std::error_code ec;
    const fs::path etc = m_root / "etc";
    fs::copy("/etc", etc, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    // Some files of /etc may not copy (sockets, special files); the account files must.
    for (const char* file : {"passwd", "shadow", "group", "gshadow", "login.defs"}) {
      if (!fs::exists(etc / file)) return std::string("/etc/") + file + " was not copied";
    }
    const fs::path samba = m_root / "samba";
    for (const char* dir : {"private", "lock", "state", "cache", "pid", "ncalrpc", "log"}) {
      fs::create_directories(samba / dir, ec);
    }
    fs::create_directories(etc / "samba", ec);
    std::ofstream conf(etc / "samba/smb.conf");
    conf << "[global]\n"
         << "\tworkgroup = WORKGROUP\n\tserver role = standalone server\n\tsecurity = user\n"
         << "\tpassdb backend = tdbsam:" << (samba / "private/passdb.tdb").string() << "\n"
         << "\tprivate dir = " << (samba / "private").string() << "\n"
         << "\tlock directory = " << (samba / "lock").string() << "\n"
         << "\tstate directory = " << (samba / "state").string() << "\n"
         << "\tcache directory = " << (samba / "cache").string() << "\n"
         << "\tpid directory = " << (samba / "pid").string() << "\n"
         << "\tncalrpc dir = " << (samba / "ncalrpc").string() << "\n"
         << "\tlog file = " << (samba / "log/log.%m").string() << "\n"
         << "\tsmb ports = " << port << "\n"
         << "\tinterfaces = 127.0.0.1\n\tbind interfaces only = yes\n\tdisable netbios = yes\n"
         << "\tload printers = no\n\tprinting = bsd\n\tprintcap name = /dev/null\n\tdisable spoolss = yes\n";
    conf.close();
    // Tools replace account files by renaming beside them, so the whole folder is mounted.
    if (mount(etc.c_str(), "/etc", nullptr, MS_BIND, nullptr) != 0) return "mounting the copy of /etc failed";
    return {};
  }

 private:
  fs::path m_root;
};

TEST(SmbRoundTripTest, AScanUserStoresAFileIntoTheSharedFolderOverSmb) {
  if (const std::string missing = MissingPrerequisite(); !missing.empty()) GTEST_SKIP() << "skipped: " << missing;
  qm::test::TempDir dir{"qmsmb-"};
  chmod(dir.path().c_str(), 0755);
  const int port = FreePort();
  ASSERT_GT(port, 0);
  PrivateSystem system(dir.path());
  ASSERT_EQ(system.Enter(port), "");

  const fs::path folder = dir.path() / "Scans";
  fs::create_directories(folder);
  ASSERT_EQ(chown(folder.c_str(), kCaller, static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(getpwnam(kUser), nullptr) << "the test's user exists already";

  Helper helper;
  ASSERT_EQ(helper.Call(EasySettingMethod::CreateUser, {kUser, kPassword, kComment}).result, EASY_S_OK);
  const passwd* account = getpwnam(kUser);
  ASSERT_NE(account, nullptr);
  ASSERT_EQ(helper.Call(EasySettingMethod::IsEnableUserAccount, {kUser}).result, EASY_S_OK);
  const EasySettingReply shared =
      helper.Call(EasySettingMethod::SetKyoyu, {folder.string(), kShare, kUser, "", kRemark});
  ASSERT_EQ(shared.result, EASY_S_OK) << "code " << shared.code;

  // smbd leads a process group of its own, which it ends when it ends.
  const pid_t smbd = Spawn({kSmbd, "--foreground", "--configfile=/etc/samba/smb.conf"});
  ASSERT_GT(smbd, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Accepts(port) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(Accepts(port)) << "smbd does not listen";

  // The scan user's credentials reach smbclient in a file, never on its command line.
  const fs::path credentials = dir.path() / "credentials";
  {
    std::ofstream file(credentials);
    file << "username = " << kUser << "\npassword = " << kPassword << "\ndomain = WORKGROUP\n";
  }
  chmod(credentials.c_str(), 0600);
  const fs::path scan = dir.path() / "scan.pdf";
  std::ofstream(scan) << "%PDF-1.4 a scanned page\n";
  const int stored = Wait(Spawn({kSmbclient, "//127.0.0.1/" + std::string(kShare), "--port=" + std::to_string(port),
                                 "--authentication-file=" + credentials.string(), "--configfile=/etc/samba/smb.conf",
                                 "-c", "put " + scan.string() + " page1.pdf"}));
  EXPECT_EQ(stored, 0);
  std::ifstream arrived(folder / "page1.pdf");
  std::stringstream content;
  content << arrived.rdbuf();
  EXPECT_EQ(content.str(), "%PDF-1.4 a scanned page\n");
  struct stat st {};
  ASSERT_EQ(stat((folder / "page1.pdf").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, account->pw_uid) << "stored as the scan user";

  // A wrong password stores nothing.
  {
    std::ofstream file(credentials);
    file << "username = " << kUser << "\npassword = wrong\ndomain = WORKGROUP\n";
  }
  EXPECT_NE(Wait(Spawn({kSmbclient, "//127.0.0.1/" + std::string(kShare), "--port=" + std::to_string(port),
                        "--authentication-file=" + credentials.string(), "--configfile=/etc/samba/smb.conf", "-c",
                        "put " + scan.string() + " page2.pdf"})),
            0);
  EXPECT_FALSE(fs::exists(folder / "page2.pdf"));

  kill(smbd, SIGTERM);
  qmtest::ReapChild(smbd);

  const EasySettingReply cleared =
      helper.Call(EasySettingMethod::ClearKyoyu, {qm::accounts::LocalHostName(), kShare, kUser});
  EXPECT_EQ(cleared.result, EASY_S_OK) << "code " << cleared.code;
  std::ifstream shares("/etc/samba/quillmate-shares.conf");
  std::stringstream sharesText;
  sharesText << shares.rdbuf();
  EXPECT_EQ(sharesText.str().find(kShare), std::string::npos);
  EXPECT_EQ(helper.Call(EasySettingMethod::DeleteUser, {kUser}).result, EASY_S_OK);
  EXPECT_EQ(getpwnam(kUser), nullptr);
}

}  // namespace
