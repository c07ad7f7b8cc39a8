// A new file beside a target that takes the target's place when committed: how a file is
// rewritten so that a crash or a full disk never leaves it half-written. The bytes go to
// ".<name>.tmp-<random>" in the target's folder and are synced once; the file is renamed
// over the target, after which the folder is synced too. A save counts as done once the
// rename has happened: the file on disk is then the new one whatever follows.
//
// The new file takes the old one's mode. Until Commit succeeds it is removed again on
// every failure and when this object goes away; new files of this pattern that a save
// killed half-way left behind are removed by the next save of the same target.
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
  // a new target gets `mode` less the umask, an existing one passes on its own. Returns 0
  // or the Windows error code of the failure, which leaves no new file behind.
  DWORD Create(const std::filesystem::path& target, FileHandle::Access access, FileHandle::Share share, unsigned mode);
  FileHandle& Handle() { return handle_; }
  // Writes `size` bytes from the start of the file and syncs them: 0 or a Windows error code.
  DWORD WriteAndSync(const void* data, std::size_t size);
  // Syncs what was written through Handle(): 0 or a Windows error code.
  DWORD Sync() { return handle_.Sync(); }
  // Renames the file over the target and syncs the folder. Returns 0 once the rename has
  // happened (a folder that cannot be synced changes nothing then), else the errno of the
  // failed rename, and the new file is gone.
  int Commit();
  // The handle, open on the file that now bears the target's name.
  FileHandle TakeHandle() { return std::move(handle_); }

 private:
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  FileHandle handle_;
  bool pending_ = false;  // a new file exists that has not replaced the target
};

}  // namespace qm
