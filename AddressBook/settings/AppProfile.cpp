/*
 * Reads and writes single values of the user's settings key. Each function builds the key path
 * anew with ProfileKey and gives up before touching the registry when there is none. It then maps
 * the registry call's status, where 0 means success, to an optional or a BOOL, so callers never
 * see the error code. No path or value is kept between calls.
 */
#include "AddressBook/settings/AppProfile.h"

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Registry.h"

namespace {

constexpr qm::RegHive kUser = qm::RegHive::CurrentUser;

}  // namespace

std::optional<std::u16string> ProfileKey() {
  const std::u16string company = LoadAppString(IDS_REGISTRY_KEY);
  if (company.empty()) return std::nullopt;
  return u"Software\\" + company + u"\\" + std::u16string(kProfileName);
}

std::optional<std::vector<BYTE>> GetProfileBinary(std::u16string_view name) {
  const auto key = ProfileKey();
  if (!key) return std::nullopt;
  DWORD type = qm::REG_NONE;
  // Only a value stored as REG_BINARY goes on to the read; a text or a DWORD under the same name
  // counts as absent.
  if (qm::RegValueType(kUser, *key, name, type) != 0 || type != qm::REG_BINARY) return std::nullopt;
  std::vector<BYTE> bytes;
  if (qm::RegReadBinary(kUser, *key, name, bytes) != 0) return std::nullopt;
  return bytes;
}

std::optional<DWORD> GetProfileDword(std::u16string_view name) {
  const auto key = ProfileKey();
  if (!key) return std::nullopt;
  DWORD value = 0;
  if (qm::RegReadDword(kUser, *key, name, value) != 0) return std::nullopt;
  return value;
}

std::optional<std::u16string> GetProfileText(std::u16string_view name) {
  const auto key = ProfileKey();
  if (!key) return std::nullopt;
  std::u16string text;
  if (qm::RegReadString(kUser, *key, name, text) != 0) return std::nullopt;
  return text;
}

BOOL WriteProfileBinary(std::u16string_view name, std::span<const BYTE> bytes) {
  const auto key = ProfileKey();
  if (!key) return FALSE;
  return qm::RegWriteBinary(kUser, *key, name, std::vector<BYTE>(bytes.begin(), bytes.end())) == 0;
}

BOOL UpdateProfileBinary(std::u16string_view name, const std::function<bool(std::vector<BYTE>&)>& change) {
  const auto key = ProfileKey();
  if (!key) return FALSE;
  // Reading and changing happen within this one registry call. A GetProfileBinary followed by a
  // WriteProfileBinary would leave a gap in which another writer's change could be lost.
  return qm::RegUpdateBinary(kUser, *key, name, change) == 0;
}

BOOL WriteProfileDword(std::u16string_view name, DWORD value) {
  const auto key = ProfileKey();
  if (!key) return FALSE;
  return qm::RegWriteDword(kUser, *key, name, value) == 0;
}

BOOL WriteProfileText(std::u16string_view name, std::u16string_view text) {
  const auto key = ProfileKey();
  if (!key) return FALSE;
  return qm::RegWriteString(kUser, *key, name, text) == 0;
}
