/*
 * Turns errno values into Windows error codes and offers whole-file reads, folder creation and
 * atomic replacement that report through those codes. ReplaceFileAtomically first probes the old
 * file through a FileHandle, then writes a ReplacementFile and renames it over the target.
 * ReadWholeFile uses plain system calls, so sharing modes and range locks of other handles do not
 * stop it.
 */
#include "platform/base/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <limits>

#include "platform/base/FileHandle.h"
#include "platform/base/ReplacementFile.h"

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
    // An unlisted errno still becomes an error, never Success.
    default:
      return WinError::GenFailure;
  }
}

DWORD WinErrorForPath(int err, const fs::path& path) {
  // ENOENT does not tell which part is missing. For /a/b/c.txt the result is PathNotFound when
  // /a/b is absent or no folder, and FileNotFound when only c.txt is missing; a bare name has no
  // parent to test.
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
      // Saved first, because close may overwrite errno.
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
  // Walks from the root down: for /srv/x it tries /, /srv and /srv/x in turn, and a folder that
  // exists already counts as made. Folders created before a later failure stay.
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

DWORD ReplaceFileAtomically(const fs::path& path, std::string_view bytes, unsigned newFileMode) {
  if (path.filename().empty()) return WinError::InvalidName;

  // The probe honours other handles' sharing modes and range locks on the old file,
  // and while it stays open nobody else can start denying writes.
  FileHandle probe;
  const DWORD probed =
      probe.Open(path, FileHandle::Access::Write, FileHandle::Share::DenyNone, FileHandle::Disposition::OpenExisting);
  // A missing file is normal for a first save, while a missing folder (PathNotFound) ends here.
  if (probed != WinError::Success && probed != WinError::FileNotFound) return probed;
  if (probed == WinError::Success) {
    // CheckRange shortens this largest length to end below the sharing markers, so the probe
    // covers all data without mistaking an open handle for a lock.
    if (DWORD rc = probe.CheckRange(0, std::numeric_limits<std::uint64_t>::max()); rc != WinError::Success) return rc;
  }

  ReplacementFile temp;
  if (DWORD rc = temp.Create(path, FileHandle::Access::Write, FileHandle::Share::DenyNone, newFileMode);
      rc != WinError::Success) {
    return rc;
  }
  // Written and synced before the rename, or a crash could leave the target's name on incomplete
  // data.
  if (DWORD rc = temp.WriteAndSync(bytes.data(), bytes.size()); rc != WinError::Success) return rc;
  // Closed before the rename, so that its sharing mode never stands on the target.
  temp.Handle().Close();
  // Commit reports an errno, unlike the calls above, so it needs translating.
  if (const int err = temp.Commit(); err != 0) return WinErrorFromErrno(err);
  return WinError::Success;
}

}  // namespace qm
