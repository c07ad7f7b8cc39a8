// libTolvexa.so: the companion with the library's windows is loaded from the folder of
// this library on first use, and only in a process that runs a wx application, which the
// application tells the library (TolvexaInternal_WxApplicationRuns); any other process
// never loads wx or GTK through the library.
#include <dlfcn.h>

#include <atomic>
#include <filesystem>
#include <mutex>

#include "IFDLL/core/LibraryWindows.h"

namespace {

constexpr char kCompanionName[] = "libTolvexaWindows.so";

std::atomic<bool> wxApplicationRuns{false};

const TolvexaWindowsApi* LoadCompanion() {
  Dl_info self{};
  if (dladdr(reinterpret_cast<const void*>(&LoadCompanion), &self) == 0 || self.dli_fname == nullptr) return nullptr;
  const std::filesystem::path path = std::filesystem::path(self.dli_fname).parent_path() / kCompanionName;
  // Never unloaded: the library's facade may hold the companion's services until exit.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle == nullptr) return nullptr;
  using Entry = const TolvexaWindowsApi* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, kTolvexaWindowsEntry));
  const TolvexaWindowsApi* api = entry ? entry() : nullptr;
  return api != nullptr && api->version == kTolvexaWindowsApiVersion ? api : nullptr;
}

}  // namespace

// Called by the wx glue of the application (a wxModule): 1 once the wx application has
// started, 0 when it ends. Shown in the version node TOLVEXA_INTERNAL only.
extern "C" __attribute__((visibility("default"))) void TolvexaInternal_WxApplicationRuns(int runs) {
  wxApplicationRuns.store(runs != 0, std::memory_order_release);
}

const TolvexaWindowsApi* FindLibraryWindows() {
  static std::mutex mutex;
  static const TolvexaWindowsApi* loaded = nullptr;
  const std::lock_guard lock(mutex);
  if (loaded == nullptr && wxApplicationRuns.load(std::memory_order_acquire)) loaded = LoadCompanion();
  return loaded;
}
