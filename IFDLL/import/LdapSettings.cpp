#include "IFDLL/import/LdapSettings.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Protect.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"

// The block is stored byte for byte in its memory layout, which is little-endian.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr std::u16string_view kSettingsKey = u"Software\\Tessaril\\Quillmate\\Ovalyne QX21x w";
constexpr std::u16string_view kSettingsValue = u"LDAPSettings";
constexpr LONG kErrorMoreData = 234;

// The protected password field: a marker, the blob's length (16-bit little-endian) and the
// blob that ProtectData made of the password's UTF-8 form. A field without the marker is
// an older block's plain UTF-16 password. The marker read as UTF-16 is U+4D51 U+0150,
// which no plain password written by the sheet (ASCII only) starts with.
constexpr BYTE kMarker[4] = {'Q', 'M', 'P', 0x01};
constexpr std::size_t kLengthOffset = sizeof kMarker;
constexpr std::size_t kBlobOffset = kLengthOffset + 2;
constexpr std::size_t kFieldSize = sizeof(LDAPSETTINGS::password);
constexpr std::size_t kMaxBlob = kFieldSize - kBlobOffset;

// The raw bytes of a value of any type, as a Windows registry read would give them.
LONG ReadRawValue(std::vector<BYTE>& bytes) {
  DWORD rc = qm::RegReadBinary(qm::RegHive::CurrentUser, kSettingsKey, kSettingsValue, bytes);
  if (rc != 1630) return static_cast<LONG>(rc);
  DWORD type = qm::REG_NONE;
  rc = qm::RegValueType(qm::RegHive::CurrentUser, kSettingsKey, kSettingsValue, type);
  if (rc != 0) return static_cast<LONG>(rc);
  if (type == qm::REG_SZ) {
    std::u16string text;
    rc = qm::RegReadString(qm::RegHive::CurrentUser, kSettingsKey, kSettingsValue, text);
    if (rc != 0) return static_cast<LONG>(rc);
    bytes.assign((text.size() + 1) * sizeof(char16_t), 0);
    std::memcpy(bytes.data(), text.data(), text.size() * sizeof(char16_t));
    return 0;
  }
  if (type == qm::REG_DWORD) {
    DWORD value = 0;
    rc = qm::RegReadDword(qm::RegHive::CurrentUser, kSettingsKey, kSettingsValue, value);
    if (rc != 0) return static_cast<LONG>(rc);
    bytes.assign(sizeof value, 0);
    std::memcpy(bytes.data(), &value, sizeof value);
    return 0;
  }
  return static_cast<LONG>(rc);
}

}  // namespace

LDAPSETTINGS DefaultLdapSettings() {
  LDAPSETTINGS block;
  std::memset(&block, 0, sizeof block);
  block.port = 389;
  block.hopLimit = 3;
  SetLdapText(block.nameAttr, u"cn");
  SetLdapText(block.faxAttr, u"facsimileTelephoneNumber");
  SetLdapText(block.mailAttr, u"mail");
  SetLdapText(block.companyAttr, u"o");
  SetLdapText(block.memoAttr, u"description");
  block.timeMode = 1;
  block.seconds = 30;
  block.maxResults = 100;
  return block;
}

LONG ReadLdapSettings(LDAPSETTINGS& block) {
  // The key is created when missing, as an open for reading on the system would.
  qm::RegCreateKey(qm::RegHive::CurrentUser, kSettingsKey);
  std::vector<BYTE> bytes;
  const LONG rc = ReadRawValue(bytes);
  if (rc == 0 && bytes.size() > sizeof(LDAPSETTINGS)) {
    qm::WipeBytes(bytes.data(), bytes.size());
    return kErrorMoreData;
  }
  if (rc == 0) {
    std::memset(&block, 0, sizeof block);
    std::memcpy(&block, bytes.data(), bytes.size());
  }
  qm::WipeBytes(bytes.data(), bytes.size());
  return rc;
}

void WriteLdapSettings(const LDAPSETTINGS& block) {
  std::vector<BYTE> bytes(sizeof block);
  std::memcpy(bytes.data(), &block, sizeof block);
  qm::RegWriteBinary(qm::RegHive::CurrentUser, kSettingsKey, kSettingsValue, bytes);
  qm::WipeBytes(bytes.data(), bytes.size());
}

bool SetLdapPassword(LDAPSETTINGS& block, std::u16string_view password) {
  BYTE field[kFieldSize] = {};
  if (!password.empty()) {
    std::string utf8 = qm::Utf16ToUtf8(password);
    std::optional<std::vector<BYTE>> blob =
        qm::ProtectData(std::span(reinterpret_cast<const BYTE*>(utf8.data()), utf8.size()));
    qm::WipeBytes(utf8.data(), utf8.size());
    // The blob adds 41 bytes (version, nonce, MAC): 127 ASCII characters take 168 of the 250.
    if (!blob || blob->size() > kMaxBlob) return false;
    std::memcpy(field, kMarker, sizeof kMarker);
    field[kLengthOffset] = static_cast<BYTE>(blob->size() & 0xFF);
    field[kLengthOffset + 1] = static_cast<BYTE>(blob->size() >> 8);
    std::memcpy(field + kBlobOffset, blob->data(), blob->size());
  }
  std::memcpy(block.password, field, kFieldSize);
  return true;
}

std::u16string GetLdapPassword(const LDAPSETTINGS& block) {
  BYTE field[kFieldSize];
  std::memcpy(field, block.password, kFieldSize);
  // On the heap from the start, so that moving the result leaves no copy of the text behind.
  std::u16string password;
  password.reserve(kFieldSize);
  if (std::memcmp(field, kMarker, sizeof kMarker) == 0) {
    const std::size_t length = field[kLengthOffset] | (std::size_t{field[kLengthOffset + 1]} << 8);
    if (length <= kMaxBlob) {
      if (auto text = qm::UnprotectData(std::span<const BYTE>(field + kBlobOffset, length))) {
        std::u16string decoded =
            qm::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
        password.assign(decoded);
        qm::WipeBytes(decoded.data(), decoded.size() * sizeof(char16_t));
        qm::WipeBytes(text->data(), text->size());
      }
    }
  } else {
    char16_t units[kFieldSize / sizeof(char16_t)];
    std::memcpy(units, field, kFieldSize);
    password.assign(units, qm::FieldLength(units, std::size(units)));
    qm::WipeBytes(units, sizeof units);
  }
  qm::WipeBytes(field, sizeof field);
  return password;
}

std::u16string LdapText(const char16_t* field, std::size_t units) {
  std::size_t length = 0;
  while (length < units && field[length] != u'\0') ++length;
  return std::u16string(field, length);
}

void SetLdapText(char16_t* field, std::size_t units, std::u16string_view text) {
  if (units == 0) return;
  const std::size_t length = std::min(text.size(), units - 1);
  std::memcpy(field, text.data(), length * sizeof(char16_t));
  std::memset(field + length, 0, (units - length) * sizeof(char16_t));
}
