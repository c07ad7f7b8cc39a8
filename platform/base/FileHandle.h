// An open file with a Windows sharing mode and byte-range locks, built on fcntl
// open-file-description locks so that two handles conflict even inside one process.
// Only FileHandle users see each other's sharing modes and locks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/base/WinTypes.h"

namespace qm {

class FileHandle {
 public:
  enum class Access { Read, Write, ReadWrite };
  // Which access other handles are still allowed, as Windows sharing modes.
  enum class Share { DenyNone, DenyWrite, DenyReadWrite };
  enum class Disposition { OpenExisting, OpenAlways, CreateNew, CreateAlways };

  FileHandle() = default;
  ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;

  // Opens `path`. Returns 0, or a Windows error code: 32 when the access asked for
  // or the sharing mode conflicts with another open handle, 2/3/5/80... otherwise.
  // CreateAlways truncates only once the sharing check has passed.
  DWORD Open(const std::filesystem::path& path, Access access, Share share, Disposition disposition,
             unsigned newFileMode = 0666);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }

  // Positional I/O. A range locked by another handle refuses with 33.
  DWORD ReadAt(std::uint64_t offset, void* buffer, std::size_t size, std::size_t* done);
  DWORD WriteAt(std::uint64_t offset, const void* data, std::size_t size);
  DWORD Size(std::uint64_t* size) const;
  DWORD SetSize(std::uint64_t size);
  DWORD Sync();

  // Exclusive lock of [offset, offset + length), as Windows LockFile: 33 when another
  // handle (or this one) already locks an overlapping range; 87 for an empty or
  // out-of-range span. Unlock takes exactly a range that was locked (else 158).
  DWORD LockRange(std::uint64_t offset, std::uint64_t length);
  DWORD UnlockRange(std::uint64_t offset, std::uint64_t length);
  // 33 when another handle locks any byte of [offset, offset + length), else 0.
  DWORD CheckRange(std::uint64_t offset, std::uint64_t length) const;

 private:
  struct Range {
    std::uint64_t offset;
    std::uint64_t length;
  };
  DWORD TakeSharingMarkers(Access access, Share share);

  int fd_ = -1;
  bool canWrite_ = false;
  std::vector<Range> locks_;
};

}  // namespace qm
