/*
 * Runs snmpd as a child process on a loopback UDP port and learns from its log when it is ready.
 * Start picks a port, writes the configuration, spawns the program and polls the log; when a step
 * fails it stops the child and begins again with a new port. The steps share m_port, m_ipv6 and
 * m_pid, where a pid above zero means a child still to be stopped and reaped. SilentUdpPort
 * instead holds a bound socket that it does not read.
 */
#include "SnmpdProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "FileContent.h"
#include "platform/base/Paths.h"

extern char** environ;

namespace qmtest {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSnmpd = "/usr/sbin/snmpd";
// What snmpd logs once its ports are open, and what it logs when it gives up.
constexpr const char* kStartedLine = "NET-SNMP version";
constexpr const char* kExitingLine = "Exiting";

// A UDP port free on 127.0.0.1 (and on ::1 when `ipv6` comes back true) at the time of the call.
int FreeUdpPort(bool& ipv6) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  // The port is left at 0, so the kernel chooses a free one and getsockname reads it back. The
  // result is 0 when a step fails.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  ipv6 = false;
  if (port == 0) return 0;
  // IPv6 counts only if the same port number is free on ::1 too, since snmpd gets one number for
  // both addresses; a failure here leaves the IPv4 port usable.
  const int fd6 = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd6 >= 0) {
    sockaddr_in6 address6{};
    address6.sin6_family = AF_INET6;
    address6.sin6_addr = in6addr_loopback;
    address6.sin6_port = htons(static_cast<uint16_t>(port));
    ipv6 = bind(fd6, reinterpret_cast<sockaddr*>(&address6), sizeof address6) == 0;
    ::close(fd6);
  }
  return port;
}

}  // namespace

SnmpdProcess::SnmpdProcess(Agent agent) : m_agent(std::move(agent)) {}

SnmpdProcess::~SnmpdProcess() { Stop(); }

bool SnmpdProcess::Installed() { return access(kSnmpd, X_OK) == 0; }

bool SnmpdProcess::Start() {
  if (Folder().empty() || m_pid > 0 || !Installed()) return false;
  // Another program may take the free port between the look-up and snmpd's bind: try again.
  for (int attempt = 0; attempt < 5; ++attempt) {
    m_port = FreeUdpPort(m_ipv6);
    if (m_port != 0 && WriteConfig() && Launch() && WaitUntilListening()) return true;
    Stop();
  }
  return false;
}

bool SnmpdProcess::WriteConfig() {
  std::ofstream conf(Folder() / "snmpd.conf", std::ios::trunc);
  const std::string port = std::to_string(m_port);
  conf << "agentaddress udp:127.0.0.1:" << port << (m_ipv6 ? ",udp6:[::1]:" + port : std::string()) << "\n"
       << "rocommunity " << m_agent.community << " 127.0.0.1\n";
  if (m_ipv6) conf << "rocommunity6 " << m_agent.community << " ::1\n";
  conf << "sysName " << m_agent.sysName << "\n"
       << "sysLocation " << m_agent.sysLocation << "\n"
       << "sysServices 72\n";
  return static_cast<bool>(conf.flush());
}

bool SnmpdProcess::Launch() {
  std::error_code error;
  // A log left by an earlier attempt could hold the started line and make WaitUntilListening
  // succeed too soon.
  fs::remove(Folder() / "snmpd.log", error);
  // -f keeps snmpd in the foreground, so the spawned pid stays the agent's own; -C with -c makes
  // it read only our configuration file.
  std::vector<std::string> args = {kSnmpd,
                                   "-f",
                                   "-Lf",
                                   (Folder() / "snmpd.log").string(),
                                   "-C",
                                   "-c",
                                   (Folder() / "snmpd.conf").string(),
                                   "-p",
                                   (Folder() / "snmpd.pid").string()};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // Its state stays in the folder, and it loads no MIB files (it needs none to answer).
  std::vector<std::string> environment = {"SNMP_PERSISTENT_DIR=" + (Folder() / "state").string(),
                                          "MIBDIRS=" + Folder().string(), "MIBS="};
  // Inherited variables starting with SNMP or MIB are dropped, so that they cannot compete with
  // the ones set above.
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view variable = *entry;
    if (variable.rfind("SNMP", 0) != 0 && variable.rfind("MIB", 0) != 0) environment.emplace_back(variable);
  }
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (Folder() / "snmpd.out").c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0600);
  // Must come after stdout is opened, or stderr would become a copy of the test's own output.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn leaves the pid unspecified when it fails.
  if (spawned != 0) m_pid = -1;
  return m_pid > 0;
}

bool SnmpdProcess::WaitUntilListening() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // WNOHANG polls without blocking. A match means the child has ended and is now reaped, so its
    // pid is forgotten before Stop could signal a process that reused it.
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_pid = -1;
      return false;
    }
    const std::string log = Log();
    // Looked for first, so a log holding both lines counts as a failure.
    if (log.find(kExitingLine) != std::string::npos) return false;
    if (log.find(kStartedLine) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void SnmpdProcess::Stop() {
  // The guard is essential: kill with -1 would signal every process the user may signal.
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  ReapChild(m_pid);
  m_pid = -1;
}

std::string SnmpdProcess::Log() const {
  return qm::test::ReadFileText(Folder() / "snmpd.log") + qm::test::ReadFileText(Folder() / "snmpd.out");
}

SilentUdpPort::SilentUdpPort() : m_fd(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    m_port = ntohs(address.sin_port);
  }
}

SilentUdpPort::~SilentUdpPort() {
  if (m_fd >= 0) ::close(m_fd);
}

bool SilentUdpPort::WaitForRequest(std::chrono::milliseconds limit) const {
  // The datagram stays queued, so later calls return true at once; a negative limit waits without
  // end.
  pollfd fd{m_fd, POLLIN, 0};
  return m_fd >= 0 && poll(&fd, 1, static_cast<int>(limit.count())) == 1;
}

void SetDiscoveryPort(int port) {
  std::error_code error;
  fs::create_directories(qm::AppConfigFolder(), error);
  // The file is replaced whole, so other settings in it are lost.
  std::ofstream(qm::AppConfigFolder() / "Discovery.INI", std::ios::trunc) << "[SNMP]\nPort=" << port << "\n";
}

}  // namespace qmtest
