// The library's file class: a file on disk opened with a Windows sharing mode, read and
// written at a current position, with byte-range locks. Failures throw CFileException
// carrying the Windows error code and the file name. The enciphered container and the
// record stream derive from it (as a virtual base) and reroute its operations.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/FileHandle.h"
#include "platform/base/ReplacementFile.h"
#include "platform/base/WinTypes.h"

class CFile {
 public:
  // Open flags, with the framework's values.
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyNone = 0x0040,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile() = default;
  // Closes the real file without saving anything and without throwing.
  virtual ~CFile() = default;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens `path` with the access, sharing and creation given by `openFlags`.
  virtual void Open(const std::filesystem::path& path, UINT openFlags);
  // Opens a new, empty file that takes the place of `path` when Close succeeds (written
  // beside it, synced once, renamed over it: a qm::ReplacementFile); reads and writes
  // reach the new file. Until then the old file stays as it was and is held open as a
  // writer with the sharing of `openFlags`, so other handles' sharing modes and locks
  // refuse the rewrite as they would refuse a write, and nobody starts writing meanwhile.
  // Abort, or a Close that fails, leaves the old file and no new one.
  void OpenReplacement(const std::filesystem::path& path, UINT openFlags);
  // Closes; a replacement is committed first (failures throw, and the old file stays).
  virtual void Close();
  // Closes without throwing; a replacement is dropped.
  virtual void Abort();
  // Syncs what was written; a replacement is synced once, when Close commits it.
  virtual void Flush();
  virtual std::uint64_t GetPosition() const;
  // Returns the new position; a position before the start throws.
  virtual std::uint64_t Seek(std::int64_t offset, UINT from);
  std::uint64_t SeekToBegin() { return Seek(0, begin); }
  // Reads up to `count` bytes; returns how many were read (fewer at the end).
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);
  virtual void SetLength(std::uint64_t newLength);
  virtual std::uint64_t GetLength() const;
  // Exclusive lock of a byte range against every other handle of the file.
  virtual void LockRange(std::uint64_t position, std::uint64_t count);
  virtual void UnlockRange(std::uint64_t position, std::uint64_t count);

  bool IsOpen() const { return Handle().IsOpen(); }

 protected:
  // Replaces the real file's whole contents: the bytes go to a new file beside it, which
  // is synced and renamed over it, so a failure leaves the old contents whole. The new
  // file takes over this object's sharing mode and range locks before the rename, so no
  // other writer can slip in. The position stays where it was.
  void ReplaceContents(std::span<const BYTE> bytes);

  [[noreturn]] void ThrowOsError(DWORD error) const;

 private:
  struct Range {
    std::uint64_t position;
    std::uint64_t count;
  };

  // The file that reads and writes reach: the new one while a replacement is open.
  qm::FileHandle& Handle() { return m_fresh ? m_fresh->Handle() : m_handle; }
  const qm::FileHandle& Handle() const { return m_fresh ? m_fresh->Handle() : m_handle; }

  qm::FileHandle m_handle;
  // While a replacement is open: the new file, and the old one held as a writer.
  std::unique_ptr<qm::ReplacementFile> m_fresh;
  std::filesystem::path m_path;
  qm::FileHandle::Access m_access = qm::FileHandle::Access::Read;
  qm::FileHandle::Share m_share = qm::FileHandle::Share::DenyNone;
  std::uint64_t m_position = 0;
  std::vector<Range> m_locks;
};
