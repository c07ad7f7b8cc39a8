// Network searches for machines through the SNMP discovery library: finding and binding
// the library in the program's folder, the fixed sequence of calls of one search, and
// the controller that runs one search on a worker thread for a dialog. The worker never
// touches a window: it hands every report to the dialog's `post` function, which queues
// it to the user-interface thread without waiting.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AddressBook/services/Vantrel.h"

class CUserInfo;

// Messages of a search, numbered as in the whole system.
inline constexpr UINT WM_DISCOVERY_FOUND = 0x8100;
inline constexpr UINT WM_DISCOVERY_START = 0x8200;
inline constexpr UINT WM_DISCOVERY_DONE = 0x8201;

// One machine found by a network search.
struct _FOUNDDEVICE {
  std::u16string sysName;
  std::u16string sysLocation;
  std::u16string secondText;  // the library's second device text; shown by no dialog
  std::u16string address;     // as the library reports it, checked as a typed address would be
};
using FOUNDDEVICE = _FOUNDDEVICE;

// Results of FindDevices besides 0 and a failed community command's own result.
inline constexpr std::int32_t DISCOVERY_ERR_ENTRY_POINT = -4;
inline constexpr std::int32_t DISCOVERY_ERR_NO_HANDLE = -8;

// Receives each new machine of a search with its zero-based index among the search's reports.
using FoundDeviceSink = std::function<void(std::size_t index, const FOUNDDEVICE& device)>;

// The folder of the running program, where the installation puts the discovery library.
std::filesystem::path ProgramLibraryFolder();
// Makes ProgramLibraryFolder answer `folder` (empty: the program's folder again). Only
// tests call it: their programs have no library beside them and name a folder of copies.
void SetProgramLibraryFolder(std::filesystem::path folder);
// Binds the first library "*.so" of `folder` (in name order) that exports all ten entry
// points. A folder or file that others than its owner may write is not used, so no
// library can be slipped in beside the program. FALSE, nothing loaded, when none binds.
BOOL LoadDiscoveryLibrary(const std::filesystem::path& folder, CVantrel& binder);

// One whole search with a bound and initialised library: the community commands, then
// the IPv4 passes (1, 0) and (1, 2) when the subnet is empty or IPv4, the IPv6 passes
// (5, 0) and (5, 2) when the computer has IPv6 and the subnet is empty or IPv6. A stop
// (the binder's cancel flag) skips the passes and reports still due. 0, -4, -8 or the
// failed community command's result.
std::int32_t FindDevices(const FoundDeviceSink& sink, CVantrel& binder, int seconds, const std::u16string& community,
                         const std::u16string& subnet);
// Walks the `count` devices of one pass, reporting each answering machine whose address
// is valid and new to `found`. The result of the last KDRInitDeviceEx, or 0.
std::int32_t ReportDevices(CVantrel& binder, std::vector<FOUNDDEVICE>& found, std::uint32_t count,
                           std::int32_t selectorA, std::int32_t selectorB, const KdrFindOptions& options, int seconds,
                           const FoundDeviceSink& sink);
// FALSE when a record of `found` has `address`, compared ignoring letter case.
BOOL IsNewDeviceAddress(const std::vector<FOUNDDEVICE>& found, const std::string& address);
// TRUE when a network interface of this computer has an IPv6 address.
BOOL HasIPv6Adapters();
// The option block of a search: all zero but -1 at byte offsets 64, 68 and 72.
KdrFindOptions MakeFindOptions();

// The search controller of one dialog. Start runs a search on a worker thread, which
// makes its binder, searches and deletes the binder before it ends; every report goes
// through `post` (the dialog's CallAfter), tagged so that reports of a stopped search
// are dropped. Stop and the destructor raise the cancel flag (also inside the library,
// so a waiting pass ends at once) and wait for the worker.
class CDiscoverySearch {
 public:
  struct Settings {
    int seconds = 4;
    std::u16string community;
    std::u16string subnet;
  };
  using Post = std::function<void(std::function<void()>)>;

  CDiscoverySearch(Post post, std::filesystem::path libraryFolder = ProgramLibraryFolder());
  ~CDiscoverySearch();
  CDiscoverySearch(const CDiscoverySearch&) = delete;
  CDiscoverySearch& operator=(const CDiscoverySearch&) = delete;

  // Starts a search unless one runs (also one that ended but was not collected yet):
  // `found` receives each machine and `done` the end, on the thread that `post` leads
  // to. FALSE when a search runs or the thread cannot start; `done` is then not called.
  BOOL Start(const Settings& settings, std::function<void(std::size_t, const FOUNDDEVICE&)> found,
             std::function<void()> done);
  // Starts a search with the Search Criteria of `criteria` (the defaults without it). A
  // worker that cannot start is a search that found nothing: `done` still comes, through
  // `post`. FALSE when a search runs or the worker cannot start.
  BOOL StartWithCriteria(const CUserInfo* criteria, std::function<void(std::size_t, const FOUNDDEVICE&)> found,
                         std::function<void()> done);
  // Whether a worker is held: from Start until the end is collected or Stop returns.
  bool IsRunning() const { return m_worker.joinable(); }
  // Stops a running search and waits for its worker; its later reports are dropped.
  void Stop();

 private:
  void Run(std::uint64_t generation, Settings settings);
  void Collect(std::uint64_t generation);

  Post m_post;
  std::filesystem::path m_folder;
  std::thread m_worker;
  std::atomic<bool> m_cancel{false};
  std::uint64_t m_generation = 0;  // of the search whose reports are wanted; UI thread only
  std::function<void(std::size_t, const FOUNDDEVICE&)> m_found;
  std::function<void()> m_done;
  std::mutex m_binderMutex;       // guards m_liveBinder
  CVantrel* m_liveBinder = nullptr;  // the worker's binder while its library handle is open
};
