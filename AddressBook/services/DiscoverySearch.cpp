#include "AddressBook/services/DiscoverySearch.h"

#include <ifaddrs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <system_error>

#include "AddressBook/settings/CommandLine.h"
#include "AddressBook/settings/LanguageTables.h"
#include "AddressBook/settings/UserInfo.h"
#include "common/IpAddress.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"

namespace {

// Text for the library in the program's ANSI code page; characters it lacks make the
// text unusable, as a name that the agents would not know.
std::optional<std::string> ToAnsi(const std::u16string& text) {
  return qm::Utf16ToCodePage(text, GetProgramAnsiCodePage());
}

std::u16string FromAnsi(const char* text) {
  return qm::CodePageToUtf16(text, GetProgramAnsiCodePage()).value_or(std::u16string());
}

// Text of a library buffer of `size` bytes, up to its first NUL (or its end).
const char* Terminated(std::array<char, KDR_DEVICE_TEXT_SIZE>& buffer) {
  buffer.back() = '\0';
  return buffer.data();
}

bool WritableByOthers(const std::filesystem::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return true;
  return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0 || (status.st_uid != 0 && status.st_uid != geteuid());
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::mutex g_folderMutex;
std::filesystem::path g_folder;

}  // namespace

void SetProgramLibraryFolder(std::filesystem::path folder) {
  const std::lock_guard lock(g_folderMutex);
  g_folder = std::move(folder);
}

std::filesystem::path ProgramLibraryFolder() {
  {
    const std::lock_guard lock(g_folderMutex);
    if (!g_folder.empty()) return g_folder;
  }
  return qm::ProgramFolder();
}

BOOL LoadDiscoveryLibrary(const std::filesystem::path& folder, CVantrel& binder) {
  if (folder.empty() || WritableByOthers(folder)) return FALSE;
  std::error_code error;
  std::vector<std::filesystem::path> libraries;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".so" && entry.is_regular_file(error)) libraries.push_back(entry.path());
  }
  std::sort(libraries.begin(), libraries.end());
  for (const std::filesystem::path& library : libraries) {
    if (WritableByOthers(library)) continue;
    if (binder.LoadAndBind(library.string())) return TRUE;
  }
  return FALSE;
}

KdrFindOptions MakeFindOptions() {
  KdrFindOptions options;
  std::memset(&options, 0, sizeof options);
  options.value64 = -1;
  options.value68 = -1;
  options.value72 = -1;
  return options;
}

BOOL IsNewDeviceAddress(const std::vector<FOUNDDEVICE>& found, const std::string& address) {
  for (const FOUNDDEVICE& device : found) {
    const std::optional<std::string> listed = ToAnsi(device.address);
    if (listed && listed->size() == address.size() &&
        std::equal(listed->begin(), listed->end(), address.begin(),
                   [](char a, char b) { return Lower(a) == Lower(b); })) {
      return FALSE;
    }
  }
  return TRUE;
}

BOOL HasIPv6Adapters() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return FALSE;
  bool found = false;
  for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
    found = entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET6;
  }
  freeifaddrs(list);
  return found ? TRUE : FALSE;
}

std::int32_t ReportDevices(CVantrel& binder, std::vector<FOUNDDEVICE>& found, std::uint32_t count,
                           std::int32_t selectorA, std::int32_t selectorB, const KdrFindOptions& options, int seconds,
                           const FoundDeviceSink& sink) {
  std::array<char, KDR_DEVICE_TEXT_SIZE> address{};
  std::array<char, KDR_DEVICE_TEXT_SIZE> second{};
  std::array<char, KDR_DEVICE_TEXT_SIZE> third{};
  std::array<char, KDR_DEVICE_TEXT_SIZE> fourth{};
  std::int32_t result = 0;
  binder.m_findResetPosition(binder.m_handle);
  // The walk is not cut short by a stop: a stop only suppresses the reports.
  for (std::uint32_t i = 0; i < count; ++i) {
    address[0] = '\0';
    second[0] = '\0';
    binder.m_getDeviceNext(binder.m_handle, address.data(), second.data(), third.data(), fourth.data());
    const char* deviceAddress = Terminated(address);
    if (!IsNewDeviceAddress(found, deviceAddress)) continue;
    FOUNDDEVICE device;
    device.address = FromAnsi(deviceAddress);
    device.secondText = FromAnsi(Terminated(second));
    // A reply's address is used only when it passes the check of a typed address.
    BOOL isIPv6 = FALSE;
    if (!IsValidIPAddress(device.address, isIPv6)) continue;
    result = binder.m_initDeviceEx(binder.m_handle, deviceAddress, selectorA, selectorB, options, seconds, 0);
    if (result != 0) continue;
    binder.m_refreshOptions(binder.m_handle);
    std::array<char, KDR_OPTION_VALUE_SIZE> value{};
    binder.m_getOptionValueString(binder.m_handle, KDR_OPTION_SYS_NAME, 0, value.data());
    value.back() = '\0';
    device.sysName = qm::Utf8ToUtf16(value.data());
    value.fill('\0');
    binder.m_getOptionValueString(binder.m_handle, KDR_OPTION_SYS_LOCATION, 0, value.data());
    value.back() = '\0';
    device.sysLocation = qm::Utf8ToUtf16(value.data());
    if (!binder.IsCancelled()) sink(found.size(), device);
    found.push_back(std::move(device));
  }
  return result;
}

std::int32_t FindDevices(const FoundDeviceSink& sink, CVantrel& binder, int seconds, const std::u16string& community,
                         const std::u16string& subnet) {
  const BOOL hasIPv6 = HasIPv6Adapters();
  if (binder.m_handle == 0) return DISCOVERY_ERR_NO_HANDLE;
  if (!binder.m_commandString || !binder.m_findDevice || !binder.m_findDeviceEx || !binder.m_findResetPosition ||
      !binder.m_getDeviceNext || !binder.m_refreshOptions || !binder.m_getOptionValueString || !binder.m_initDeviceEx) {
    return DISCOVERY_ERR_ENTRY_POINT;
  }
  const KdrFindOptions options = MakeFindOptions();
  std::vector<FOUNDDEVICE> found;

  const std::string communityText = ToAnsi(community).value_or(std::string());
  for (const char* command : {KDR_CMD_COMMUNITY_FIND, KDR_CMD_COMMUNITY_GET_OPTION}) {
    std::int32_t value = 0;
    const std::int32_t result = binder.m_commandString(binder.m_handle, command, communityText.c_str(), &value);
    if (result != 0) return result;
  }

  const std::string subnetText = ToAnsi(subnet).value_or(std::string());
  const char* subnetArgument = subnet.empty() ? nullptr : subnetText.c_str();
  const std::uint32_t passTimeout = (static_cast<std::uint32_t>(seconds) * 1000U) >> 2;

  auto pass = [&](std::int32_t selectorA, std::int32_t selectorB) {
    std::uint32_t count = 0;
    const std::int32_t result = binder.m_findDeviceEx(binder.m_handle, subnetArgument, selectorA, selectorB, options,
                                                      passTimeout, 0, &count);
    if (result == 0) ReportDevices(binder, found, count, selectorA, selectorB, options, seconds, sink);
    return result;
  };

  if (subnet.empty() || IsIPv4Address(subnet)) {
    for (std::int32_t selectorB : {KDR_PASS_SNMPV1, KDR_PASS_SNMPV2C}) {
      if (!binder.IsCancelled()) pass(KDR_PASS_IPV4, selectorB);
    }
  }
  if (hasIPv6 && (subnet.empty() || IsIPv6Address(subnet))) {
    if (!binder.IsCancelled() && pass(KDR_PASS_IPV6, KDR_PASS_SNMPV1) != KDR_NO_IPV6 && !binder.IsCancelled()) {
      pass(KDR_PASS_IPV6, KDR_PASS_SNMPV2C);
    }
  }
  return 0;
}

CDiscoverySearch::CDiscoverySearch(Post post, std::filesystem::path libraryFolder)
    : m_post(std::move(post)), m_folder(std::move(libraryFolder)) {}

CDiscoverySearch::~CDiscoverySearch() { Stop(); }

BOOL CDiscoverySearch::Start(const Settings& settings, std::function<void(std::size_t, const FOUNDDEVICE&)> found,
                             std::function<void()> done) {
  if (m_worker.joinable()) return FALSE;
  m_found = std::move(found);
  m_done = std::move(done);
  m_cancel.store(false);
  const std::uint64_t generation = ++m_generation;
  try {
    m_worker = std::thread(&CDiscoverySearch::Run, this, generation, settings);
  } catch (const std::system_error&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CDiscoverySearch::StartWithCriteria(const CUserInfo* criteria,
                                         std::function<void(std::size_t, const FOUNDDEVICE&)> found,
                                         std::function<void()> done) {
  if (IsRunning()) return FALSE;
  Settings settings;
  if (criteria) {
    settings.seconds = criteria->GetDiscoveryTimeOut();
    settings.community = criteria->GetCommunityName();
    settings.subnet = criteria->GetSubnet();
  }
  if (Start(settings, std::move(found), done)) return TRUE;
  m_post(std::move(done));
  return FALSE;
}

void CDiscoverySearch::Stop() {
  if (!m_worker.joinable()) return;
  ++m_generation;
  m_cancel.store(true);
  {
    const std::lock_guard lock(m_binderMutex);
    if (m_liveBinder != nullptr) {
      std::int32_t value = 0;
      m_liveBinder->m_commandString(m_liveBinder->m_handle, KDR_CMD_CANCEL, "", &value);
    }
  }
  // Reports go through `post` without waiting, so the worker cannot be waiting on this thread.
  m_worker.join();
}

void CDiscoverySearch::Collect(std::uint64_t generation) {
  if (generation != m_generation) return;
  if (m_worker.joinable()) m_worker.join();
  if (m_done) m_done();
}

void CDiscoverySearch::Run(std::uint64_t generation, Settings settings) {
  {
    CVantrel binder(m_cancel);
    if (LoadDiscoveryLibrary(m_folder, binder) && binder.m_init(&binder.m_handle) == 0 && binder.m_handle != 0) {
      {
        const std::lock_guard lock(m_binderMutex);
        m_liveBinder = &binder;
      }
      // A stop that came before the binder was published still reaches the library.
      if (m_cancel.load()) {
        std::int32_t value = 0;
        binder.m_commandString(binder.m_handle, KDR_CMD_CANCEL, "", &value);
      }
      const FoundDeviceSink sink = [this, generation](std::size_t index, const FOUNDDEVICE& device) {
        m_post([this, generation, index, device] {
          if (generation == m_generation && m_found) m_found(index, device);
        });
      };
      FindDevices(sink, binder, settings.seconds, settings.community, settings.subnet);
      const std::lock_guard lock(m_binderMutex);
      m_liveBinder = nullptr;
    }
  }
  m_post([this, generation] { Collect(generation); });
}
