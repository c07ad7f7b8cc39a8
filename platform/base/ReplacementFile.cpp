#include "platform/base/ReplacementFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/FileFaults.h"
#include "platform/base/FileUtil.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

constexpr char kNameChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kSuffixLength = 8;

std::string TempPrefix(const fs::path& target) { return "." + target.filename().string() + ".tmp-"; }

// A name beside `target` for a new file: ".<name>.tmp-<random>".
fs::path TempNameBeside(const fs::path& target) {
  unsigned char random[kSuffixLength] = {};
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    // The name need only be unlikely to exist: the file is created exclusively.
    const auto fallback = static_cast<std::uint64_t>(getpid()) ^ reinterpret_cast<std::uintptr_t>(&target);
    for (std::size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(fallback >> (8 * i));
  }
  std::string name = TempPrefix(target);
  for (unsigned char r : random) name.push_back(kNameChars[r % (sizeof kNameChars - 1)]);
  return target.parent_path() / name;
}

bool IsTempNameOf(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kSuffixLength || !name.starts_with(prefix)) return false;
  return name.substr(prefix.size()).find_first_not_of(std::string_view(kNameChars, sizeof kNameChars - 1)) ==
         std::string_view::npos;
}

// Removes the new files of earlier saves of `target` that died before their rename: files
// of our pattern, ours, and open in no handle (a save still running holds its new file open
// with a sharing mode, which a handle denying everything meets as a conflict).
void RemoveStaleTemps(const fs::path& target) {
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = TempPrefix(target);
  std::vector<fs::path> stale;
  while (const dirent* entry = readdir(dir)) {
    if (IsTempNameOf(entry->d_name, prefix)) stale.push_back(folder / entry->d_name);
  }
  closedir(dir);
  for (const fs::path& path : stale) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) continue;
    FileHandle probe;
    if (probe.Open(path, FileHandle::Access::Read, FileHandle::Share::DenyReadWrite,
                   FileHandle::Disposition::OpenExisting) != WinError::Success) {
      continue;
    }
    unlink(path.c_str());
  }
}

void SyncFolder(const fs::path& folder) {
  if (InjectedFileFailure(FileStep::SyncFolder) != 0) return;
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // some file systems cannot sync a folder; the rename has happened either way
  ::close(fd);
}

}  // namespace

ReplacementFile::~ReplacementFile() { Discard(); }

void ReplacementFile::Discard() {
  if (!pending_) return;
  handle_.Close();
  ::unlink(temp_.c_str());
  pending_ = false;
}

DWORD ReplacementFile::Create(const fs::path& target, FileHandle::Access access, FileHandle::Share share,
                              unsigned mode) {
  Discard();
  target_ = target;
  RemoveStaleTemps(target_);
  DWORD rc = WinError::FileExists;
  for (int attempt = 0; attempt < 100 && rc == WinError::FileExists; ++attempt) {
    temp_ = TempNameBeside(target_);
    rc = handle_.Open(temp_, access, share, FileHandle::Disposition::CreateNew, mode);
  }
  if (rc != WinError::Success) return rc;
  pending_ = true;

  int err = InjectedFileFailure(FileStep::Create);
  struct stat old {};
  // An existing target passes on its mode.
  if (err == 0 && stat(target_.c_str(), &old) == 0 && fchmod(handle_.Descriptor(), old.st_mode & 07777) != 0) {
    err = errno;
  }
  if (err != 0) {
    Discard();
    return WinErrorFromErrno(err);
  }
  return WinError::Success;
}

DWORD ReplacementFile::WriteAndSync(const void* data, std::size_t size) {
  if (DWORD rc = handle_.WriteAt(0, data, size); rc != WinError::Success) return rc;
  return handle_.Sync();
}

int ReplacementFile::Commit() {
  int err = InjectedFileFailure(FileStep::Rename);
  if (err == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) err = errno;
  if (err != 0) {
    Discard();
    return err;
  }
  pending_ = false;
  SyncFolder(target_.parent_path());
  return 0;
}

}  // namespace qm
