#include "IFDLL/core/File.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "IFDLL/core/FileException.h"
#include "platform/base/FileUtil.h"
#include "platform/base/Text.h"

namespace fs = std::filesystem;
using qm::FileHandle;

namespace {

FileHandle::Access AccessOf(UINT flags) {
  switch (flags & 0x3) {
    case CFile::modeWrite:
      return FileHandle::Access::Write;
    case CFile::modeReadWrite:
      return FileHandle::Access::ReadWrite;
    default:
      return FileHandle::Access::Read;
  }
}

FileHandle::Share ShareOf(UINT flags) {
  switch (flags & 0x70) {
    case CFile::shareDenyNone:
      return FileHandle::Share::DenyNone;
    case CFile::shareDenyWrite:
      return FileHandle::Share::DenyWrite;
    default:
      return FileHandle::Share::DenyReadWrite;
  }
}

FileHandle::Disposition DispositionOf(UINT flags) {
  if (!(flags & CFile::modeCreate)) return FileHandle::Disposition::OpenExisting;
  return (flags & CFile::modeNoTruncate) ? FileHandle::Disposition::OpenAlways : FileHandle::Disposition::CreateAlways;
}

// A name beside `target` that no file has yet: ".<name>.tmp-<random>".
fs::path TempNameBeside(const fs::path& target) {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char random[8] = {};
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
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

void CFile::ThrowOsError(DWORD error) const {
  throw CFileException::FromOsError(error, qm::Utf8ToUtf16(m_path.string()));
}

void CFile::Open(const fs::path& path, UINT openFlags) {
  CFile::Close();
  m_path = path;
  m_access = AccessOf(openFlags);
  m_share = ShareOf(openFlags);
  if (DWORD rc = m_handle.Open(path, m_access, m_share, DispositionOf(openFlags)); rc != WinError::Success) {
    ThrowOsError(rc);
  }
}

void CFile::Close() {
  m_handle.Close();
  m_position = 0;
  m_locks.clear();
}

void CFile::Abort() { CFile::Close(); }

void CFile::Flush() {
  if (!IsOpen()) return;
  if (m_access == FileHandle::Access::Read) return;
  if (DWORD rc = m_handle.Sync(); rc != WinError::Success) ThrowOsError(rc);
}

std::uint64_t CFile::GetPosition() const {
  if (!IsOpen()) ThrowOsError(WinError::InvalidHandle);
  return m_position;
}

std::uint64_t CFile::Seek(std::int64_t offset, UINT from) {
  if (!IsOpen()) ThrowOsError(WinError::InvalidHandle);
  std::int64_t base = 0;
  if (from == current) base = static_cast<std::int64_t>(m_position);
  if (from == end) base = static_cast<std::int64_t>(CFile::GetLength());
  if (offset < -base) ThrowOsError(CFileException::kNegativeSeek);
  m_position = static_cast<std::uint64_t>(base + offset);
  return m_position;
}

UINT CFile::Read(void* buffer, UINT count) {
  if (!IsOpen()) ThrowOsError(WinError::InvalidHandle);
  std::size_t done = 0;
  if (DWORD rc = m_handle.ReadAt(m_position, buffer, count, &done); rc != WinError::Success) ThrowOsError(rc);
  m_position += done;
  return static_cast<UINT>(done);
}

void CFile::Write(const void* buffer, UINT count) {
  if (!IsOpen()) ThrowOsError(WinError::InvalidHandle);
  if (DWORD rc = m_handle.WriteAt(m_position, buffer, count); rc != WinError::Success) ThrowOsError(rc);
  m_position += count;
}

void CFile::SetLength(std::uint64_t newLength) {
  if (!IsOpen()) ThrowOsError(WinError::InvalidHandle);
  if (DWORD rc = m_handle.SetSize(newLength); rc != WinError::Success) ThrowOsError(rc);
}

std::uint64_t CFile::GetLength() const {
  if (!IsOpen()) ThrowOsError(WinError::InvalidHandle);
  std::uint64_t size = 0;
  if (DWORD rc = m_handle.Size(&size); rc != WinError::Success) ThrowOsError(rc);
  return size;
}

void CFile::LockRange(std::uint64_t position, std::uint64_t count) {
  if (!IsOpen()) ThrowOsError(WinError::InvalidHandle);
  if (DWORD rc = m_handle.LockRange(position, count); rc != WinError::Success) ThrowOsError(rc);
  m_locks.push_back({position, count});
}

void CFile::UnlockRange(std::uint64_t position, std::uint64_t count) {
  if (!IsOpen()) ThrowOsError(WinError::InvalidHandle);
  if (DWORD rc = m_handle.UnlockRange(position, count); rc != WinError::Success) ThrowOsError(rc);
  std::erase_if(m_locks, [&](const Range& r) { return r.position == position && r.count == count; });
}

void CFile::ReplaceContents(std::span<const BYTE> bytes) {
  if (!IsOpen()) ThrowOsError(WinError::InvalidHandle);
  if (m_access == FileHandle::Access::Read) ThrowOsError(WinError::AccessDenied);
  // A range that another handle locks refuses the rewrite, as it would refuse a write.
  if (DWORD rc = m_handle.CheckRange(0, std::numeric_limits<std::uint64_t>::max()); rc != WinError::Success) {
    ThrowOsError(rc);
  }
  struct stat old {};
  if (::fstat(m_handle.Descriptor(), &old) != 0) ThrowOsError(qm::WinErrorFromErrno(errno));

  fs::path temp;
  FileHandle fresh;
  DWORD rc = WinError::FileExists;
  for (int attempt = 0; attempt < 100 && rc == WinError::FileExists; ++attempt) {
    temp = TempNameBeside(m_path);
    rc = fresh.Open(temp, m_access, m_share, FileHandle::Disposition::CreateNew, 0600);
  }
  if (rc != WinError::Success) ThrowOsError(rc);

  auto fail = [&](DWORD error) {
    fresh.Close();
    ::unlink(temp.c_str());
    ThrowOsError(error);
  };
  if (::fchmod(fresh.Descriptor(), old.st_mode & 07777) != 0) fail(qm::WinErrorFromErrno(errno));
  if (rc = fresh.WriteAt(0, bytes.data(), bytes.size()); rc != WinError::Success) fail(rc);
  if (rc = fresh.Sync(); rc != WinError::Success) fail(rc);
  for (const Range& r : m_locks) {
    if (rc = fresh.LockRange(r.position, r.count); rc != WinError::Success) fail(rc);
  }
  if (::rename(temp.c_str(), m_path.c_str()) != 0) fail(qm::WinErrorForPath(errno, m_path));
  SyncFolder(m_path.parent_path());
  // The old file's handle closes here, releasing its sharing mode and locks.
  m_handle = std::move(fresh);
}
