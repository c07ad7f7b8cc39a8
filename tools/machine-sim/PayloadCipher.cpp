/*
 * Seal frames a message with its length, pads it and enciphers it; Open deciphers and leaves it to
 * UnframePlain to cut the padding off by that length. Run works in place, so both hand it a copy
 * of their own.
 */
#include "tools/machine-sim/PayloadCipher.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>

namespace sim {

namespace {

constexpr std::size_t kBlock = 8;

void Run(const Bytes& key, Bytes& data, int direction) {
  BF_KEY schedule;
  BF_set_key(&schedule, static_cast<int>(key.size()), key.data());
  for (std::size_t offset = 0; offset < data.size(); offset += kBlock) {
    BF_ecb_encrypt(data.data() + offset, data.data() + offset, &schedule, direction);
  }
}

}  // namespace

Bytes PayloadCipher::Seal(const Bytes& message) const {
  Bytes data = FramePlain(message);
  // A 5-byte message frames to 9 bytes and grows to 16; a 4-byte one frames to 8 and gets no
  // padding.
  data.resize((data.size() + kBlock - 1) / kBlock * kBlock, 0);
  Run(m_key, data, BF_ENCRYPT);
  return data;
}

std::optional<Bytes> PayloadCipher::Open(const Bytes& payload) const {
  if (payload.empty() || payload.size() % kBlock != 0) return std::nullopt;
  Bytes data = payload;
  Run(m_key, data, BF_DECRYPT);
  return UnframePlain(data);
}

Bytes FramePlain(const Bytes& message) {
  Bytes framed(4 + message.size());
  SetBe32(framed.data(), static_cast<std::uint32_t>(message.size()));
  std::copy(message.begin(), message.end(), framed.begin() + 4);
  return framed;
}

std::optional<Bytes> UnframePlain(const Bytes& payload) {
  if (payload.size() < 4) return std::nullopt;
  const std::uint32_t size = Be32(payload.data());
  // Bytes beyond the claimed size are accepted, since block padding leaves up to seven.
  if (size > payload.size() - 4) return std::nullopt;
  return Bytes(payload.begin() + 4, payload.begin() + 4 + size);
}

}  // namespace sim
