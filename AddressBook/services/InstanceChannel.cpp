/*
 * Lets one process send a short command to another through a Unix socket file and get an integer
 * back. Listen binds the socket and starts a thread on which Serve takes one client at a time,
 * checks its user, reads a line, calls the handler and writes the result as a line. Send is the
 * other end: it connects, writes the command and waits for the number. Close wakes the thread
 * through a pipe, joins it and removes the socket file.
 */
#include "AddressBook/services/InstanceChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/base/Paths.h"
#include "platform/base/Text.h"

namespace {

// Long because the other side writes nothing until its handler has returned.
constexpr int kAnswerTimeoutMs = 30000;

// The text must be shorter than sun_path so that a zero byte from the memset still ends it: with
// Linux's 108 bytes, 107 are accepted.
bool FillAddress(const std::filesystem::path& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  if (text.empty() || text.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, text.data(), text.size());
  return true;
}

std::string_view CommandText(InstanceCommand command) { return command == InstanceCommand::Raise ? "raise" : "close"; }

std::optional<InstanceCommand> ParseCommand(std::string_view line) {
  if (line == "raise") return InstanceCommand::Raise;
  if (line == "close") return InstanceCommand::Close;
  return std::nullopt;
}

// send may take only part of the text, so the rest is sent again. MSG_NOSIGNAL turns a vanished
// peer into an error return instead of a SIGPIPE.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// One line of at most 16 characters, read within the time-out.
std::optional<std::string> ReadLine(int fd, int timeoutMs) {
  std::string line;
  // The newline must be the sixteenth byte at the latest, so even -2147483648, 11 characters,
  // fits.
  while (line.size() < 16) {
    pollfd waiting{fd, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char c = 0;
    const ssize_t n = ::recv(fd, &c, 1, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    if (c == '\n') return line;
    line.push_back(c);
  }
  return std::nullopt;
}

// The kernel recorded these credentials when the peer connected; a failed query counts as another
// user.
bool SameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

}  // namespace

CInstanceChannel::~CInstanceChannel() { Close(); }

std::filesystem::path CInstanceChannel::SocketPath(std::u16string_view instanceName) {
  const std::filesystem::path folder = qm::RuntimeFolder();
  if (folder.empty()) return {};
  std::string name = qm::Utf16ToUtf8(instanceName);
  for (char& c : name) {
    // A slash would make the name reach into another folder.
    if (c == '/') c = '_';
  }
  std::filesystem::path path = folder / (name + ".sock");
  sockaddr_un address{};
  return FillAddress(path, address) ? path : std::filesystem::path{};
}

bool CInstanceChannel::Listen(const std::filesystem::path& path, Handler handler) {
  Close();
  sockaddr_un address{};
  if (!FillAddress(path, address)) return false;
  m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_socket < 0) return false;
  ::unlink(path.c_str());
  // bind fails when the name already exists, even as a leftover of an ended process, hence the
  // unlink before it.
  if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_socket, 4) != 0 ||
      ::pipe2(m_wake, O_CLOEXEC) != 0) {
    Close();
    return false;
  }
  m_path = path;
  m_handler = std::move(handler);
  // Started last, because Serve reads the socket, the pipe and the handler without a lock.
  m_thread = std::thread([this] { Serve(); });
  return true;
}

// Waits for a handler in progress, and must not be called from the handler, whose own thread is
// joined here. The descriptors are closed only after the join, since Serve still polls them until
// then.
void CInstanceChannel::Close() {
  if (m_thread.joinable()) {
    const char stop = 'x';
    [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &stop, 1);
    m_thread.join();
  }
  for (int* fd : {&m_socket, &m_wake[0], &m_wake[1]}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  if (!m_path.empty()) ::unlink(m_path.c_str());
  m_path.clear();
}

void CInstanceChannel::Serve() {
  for (;;) {
    pollfd waiting[2] = {{m_socket, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    if (::poll(waiting, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Tested before the socket, so a stop wins over a client that is waiting at the same moment.
    if (waiting[1].revents != 0) return;
    const int client = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    if (SameUser(client)) {
      // Other clients queue meanwhile, so a silent one is dropped after 2 seconds.
      const std::optional<std::string> line = ReadLine(client, 2000);
      const std::optional<InstanceCommand> command = line ? ParseCommand(*line) : std::nullopt;
      if (command) WriteAll(client, std::to_string(m_handler(*command)) + "\n");
    }
    ::close(client);
  }
}

std::optional<int> CInstanceChannel::Send(const std::filesystem::path& path, InstanceCommand command) {
  sockaddr_un address{};
  if (!FillAddress(path, address)) return std::nullopt;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  std::optional<int> answer;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      WriteAll(fd, std::string(CommandText(command)) + "\n")) {
    if (const std::optional<std::string> line = ReadLine(fd, kAnswerTimeoutMs); line && !line->empty()) {
      // stoi throws for text that is no number or does not fit an int; both give no answer.
      try {
        answer = std::stoi(*line);
      } catch (const std::exception&) {
        answer.reset();
      }
    }
  }
  ::close(fd);
  return answer;
}
