#include "AddressBook/services/AccountStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "AddressBook/model/AppResources.h"
#include "AddressBook/model/SecretText.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/settings/AppProfile.h"
#include "AddressBook/settings/LanguageTables.h"
#include "Tolvexa.h"
#include "platform/base/FileUtil.h"
#include "platform/base/Paths.h"
#include "platform/base/Protect.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBlockSize = 8;
constexpr std::size_t kMaxBlowfishKeyBytes = 56;
// The store is private to its user.
constexpr unsigned kStoreFileMode = 0600;

// Bytes that held the account's password, wiped when they go.
class SecretBytes {
 public:
  SecretBytes() = default;
  explicit SecretBytes(std::string bytes) : m_bytes(std::move(bytes)) {}
  explicit SecretBytes(std::vector<BYTE> bytes) : m_bytes(bytes.begin(), bytes.end()) {
    qm::WipeBytes(bytes.data(), bytes.size());
  }
  ~SecretBytes() { qm::WipeBytes(m_bytes.data(), m_bytes.size()); }
  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;
  std::string& Get() { return m_bytes; }
  const std::string& Get() const { return m_bytes; }

 private:
  std::string m_bytes;
};

enum class PayloadRead { Ok, OtherVersion, Damaged };

// Reads the fields of a payload in order; every length is checked against the payload.
class PayloadReader {
 public:
  explicit PayloadReader(std::string_view payload) : m_rest(payload) {}

  bool U32(DWORD& value) {
    if (m_rest.size() < 4) return false;
    value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<BYTE>(m_rest[i]);
    m_rest.remove_prefix(4);
    return true;
  }
  bool Byte(BYTE& value) {
    if (m_rest.empty()) return false;
    value = static_cast<BYTE>(m_rest.front());
    m_rest.remove_prefix(1);
    return true;
  }
  // A text stored as its length (zero byte included) and its bytes; the text ends at
  // its first zero byte.
  bool Text(DWORD length, std::string_view& text) {
    if (length > m_rest.size()) return false;
    text = m_rest.substr(0, length);
    text = text.substr(0, text.find('\0'));
    m_rest.remove_prefix(length);
    return true;
  }

 private:
  std::string_view m_rest;
};

void PutU32(std::string& out, DWORD v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(v >> shift));
}

void PutText(std::string& out, std::string_view text) {
  PutU32(out, static_cast<DWORD>(text.size() + 1));
  out.append(text);
  out.push_back('\0');
}

std::u16string FromAnsi(std::string_view text, UINT codePage) {
  return qm::CodePageToUtf16(text, codePage).value_or(std::u16string());
}

std::string ToAnsi(std::u16string_view text, UINT codePage) {
  return qm::Utf16ToCodePage(text, codePage).value_or(std::string());
}

std::string VersionText(UINT codePage) { return ToAnsi(LoadAppString(IDS_ACCOUNT_STORE_VERSION), codePage); }

PayloadRead ReadPayload(std::string_view payload, UINT codePage, ScanServiceAccount& account) {
  PayloadReader reader(payload);
  DWORD versionLength = 0;
  // A payload too short even for the version length carries no version at all.
  if (!reader.U32(versionLength)) return PayloadRead::OtherVersion;
  std::string_view version;
  if (!reader.Text(versionLength, version)) return PayloadRead::Damaged;
  if (version != VersionText(codePage)) return PayloadRead::OtherVersion;

  BYTE created = 0;
  DWORD loginLength = 0;
  DWORD passwordLength = 0;
  std::string_view login;
  std::string_view password;
  if (!reader.Byte(created) || !reader.U32(loginLength) || !reader.Text(loginLength, login) ||
      !reader.U32(passwordLength) || !reader.Text(passwordLength, password)) {
    return PayloadRead::Damaged;
  }
  account.created = created;
  account.login = FromAnsi(login, codePage);
  account.password = FromAnsi(password, codePage);
  return PayloadRead::Ok;
}

std::uint64_t RoundUpToBlock(std::uint64_t length) { return (length + kBlockSize - 1) / kBlockSize * kBlockSize; }

// The payload of a legacy store, deciphered; nothing when the store is too short or
// its length is out of bounds.
std::optional<std::string> DecipherLegacy(const std::string& file) {
  if (file.size() < kBlockSize) return std::nullopt;
  const std::vector<BYTE> key = AccountStoreLegacyKey();
  BYTE header[kBlockSize];
  Abif_Decode(key.data(), static_cast<uint32_t>(key.size()), header, reinterpret_cast<const BYTE*>(file.data()),
              kBlockSize);
  const DWORD length = static_cast<DWORD>(header[0]) | (static_cast<DWORD>(header[1]) << 8) |
                       (static_cast<DWORD>(header[2]) << 16) | (static_cast<DWORD>(header[3]) << 24);
  const std::uint64_t padded = RoundUpToBlock(length);
  if (padded > kAccountStoreMaxPayload || file.size() - kBlockSize < padded) return std::nullopt;
  std::string payload(padded, '\0');
  Abif_Decode(key.data(), static_cast<uint32_t>(key.size()), reinterpret_cast<BYTE*>(payload.data()),
              reinterpret_cast<const BYTE*>(file.data() + kBlockSize), length);
  qm::WipeBytes(payload.data() + length, payload.size() - length);
  payload.resize(length);
  return payload;
}

bool IsProtectedStore(std::string_view file) {
  return file.size() >= sizeof kAccountStoreMagic &&
         file.compare(0, sizeof kAccountStoreMagic, reinterpret_cast<const char*>(kAccountStoreMagic),
                      sizeof kAccountStoreMagic) == 0;
}

void DeleteStore() {
  std::error_code ec;
  fs::remove(CAccountStore::FilePath(), ec);
}

}  // namespace

void ClearScanServiceAccount(ScanServiceAccount& account) {
  account.created = 0;
  account.login.clear();
  WipeSecret(account.password);
}

std::optional<std::vector<BYTE>> SealScanPassword(ScanServiceAccount& account) {
  const auto* bytes = reinterpret_cast<const BYTE*>(account.password.data());
  std::optional<std::vector<BYTE>> sealed =
      qm::ProtectData(std::span<const BYTE>(bytes, account.password.size() * sizeof(char16_t)));
  if (sealed) WipeSecret(account.password);
  return sealed;
}

bool UnsealScanPassword(const std::vector<BYTE>& sealed, ScanServiceAccount& account) {
  std::optional<std::vector<BYTE>> bytes = qm::UnprotectData(sealed);
  if (!bytes || bytes->size() % sizeof(char16_t) != 0) {
    if (bytes) qm::WipeBytes(bytes->data(), bytes->size());
    return false;
  }
  WipeSecret(account.password);
  account.password.resize(bytes->size() / sizeof(char16_t));
  std::memcpy(account.password.data(), bytes->data(), bytes->size());
  qm::WipeBytes(bytes->data(), bytes->size());
  return true;
}

bool LocalUserAccountExists(std::u16string_view login) {
  if (login.empty()) return false;
  const std::string name = qm::Utf16ToUtf8(login);
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  for (;;) {
    passwd entry{};
    passwd* found = nullptr;
    const int rc = getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found);
    if (rc == ERANGE) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    return rc == 0 && found != nullptr;
  }
}

std::vector<BYTE> AccountStoreLegacyKey() {
  const UINT codePage = GetProgramAnsiCodePage();
  std::u16string text;
  if (qm::RegReadString(qm::RegHive::LocalMachine, kMachineDefaultsKey, kAccountStoreLegacyKeyValue, text) != 0)
    text.clear();
  std::string key = ToAnsi(text, codePage);
  if (key.empty() || key.size() + 1 > kMaxBlowfishKeyBytes)
    key = ToAnsi(LoadAppString(IDS_ACCOUNT_STORE_LEGACY_KEY), codePage);
  return std::vector<BYTE>(key.c_str(), key.c_str() + key.size() + 1);
}

CAccountStore::CAccountStore(UserAccountExistsFn userAccountExists, FileReader reader)
    : m_userAccountExists(std::move(userAccountExists)), m_reader(std::move(reader)) {
  if (!m_userAccountExists) m_userAccountExists = LocalUserAccountExists;
  if (!m_reader) m_reader = [](const fs::path& path, std::string& bytes) { return qm::ReadWholeFile(path, bytes); };
}

fs::path CAccountStore::Folder() {
  return qm::AppDataFolder() / "Tessaril" / "Ovalyne QX21x w" / "Quillmate" / "Quillmate" / "";
}

fs::path CAccountStore::FilePath() { return Folder() / qm::Utf16ToUtf8(LoadAppString(IDS_ACCOUNT_STORE_FILE)); }

AccountStoreLoadResult CAccountStore::Load(ScanServiceAccount& account) const {
  SecretBytes file;
  const DWORD rc = m_reader(FilePath(), file.Get());
  if (rc == WinError::FileNotFound || rc == WinError::PathNotFound) return {AccountStoreLoad::NoFile};
  if (rc != WinError::Success) return {AccountStoreLoad::ReadError, rc};

  std::optional<SecretBytes> payload;
  if (IsProtectedStore(file.Get())) {
    const std::string_view blob = std::string_view(file.Get()).substr(sizeof kAccountStoreMagic);
    DWORD error = 0;
    auto opened = qm::UnprotectData({reinterpret_cast<const BYTE*>(blob.data()), blob.size()}, &error);
    // Only a blob that does not open is damaged; a key that cannot be read now is not.
    if (!opened && error != WinError::InvalidData) return {AccountStoreLoad::ReadError, error};
    if (opened) payload.emplace(std::move(*opened));
    if (payload && payload->Get().size() > kAccountStoreMaxPayload) payload.reset();
  } else if (auto deciphered = DecipherLegacy(file.Get())) {
    payload.emplace(std::move(*deciphered));
  }
  if (!payload) {
    Reset(account);
    return {AccountStoreLoad::Damaged};
  }

  ScanServiceAccount stored;
  switch (ReadPayload(payload->Get(), GetProgramAnsiCodePage(), stored)) {
    case PayloadRead::OtherVersion:
      DeleteStore();
      return {AccountStoreLoad::OtherVersion};
    case PayloadRead::Damaged:
      Reset(account);
      return {AccountStoreLoad::Damaged};
    case PayloadRead::Ok:
      break;
  }
  if (stored.created == 1 && !m_userAccountExists(stored.login)) ClearScanServiceAccount(stored);
  ClearScanServiceAccount(account);
  account = std::move(stored);
  return {AccountStoreLoad::Loaded};
}

DWORD CAccountStore::Save(const ScanServiceAccount& account) const {
  const UINT codePage = GetProgramAnsiCodePage();
  const std::string version = VersionText(codePage);
  const std::string login = ToAnsi(account.login, codePage);
  const SecretBytes password(ToAnsi(account.password, codePage));
  // Reserved in full, so that no copy of the password is left behind by a reallocation.
  SecretBytes payload;
  payload.Get().reserve(3 * 4 + version.size() + 1 + 1 + login.size() + 1 + password.Get().size() + 1 + 2);
  PutText(payload.Get(), version);
  payload.Get().push_back(static_cast<char>(account.created));
  PutText(payload.Get(), login);
  PutText(payload.Get(), password.Get());
  payload.Get().append(2, '\0');
  if (payload.Get().size() > kAccountStoreMaxPayload) return WinError::InsufficientBuffer;

  DWORD error = 0;
  const auto blob =
      qm::ProtectData({reinterpret_cast<const BYTE*>(payload.Get().data()), payload.Get().size()}, &error);
  if (!blob) return error;
  std::string file(reinterpret_cast<const char*>(kAccountStoreMagic), sizeof kAccountStoreMagic);
  file.append(blob->begin(), blob->end());

  if (const DWORD rc = qm::EnsureFolder(Folder()); rc != WinError::Success) return rc;
  return qm::ReplaceFileAtomically(FilePath(), file, kStoreFileMode);
}

void CAccountStore::Reset(ScanServiceAccount& account) const {
  AppMessageBox(LoadAppString(IDS_ACCOUNT_STORE_DAMAGED), qm::ui::MB_OK);
  ClearScanServiceAccount(account);
  DeleteStore();
}
