// What the fuzz targets share: a private folder for the files they read (and for every
// settings location, through QUILLMATE_ROOT), a plain write of the input to a file, and
// the enciphered container around a plain payload, so that a target can reach the record
// stream as well as the container.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "IFDLL/core/Blowfish.h"
#include "platform/base/WinTypes.h"

namespace fuzz {

// A new private folder that stands for the user's whole environment; made once and
// removed when the fuzzer exits.
inline const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    setenv("QUILLMATE_ROOT", pattern.c_str(), 1);
    return std::filesystem::path(pattern);
  }();
  static const bool removedAtExit = [] {
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(root, ignored);
    });
    return true;
  }();
  (void)removedAtExit;
  return root;
}

// Replaces `path` with `bytes`, without syncing: the targets read it back at once.
inline void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

// The container the library writes around `payload`: its length, the signature, then the
// check block, the payload and zero padding enciphered with `key` (big-endian halves).
inline std::vector<std::uint8_t> Container(std::span<const BYTE> signature, std::span<const BYTE> checkBlock,
                                           std::span<const BYTE> key, std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> plain(checkBlock.begin(), checkBlock.end());
  plain.insert(plain.end(), payload.begin(), payload.end());
  plain.resize(CBlowfish::PaddedLength(static_cast<DWORD>(plain.size())), 0);
  CBlowfish cipher;
  cipher.SetBigEndian(true);
  cipher.Init(key.data(), key.size());
  cipher.EncryptBuffer(plain.data(), plain.data(), static_cast<DWORD>(plain.size()));
  const auto length = static_cast<std::uint32_t>(payload.size());
  std::vector<std::uint8_t> file = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                                    static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
  file.insert(file.end(), signature.begin(), signature.end());
  file.insert(file.end(), plain.begin(), plain.end());
  return file;
}

}  // namespace fuzz
