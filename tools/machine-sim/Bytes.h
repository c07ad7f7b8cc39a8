// Big-endian numbers and hexadecimal text of the simulated machine. The machine side is
// written on its own, so nothing here comes from the library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

using Bytes = std::vector<std::uint8_t>;

inline std::uint16_t Be16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
inline std::uint32_t Be32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
inline void SetBe16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 8);
  p[1] = static_cast<std::uint8_t>(v);
}
inline void SetBe32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 24);
  p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8);
  p[3] = static_cast<std::uint8_t>(v);
}

// Pairs of hex digits, nothing else; nullopt otherwise.
std::optional<Bytes> ParseHex(std::string_view text);
std::string ToHex(const std::uint8_t* data, std::size_t size);

// A number in decimal or with a 0x prefix in hexadecimal; nullopt when malformed.
std::optional<std::uint32_t> ParseNumber(std::string_view text);

}  // namespace sim
