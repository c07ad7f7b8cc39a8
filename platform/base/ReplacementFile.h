// A new file beside a target that takes the target's place when committed: how a file is
// rewritten so that a crash or a full disk never leaves it half-written. The bytes go to
// ".<name>.tmp-<random>" in the target's folder, are synced, and the file is renamed over
// the target, after which the folder is synced too. Until Commit succeeds, the new file is
// removed again when this object goes away.
#pragma once

#include <cstddef>
#include <filesystem>

#include "platform/base/FileHandle.h"
#include "platform/base/WinTypes.h"

namespace qm {

class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Creates the new file under a name no file has yet, opened with `access` and `share`;
  // it gets `mode` less the umask. Returns 0 or the Windows error code of the open.
  DWORD Create(const std::filesystem::path& target, FileHandle::Access access, FileHandle::Share share, unsigned mode);
  FileHandle& Handle() { return handle_; }
  // Writes `size` bytes from the start of the file and syncs them to the disk: 0 or a
  // Windows error code.
  DWORD WriteAndSync(const void* data, std::size_t size);
  // Renames the file over the target and syncs the folder. Returns 0, or the errno of a
  // failed rename, which each caller reports as its own callers expect.
  int Commit();
  // The handle, open on the file that now bears the target's name.
  FileHandle TakeHandle() { return std::move(handle_); }

 private:
  std::filesystem::path target_;
  std::filesystem::path temp_;
  FileHandle handle_;
  bool pending_ = false;  // a new file exists that has not replaced the target
};

}  // namespace qm
