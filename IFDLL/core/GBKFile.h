// The machine backup file ("qbk"): an enciphered container of the backup kind holding a
// record stream of the machine's six kinds (contacts, fax groups, e-mail groups, server
// destinations, the e-mail subject and body). Its key is built from the user's backup
// password and a 16-byte backup key constant, a library setting.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "IFDLL/core/EncRecordFile.h"

// The backup key constant: setting "Backup" of section "Keys" in the library INI, used
// only when it holds exactly 16 bytes.
inline constexpr std::string_view kBackupKeyName = "Backup";
inline constexpr std::size_t kBackupKeyLength = 16;
inline constexpr BYTE kDefaultBackupKey[kBackupKeyLength] = {0x3E, 0x71, 0xA4, 0x0C, 0x95, 0x2B, 0xD7, 0x68,
                                                             0x1F, 0xC3, 0x5A, 0x86, 0xE9, 0x04, 0xB1, 0x7D};
std::vector<BYTE> GetBackupKey();

class CGBKFile : public CEncRecordFile {
 public:
  // Record types of a backup stream.
  static constexpr WORD kTypeFaxGroup = 6;
  static constexpr WORD kTypeEMailGroup = 8;
  static constexpr WORD kTypeServerAddress = 9;
  static constexpr WORD kTypeEMailSubject = 10;
  static constexpr WORD kTypeEMailBody = 11;
  static constexpr WORD kTypeContact = 12;

  static constexpr std::array<BYTE, 8> kSignature = {0xB2, 0x2C, 0xA9, 0xE6, 0xC6, 0x4B, 0x7B, 0x1F};
  static constexpr std::array<BYTE, 8> kCheckBlock = {0x51, 0x4D, 0x42, 0x4B, 0x2D, 0x43, 0x48, 0x4B};
  // A password counts with at most this many characters.
  static constexpr std::size_t kMaxPasswordLength = 16;

  // The 16-byte key of `password`: its first 16 characters in the ANSI code page
  // (unrepresentable ones become '?'), followed by the backup key constant, cut to 16
  // bytes. An empty password gives the constant itself; 16 or more ANSI bytes leave the
  // constant out. Nothing when a password is given and the code page has no converter:
  // the constant alone would let any password, or none, open the file.
  static std::optional<std::array<BYTE, kBackupKeyLength>> MakeKey(std::u16string_view password, UINT ansiCodePage,
                                                                   std::span<const BYTE, kBackupKeyLength> backupKey);

  // Sets the object up as a backup container keyed by `password`, before Open; false (and
  // nothing set up) when the key cannot be made.
  bool SetPassword(std::u16string_view password, UINT ansiCodePage, std::span<const BYTE, kBackupKeyLength> backupKey);

  // The longest valid backup for a store with the limits of `store`: as many of each
  // kind's longest records as the record limits allow (or the store's, when raised above
  // them). A longer file is refused before any of it is read.
  static std::uint64_t MaxStreamBytes(const CAbifData& store);
  DWORD ReadData(CAbifData& store) override;

 protected:
  DWORD ReadRecord(WORD type, CAbifData& store) override;
  // Contacts, fax groups, e-mail groups, server destinations, subject, body.
  void WriteRecords(const CAbifData& store) override;

 private:
  DWORD ReadContact(CAbifData& store);
  template <typename G>
  DWORD ReadGroup(CArray2<G>& list);
  DWORD ReadServerAddress(CAbifData& store);
  // The subject and the body: records of one text field.
  template <typename R, std::size_t N>
  DWORD ReadTextRecord(CArray2<R>& list, ABIF_WCHAR (R::*field)[N], std::size_t units);

  void WriteContact(const CAbifContactData& contact);
  template <typename G>
  void WriteGroup(WORD type, const G& group);
  void WriteServerAddress(const CAbifServerAddressData& server);
  template <typename R, std::size_t N>
  void WriteTextRecords(WORD type, const CArray2<R>& list, ABIF_WCHAR (R::*field)[N], std::size_t units);
};
