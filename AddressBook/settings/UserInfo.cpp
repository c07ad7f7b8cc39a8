/*
 * Converts each setting between its value in the profile and a typed result. Apart from the debug
 * flag, every method gets its value name from the string resources through ProfileValueName and
 * gives up with FALSE or a default when there is none. Binary values are put together and taken
 * apart byte by byte, low byte first, so their layout does not depend on struct padding. A missing
 * connection type or device address is looked up again under the same value name in the
 * machine-wide key.
 */
#include "AddressBook/settings/UserInfo.h"

#include <cstddef>
#include <optional>

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/settings/AppProfile.h"
#include "platform/base/Registry.h"

namespace {

constexpr std::u16string_view kDebugFlagName = u"DebugFlag";
// Read in place of a missing DeviceURI, so that absence can be told from any address.
constexpr std::u16string_view kDeviceUriMarker = u"DUMMY_DATA";
constexpr std::u16string_view kWebPrefix = u"http://";
constexpr std::u16string_view kDefaultCommunityName = u"public";

// Bytes 0-1 hold the id, 2-3 are zero and 4-7 hold the width: id 3 with width 120 is stored as 03
// 00 00 00 78 00 00 00.
constexpr std::size_t kColumnRecordSize = 8;
constexpr std::size_t kConfigSize = 16;
constexpr int kMinDiscoveryTimeOut = 1;
constexpr int kMaxDiscoveryTimeOut = 60;

// The value name of string `id`; nothing when the string is missing or there is no profile.
std::optional<std::u16string> ProfileValueName(UINT id) {
  if (!ProfileKey()) return std::nullopt;
  std::u16string name = LoadAppString(id);
  if (name.empty()) return std::nullopt;
  return name;
}

void PutU16(std::vector<BYTE>& out, WORD v) {
  out.push_back(static_cast<BYTE>(v));
  out.push_back(static_cast<BYTE>(v >> 8));
}

void PutU32(std::vector<BYTE>& out, DWORD v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<BYTE>(v >> shift));
}

// Reads two bytes without a bounds check, so the callers' loop conditions must guarantee them.
WORD GetU16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

DWORD GetU32(const BYTE* p) {
  // Each byte is widened to DWORD before its shift; as a plain int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}

// The Config record of its stored bytes; the defaults for any length but 16.
UserConfig ConfigFromBytes(const std::vector<BYTE>& bytes) {
  // The exact length test also keeps the four reads below, the last at offset 12, inside the
  // buffer.
  if (bytes.size() != kConfigSize) return UserConfig{};
  const BYTE* p = bytes.data();
  return {static_cast<INT>(GetU32(p)), static_cast<INT>(GetU32(p + 4)), static_cast<INT>(GetU32(p + 8)),
          static_cast<INT>(GetU32(p + 12))};
}

std::vector<BYTE> ConfigToBytes(const UserConfig& config) {
  std::vector<BYTE> bytes;
  // The order here fixes the stored layout and must match the offsets 0, 4, 8 and 12 that
  // ConfigFromBytes reads.
  for (INT v : {config.machineAccess, config.realTimeSearch, config.speedDialRule, config.flags})
    PutU32(bytes, static_cast<DWORD>(v));
  return bytes;
}

std::optional<INT> StoredWidth(const std::vector<BYTE>& records, ColumnId id) {
  // The bound drops an incomplete record at the end: of 20 bytes, those at 0 and 8 are read, while
  // 16 + 8 is past the end. The first record with the id wins.
  for (std::size_t at = 0; at + kColumnRecordSize <= records.size(); at += kColumnRecordSize) {
    if (GetU16(&records[at]) == id) return static_cast<INT>(GetU32(&records[at + 4]));
  }
  return std::nullopt;
}

void SetWidth(std::vector<_COLUMNDATA>& table, ColumnId id, INT width) {
  // An id with no row in the table is passed over, so a short table is never written past its end.
  if (id < table.size()) table[id].width = width;
}

BOOL WriteText(UINT nameId, std::u16string_view text) {
  const auto name = ProfileValueName(nameId);
  return name ? WriteProfileText(*name, text) : FALSE;
}

BOOL WriteInt(UINT nameId, int value) {
  const auto name = ProfileValueName(nameId);
  return name ? WriteProfileDword(*name, static_cast<DWORD>(value)) : FALSE;
}

std::u16string ReadText(UINT nameId, std::u16string_view fallback) {
  const auto name = ProfileValueName(nameId);
  if (!name) return std::u16string(fallback);
  return GetProfileText(*name).value_or(std::u16string(fallback));
}

}  // namespace

BOOL CUserInfo::LoadColumnData(std::vector<ColumnId>& visible, std::vector<_COLUMNDATA>& table) const {
  const auto name = ProfileValueName(IDS_VALUE_COLUMN_DATA);
  if (!name) return FALSE;
  const auto records = GetProfileBinary(*name);
  // Must stay ahead of visible.clear(), so that the caller keeps its current columns when this
  // fails. An empty value counts as no layout, which is also what saving an empty column list
  // leads to.
  if (!records || records->empty()) return FALSE;

  visible.clear();
  // These two columns are shown even when no record names them, and their place in the stored
  // order is ignored.
  for (ColumnId fixed : {COLUMN_TYPE, COLUMN_REGISTER_GROUP}) {
    visible.push_back(fixed);
    SetWidth(table, fixed, StoredWidth(*records, fixed).value_or(kFixedColumnDefaultWidth));
  }
  for (std::size_t at = 0; at + kColumnRecordSize <= records->size(); at += kColumnRecordSize) {
    const ColumnId id = GetU16(&(*records)[at]);
    // Skips the two columns already added above, which would otherwise appear twice, and ids this
    // program does not know, such as 18.
    if (id < COLUMN_ID || id >= COLUMN_COUNT) continue;
    visible.push_back(id);
    SetWidth(table, id, static_cast<INT>(GetU32(&(*records)[at + 4])));
  }
  return TRUE;
}

BOOL CUserInfo::SaveColumnData(const std::vector<ColumnId>& visible, const std::vector<_COLUMNDATA>& table) const {
  const auto name = ProfileValueName(IDS_VALUE_COLUMN_DATA);
  if (!name) return FALSE;
  std::vector<BYTE> records;
  for (ColumnId id : visible) {
    PutU16(records, id);
    PutU16(records, 0);
    // A visible column without a table row still gets a full record, with its default width.
    PutU32(records, static_cast<DWORD>(id < table.size() ? table[id].width : DefaultColumnWidth(id)));
  }
  return WriteProfileBinary(*name, records);
}

BOOL CUserInfo::GetConfig(UserConfig& config) const {
  const auto name = ProfileValueName(IDS_VALUE_CONFIG);
  if (!name) return FALSE;
  config = ConfigFromBytes(GetProfileBinary(*name).value_or(std::vector<BYTE>{}));
  return TRUE;
}

BOOL CUserInfo::SetConfig(const UserConfig& config) const {
  const auto name = ProfileValueName(IDS_VALUE_CONFIG);
  if (!name) return FALSE;
  return WriteProfileBinary(*name, ConfigToBytes(config));
}

BOOL CUserInfo::UpdateConfig(const std::function<void(UserConfig&)>& change) const {
  const auto name = ProfileValueName(IDS_VALUE_CONFIG);
  if (!name) return FALSE;
  // The bytes are both input and output. A value of the wrong length starts from the default
  // record, so the change is applied to a complete one and 16 bytes are handed back.
  return UpdateProfileBinary(*name, [&change](std::vector<BYTE>& bytes) {
    UserConfig config = ConfigFromBytes(bytes);
    change(config);
    bytes = ConfigToBytes(config);
    return true;
  });
}

BOOL CUserInfo::GetLastFileName(std::u16string& path) const {
  const auto name = ProfileValueName(IDS_VALUE_LAST_FILE_NAME);
  if (!name) return FALSE;
  // Cleared only once the value name is known: FALSE leaves the caller's path as it was, while a
  // missing value gives TRUE with an empty path.
  path.clear();
  const auto bytes = GetProfileBinary(*name);
  if (!bytes) return TRUE;
  // Up to the terminator, or every whole unit of a value stored without one.
  for (std::size_t at = 0; at + 1 < bytes->size(); at += 2) {
    const char16_t unit = GetU16(&(*bytes)[at]);
    if (unit == 0) break;
    path.push_back(unit);
  }
  return TRUE;
}

BOOL CUserInfo::SetLastFileName(std::u16string_view path) const {
  const auto name = ProfileValueName(IDS_VALUE_LAST_FILE_NAME);
  if (!name) return FALSE;
  std::vector<BYTE> bytes;
  for (char16_t unit : path) PutU16(bytes, unit);
  // The terminator is written even for an empty path, which is stored as two zero bytes; "AB"
  // becomes 41 00 42 00 00 00.
  PutU16(bytes, 0);
  return WriteProfileBinary(*name, bytes);
}

int CUserInfo::GetDebugFlag() const {
  // This value's name is a constant, not a resource string, so the profile is checked here
  // directly.
  if (!ProfileKey()) return 0;
  return static_cast<int>(GetProfileDword(kDebugFlagName).value_or(0));
}

ConnectionType CUserInfo::GetDestType() const {
  const auto name = ProfileValueName(IDS_VALUE_DEST_TYPE);
  if (!name) return CONNECTION_NONE;
  const ConnectionType stored =
      static_cast<ConnectionType>(GetProfileDword(*name).value_or(static_cast<DWORD>(CONNECTION_NONE)));
  // A stored CONNECTION_NONE counts as missing. SetDestType writes that -1 as 0xFFFFFFFF, which
  // the cast turns back into -1, so saving it brings the machine-wide type into effect again.
  if (stored != CONNECTION_NONE) return stored;
  DWORD machineWide = 0;
  if (qm::RegReadDword(qm::RegHive::LocalMachine, kMachineDefaultsKey, *name, machineWide) != 0) return CONNECTION_NONE;
  return static_cast<ConnectionType>(machineWide);
}

BOOL CUserInfo::SetDestType(ConnectionType type) const { return WriteInt(IDS_VALUE_DEST_TYPE, type); }

std::u16string CUserInfo::GetDeviceURI() const {
  const auto name = ProfileValueName(IDS_VALUE_DEVICE_URI);
  if (!name) return {};
  const std::u16string stored = GetProfileText(*name).value_or(std::u16string(kDeviceUriMarker));
  // The test is against the marker, not for emptiness: an empty text that the profile returns is a
  // stored address, and the machine-wide one is then not consulted.
  if (stored != kDeviceUriMarker) return DeviceUriHost(stored);
  std::u16string machineWide;
  if (qm::RegReadString(qm::RegHive::LocalMachine, kMachineDefaultsKey, *name, machineWide) != 0) return {};
  return machineWide;
}

BOOL CUserInfo::SetDeviceURI(std::u16string_view uri) const { return WriteText(IDS_VALUE_DEVICE_URI, uri); }

int CUserInfo::GetConTypeSave() const {
  const auto name = ProfileValueName(IDS_VALUE_CON_TYPE_SAVE);
  // Keeps a missing profile apart from a stored 0 or 1.
  if (!name) return -1;
  return static_cast<int>(GetProfileDword(*name).value_or(1));
}

BOOL CUserInfo::SetConTypeSave(BOOL save) const { return WriteInt(IDS_VALUE_CON_TYPE_SAVE, save ? 1 : 0); }

std::u16string CUserInfo::GetCommunityName() const {
  return ReadText(IDS_VALUE_COMMUNITY_NAME, kDefaultCommunityName);
}

BOOL CUserInfo::SetCommunityName(std::u16string_view name) const { return WriteText(IDS_VALUE_COMMUNITY_NAME, name); }

int CUserInfo::GetDiscoveryTimeOut() const {
  const auto name = ProfileValueName(IDS_VALUE_DISCOVERY_TIMEOUT);
  if (!name) return kDefaultDiscoveryTimeOut;
  const int seconds = static_cast<int>(GetProfileDword(*name).value_or(kDefaultDiscoveryTimeOut));
  // The range is enforced on reading because SetDiscoveryTimeOut stores what it is given. Both 0
  // and 61 read as 4, and so does 0xFFFFFFFF, which the cast has made -1.
  return seconds >= kMinDiscoveryTimeOut && seconds <= kMaxDiscoveryTimeOut ? seconds : kDefaultDiscoveryTimeOut;
}

BOOL CUserInfo::SetDiscoveryTimeOut(int seconds) const { return WriteInt(IDS_VALUE_DISCOVERY_TIMEOUT, seconds); }

std::u16string CUserInfo::GetSubnet() const { return ReadText(IDS_VALUE_SUBNET, u""); }

BOOL CUserInfo::SetSubnet(std::u16string_view subnet) const { return WriteText(IDS_VALUE_SUBNET, subnet); }

std::u16string DeviceUriHost(std::u16string_view uri) {
  // Only this exact lower-case prefix is recognised; a bare host name or any other scheme passes
  // through whole.
  if (!uri.starts_with(kWebPrefix)) return std::u16string(uri);
  const std::u16string_view rest = uri.substr(kWebPrefix.size());
  // An IPv6 literal carries colons of its own inside its brackets.
  if (rest.starts_with(u'[')) {
    const std::size_t close = rest.find(u']');
    // Adding 1 keeps the closing bracket, and whatever follows it, such as a port, is dropped.
    if (close != std::u16string_view::npos) return std::u16string(rest.substr(0, close + 1));
    return std::u16string(rest);
  }
  // After the prefix, "printer:631" gives "printer". Without a colon, find returns npos and substr
  // takes all the rest.
  return std::u16string(rest.substr(0, rest.find(u':')));
}
