/*
 * Runs an LDAP server for tests as a child process that listens on loopback ports. Start makes the
 * certificates when TLS is wanted, writes the configuration, fills the database with slapadd and
 * only then launches slapd; the order matters because each step reads files that earlier ones left
 * in Folder(). The programs' output gathers in slapd.log there, which Log returns for failure
 * messages. An m_pid above 0 stands for a child not yet reaped, and Stop and WaitUntilAnswering
 * set it back to -1.
 */
#include "SlapdProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "FileContent.h"

extern char** environ;

namespace qmtest {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSlapd = "/usr/sbin/slapd";
constexpr const char* kSlapadd = "/usr/sbin/slapadd";
constexpr const char* kSchemaFolder = "/etc/ldap/schema";
constexpr const char* kModuleFolder = "/usr/lib/ldap";
constexpr const char* kOpenssl = "/usr/bin/openssl";

// Keeps one char per UTF-16 unit, so the text has to be ASCII.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Port 0 lets the kernel pick a free port when the address is bound.
sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Spawns `args` with stdout and stderr appended to `log`; the child's id, or -1.
pid_t Spawn(std::vector<std::string> args, const fs::path& log) {
  // The pointers refer to the strings of `args`, taken by value so that they are writable and
  // outlive the spawn call.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  // File actions run in the order added: stdout must already be the log when stderr is made a copy
  // of it.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  // posix_spawn does not search PATH, so the first argument has to be a full path.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

// Runs `args` to its end; true when it exited with 0.
bool RunToEnd(const std::vector<std::string>& args, const fs::path& log) {
  const pid_t pid = Spawn(args, log);
  if (pid < 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // A child ended by a signal counts as failed too.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// The object is returned even when the start failed: the failure is recorded without ending the
// test, and callers never get null.
std::unique_ptr<SlapdProcess> StartSuiteSlapd(const std::string& ldif, bool withTls) {
  auto slapd = std::make_unique<SlapdProcess>();
  if (!slapd->Start(ldif, withTls)) ADD_FAILURE() << "slapd did not start:\n" << slapd->Log();
  return slapd;
}

// Binds a socket to port 0 and reads back the number the kernel chose. The socket is closed again,
// so the port is free but not reserved; 0 means that none was found.
int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

SlapdProcess::SlapdProcess() = default;

SlapdProcess::~SlapdProcess() { Stop(); }

bool SlapdProcess::Start(const std::string& ldif, bool withTls) {
  if (Folder().empty() || m_pid > 0) return false;
  if (withTls && !MakeCertificates()) return false;
  if (!WriteConfig(withTls) || !Load(ldif)) return false;
  // Zero tells Launch to leave out the ldaps address, and clears a port kept from an earlier
  // start.
  m_tlsPort = 0;
  // Another program may take the free port between the look-up and slapd's bind: try again.
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (withTls) m_tlsPort = FreeLoopbackPort();
    // Launch picks a new plain port on each attempt, as the line above does for TLS.
    if (Launch() && WaitUntilAnswering(m_port) && (!withTls || WaitUntilAnswering(m_tlsPort))) return true;
    Stop();
  }
  return false;
}

// A test authority and a server certificate for 127.0.0.1 signed by it (EC keys, quick to make).
bool SlapdProcess::MakeCertificates() {
  {
    std::ofstream extensions(Folder() / "server.ext");
    extensions << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
    // Flushing brings a write error to light before openssl reads the file.
    if (!extensions.flush()) return false;
  }
  const auto in = [this](const char* name) { return (Folder() / name).string(); };
  // The order is fixed: the authority's key and certificate come first, then the server's key and
  // request, and the last step signs that request with the authority's key.
  const std::vector<std::vector<std::string>> steps = {
      {kOpenssl,
       "req",
       "-x509",
       "-newkey",
       "ec",
       "-pkeyopt",
       "ec_paramgen_curve:prime256v1",
       "-nodes",
       "-keyout",
       in("ca.key"),
       "-out",
       in("ca.crt"),
       "-days",
       "2",
       "-subj",
       "/CN=Quillmate Test CA",
       "-addext",
       "basicConstraints=critical,CA:TRUE",
       "-addext",
       "keyUsage=critical,keyCertSign,cRLSign"},
      {kOpenssl, "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
       in("server.key"), "-out", in("server.csr"), "-subj", "/CN=127.0.0.1"},
      {kOpenssl, "x509", "-req", "-in", in("server.csr"), "-CA", in("ca.crt"), "-CAkey", in("ca.key"), "-set_serial",
       "2", "-days", "2", "-out", in("server.crt"), "-extfile", in("server.ext")},
  };
  for (const auto& step : steps) {
    if (!RunToEnd(step, Folder() / "slapd.log")) return false;
  }
  return true;
}

bool SlapdProcess::WriteConfig(bool withTls) {
  std::error_code error;
  fs::create_directories(Folder() / "db", error);
  if (error) return false;
  std::ofstream conf(Folder() / "slapd.conf");
  conf << "include " << kSchemaFolder << "/core.schema\n"
       << "include " << kSchemaFolder << "/cosine.schema\n"
       << "include " << kSchemaFolder << "/inetorgperson.schema\n"
       << "modulepath " << kModuleFolder << "\n"
       << "moduleload back_mdb\n"
       << "pidfile " << (Folder() / "slapd.pid").string() << "\n"
       << "sizelimit unlimited\n";
  // These settings are global, so they stand before the "database" line; what follows that line
  // belongs to the one database.
  if (withTls) {
    conf << "TLSCACertificateFile " << CaFile().string() << "\n"
         << "TLSCertificateFile " << (Folder() / "server.crt").string() << "\n"
         << "TLSCertificateKeyFile " << (Folder() / "server.key").string() << "\n";
  }
  conf << "database mdb\n"
       << "maxsize 16777216\n"
       << "suffix \"" << Narrow(BaseDn()) << "\"\n"
       << "rootdn \"" << Narrow(BindDn()) << "\"\n"
       << "rootpw " << Narrow(BindPassword()) << "\n"
       << "directory " << (Folder() / "db").string() << "\n";
  return static_cast<bool>(conf.flush());
}

bool SlapdProcess::Load(const std::string& ldif) {
  const fs::path file = Folder() / "fixture.ldif";
  {
    std::ofstream out(file, std::ios::binary);
    // The base entry goes first because entries below it need their parent; `ldif` must therefore
    // not contain it again. The empty line ends the entry.
    out << "dn: " << Narrow(BaseDn()) << "\nobjectClass: dcObject\nobjectClass: organization\ndc: example\n"
        << "o: Example\n\n"
        << ldif << "\n";
    if (!out.flush()) return false;
  }
  // slapadd writes the database files directly, so it has to finish before slapd opens them.
  const pid_t pid =
      Spawn({kSlapadd, "-q", "-f", (Folder() / "slapd.conf").string(), "-l", file.string()}, Folder() / "slapd.log");
  if (pid < 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool SlapdProcess::Launch() {
  m_port = FreeLoopbackPort();
  if (m_port == 0) return false;
  // With a debug level slapd stays in the foreground as our child.
  std::string url = "ldap://127.0.0.1:" + std::to_string(m_port) + "/";
  // slapd takes several addresses in one -h argument, separated by spaces.
  if (m_tlsPort != 0) url += " ldaps://127.0.0.1:" + std::to_string(m_tlsPort) + "/";
  m_pid = Spawn({kSlapd, "-h", url, "-f", (Folder() / "slapd.conf").string(), "-d", "0"}, Folder() / "slapd.log");
  return m_pid > 0;
}

// Tries to connect every 20 ms until the port accepts, the child exits or 20 seconds have passed.
bool SlapdProcess::WaitUntilAnswering(int port) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // A child that has exited, for instance because its port was taken, ends the wait at once. It
    // is reaped here, so m_pid is cleared to keep Stop from signalling an id that may be in use
    // again.
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_pid = -1;
      return false;
    }
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in address = Loopback(port);
    const bool answered = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    if (answered) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void SlapdProcess::Stop() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  ReapChild(m_pid);
  // Makes a second call, such as the destructor's after a failed Start, do nothing.
  m_pid = -1;
}

std::string SlapdProcess::Log() const { return qm::test::ReadFileText(Folder() / "slapd.log"); }

}  // namespace qmtest
