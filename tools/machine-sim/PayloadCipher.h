// The machine's payload cipher: Blowfish in ECB mode over the framing (BE32 length and
// message), zero padded to whole 8-byte blocks. Uses OpenSSL's Blowfish so that the
// library's own cipher is checked against an independent one.
#pragma once

#include <optional>

#include "tools/machine-sim/Bytes.h"

namespace sim {

class PayloadCipher {
 public:
  explicit PayloadCipher(Bytes key) : m_key(std::move(key)) {}

  const Bytes& Key() const { return m_key; }

  // BE32 size + message, enciphered: (size + 11) & ~7 bytes.
  Bytes Seal(const Bytes& message) const;
  // The message of an enciphered framing; nullopt when the payload is not whole blocks or
  // its length prefix claims more than it holds.
  std::optional<Bytes> Open(const Bytes& payload) const;

 private:
  Bytes m_key;
};

// The plain framing: BE32 size + message, and its reverse.
Bytes FramePlain(const Bytes& message);
std::optional<Bytes> UnframePlain(const Bytes& payload);

}  // namespace sim
