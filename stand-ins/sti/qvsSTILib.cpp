// Stand-in for the maker's still-image library: every command goes, as one frame, to the
// machine simulator over a Unix socket, whose reply fills the caller's descriptor. The
// socket is named by QUILLMATE_STI_SOCKET, else machine-sim.sock in the state folder.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "IFDLL/device/StiInterface.h"
#include "platform/base/Paths.h"
#include "stand-ins/sti/StiWire.h"

#define STI_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Failures found on this side share the 32-bit result with the simulator's own codes, where 0 is
// success.
constexpr std::uint32_t kInvalidHandle = 0x80070006u;
constexpr std::uint32_t kNotReady = 0x80070015u;
constexpr std::uint32_t kGenFailure = 0x8007001Fu;
constexpr std::uint32_t kNotSupported = 0x80070032u;
constexpr std::uint32_t kInvalidParameter = 0x80070057u;

// Layout of the 64-byte transfer descriptor handed to STI_TRANSFER.
constexpr std::size_t kDescLength = 4;
constexpr std::size_t kDescExtStatus = 8;
constexpr std::size_t kDescMode = 40;
// The two pointers take 8 bytes each, at 44 to 51 and 52 to 59. Neither offset is a multiple of 8,
// which is why they are read with memcpy and not through a cast.
constexpr std::size_t kDescRequest = 44;
constexpr std::size_t kDescReply = 52;
constexpr std::size_t kDescCapacity = 60;
constexpr std::uint32_t kModeReceiveOnly = 2;

// Held by both exported functions for a whole request and reply, so two threads cannot mix their
// frames on the one socket or read each other's answers. The helpers below expect it to be held.
std::mutex g_mutex;
// -1 means no open device; commands other than open then fail with kInvalidHandle.
int g_socket = -1;

std::string SocketPath() {
  // A variable that is set but empty counts as unset.
  if (const char* path = std::getenv(stiwire::kSocketVariable); path != nullptr && *path != '\0') return path;
  return (qm::AppStateFolder() / stiwire::kDefaultSocketName).string();
}

// Stores the descriptor only once the connection stands, so a failure leaves g_socket as it was.
// An earlier socket must be dropped first, or its descriptor would be overwritten and leak.
bool Connect() {
  const std::string path = SocketPath();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The terminating zero must fit too: with a sun_path of 108 bytes, the longest path accepted has
  // 107.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return false;
  }
  g_socket = fd;
  return true;
}

void Disconnect() {
  if (g_socket >= 0) ::close(g_socket);
  g_socket = -1;
}

// Sends one request frame and returns the simulator's result; `body` receives the rest of
// the reply. A broken connection is dropped and reported as a device failure.
std::uint32_t Exchange(const std::vector<std::uint8_t>& request, std::vector<std::uint8_t>& body) {
  std::vector<std::uint8_t> reply;
  if (!stiwire::SendFrame(g_socket, request) || !stiwire::ReceiveFrame(g_socket, reply) || reply.size() < 4) {
    // After a partial frame the next bytes could be taken for a size, so the stream cannot be used
    // again. Later commands get kInvalidHandle until the device is opened anew.
    Disconnect();
    return kGenFailure;
  }
  body.assign(reply.begin() + 4, reply.end());
  return stiwire::GetBE32(reply.data());
}

std::uint32_t SimpleCommand(std::uint8_t op) {
  if (g_socket < 0) return kInvalidHandle;
  std::vector<std::uint8_t> body;
  return Exchange({op}, body);
}

std::uint32_t Open(const char* name) {
  if (name == nullptr) return kInvalidParameter;
  // Opening again replaces the current connection, even if the new one then fails.
  Disconnect();
  if (!Connect()) return kNotReady;
  // Sized up front: GCC 12 misreads a range insert after one element as out of bounds.
  const std::size_t length = std::strlen(name);
  // The name travels without its terminating zero, since the frame size gives its end: "ab" makes
  // a body of 3 bytes.
  std::vector<std::uint8_t> request(1 + length);
  request[0] = static_cast<std::uint8_t>(STI_OPEN);
  std::memcpy(request.data() + 1, name, length);
  std::vector<std::uint8_t> body;
  const std::uint32_t result = Exchange(request, body);
  // A refused open leaves no socket behind, so a connected socket implies an opened device.
  if (result != 0) Disconnect();
  return result;
}

std::uint32_t Close() {
  const std::uint32_t result = SimpleCommand(STI_CLOSE);
  // Dropped whatever the simulator answered, so a failed close still ends the connection.
  Disconnect();
  return result;
}

std::uint32_t Transfer(std::uint8_t* desc) {
  if (desc == nullptr) return kInvalidParameter;
  if (g_socket < 0) return kInvalidHandle;
  std::uint32_t mode = 0;
  std::uint8_t* requestData = nullptr;
  std::uint8_t* replyData = nullptr;
  std::memcpy(&mode, desc + kDescMode, sizeof mode);
  std::memcpy(&requestData, desc + kDescRequest, sizeof requestData);
  std::memcpy(&replyData, desc + kDescReply, sizeof replyData);
  const std::uint32_t length = stiwire::GetBE32(desc + kDescLength);
  // A null reply buffer counts as capacity 0, which also keeps the final copy from touching it.
  const std::uint32_t capacity = replyData == nullptr ? 0 : stiwire::GetBE32(desc + kDescCapacity);

  std::vector<std::uint8_t> request{static_cast<std::uint8_t>(STI_TRANSFER)};
  request.insert(request.end(), desc, desc + stiwire::kHeaderSize);
  stiwire::AppendBE32(request, capacity);
  // A receive-only transfer sends no payload even if its header holds a length; the header itself
  // goes out unchanged.
  if (mode != kModeReceiveOnly && length != 0) {
    if (requestData == nullptr) return kInvalidParameter;
    request.insert(request.end(), requestData, requestData + length);
  }
  std::vector<std::uint8_t> body;
  const std::uint32_t result = Exchange(request, body);
  if (result != 0) return result;
  // The two fixed parts take 8 + 32 = 40 bytes. Checking them here keeps the subtraction below
  // from wrapping, and leaves the descriptor untouched on a short reply.
  if (body.size() < stiwire::kHeaderSize + stiwire::kExtStatusSize) return kGenFailure;
  // This overwrites the length at offset 4 as well, so the request's length had to be read before.
  std::memcpy(desc, body.data(), stiwire::kHeaderSize);
  std::memcpy(desc + kDescExtStatus, body.data() + stiwire::kHeaderSize, stiwire::kExtStatusSize);
  const std::size_t payload = body.size() - stiwire::kHeaderSize - stiwire::kExtStatusSize;
  // The caller's buffer bounds the copy: of a 100-byte payload with capacity 64, the first 64
  // bytes are kept.
  const std::size_t copied = payload < capacity ? payload : capacity;
  if (copied != 0) std::memcpy(replyData, body.data() + stiwire::kHeaderSize + stiwire::kExtStatusSize, copied);
  return 0;
}

}  // namespace

STI_EXPORT std::uint32_t StiCommand(std::uint32_t command, void* argument) {
  std::lock_guard lock(g_mutex);
  switch (command) {
    case STI_OPEN:
      return Open(static_cast<const char*>(argument));
    case STI_CLOSE:
      return Close();
    case STI_LOCK:
    case STI_UNLOCK:
      return SimpleCommand(static_cast<std::uint8_t>(command));
    case STI_TRANSFER:
      return Transfer(static_cast<std::uint8_t*>(argument));
    default:
      return kNotSupported;
  }
}

STI_EXPORT std::uint32_t StiGetStatus(STI_STATUS* status) {
  std::lock_guard lock(g_mutex);
  if (status == nullptr) return kInvalidParameter;
  if (g_socket < 0) return kInvalidHandle;
  std::vector<std::uint8_t> body;
  const std::uint32_t result = Exchange({stiwire::kStiWireStatus}, body);
  if (result != 0) return result;
  // A result of 0 does not prove that the status word came with it; the caller's structure is
  // written only when it did.
  if (body.size() < 4) return kGenFailure;
  status->deviceStatus = stiwire::GetBE32(body.data());
  return 0;
}
