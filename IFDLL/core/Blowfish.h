// The Blowfish block cipher (64-bit blocks, 16 rounds, keys of up to 448 bits) with a
// selectable byte order for the two 32-bit halves of a block, and electronic-codebook
// encipherment of whole buffers with zero padding. No chaining, no initialisation vector.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

class CBlowfish {
 public:
  static constexpr std::size_t kBlockSize = 8;
  // Only this many key bytes can reach the P-array; a shorter key is repeated.
  static constexpr std::size_t kMaxKeyBytes = 72;

  // An unkeyed context (the standard initial tables) with little-endian halves.
  CBlowfish();
  ~CBlowfish();
  CBlowfish(const CBlowfish&) = delete;
  CBlowfish& operator=(const CBlowfish&) = delete;

  // Big-endian halves make the cipher byte for byte the published Blowfish;
  // little-endian halves byte-reverse each half on the way in and out.
  void SetBigEndian(bool bigEndian) { m_bigEndian = bigEndian; }
  bool IsBigEndian() const { return m_bigEndian; }

  // Key schedule. Leaves the byte order alone. An empty key is refused (returns false)
  // and leaves the context as it was.
  bool Init(const BYTE* key, std::size_t keyLength);

  // One 8-byte block, in place.
  void Encrypt(BYTE* block) const;
  void Decrypt(BYTE* block) const;

  // ECB over n bytes: the last block is padded with zero bytes (in the output, also when
  // output == input). Returns the padded length; 0 bytes in writes nothing.
  DWORD EncryptBuffer(const BYTE* input, BYTE* output, DWORD n) const;
  // ECB decipherment of ceil(n / 8) whole blocks; both buffers hold the padded length.
  void DecryptBuffer(const BYTE* input, BYTE* output, DWORD n) const;

  // n rounded up to whole blocks; 0 when the rounding would not fit in 32 bits.
  static DWORD PaddedLength(DWORD n);

 private:
  DWORD Round(DWORD x) const;
  void EncryptHalves(DWORD& left, DWORD& right) const;
  void DecryptHalves(DWORD& left, DWORD& right) const;
  // ECB over whole blocks; input and output are the same or do not overlap.
  template <bool kEncrypt>
  void RunBlocks(const BYTE* input, BYTE* output, DWORD blocks) const;
  template <bool kEncrypt, bool kBigEndian>
  void RunOrderedBlocks(const BYTE* input, BYTE* output, DWORD blocks) const;
  DWORD LoadHalf(const BYTE* bytes) const;
  void StoreHalf(DWORD value, BYTE* bytes) const;

  DWORD m_p[18];
  DWORD m_s[4][256];
  bool m_bigEndian = false;
};

// The work behind the exported encoder: a fresh little-endian context keyed with `key`,
// then EncryptBuffer. Returns the padded length; an empty key does nothing and returns 0.
DWORD BlowfishEncodeWithKey(const BYTE* key, std::size_t keyLength, BYTE* output, const BYTE* input, DWORD n);
// The decoder's counterpart: DecryptBuffer with a fresh little-endian context. An empty
// key does nothing.
void BlowfishDecodeWithKey(const BYTE* key, std::size_t keyLength, BYTE* output, const BYTE* input, DWORD n);
