#include "platform/base/ReplacementFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

namespace qm {

namespace fs = std::filesystem;

namespace {

// A name beside `target` for a new file: ".<name>.tmp-<random>".
fs::path TempNameBeside(const fs::path& target) {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char random[8] = {};
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    // The name need only be unlikely to exist: the file is created exclusively.
    const auto fallback = static_cast<std::uint64_t>(getpid()) ^ reinterpret_cast<std::uintptr_t>(&target);
    for (std::size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(fallback >> (8 * i));
  }
  std::string suffix;
  for (unsigned char r : random) suffix.push_back(kChars[r % (sizeof kChars - 1)]);
  return target.parent_path() / ("." + target.filename().string() + ".tmp-" + suffix);
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // some file systems cannot sync a folder; the rename has happened either way
  ::close(fd);
}

}  // namespace

ReplacementFile::~ReplacementFile() {
  if (!pending_) return;
  handle_.Close();
  ::unlink(temp_.c_str());
}

DWORD ReplacementFile::Create(const fs::path& target, FileHandle::Access access, FileHandle::Share share,
                              unsigned mode) {
  target_ = target;
  DWORD rc = WinError::FileExists;
  for (int attempt = 0; attempt < 100 && rc == WinError::FileExists; ++attempt) {
    temp_ = TempNameBeside(target);
    rc = handle_.Open(temp_, access, share, FileHandle::Disposition::CreateNew, mode);
  }
  pending_ = rc == WinError::Success;
  return rc;
}

DWORD ReplacementFile::WriteAndSync(const void* data, std::size_t size) {
  if (DWORD rc = handle_.WriteAt(0, data, size); rc != WinError::Success) return rc;
  return handle_.Sync();
}

int ReplacementFile::Commit() {
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return errno;
  pending_ = false;
  SyncFolder(target_.parent_path());
  return 0;
}

}  // namespace qm
