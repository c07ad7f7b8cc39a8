// Blowfish for the caller's own data: ECB with little-endian halves under the caller's
// key, the last block padded with zero bytes.
#include "IFDLL/core/Blowfish.h"
#include "Tolvexa.h"

extern "C" {

// The key length counts as a 16-bit number; an empty key does nothing and gives 0.
uint32_t Abif_Encode(const uint8_t* pKey, uint32_t dwKeyLength, uint8_t* pOutput, const uint8_t* pInput,
                     uint32_t dwLength) {
  return BlowfishEncodeWithKey(pKey, static_cast<WORD>(dwKeyLength), pOutput, pInput, dwLength);
}

void Abif_Decode(const uint8_t* pKey, uint32_t dwKeyLength, uint8_t* pOutput, const uint8_t* pInput,
                 uint32_t dwLength) {
  BlowfishDecodeWithKey(pKey, static_cast<WORD>(dwKeyLength), pOutput, pInput, dwLength);
}

}  // extern "C"
