#include "platform/base/FileUtil.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <limits>

#include "platform/base/FileHandle.h"

namespace qm {

namespace fs = std::filesystem;

DWORD WinErrorFromErrno(int err) {
  switch (err) {
    case 0:
      return WinError::Success;
    case ENOENT:
      return WinError::FileNotFound;
    case ENOTDIR:
      return WinError::PathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
      return WinError::AccessDenied;
    case EROFS:
      return WinError::WriteProtect;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return WinError::DiskFull;
    case EEXIST:
      return WinError::FileExists;
    case EMFILE:
    case ENFILE:
      return WinError::TooManyOpenFiles;
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
      return WinError::SharingViolation;
    case ENAMETOOLONG:
      return WinError::FilenameExcedRange;
    case ENOTEMPTY:
      return WinError::DirNotEmpty;
    case EXDEV:
      return WinError::NotSameDevice;
    case EBADF:
      return WinError::InvalidHandle;
    case ENOMEM:
      return WinError::NotEnoughMemory;
    case EINVAL:
      return WinError::InvalidParameter;
    case EPIPE:
      return WinError::BrokenPipe;
    case ETIMEDOUT:
      return WinError::Timeout;
    case ENOSYS:
    case EOPNOTSUPP:
      return WinError::NotSupported;
    case ELOOP:
      return WinError::InvalidName;
    default:
      return WinError::GenFailure;
  }
}

DWORD WinErrorForPath(int err, const fs::path& path) {
  if (err == ENOENT) {
    const fs::path parent = path.parent_path();
    struct stat st {};
    if (!parent.empty() && (stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) return WinError::PathNotFound;
  }
  return WinErrorFromErrno(err);
}

DWORD ReadWholeFile(const fs::path& path, std::string& bytes) {
  bytes.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return WinErrorForPath(errno, path);
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    return WinError::AccessDenied;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      close(fd);
      bytes.clear();
      return WinErrorFromErrno(err);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return WinError::Success;
}

DWORD EnsureFolder(const fs::path& folder) {
  fs::path target = folder.lexically_normal();
  if (!target.has_filename()) target = target.parent_path();  // drop a trailing '/'
  fs::path built;
  for (auto it = target.begin(); it != target.end(); ++it) {
    if (it->empty()) continue;
    built /= *it;
    if (mkdir(built.c_str(), 0700) == 0) continue;
    const int err = errno;
    struct stat st {};
    if (err == EEXIST && stat(built.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    if (err != EEXIST) return WinErrorFromErrno(err);
    // A file stands where a folder should be: the folder itself, or a parent on its path.
    return std::next(it) == target.end() ? WinError::AlreadyExists : WinError::PathNotFound;
  }
  return WinError::Success;
}

namespace {

// Creates a new, uniquely named file beside `target`; returns its descriptor or -errno.
int CreateTempBeside(const fs::path& target, unsigned mode, fs::path& temp) {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[8];
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -EIO;
    std::string suffix;
    for (unsigned char r : random) suffix.push_back(kChars[r % (sizeof kChars - 1)]);
    temp = target.parent_path() / ("." + target.filename().string() + ".tmp-" + suffix);
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST && errno != EINTR) return -errno;
  }
  return -EEXIST;
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

void SyncFolder(const fs::path& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // some file systems cannot sync a folder; the rename has happened either way
  close(fd);
}

}  // namespace

DWORD ReplaceFileAtomically(const fs::path& path, std::string_view bytes, unsigned newFileMode) {
  if (path.filename().empty()) return WinError::InvalidName;

  // The probe honours other handles' sharing modes and range locks on the old file,
  // and while it stays open nobody else can start denying writes.
  FileHandle probe;
  const DWORD probed =
      probe.Open(path, FileHandle::Access::Write, FileHandle::Share::DenyNone, FileHandle::Disposition::OpenExisting);
  if (probed != WinError::Success && probed != WinError::FileNotFound) return probed;
  struct stat old {};
  const bool exists = probed == WinError::Success;
  if (exists) {
    if (DWORD rc = probe.CheckRange(0, std::numeric_limits<std::uint64_t>::max()); rc != WinError::Success) return rc;
    if (fstat(probe.Descriptor(), &old) != 0) return WinErrorFromErrno(errno);
  }

  fs::path temp;
  const int fd = CreateTempBeside(path, newFileMode, temp);
  if (fd < 0) return WinErrorForPath(-fd, path);
  if (exists) fchmod(fd, old.st_mode & 07777);
  int err = WriteAll(fd, bytes);
  if (!err && fsync(fd) != 0) err = errno;
  if (close(fd) != 0 && !err) err = errno;
  if (!err && rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err) {
    unlink(temp.c_str());
    return WinErrorFromErrno(err);
  }
  SyncFolder(path.parent_path());
  return WinError::Success;
}

}  // namespace qm
