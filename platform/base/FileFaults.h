// A test seam on the steps that make a save durable: creating the new file beside the
// target, each write to a file, the sync of a file, the rename over the target and the
// sync of its folder. A test installs a hook that may fail any step with an errno of its
// choice, exactly where the system call would fail; without a hook nothing changes.
#pragma once

#include <functional>

namespace qm {

enum class FileStep { Create, Write, Sync, Rename, SyncFolder };

// Asked before each step: 0 lets it run, an errno fails it with that error.
using FileStepHook = std::function<int(FileStep step)>;

// Installs `hook` for the whole process (an empty one removes it); returns the one before.
FileStepHook SetFileStepHook(FileStepHook hook);
// 0, or the errno with which the installed hook fails `step`.
int InjectedFileFailure(FileStep step);

}  // namespace qm
