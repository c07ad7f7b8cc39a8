/*
 * Moves length-prefixed frames over a stream socket, looping until the whole buffer has passed,
 * because one send or recv may handle only part of it.
 */
#include "stand-ins/sti/StiWire.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace stiwire {

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size != 0) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE, which
    // by default ends the process.
    const ssize_t written = ::send(fd, data, size, MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool ReadAll(int fd, std::uint8_t* data, std::size_t size) {
  while (size != 0) {
    const ssize_t got = ::recv(fd, data, size, 0);
    if (got < 0 && errno == EINTR) continue;
    // Zero means the peer closed before all the bytes came.
    if (got <= 0) return false;
    data += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool SendFrame(int fd, const std::vector<std::uint8_t>& body) {
  if (body.size() > kMaxFrame) return false;
  std::vector<std::uint8_t> frame;
  frame.reserve(body.size() + 4);
  AppendBE32(frame, static_cast<std::uint32_t>(body.size()));
  frame.insert(frame.end(), body.begin(), body.end());
  return WriteAll(fd, frame.data(), frame.size());
}

bool ReceiveFrame(int fd, std::vector<std::uint8_t>& body) {
  std::uint8_t size[4];
  if (!ReadAll(fd, size, sizeof size)) return false;
  const std::uint32_t length = GetBE32(size);
  // Checked before the resize, so a corrupt size cannot demand up to 4 GiB.
  if (length > kMaxFrame) return false;
  body.resize(length);
  return length == 0 || ReadAll(fd, body.data(), length);
}

}  // namespace stiwire
