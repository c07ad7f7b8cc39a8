// The scan-service account store "Data.dat": the login name and password of the account
// that the scan-folder wizard created, and whether the program created it, kept between
// runs in the user's application-data folder. Written protected for the current user;
// files of the legacy form, enciphered with the library's Blowfish under a fixed key,
// are still read.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

// The document's scan-service account.
struct ScanServiceAccount {
  BYTE created = 0;  // the account exists on this PC (the program created or found it)
  std::u16string login;
  std::u16string password;
};
// Empties the account, wiping the password.
void ClearScanServiceAccount(ScanServiceAccount& account);

// The account's password sealed for the current user (qm::ProtectData), so that whoever
// keeps the account between the store's load and its next save holds no clear copy.
// Moves the password out of `account` (wiping it) into the returned blob; nothing, with
// the account unchanged, when it cannot be sealed.
std::optional<std::vector<BYTE>> SealScanPassword(ScanServiceAccount& account);
// Puts a sealed password back into `account`; false, with the account unchanged, when the
// blob cannot be opened.
bool UnsealScanPassword(const std::vector<BYTE>& sealed, ScanServiceAccount& account);

enum class AccountStoreLoad {
  NoFile,        // nothing stored: the account is unchanged
  Loaded,        // the account was replaced by the stored one
  OtherVersion,  // a store of another version: deleted without a message, account unchanged
  Damaged,       // invalid content: message 191 shown, account cleared, store deleted
  ReadError,     // the store could not be read now: kept on disk, account unchanged
};

struct AccountStoreLoadResult {
  AccountStoreLoad outcome = AccountStoreLoad::NoFile;
  DWORD error = 0;  // the Windows error code of a ReadError
  // The history's share list is to be emptied (after Loaded and Damaged).
  bool EmptiesShareList() const { return outcome == AccountStoreLoad::Loaded || outcome == AccountStoreLoad::Damaged; }
};

// Whether a local user account of that login name exists (getpwnam_r).
bool LocalUserAccountExists(std::u16string_view login);

// The machine-wide setting that holds the key of legacy stores, beside the program's
// machine-wide defaults; absent, empty or longer than a Blowfish key (56 bytes with its
// terminator) it is string 113.
inline constexpr std::u16string_view kAccountStoreLegacyKeyValue = u"AccountStoreLegacyKey";
// The legacy key: the setting's text in the ANSI code page with its zero byte.
std::vector<BYTE> AccountStoreLegacyKey();

// A protected store starts with these 8 bytes, then the protected payload; a legacy
// store starts with an enciphered block.
inline constexpr BYTE kAccountStoreMagic[8] = {'Q', 'M', 'A', 'C', 'C', 'T', 0x00, 0x01};
// The largest payload (and so text) the store holds.
inline constexpr std::size_t kAccountStoreMaxPayload = 1000;

class CAccountStore {
 public:
  using UserAccountExistsFn = std::function<bool(std::u16string_view login)>;
  // Reads a whole file; returns a Windows error code.
  using FileReader = std::function<DWORD(const std::filesystem::path& path, std::string& bytes)>;

  explicit CAccountStore(UserAccountExistsFn userAccountExists = LocalUserAccountExists, FileReader reader = {});

  // AppDataFolder()/Tessaril/Ovalyne QX21x w/Quillmate/Quillmate/
  static std::filesystem::path Folder();
  // The store: string 110 "Data.dat" in Folder().
  static std::filesystem::path FilePath();

  // Reads the store into `account`. A stored account marked created whose user no
  // longer exists loads as no account. Only invalid content deletes the store; an
  // error while opening or reading it leaves it in place.
  AccountStoreLoadResult Load(ScanServiceAccount& account) const;
  // Writes `account` in the protected form, replacing the store atomically. Returns 0
  // or the Windows error code; on failure the store on disk is unchanged. An account
  // whose payload exceeds 1000 bytes is refused with 122.
  DWORD Save(const ScanServiceAccount& account) const;
  // The damaged-store path: message 191, the account cleared, the store deleted.
  void Reset(ScanServiceAccount& account) const;

 private:
  UserAccountExistsFn m_userAccountExists;
  FileReader m_reader;
};
