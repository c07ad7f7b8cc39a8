// File helpers: the one mapping of errno to Windows error codes, whole-file reads,
// folder creation and atomic replacement of a file's contents.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

namespace qm {

// The Windows error code the system reports for an errno value.
DWORD WinErrorFromErrno(int err);
// Same, for a failure on `path`: a missing file whose folder is missing too is
// "path not found" (3) rather than "file not found" (2).
DWORD WinErrorForPath(int err, const std::filesystem::path& path);

// Reads a whole file into `bytes`. Returns a Windows error code (0 on success).
DWORD ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// Creates `folder` and its missing parents (new folders get mode 0700).
DWORD EnsureFolder(const std::filesystem::path& folder);

// Replaces the contents of `path` with `bytes` through a ReplacementFile: written beside
// it, synced, renamed over it, the folder synced. On failure the target is unchanged and
// the temporary file is gone; success means the new contents bear the name. A symbolic
// link stays a link to the rewritten file. An existing target keeps its owner, mode, ACLs
// and extended attributes; a new one gets `newFileMode` (less the umask). A target that
// another handle opened denying writes (32) or holds a locked range of (33) is left alone.
DWORD ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes, unsigned newFileMode = 0666);

}  // namespace qm
