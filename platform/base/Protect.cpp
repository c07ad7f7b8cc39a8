/*
 * Encrypts and authenticates byte blocks with a per-user key. Sealing and opening each load the
 * key from disk into a Key that lives just for that call; LoadKey makes the file on first use,
 * then reads it back. Failures travel as Windows error codes through Fail to the caller's optional
 * error pointer. LoadKey also initialises libsodium, so it has to run before the random and cipher
 * calls.
 */
#include "platform/base/Protect.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>

#include "platform/base/FileUtil.h"
#include "platform/base/Paths.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

constexpr BYTE kBlobVersion = 1;
// The ciphertext starts after the version byte and the 24-byte nonce, at offset 25. With the
// 16-byte tag, 10 bytes of data make a 51-byte blob.
constexpr std::size_t kHeader = 1 + crypto_secretbox_NONCEBYTES;

// The key wipes itself when it goes out of scope.
struct Key {
  std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes{};
  Key() = default;
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() { sodium_memzero(bytes.data(), bytes.size()); }
};

DWORD ReadKey(const fs::path& path, Key& key) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return WinErrorForPath(errno, path);
  struct stat st {};
  DWORD rc = WinError::Success;
  if (fstat(fd, &st) != 0) {
    rc = WinErrorFromErrno(errno);
  } else if (!S_ISREG(st.st_mode) || st.st_size != static_cast<off_t>(key.bytes.size())) {
    rc = WinError::InvalidData;
  } else {
    std::size_t got = 0;
    while (got < key.bytes.size()) {
      const ssize_t n = read(fd, key.bytes.data() + got, key.bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      // A read of 0 bytes means the file shrank after fstat, so the key is incomplete and reported
      // as invalid data.
      if (n <= 0) {
        rc = n < 0 ? WinErrorFromErrno(errno) : WinError::InvalidData;
        break;
      }
      got += static_cast<std::size_t>(n);
    }
  }
  close(fd);
  return rc;
}

// Writes a fresh key to a private temporary file and links it into place, so the key
// file appears complete or not at all, and of two processes starting together one key wins.
DWORD CreateKey(const fs::path& path) {
  if (DWORD rc = EnsureFolder(path.parent_path()); rc != WinError::Success) return rc;
  Key key;
  randombytes_buf(key.bytes.data(), key.bytes.size());
  std::string temp = (path.parent_path() / ".user.key.XXXXXX").string();
  const int fd = mkstemp(temp.data());  // created with mode 0600
  if (fd < 0) return WinErrorForPath(errno, path);
  int err = 0;
  std::size_t put = 0;
  while (!err && put < key.bytes.size()) {
    const ssize_t n = write(fd, key.bytes.data() + put, key.bytes.size() - put);
    if (n < 0 && errno != EINTR) err = errno;
    if (n > 0) put += static_cast<std::size_t>(n);
  }
  if (!err && fsync(fd) != 0) err = errno;
  if (close(fd) != 0 && !err) err = errno;
  // link fails with EEXIST where rename would replace the other process's key and leave blobs
  // sealed under it unreadable. The loser still reports success, and LoadKey then reads the
  // winner's key.
  if (!err && link(temp.c_str(), path.c_str()) != 0 && errno != EEXIST) err = errno;
  unlink(temp.c_str());
  return err ? WinErrorFromErrno(err) : WinError::Success;
}

DWORD LoadKey(Key& key) {
  if (sodium_init() < 0) return WinError::GenFailure;
  const fs::path path = AppDataFolder() / "user.key";
  DWORD rc = ReadKey(path, key);
  // Only a missing file leads to a new key. A wrong size or failed read is returned as an error,
  // since a new key could not open existing blobs.
  if (rc == WinError::FileNotFound || rc == WinError::PathNotFound) {
    rc = CreateKey(path);
    if (rc == WinError::Success) rc = ReadKey(path, key);
  }
  return rc;
}

std::optional<std::vector<BYTE>> Fail(DWORD code, DWORD* error) {
  if (error) *error = code;
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<BYTE>> ProtectData(std::span<const BYTE> data, DWORD* error) {
  Key key;
  if (DWORD rc = LoadKey(key); rc != WinError::Success) return Fail(rc, error);
  std::vector<BYTE> blob(kHeader + crypto_secretbox_MACBYTES + data.size());
  blob[0] = kBlobVersion;
  // A nonce must not repeat under the same key; 24 random bytes make that negligibly likely
  // without storing a counter.
  randombytes_buf(blob.data() + 1, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(blob.data() + kHeader, data.data(), data.size(), blob.data() + 1, key.bytes.data());
  if (error) *error = WinError::Success;
  return blob;
}

std::optional<std::vector<BYTE>> UnprotectData(std::span<const BYTE> blob, DWORD* error) {
  // The shortest blob is 25 + 16 = 41 bytes, which seals empty data. Testing the size first keeps
  // blob[0] in bounds and the subtraction below from wrapping around.
  if (blob.size() < kHeader + crypto_secretbox_MACBYTES || blob[0] != kBlobVersion) {
    return Fail(WinError::InvalidData, error);
  }
  Key key;
  if (DWORD rc = LoadKey(key); rc != WinError::Success) return Fail(rc, error);
  std::vector<BYTE> data(blob.size() - kHeader - crypto_secretbox_MACBYTES);
  if (crypto_secretbox_open_easy(data.data(), blob.data() + kHeader, blob.size() - kHeader, blob.data() + 1,
                                 key.bytes.data()) != 0) {
    WipeBytes(data.data(), data.size());
    return Fail(WinError::InvalidData, error);
  }
  if (error) *error = WinError::Success;
  return data;
}

void WipeBytes(void* data, std::size_t size) {
  if (data && size) sodium_memzero(data, size);
}

}  // namespace qm
