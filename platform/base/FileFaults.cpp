#include "platform/base/FileFaults.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace qm {

namespace {

std::mutex g_hookMutex;
FileStepHook g_hook;
// Read on every write and sync: without a hook the check costs one load.
std::atomic<bool> g_hooked{false};

}  // namespace

FileStepHook SetFileStepHook(FileStepHook hook) {
  std::lock_guard guard(g_hookMutex);
  g_hooked = static_cast<bool>(hook);
  return std::exchange(g_hook, std::move(hook));
}

int InjectedFileFailure(FileStep step) {
  if (!g_hooked.load(std::memory_order_acquire)) return 0;
  FileStepHook hook;
  {
    std::lock_guard guard(g_hookMutex);
    hook = g_hook;
  }
  return hook ? hook(step) : 0;
}

}  // namespace qm
