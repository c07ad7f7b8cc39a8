// Per-user data protection: data sealed with libsodium's secretbox under a random key
// kept in AppDataFolder()/user.key (mode 0600, created on first use). A blob is a
// version byte, the random nonce and the authenticated ciphertext.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/WinTypes.h"

namespace qm {

// Seals `data`. Nothing when the key cannot be read or created; *error then holds
// the Windows error code (13 for a key file of the wrong size).
std::optional<std::vector<BYTE>> ProtectData(std::span<const BYTE> data, DWORD* error = nullptr);
// Opens a blob made by ProtectData. Nothing for a tampered, truncated or foreign blob
// (error 13) or when the key cannot be read.
std::optional<std::vector<BYTE>> UnprotectData(std::span<const BYTE> blob, DWORD* error = nullptr);

// Overwrites memory that held a secret so that the compiler cannot skip it.
void WipeBytes(void* data, std::size_t size);

}  // namespace qm
