// The discovery library: the ten entry points over a table of searches, each named by a
// 32-bit handle. A find pass asks every agent in reach for sysObjectID.0 (MIB-II) with the
// find community; the device step asks one agent for sysName.0 and sysLocation.0 with the
// device community. Pass selector A picks the address family (1 IPv4, 5 IPv6), selector B
// the SNMP version (0 SNMPv1, 2 SNMPv2c). The agents' UDP port comes from the library's
// settings (DiscoverySettings.h).
#include "AddressBook/services/KdrDiscovery.h"

#include <netinet/in.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "stand-ins/discovery/DiscoverySettings.h"
#include "stand-ins/discovery/SnmpFinder.h"

// C linkage keeps the names unmangled, and default visibility exports them even when the library
// is built with hidden symbols.
#define KDR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Results of the entry points besides 0 (success) and KDR_NO_IPV6.
constexpr std::int32_t kBadHandle = -2;
constexpr std::int32_t kBadArgument = -3;
constexpr std::int32_t kUnknownCommand = -4;
constexpr std::int32_t kCancelled = -5;
constexpr std::int32_t kNoAnswer = -6;
constexpr std::int32_t kNoMoreDevices = -7;
constexpr std::int32_t kUnknownOption = -8;

// A community longer than this is no community an agent would have.
constexpr std::size_t kMaxCommunity = 255;
constexpr std::uint32_t kMaxSeconds = 3600;

// What one handle keeps between calls. KDRInitDeviceEx fills the pending pair, KDRRefreshOptions
// copies it to name and location, and KDRGetOptionValueString reads those two, so a caller has to
// make the three calls in that order to see a new device's values.
struct Search {
  std::string findCommunity = "public";
  std::string optionCommunity = "public";
  std::uint16_t port = kdr::kSnmpPort;
  kdr::CancelSignal cancel;
  std::vector<kdr::FoundAgent> devices;  // of the last find pass
  // Index of the device KDRGetDeviceNext hands out next; equal to devices.size() once the list is
  // used up.
  std::size_t position = 0;
  std::string pendingName;  // of the device last initialised
  std::string pendingLocation;
  std::string name;  // readable after KDRRefreshOptions
  std::string location;
};

// Guards the map and g_lastHandle, not the fields inside a Search. Only the cancel signal is built
// to be raised from another thread while a pass is running on the same handle.
std::mutex g_tableMutex;
std::map<std::int32_t, std::shared_ptr<Search>> g_searches;
std::int32_t g_lastHandle = 0;

// Gives the caller a share in the search, so the object outlives a KDRUnInit that removes the
// handle while another entry point is still working with it. Null for an unknown handle.
std::shared_ptr<Search> Find(std::int32_t handle) {
  const std::lock_guard lock(g_tableMutex);
  const auto found = g_searches.find(handle);
  return found == g_searches.end() ? nullptr : found->second;
}

// Copies `text` into a caller's buffer of `size` bytes, always NUL-terminated, never
// cutting a UTF-8 sequence in two and never keeping an embedded NUL.
void CopyText(char* buffer, std::size_t size, std::string_view text) {
  if (buffer == nullptr || size == 0) return;
  text = text.substr(0, text.find('\0'));
  // One byte is kept for the NUL. When the cut falls inside a sequence, the loop steps back to its
  // lead byte and leaves the whole character out: "ab" plus a two-byte character in a buffer of 4
  // starts at length 3, finds a continuation byte there and ends at 2, giving "ab".
  std::size_t length = std::min(text.size(), size - 1);
  if (length < text.size()) {
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

// Leaves `version` untouched for an unknown selector, so callers must check the result before they
// use it.
bool ToVersion(std::int32_t selector, kdr::SnmpVersion& version) {
  if (selector == KDR_PASS_SNMPV1) {
    version = kdr::SnmpVersion::V1;
    return true;
  }
  if (selector == KDR_PASS_SNMPV2C) {
    version = kdr::SnmpVersion::V2c;
    return true;
  }
  return false;
}

}  // namespace

KDR_EXPORT std::int32_t KDRInit(std::int32_t* handle) {
  if (handle == nullptr) return kBadArgument;
  auto search = std::make_shared<Search>();
  // Read before the lock is taken, which keeps file access out of the locked section. The port
  // then stays the same for the life of the handle, whatever happens to the settings file.
  search->port = kdr::AgentPort();
  const std::lock_guard lock(g_tableMutex);
  do {
    // Handles start at 1 and wrap from INT32_MAX back to 1 rather than overflow, so 0 and negative
    // numbers are never given out. The loop passes over handles still in use after a wrap.
    g_lastHandle = g_lastHandle == INT32_MAX ? 1 : g_lastHandle + 1;
  } while (g_searches.count(g_lastHandle) != 0);
  g_searches[g_lastHandle] = std::move(search);
  *handle = g_lastHandle;
  return 0;
}

// Removes the handle without raising its cancel signal: a pass in progress runs on to its own end.
// A second call for the same handle gives kBadHandle.
KDR_EXPORT std::int32_t KDRUnInit(std::int32_t handle) {
  const std::lock_guard lock(g_tableMutex);
  return g_searches.erase(handle) == 1 ? 0 : kBadHandle;
}

KDR_EXPORT std::int32_t KDRCommandString(std::int32_t handle, const char* command, const char* value,
                                         std::int32_t* result) {
  const std::shared_ptr<Search> search = Find(handle);
  if (!search) return kBadHandle;
  if (command == nullptr) return kBadArgument;
  if (result != nullptr) *result = 0;
  const std::string_view name = command;
  // Cancel is handled before `value` is checked, so it may come with a null value; the two
  // community commands need one.
  if (name == KDR_CMD_CANCEL) {
    search->cancel.Raise();
    return 0;
  }
  if (value == nullptr || std::strlen(value) > kMaxCommunity) return kBadArgument;
  if (name == KDR_CMD_COMMUNITY_FIND) {
    search->findCommunity = value;
  } else if (name == KDR_CMD_COMMUNITY_GET_OPTION) {
    search->optionCommunity = value;
  } else {
    return kUnknownCommand;
  }
  return 0;
}

KDR_EXPORT std::int32_t KDRFindDeviceSNMPEx(std::int32_t handle, const char* subnet, std::int32_t selectorA,
                                            std::int32_t selectorB, KdrFindOptions /*options*/, std::uint32_t timeoutMs,
                                            std::int32_t /*reserved*/, std::uint32_t* count) {
  const std::shared_ptr<Search> search = Find(handle);
  if (!search) return kBadHandle;
  if (count == nullptr) return kBadArgument;
  *count = 0;
  // The old list goes before the remaining arguments are checked. A pass that fails therefore
  // leaves no devices of an earlier pass for KDRGetDeviceNext to return.
  search->devices.clear();
  search->position = 0;
  kdr::SnmpVersion version;
  if (!ToVersion(selectorB, version) || (selectorA != KDR_PASS_IPV4 && selectorA != KDR_PASS_IPV6)) {
    return kBadArgument;
  }
  // None of these entry points lowers the signal again, so after a cancel each later pass on this
  // handle stops here. A caller that wants to search again needs a new handle.
  if (search->cancel.Raised()) return kCancelled;
  const bool ipv4 = selectorA == KDR_PASS_IPV4;
  const auto targets = ipv4 ? kdr::IPv4Targets(subnet, search->port) : kdr::IPv6Targets(subnet, search->port);
  // No value means that `subnet` was not an address of the chosen family. An empty list is
  // different: the text was left out and no interface qualified.
  if (!targets) return kBadArgument;
  const kdr::PassResult result = kdr::FindAgents(ipv4 ? AF_INET : AF_INET6, *targets, version, search->findCommunity,
                                                 timeoutMs, search->cancel, search->devices);
  // Failing to open an IPv6 socket is taken to mean that the host has no IPv6, which gets its own
  // code so that the caller can tell it from a bad argument.
  if (result == kdr::PassResult::NoSocket) return ipv4 ? kBadArgument : KDR_NO_IPV6;
  if (result == kdr::PassResult::Cancelled) {
    // FindAgents leaves the agents found before the cancel in the list; they are dropped to agree
    // with the count of 0.
    search->devices.clear();
    return kCancelled;
  }
  *count = static_cast<std::uint32_t>(search->devices.size());
  return 0;
}

KDR_EXPORT std::int32_t KDRFindDeviceSNMP(std::int32_t handle, const char* subnet, std::uint32_t timeoutMs,
                                          std::uint32_t* count) {
  // The plain form is an IPv4 pass with SNMPv1. The extended call ignores the options, so these
  // values have no effect on the result.
  KdrFindOptions options{};
  options.value64 = options.value68 = options.value72 = -1;
  return KDRFindDeviceSNMPEx(handle, subnet, KDR_PASS_IPV4, KDR_PASS_SNMPV1, options, timeoutMs, 0, count);
}

// Rewinds to the first device of the last pass without asking the network again.
KDR_EXPORT std::int32_t KDRFindResetPosition(std::int32_t handle) {
  const std::shared_ptr<Search> search = Find(handle);
  if (!search) return kBadHandle;
  search->position = 0;
  return 0;
}

KDR_EXPORT std::int32_t KDRGetDeviceNext(std::int32_t handle, char* address, char* second, char* third, char* fourth) {
  // The buffers are emptied first, so the caller reads terminated strings on every return path.
  // Each non-null buffer must hold KDR_DEVICE_TEXT_SIZE bytes; `fourth` stays empty on success
  // too.
  for (char* buffer : {address, second, third, fourth}) CopyText(buffer, KDR_DEVICE_TEXT_SIZE, "");
  const std::shared_ptr<Search> search = Find(handle);
  if (!search) return kBadHandle;
  if (search->position >= search->devices.size()) return kNoMoreDevices;
  const kdr::FoundAgent& device = search->devices[search->position++];
  CopyText(address, KDR_DEVICE_TEXT_SIZE, device.address);
  CopyText(second, KDR_DEVICE_TEXT_SIZE, device.objectId);
  CopyText(third, KDR_DEVICE_TEXT_SIZE, device.version);
  return 0;
}

KDR_EXPORT std::int32_t KDRInitDeviceEx(std::int32_t handle, const char* address, std::int32_t selectorA,
                                        std::int32_t selectorB, KdrFindOptions /*options*/, std::int32_t seconds,
                                        std::int32_t /*reserved*/) {
  const std::shared_ptr<Search> search = Find(handle);
  if (!search) return kBadHandle;
  // Cleared before the query, so that a refresh after a failed one yields empty values and not
  // those of the previous device.
  search->pendingName.clear();
  search->pendingLocation.clear();
  kdr::SnmpVersion version;
  if (address == nullptr || seconds < 1 || !ToVersion(selectorB, version)) return kBadArgument;
  // Any other selector A leaves the family open, and the form of the address decides it. The find
  // pass is stricter and rejects such a selector.
  int family = AF_UNSPEC;
  if (selectorA == KDR_PASS_IPV4) family = AF_INET;
  if (selectorA == KDR_PASS_IPV6) family = AF_INET6;
  // Capped before the multiplication, which keeps the product within 32 bits: 5 gives 5000 ms,
  // while 100000 is cut to 3600 and gives 3600000 ms.
  const std::uint32_t timeoutMs = std::min<std::uint32_t>(static_cast<std::uint32_t>(seconds), kMaxSeconds) * 1000;
  std::string name;
  std::string location;
  switch (kdr::QueryAgent(address, family, search->port, version, search->optionCommunity, timeoutMs, search->cancel,
                          name, location)) {
    case kdr::QueryResult::Answered:
      search->pendingName = std::move(name);
      search->pendingLocation = std::move(location);
      return 0;
    case kdr::QueryResult::BadAddress:
      return kBadArgument;
    case kdr::QueryResult::Cancelled:
      return kCancelled;
    case kdr::QueryResult::NoAnswer:
      break;
  }
  return kNoAnswer;
}

// Publishes the pending pair by copying it, so a repeated call gives the same values. Until then
// the option values are still those of the last refresh.
KDR_EXPORT std::int32_t KDRRefreshOptions(std::int32_t handle) {
  const std::shared_ptr<Search> search = Find(handle);
  if (!search) return kBadHandle;
  search->name = search->pendingName;
  search->location = search->pendingLocation;
  return 0;
}

KDR_EXPORT std::int32_t KDRGetOptionValueString(std::int32_t handle, const char* name, std::int32_t /*reserved*/,
                                                char* value) {
  CopyText(value, KDR_OPTION_VALUE_SIZE, "");
  const std::shared_ptr<Search> search = Find(handle);
  if (!search) return kBadHandle;
  if (name == nullptr) return kBadArgument;
  const std::string_view option = name;
  if (option == KDR_OPTION_SYS_NAME) {
    CopyText(value, KDR_OPTION_VALUE_SIZE, search->name);
  } else if (option == KDR_OPTION_SYS_LOCATION) {
    CopyText(value, KDR_OPTION_VALUE_SIZE, search->location);
  } else {
    return kUnknownOption;
  }
  return 0;
}
