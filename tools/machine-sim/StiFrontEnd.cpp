/*
 * Answers framed requests on a Unix socket, where the first byte selects the operation. Listen has
 * to succeed before Start; AcceptLoop then gives each connection a detached thread, on which Serve
 * passes frame after frame to Handle and sends back what it returns. Each reply begins with a
 * 32-bit result, and more follows only for a successful status or transfer. The threads are not
 * joined, so this object must outlive them.
 */
#include "tools/machine-sim/StiFrontEnd.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "IFDLL/device/StiInterface.h"
#include "stand-ins/sti/StiWire.h"

namespace sim {

namespace {

// The result for an empty frame, an unknown operation byte, and a transfer too short for its
// header and capacity.
constexpr std::uint32_t kBadRequest = 0x80070057u;

Bytes Result(std::uint32_t result) {
  Bytes body;
  stiwire::AppendBE32(body, result);
  return body;
}

const char* OperationName(std::uint8_t op) {
  switch (op) {
    case STI_OPEN:
      return "open";
    case STI_CLOSE:
      return "close";
    case STI_LOCK:
      return "lock";
    case STI_UNLOCK:
      return "unlock";
    case STI_TRANSFER:
      return "transfer";
    case stiwire::kStiWireStatus:
      return "status";
    default:
      return nullptr;
  }
}

}  // namespace

StiFrontEnd::~StiFrontEnd() {
  // A failed Listen leaves the listener at -1, so a path that was never bound here is not
  // unlinked.
  if (m_listener >= 0) {
    ::close(m_listener);
    ::unlink(m_path.c_str());
  }
}

bool StiFrontEnd::Listen(const std::filesystem::path& path, std::string& error) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path needs room for its closing zero, so one that fills sun_path exactly is refused too.
  if (path.native().size() >= sizeof address.sun_path) {
    error = "socket path too long: " + path.string();
    return false;
  }
  // A folder that cannot be created is not reported here; the bind below then fails and supplies
  // the message.
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  struct stat info {};
  // Only a socket is removed. A regular file or a symbolic link at the path stays, and bind fails
  // on it.
  if (::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) ::unlink(path.c_str());
  std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
  m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_listener, 8) != 0) {
    // The message is built before close, which may change errno.
    error = "cannot listen on " + path.string() + ": " + std::strerror(errno);
    if (m_listener >= 0) ::close(m_listener);
    m_listener = -1;
    return false;
  }
  m_path = path;
  return true;
}

void StiFrontEnd::Start() {
  std::thread([this] { AcceptLoop(); }).detach();
}

void StiFrontEnd::AcceptLoop() {
  while (true) {
    const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      // An interrupted accept is retried at once; other errors wait first so that the loop does
      // not spin.
      if (errno != EINTR) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    std::thread([this, fd] { Serve(fd); }).detach();
  }
}

void StiFrontEnd::Serve(int fd) {
  Bytes request;
  // The session lasts until a frame cannot be received or sent; a close operation is answered like
  // the others and does not end the loop.
  while (stiwire::ReceiveFrame(fd, request)) {
    if (!stiwire::SendFrame(fd, Handle(request))) break;
  }
  ::close(fd);
}

Bytes StiFrontEnd::Handle(const Bytes& request) {
  if (request.empty()) return Result(kBadRequest);
  const char* op = OperationName(request[0]);
  if (op == nullptr) return Result(kBadRequest);
  const std::string name = request[0] == STI_OPEN ? std::string(request.begin() + 1, request.end()) : std::string();
  // Each known operation goes through the machine first, so a nonzero result also stops a transfer
  // before its payload is handled.
  if (const std::uint32_t result = m_machine.HandleStiOperation(op, name); result != 0) return Result(result);

  if (request[0] == stiwire::kStiWireStatus) {
    Bytes body = Result(0);
    stiwire::AppendBE32(body, m_machine.DeviceStatus());
    return body;
  }
  if (request[0] != STI_TRANSFER) return Result(0);

  // Transfer: header, reply capacity, payload.
  if (request.size() < 1 + kWireHeaderSize + 4) return Result(kBadRequest);
  const std::uint8_t* header = request.data() + 1;
  const Bytes payload(request.begin() + 1 + kWireHeaderSize + 4, request.end());
  const TransferReply reply = m_machine.HandleTransfer(Channel::Usb, header, payload);
  Bytes body = Result(0);
  body.insert(body.end(), reply.header.begin(), reply.header.end());
  // The extended status block is present in each transfer reply, zero filled when unused, so the
  // payload starts at a fixed offset. With an extended status the reply's payload goes into this
  // block, cut to its size if longer, and is not repeated behind it.
  Bytes ext(kExtStatusSize, 0);
  const bool extended = reply.header[2] == kStatusExtended;
  if (extended) std::copy_n(reply.payload.begin(), std::min(reply.payload.size(), kExtStatusSize), ext.begin());
  body.insert(body.end(), ext.begin(), ext.end());
  if (!extended) body.insert(body.end(), reply.payload.begin(), reply.payload.end());
  return body;
}

}  // namespace sim
