#include "platform/base/ReplacementFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/base/FileFaults.h"
#include "platform/base/FileUtil.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

constexpr char kNameChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kSuffixLength = 8;
constexpr int kMaxLinkHops = 40;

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

// Removes the new files of earlier saves of `target` that died before their
// rename: files of our pattern, ours, and open in no handle (a save still
// running holds its new file open with a sharing mode, which a handle denying
// everything meets as a conflict).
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

// Copies the extended attributes of `from` (ACLs among them) to the open file.
// Names the user may not set (another owner's security labels, trusted ones)
// are passed over.
void CopyExtendedAttributes(const fs::path& from, int to) {
  const ssize_t listSize = listxattr(from.c_str(), nullptr, 0);
  if (listSize <= 0) return;
  std::vector<char> names(static_cast<std::size_t>(listSize));
  const ssize_t got = listxattr(from.c_str(), names.data(), names.size());
  if (got <= 0) return;
  std::vector<char> value;
  for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
    const char* name = names.data() + at;
    at += std::char_traits<char>::length(name) + 1;
    const ssize_t size = getxattr(from.c_str(), name, nullptr, 0);
    if (size < 0) continue;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t read = getxattr(from.c_str(), name, value.data(), value.size());
    if (read < 0) continue;
    fsetxattr(to, name, value.data(), static_cast<std::size_t>(read), 0);
  }
}

// Gives the new file what the old one carries: owner and group where this user
// may set them (a group of its own when it may not take the owner), then the
// mode, then the extended attributes, whose ACL agrees with that mode. 0 or an
// errno.
int CarryOverAttributes(const struct stat& old, const fs::path& oldPath, int to) {
  if (fchown(to, old.st_uid, old.st_gid) != 0) (void)fchown(to, static_cast<uid_t>(-1), old.st_gid);
  if (fchmod(to, old.st_mode & 07777) != 0) return errno;
  CopyExtendedAttributes(oldPath, to);
  return 0;
}

void SyncFolder(const fs::path& folder) {
  if (InjectedFileFailure(FileStep::SyncFolder) != 0) return;
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // some file systems cannot sync a folder; the rename has
                // happened either way
  ::close(fd);
}

}  // namespace

fs::path FollowLinks(const fs::path& path) {
  fs::path current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::error_code error;
    const fs::path next = fs::read_symlink(current, error);
    if (error) return current;
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return current;  // a loop of links: the open fails on it as it would on the
                   // path itself
}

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
  target_ = FollowLinks(target);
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
  if (err == 0 && stat(target_.c_str(), &old) == 0) err = CarryOverAttributes(old, target_, handle_.Descriptor());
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
