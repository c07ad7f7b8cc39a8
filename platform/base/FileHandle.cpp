/*
 * Carries Windows sharing modes and byte-range locks over to Linux file descriptors through
 * advisory open-file-description locks. Open takes marker locks that announce the access wanted
 * and the access denied, then looks for conflicting markers of other handles; LockRange works the
 * same way on data bytes. ReadAt and WriteAt ask CheckRange first, so a range locked through
 * another handle is refused before any transfer. locks_ records the handle's own ranges, because
 * the kernel does not report a description's own locks as conflicts. Closing the descriptor drops
 * markers and ranges together.
 */
#include "platform/base/FileHandle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

#include "platform/base/FileFaults.h"
#include "platform/base/FileUtil.h"

namespace qm {

namespace {

// Sharing modes are recorded as shared locks on marker bytes far beyond any data;
// range locks must stay below them.
constexpr std::uint64_t kMarkerBase = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) - 16;
// Offsets from kMarkerBase, one byte each. Holders take shared locks, so several handles can set
// the same marker at once, such as two readers that both deny writing.
enum Marker : std::uint64_t { kReading = 0, kWriting = 1, kDenyingRead = 2, kDenyingWrite = 3 };

int SetLock(int fd, short type, std::uint64_t start, std::uint64_t length) {
  // The braces also zero l_pid, which the open-file-description lock commands require to be 0.
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(start);
  lock.l_len = static_cast<off_t>(length);
  while (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// True when another open file description holds any lock on the span.
bool OthersHold(int fd, std::uint64_t start, std::uint64_t length) {
  struct flock lock {};
  // A write lock conflicts with shared and exclusive locks alike, so asking for one finds either
  // kind; locks of this same description are not reported.
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(start);
  lock.l_len = static_cast<off_t>(length);
  if (fcntl(fd, F_OFD_GETLK, &lock) != 0) return false;
  return lock.l_type != F_UNLCK;
}

// Half-open spans: [0, 10) and [10, 15) only touch, since 10 < 10 is false. The sums cannot
// overflow, as LockRange has already bounded both spans by kMarkerBase.
bool Overlaps(std::uint64_t aStart, std::uint64_t aLength, std::uint64_t bStart, std::uint64_t bLength) {
  return aStart < bStart + bLength && bStart < aStart + aLength;
}

}  // namespace

FileHandle::~FileHandle() { Close(); }

FileHandle::FileHandle(FileHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      canWrite_(std::exchange(other.canWrite_, false)),
      locks_(std::move(other.locks_)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    canWrite_ = std::exchange(other.canWrite_, false);
    locks_ = std::move(other.locks_);
  }
  return *this;
}

DWORD FileHandle::Open(const std::filesystem::path& path, Access access, Share share, Disposition disposition,
                       unsigned newFileMode) {
  Close();
  // Shared locks need a readable descriptor, so writers open read-write. Non-blocking, so
  // that a FIFO without a writer or a device is refused at once rather than waited for.
  int flags = (access == Access::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK;
  if (disposition != Disposition::OpenExisting) flags |= O_CREAT;
  if (disposition == Disposition::CreateNew) flags |= O_EXCL;
  int fd;
  do {
    fd = open(path.c_str(), flags, newFileMode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return WinErrorForPath(errno, path);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return WinError::AccessDenied;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Set before the markers are taken, because TakeSharingMarkers locks through fd_ and Close
  // releases through it.
  fd_ = fd;
  canWrite_ = access != Access::Read;
  // A file this call created exclusively is removed again when the open fails after all.
  const auto fail = [&](DWORD rc) {
    Close();
    if (disposition == Disposition::CreateNew) unlink(path.c_str());
    return rc;
  };
  if (DWORD rc = TakeSharingMarkers(access, share); rc != WinError::Success) return fail(rc);
  if (disposition == Disposition::CreateAlways && ftruncate(fd_, 0) != 0) return fail(WinErrorFromErrno(errno));
  return WinError::Success;
}

// Takes this handle's markers first and checks the others' afterwards, so that two
// handles opening at the same moment may both fail but never both succeed.
DWORD FileHandle::TakeSharingMarkers(Access access, Share share) {
  // Example: a reader that denies writing holds kReading and kDenyingWrite. A later writer with
  // DenyNone takes kWriting, then finds kDenyingWrite held by the reader and gets
  // SharingViolation. A second reader that also denies writing looks for kDenyingRead and
  // kWriting, finds neither and succeeds.
  const bool reads = access != Access::Write;
  const bool writes = access != Access::Read;
  const bool deniesRead = share == Share::DenyReadWrite;
  const bool deniesWrite = share != Share::DenyNone;
  const std::pair<bool, Marker> mine[] = {
      {reads, kReading}, {writes, kWriting}, {deniesRead, kDenyingRead}, {deniesWrite, kDenyingWrite}};
  for (const auto& [wanted, marker] : mine) {
    if (wanted && SetLock(fd_, F_RDLCK, kMarkerBase + marker, 1) != 0) return WinError::SharingViolation;
  }
  const std::pair<bool, Marker> conflicts[] = {
      {reads, kDenyingRead}, {writes, kDenyingWrite}, {deniesRead, kReading}, {deniesWrite, kWriting}};
  for (const auto& [applies, marker] : conflicts) {
    if (applies && OthersHold(fd_, kMarkerBase + marker, 1)) return WinError::SharingViolation;
  }
  return WinError::Success;
}

void FileHandle::Close() {
  if (fd_ >= 0) close(fd_);  // releases every lock of this open file description
  fd_ = -1;
  canWrite_ = false;
  locks_.clear();
}

DWORD FileHandle::CheckRange(std::uint64_t offset, std::uint64_t length) const {
  if (fd_ < 0) return WinError::InvalidHandle;
  // To fcntl a length of 0 means up to the largest offset, which would take in the markers, so an
  // empty span has to return early.
  if (offset >= kMarkerBase || length == 0) return WinError::Success;
  // Cuts the span off below the markers, which would otherwise count as range locks. It also
  // prevents overflow: offset 100 with the largest 64-bit length becomes kMarkerBase - 100.
  length = std::min(length, kMarkerBase - offset);
  return OthersHold(fd_, offset, length) ? WinError::LockViolation : WinError::Success;
}

DWORD FileHandle::ReadAt(std::uint64_t offset, void* buffer, std::size_t size, std::size_t* done) {
  if (done) *done = 0;
  if (fd_ < 0) return WinError::InvalidHandle;
  if (DWORD rc = CheckRange(offset, size); rc != WinError::Success) return rc;
  auto* out = static_cast<char*>(buffer);
  std::size_t total = 0;
  while (total < size) {
    const ssize_t n = pread(fd_, out + total, size - total, static_cast<off_t>(offset + total));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return WinErrorFromErrno(errno);
    // End of file: a short read is a success, and the caller learns of it only through done.
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
  }
  if (done) *done = total;
  return WinError::Success;
}

DWORD FileHandle::WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
  if (fd_ < 0) return WinError::InvalidHandle;
  if (!canWrite_) return WinError::AccessDenied;
  if (DWORD rc = CheckRange(offset, size); rc != WinError::Success) return rc;
  // Asked once per call and before the first byte, so an injected failure leaves the file
  // unchanged.
  if (const int err = InjectedFileFailure(FileStep::Write)) return WinErrorFromErrno(err);
  const auto* in = static_cast<const char*>(data);
  std::size_t total = 0;
  while (total < size) {
    const ssize_t n = pwrite(fd_, in + total, size - total, static_cast<off_t>(offset + total));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return WinErrorFromErrno(errno);
    total += static_cast<std::size_t>(n);
  }
  return WinError::Success;
}

DWORD FileHandle::Size(std::uint64_t* size) const {
  if (fd_ < 0) return WinError::InvalidHandle;
  struct stat st {};
  if (fstat(fd_, &st) != 0) return WinErrorFromErrno(errno);
  *size = static_cast<std::uint64_t>(st.st_size);
  return WinError::Success;
}

DWORD FileHandle::SetSize(std::uint64_t size) {
  if (fd_ < 0) return WinError::InvalidHandle;
  if (!canWrite_) return WinError::AccessDenied;
  // Keeps file data below the marker bytes; the last byte can lie at kMarkerBase - 1.
  if (size > kMarkerBase) return WinError::InvalidParameter;
  if (ftruncate(fd_, static_cast<off_t>(size)) != 0) return WinErrorFromErrno(errno);
  return WinError::Success;
}

DWORD FileHandle::Sync() {
  if (fd_ < 0) return WinError::InvalidHandle;
  if (const int err = InjectedFileFailure(FileStep::Sync)) return WinErrorFromErrno(err);
  if (fsync(fd_) != 0) return WinErrorFromErrno(errno);
  return WinError::Success;
}

DWORD FileHandle::LockRange(std::uint64_t offset, std::uint64_t length) {
  if (fd_ < 0) return WinError::InvalidHandle;
  // The offset test comes first so that kMarkerBase - offset cannot wrap, and comparing against
  // the difference avoids overflow in offset + length.
  if (length == 0 || offset >= kMarkerBase || length > kMarkerBase - offset) return WinError::InvalidParameter;
  // The kernel would grant a second lock to the same description, so overlaps with this handle's
  // own ranges are found in the list.
  for (const Range& r : locks_) {
    if (Overlaps(offset, length, r.offset, r.length)) return WinError::LockViolation;
  }
  // Shared lock plus a check for anyone else: works on read-only handles too, and two
  // handles racing for one range may both fail but never both win.
  if (SetLock(fd_, F_RDLCK, offset, length) != 0) return WinError::LockViolation;
  if (OthersHold(fd_, offset, length)) {
    SetLock(fd_, F_UNLCK, offset, length);
    return WinError::LockViolation;
  }
  locks_.push_back({offset, length});
  return WinError::Success;
}

DWORD FileHandle::UnlockRange(std::uint64_t offset, std::uint64_t length) {
  if (fd_ < 0) return WinError::InvalidHandle;
  auto it = std::find_if(locks_.begin(), locks_.end(),
                         [&](const Range& r) { return r.offset == offset && r.length == length; });
  // Both offset and length must match: with [0, 10) locked, unlocking [0, 5) gives NotLocked.
  if (it == locks_.end()) return WinError::NotLocked;
  SetLock(fd_, F_UNLCK, offset, length);
  locks_.erase(it);
  return WinError::Success;
}

}  // namespace qm
