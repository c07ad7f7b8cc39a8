// Frames between the still-image stand-in and the machine simulator over a Unix socket.
// Request: BE32 size, then size bytes: the operation byte and its body. Reply: BE32 size,
// then size bytes: the BE32 result of the operation and its body.
//   STI_OPEN      body: the device name                     reply body: none
//   STI_CLOSE, STI_LOCK, STI_UNLOCK: no body                reply body: none
//   STI_TRANSFER  body: 8-byte header, BE32 reply capacity, the request payload
//                 reply body: 8-byte reply header, 32-byte extended status, reply payload
//   kStiWireStatus: no body                                 reply body: BE32 device status
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace stiwire {

inline constexpr std::uint8_t kStiWireStatus = 0x20;
inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::size_t kExtStatusSize = 32;
// Frames larger than this are refused by both ends.
inline constexpr std::uint32_t kMaxFrame = 64u << 20;
// Environment variable naming the simulator's socket.
inline constexpr const char* kSocketVariable = "QUILLMATE_STI_SOCKET";
// Default socket file name under the program's state folder.
inline constexpr const char* kDefaultSocketName = "machine-sim.sock";

inline std::uint32_t GetBE32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

inline void AppendBE32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 24));
  out.push_back(static_cast<std::uint8_t>(value >> 16));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// Whole-buffer socket I/O that survives interrupted and partial transfers.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size);
bool ReadAll(int fd, std::uint8_t* data, std::size_t size);

// One frame: BE32 size and the body. False on a closed or failing socket or an oversized frame.
bool SendFrame(int fd, const std::vector<std::uint8_t>& body);
bool ReceiveFrame(int fd, std::vector<std::uint8_t>& body);

}  // namespace stiwire
