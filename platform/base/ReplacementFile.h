// A new file beside a target that takes the target's place when committed: how a file is
// rewritten so that a crash or a full disk never leaves it half-written. The bytes go to
// ".<name>.tmp-<random>" in the target's folder and are synced once; the file is renamed
// over the target, after which the folder is synced too. A save counts as done once the
// rename has happened: the file on disk is then the new one whatever follows.
//
// A target that is a symbolic link stays one: the new file goes beside the file the link
// leads to and replaces that. The new file carries over what the old one had where the
// user may set it: owner and group (as far as permitted), mode, ACLs and extended
// attributes. Until Commit succeeds the new file is removed again on every failure and
// when this object goes away; new files of this pattern that a save killed half-way left
// behind are removed by the next save of the same target.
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

// `path` with the symbolic links of its last component followed, also to a target that
// does not exist yet; a relative link is taken from the link's folder.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

}  // namespace qm
