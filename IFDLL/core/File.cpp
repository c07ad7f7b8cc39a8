/*
 * Gives positioned file access over a system handle, turning error codes into exceptions that
 * carry the path. The position is kept in the object and passed with each read and write. A file
 * can be changed in place or replaced as a whole: OpenReplacement collects writes in a new file
 * that Close renames over the old one, while ReplaceContents does the same in one call on an open
 * file. In both, the new contents are synced before the rename, so a failure before it leaves the
 * old file in place. Calls qualified with the class name bypass overrides in derived classes.
 */
#include "IFDLL/core/File.h"

#include <cerrno>
#include <limits>

#include "IFDLL/core/FileException.h"
#include "platform/base/FileUtil.h"
#include "platform/base/ReplacementFile.h"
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
    // Flags without a write mode open for reading.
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
    // Missing or unknown sharing bits give the strictest mode.
    default:
      return FileHandle::Share::DenyReadWrite;
  }
}

FileHandle::Disposition DispositionOf(UINT flags) {
  // The no-truncate flag counts only together with the create flag; alone it changes nothing.
  if (!(flags & CFile::modeCreate)) return FileHandle::Disposition::OpenExisting;
  return (flags & CFile::modeNoTruncate) ? FileHandle::Disposition::OpenAlways : FileHandle::Disposition::CreateAlways;
}

}  // namespace

void CFile::ThrowOsError(DWORD error) const {
  throw CFileException::FromOsError(error, qm::Utf8ToUtf16(m_path.string()));
}

void CFile::Open(const fs::path& path, UINT openFlags) {
  // Drops whatever was open before, including an uncommitted replacement, without entering a
  // derived class's Abort.
  CFile::Abort();
  // Set before the open, so that a failure names the new path.
  m_path = path;
  m_access = AccessOf(openFlags);
  m_share = ShareOf(openFlags);
  if (DWORD rc = m_handle.Open(path, m_access, m_share, DispositionOf(openFlags)); rc != WinError::Success) {
    ThrowOsError(rc);
  }
}

void CFile::OpenReplacement(const fs::path& path, UINT openFlags) {
  CFile::Abort();
  m_path = path;
  m_access = AccessOf(openFlags);
  m_share = ShareOf(openFlags);
  if (m_access == FileHandle::Access::Read) ThrowOsError(WinError::AccessDenied);
  // The existing file is held open until Close, so its sharing mode stays in force while the new
  // one is written. A missing file is fine: there is nothing to hold.
  const DWORD held = m_handle.Open(path, FileHandle::Access::Write, m_share, FileHandle::Disposition::OpenExisting);
  if (held != WinError::Success && held != WinError::FileNotFound) ThrowOsError(held);
  if (held == WinError::Success) {
    // Another handle's lock on any byte refuses the replacement before a new file is created.
    if (DWORD rc = m_handle.CheckRange(0, std::numeric_limits<std::uint64_t>::max()); rc != WinError::Success) {
      CFile::Abort();
      ThrowOsError(rc);
    }
  }
  auto fresh = std::make_unique<qm::ReplacementFile>();
  if (DWORD rc = fresh->Create(path, m_access, m_share, 0666); rc != WinError::Success) {
    CFile::Abort();
    ThrowOsError(rc);
  }
  m_fresh = std::move(fresh);
}

void CFile::Close() {
  if (m_fresh) {
    // Taken out first, so that the new file is gone whichever way this ends.
    const std::unique_ptr<qm::ReplacementFile> fresh = std::move(m_fresh);
    // The result is kept rather than thrown, so that both handles are closed and the state reset
    // before the error goes out. Only a successful sync leads to the rename.
    DWORD rc = fresh->Sync();
    // Closed before the rename, so that its sharing mode never stands on the target.
    fresh->Handle().Close();
    if (rc == WinError::Success) {
      if (const int err = fresh->Commit(); err != 0) rc = qm::WinErrorForPath(err, m_path);
    }
    m_handle.Close();
    m_position = 0;
    m_locks.clear();
    if (rc != WinError::Success) ThrowOsError(rc);
    return;
  }
  m_handle.Close();
  m_position = 0;
  m_locks.clear();
}

void CFile::Abort() {
  // Discards the new file without a rename, leaving the old contents under the path.
  m_fresh.reset();
  m_handle.Close();
  m_position = 0;
  m_locks.clear();
}

void CFile::Flush() {
  // A pending replacement is synced by Close, just before its rename, so there is nothing to do
  // yet.
  if (!IsOpen() || m_fresh) return;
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
  // Compared before adding: from base 10, an offset of -10 gives 0 and -11 throws. A position past
  // the end is accepted.
  if (offset < -base) ThrowOsError(CFileException::kNegativeSeek);
  m_position = static_cast<std::uint64_t>(base + offset);
  return m_position;
}

UINT CFile::Read(void* buffer, UINT count) {
  if (!IsOpen()) ThrowOsError(WinError::InvalidHandle);
  std::size_t done = 0;
  if (DWORD rc = Handle().ReadAt(m_position, buffer, count, &done); rc != WinError::Success) ThrowOsError(rc);
  // Moves by the bytes delivered, which may be fewer than asked for; a failed read leaves it
  // alone.
  m_position += done;
  return static_cast<UINT>(done);
}

void CFile::Write(const void* buffer, UINT count) {
  if (!IsOpen()) ThrowOsError(WinError::InvalidHandle);
  if (DWORD rc = Handle().WriteAt(m_position, buffer, count); rc != WinError::Success) ThrowOsError(rc);
  m_position += count;
}

void CFile::SetLength(std::uint64_t newLength) {
  if (!IsOpen()) ThrowOsError(WinError::InvalidHandle);
  // The position stays as it was, even when it now lies beyond the new end.
  if (DWORD rc = Handle().SetSize(newLength); rc != WinError::Success) ThrowOsError(rc);
}

std::uint64_t CFile::GetLength() const {
  if (!IsOpen()) ThrowOsError(WinError::InvalidHandle);
  std::uint64_t size = 0;
  if (DWORD rc = Handle().Size(&size); rc != WinError::Success) ThrowOsError(rc);
  return size;
}

void CFile::LockRange(std::uint64_t position, std::uint64_t count) {
  if (!IsOpen()) ThrowOsError(WinError::InvalidHandle);
  if (DWORD rc = Handle().LockRange(position, count); rc != WinError::Success) ThrowOsError(rc);
  // Remembered only once granted, so that ReplaceContents can take the same range on the new file.
  m_locks.push_back({position, count});
}

void CFile::UnlockRange(std::uint64_t position, std::uint64_t count) {
  if (!IsOpen()) ThrowOsError(WinError::InvalidHandle);
  if (DWORD rc = Handle().UnlockRange(position, count); rc != WinError::Success) ThrowOsError(rc);
  std::erase_if(m_locks, [&](const Range& r) { return r.position == position && r.count == count; });
}

void CFile::ReplaceContents(std::span<const BYTE> bytes) {
  if (!IsOpen() || m_fresh) ThrowOsError(WinError::InvalidHandle);
  if (m_access == FileHandle::Access::Read) ThrowOsError(WinError::AccessDenied);
  // A range that another handle locks refuses the rewrite, as it would refuse a write.
  if (DWORD rc = m_handle.CheckRange(0, std::numeric_limits<std::uint64_t>::max()); rc != WinError::Success) {
    ThrowOsError(rc);
  }

  qm::ReplacementFile fresh;
  if (DWORD rc = fresh.Create(m_path, m_access, m_share, 0600); rc != WinError::Success) ThrowOsError(rc);
  // A failure from here on throws, and `fresh` then removes the new file.
  if (DWORD rc = fresh.WriteAndSync(bytes.data(), bytes.size()); rc != WinError::Success) ThrowOsError(rc);
  // Taken before the rename, so the path never leads to a file without this object's locks.
  for (const Range& r : m_locks) {
    if (DWORD rc = fresh.Handle().LockRange(r.position, r.count); rc != WinError::Success) ThrowOsError(rc);
  }
  // If the rename fails, the old handle, its locks and the position are all still as before.
  if (const int err = fresh.Commit(); err != 0) ThrowOsError(qm::WinErrorForPath(err, m_path));
  // The old file's handle closes here, releasing its sharing mode and locks.
  m_handle = fresh.TakeHandle();
}
