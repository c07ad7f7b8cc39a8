// CUserInfo: the per-user settings of the program in the application profile (column
// layout, Environmental Settings record, last PC-Fax file, connection and network-search
// settings), two of them with machine-wide defaults. It keeps no state: every call goes
// to the profile, so any number of objects see the same values.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "AddressBook/settings/ColumnData.h"
#include "AddressBook/settings/ConnectionType.h"
#include "platform/base/WinTypes.h"

// The profile value Config: four signed 32-bit integers, 16 bytes.
struct UserConfig {
  INT machineAccess = 1;   // reads need 1, saves anything but 0
  INT realTimeSearch = 1;  // the search box filters while typing
  INT speedDialRule = 1;   // SPEED_DIAL_LOWEST_FREE, else one above the highest used number
  INT flags = 0;           // CONFIG_FLAG_*
};
inline constexpr INT SPEED_DIAL_LOWEST_FREE = 1;
inline constexpr INT CONFIG_FLAG_HIDE_CONNECT_CAUTION = 0x1;

inline constexpr int kDefaultDiscoveryTimeOut = 4;

class CUserInfo {
 public:
  virtual ~CUserInfo() = default;

  // Applies the stored ColumnData: columns 0 and 1 first (25 pixels when not stored),
  // then every stored id 2-17 in stored order with its width. FALSE, and nothing
  // changed, when no layout is stored.
  BOOL LoadColumnData(std::vector<ColumnId>& visible, std::vector<_COLUMNDATA>& table) const;
  // Stores one 8-byte record {id, 0, width} per visible column, in display order.
  BOOL SaveColumnData(const std::vector<ColumnId>& visible, const std::vector<_COLUMNDATA>& table) const;

  // The stored record, or {1, 1, 1, 0} when absent or not 16 bytes long (TRUE both
  // ways); FALSE with the record untouched when there is no profile.
  BOOL GetConfig(UserConfig& config) const;
  BOOL SetConfig(const UserConfig& config) const;
  // Changes the stored record in place under the profile's lock, so that a change another
  // instance made since it was read is kept: `change` gets the record as stored now.
  BOOL UpdateConfig(const std::function<void(UserConfig&)>& change) const;

  // The last PC-Fax book, stored as UTF-16 with its terminator; the empty text when absent.
  BOOL GetLastFileName(std::u16string& path) const;
  BOOL SetLastFileName(std::u16string_view path) const;

  int GetDebugFlag() const;

  // The stored connection type; when none is stored (-1), the machine-wide one, else -1.
  ConnectionType GetDestType() const;
  BOOL SetDestType(ConnectionType type) const;
  // The stored machine address, a web address reduced to its host; when none is
  // stored, the machine-wide one unchanged, else the empty text.
  std::u16string GetDeviceURI() const;
  BOOL SetDeviceURI(std::u16string_view uri) const;
  // 1 when absent; -1 when there is no profile. Stored as 0 or 1.
  int GetConTypeSave() const;
  BOOL SetConTypeSave(BOOL save) const;

  std::u16string GetCommunityName() const;
  BOOL SetCommunityName(std::u16string_view name) const;
  // Seconds, 1 to 60; anything else reads as 4.
  int GetDiscoveryTimeOut() const;
  BOOL SetDiscoveryTimeOut(int seconds) const;
  std::u16string GetSubnet() const;
  BOOL SetSubnet(std::u16string_view subnet) const;
};

// The host part of a stored DeviceURI: after "http://", the text up to the port
// separator; a bracketed IPv6 literal is kept whole with its brackets. A text without
// that prefix is returned unchanged.
std::u16string DeviceUriHost(std::u16string_view uri);
