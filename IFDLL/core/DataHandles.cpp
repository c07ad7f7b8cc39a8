/*
 * Keeps a lock-guarded set of the addresses given out as handles: creation adds one, deletion
 * removes it before the store is freed, and checks look it up.
 */
#include "IFDLL/core/DataHandles.h"

#include <memory>
#include <mutex>
#include <new>
#include <unordered_set>

#include "IFDLL/core/AbifData.h"

namespace {

struct LiveHandles {
  std::mutex mutex;
  std::unordered_set<const CAbifData*> handles;
};

// Never destroyed, so that a handle freed while the process exits still finds the set.
LiveHandles& Live() {
  static LiveHandles* live = new LiveHandles;
  return *live;
}

}  // namespace

CAbifData* CreateDataHandle() {
  try {
    // Owns the store until it is in the set, so an insertion that runs out of memory frees it.
    auto data = std::make_unique<CAbifData>();
    LiveHandles& live = Live();
    std::lock_guard lock(live.mutex);
    live.handles.insert(data.get());
    return data.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void DeleteDataHandle(CAbifData* handle) {
  if (!handle) return;
  LiveHandles& live = Live();
  {
    std::lock_guard lock(live.mutex);
    // Of two simultaneous deletes, just one erases the entry and goes on to free.
    if (live.handles.erase(handle) == 0) return;
  }
  delete handle;
}

bool IsDataHandle(const CAbifData* handle) {
  if (!handle) return false;
  LiveHandles& live = Live();
  std::lock_guard lock(live.mutex);
  return live.handles.count(handle) != 0;
}
