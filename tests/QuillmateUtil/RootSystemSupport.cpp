#include "RootSystem.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/ChildProcess.h"

extern char** environ;

namespace roottest {

namespace fs = std::filesystem;
using namespace qm::accounts;

namespace {

constexpr char kSmbd[] = "/usr/sbin/smbd";
constexpr char kSmbclient[] = "/usr/bin/smbclient";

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

// A number no other running test process holds, kept for the life of this process: an
// abstract socket name can be bound by one process at a time and is let go when it ends.
int ClaimSlot() {
  constexpr int kSlots = 100;
  for (int slot = 0; slot < kSlots; ++slot) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) break;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = "quillmate-test-accounts-" + std::to_string(slot);
    std::copy(name.begin(), name.end(), address.sun_path + 1);  // sun_path[0] stays 0: abstract
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0) return slot;  // fd kept open
    close(fd);
  }
  return static_cast<int>(getpid() % kSlots);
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

// Removes `folder` once this process has ended, from a process started outside the private
// namespace: the copy of /etc in it (its shadow file too) is in use until then. The process
// waits for the end of a pipe that only this process holds open.
void RemoveWhenThisProcessEnds(const fs::path& folder) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string path = folder.string();
  char* const argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"),
                        const_cast<char*>("cat >/dev/null; exec rm -rf -- \"$1\""), const_cast<char*>("sh"),
                        const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = -1;
  posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[0]);  // ends[1] stays open, and out of every child's reach, until this process ends
}

struct PrivateSystem {
  fs::path root;
  int port = 0;
  std::string error;
};

PrivateSystem Enter() {
  PrivateSystem system;
  // The folder lives as long as the process: /etc is mounted from it; it goes after that.
  std::string pattern = (fs::temp_directory_path() / "qmroot-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {{}, 0, "no temporary folder"};
  system.root = pattern;
  RemoveWhenThisProcessEnds(system.root);
  chmod(system.root.c_str(), 0755);
  system.port = FreePort();
  if (system.port <= 0) return {{}, 0, "no free port"};
  if (unshare(CLONE_NEWNS) != 0) return {{}, 0, "unshare failed"};
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return {{}, 0, "making mounts private failed"};
  std::error_code ec;
  const fs::path etc = system.root / "etc";
  fs::copy("/etc", etc, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  // Some files of /etc may not copy (sockets, special files); the account files must.
  for (const char* file : {"passwd", "shadow", "group", "gshadow", "login.defs"}) {
    if (!fs::exists(etc / file)) return {{}, 0, std::string("/etc/") + file + " was not copied"};
  }
  // Accounts made here get uids no test running beside this one gives out: userdel refuses
  // to delete an account while any process of its uid runs, and the processes of every
  // private system are seen alike in /proc (an smbd serving another test's account of the
  // same uid would make a deletion here fail). The last value in login.defs counts.
  const uid_t first = 10000 + static_cast<uid_t>(ClaimSlot()) * 200;
  std::ofstream(etc / "login.defs", std::ios::app) << "\nUID_MIN " << first << "\nUID_MAX " << first + 199
                                                   << "\nGID_MIN " << first << "\nGID_MAX " << first + 199 << "\n";
  const fs::path samba = system.root / "samba";
  for (const char* dir : {"private", "lock", "state", "cache", "pid", "ncalrpc", "log", "usershares"}) {
    fs::create_directories(samba / dir, ec);
  }
  // Users' own shares ("net usershare") in a folder of the private system, root's and
  // sticky, for the members of its group, as Samba wants it; a test gives it a group.
  chmod((samba / "usershares").c_str(), 01770);
  fs::create_directories(etc / "samba", ec);
  fs::remove(etc / "samba/quillmate-shares.conf", ec);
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
       << "\tusershare path = " << (samba / "usershares").string() << "\n\tusershare max shares = 10\n"
       << "\tsmb ports = " << system.port << "\n"
       << "\tinterfaces = 127.0.0.1\n\tbind interfaces only = yes\n\tdisable netbios = yes\n"
       << "\tload printers = no\n\tprinting = bsd\n\tprintcap name = /dev/null\n\tdisable spoolss = yes\n";
  conf.close();
  // Tools replace account files by renaming beside them, so the whole folder is mounted.
  if (mount(etc.c_str(), "/etc", nullptr, MS_BIND, nullptr) != 0) return {{}, 0, "mounting the copy of /etc failed"};
  return system;
}

const PrivateSystem& System() {
  static const PrivateSystem system = Enter();
  return system;
}

}  // namespace

std::string MissingPrerequisite() {
  if (geteuid() != 0) return "it needs root (users, Samba accounts and mounts are changed in a private namespace)";
  for (const char* tool : {kSmbd, kSmbclient, "/usr/sbin/useradd", "/usr/bin/smbpasswd", "/usr/bin/testparm"}) {
    if (access(tool, X_OK) != 0) return std::string(tool) + " is missing (scripts/install-deps installs samba)";
  }
  return {};
}

std::string EnterPrivateSystem() { return System().error; }
fs::path PrivateRoot() { return System().root; }
int SmbPort() { return System().port; }

pid_t Spawn(const std::vector<std::string>& argv, int in, int out) {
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

int Run(const std::vector<std::string>& argv) { return Wait(Spawn(argv)); }

Helper::Helper(uid_t caller) {
  int in[2];
  int out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
  setenv("PKEXEC_UID", std::to_string(caller).c_str(), 1);
  m_pid = Spawn({QM_UTIL}, in[0], out[1]);
  unsetenv("PKEXEC_UID");
  close(in[0]);
  close(out[1]);
  m_to = in[1];
  m_from = out[0];
}

Helper::~Helper() {
  close(m_to);
  close(m_from);
  Wait(m_pid);
}

EasySettingReply Helper::Call(EasySettingMethod method, std::vector<std::string> args) {
  if (!Send(method, std::move(args))) {
    EasySettingReply reply;
    reply.code = -1;
    return reply;
  }
  return Receive();
}

bool Helper::Send(EasySettingMethod method, std::vector<std::string> args) {
  return WriteFrame(m_to, EncodeRequest({method, std::move(args)}));
}

EasySettingReply Helper::Receive() {
  EasySettingReply reply;
  reply.code = -1;
  std::string payload;
  if (ReadFrame(m_from, payload) != FrameRead::Ok) return reply;
  return DecodeReply(payload).value_or(reply);
}

Smbd::Smbd() {
  // smbd leads a process group of its own, which it ends when it ends.
  m_pid = Spawn({kSmbd, "--foreground", "--configfile=/etc/samba/smb.conf"});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (m_pid > 0 && !Accepts(SmbPort()) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  m_listening = m_pid > 0 && Accepts(SmbPort());
}

Smbd::~Smbd() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  qmtest::ReapChild(m_pid);
  // The next smbd finds the port free.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Accepts(SmbPort()) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int SmbClient(const std::string& share, const std::string& user, const std::string& password,
              const std::string& command) {
  const fs::path credentials = PrivateRoot() / "credentials";
  {
    std::ofstream file(credentials);
    file << "username = " << user << "\npassword = " << password << "\ndomain = WORKGROUP\n";
  }
  chmod(credentials.c_str(), 0600);
  return Run({kSmbclient, "//127.0.0.1/" + share, "--port=" + std::to_string(SmbPort()),
              "--authentication-file=" + credentials.string(), "--configfile=/etc/samba/smb.conf", "-c", command});
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace roottest
