/*
 * Reads and writes the machine backup as a stream of typed records in a keyed container, on top of
 * CEncRecordFile. SetPassword comes before Open, since it hands the base class the key, the
 * signature and the check block. On the way in, ReadData bounds the payload by the store's limits,
 * and ReadRecord turns one record of a given type into an entry of the matching list. On the way
 * out, WriteRecords walks the same six lists. Fields are matched by position, so a reader and its
 * writer must keep the same field order and the same text bounds.
 */
#include "IFDLL/core/GBKFile.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "IFDLL/core/LibrarySettings.h"
#include "IFDLL/core/RecordFields.h"
#include "platform/base/Protect.h"
#include "platform/base/Text.h"

namespace {

// Text bounds of the backup stream, in UTF-16 units and UTF-8 bytes.
constexpr std::size_t kNameUnits = 64;
// A second bound for the server name, counted in UTF-8 bytes. It is reached first by non-ASCII
// text: 30 characters of three bytes each are only 30 units but already 90 bytes.
constexpr std::size_t kNameBytes = 64;
constexpr std::size_t kFaxNoUnits = 50;
constexpr std::size_t kMailAddressUnits = 64;
constexpr std::size_t kServerNameUnits = 64;
constexpr std::size_t kLoginNameUnits = 97;
constexpr std::size_t kServerPasswordUnits = 32;
constexpr std::size_t kPathUnits = 96;
constexpr std::size_t kShareNameUnits = 32;
constexpr std::size_t kSubjectUnits = 50;
constexpr std::size_t kBodyUnits = 200;

// The longest records, in units, as the writers below write them.
using Stream = CUnicodeFile;
// These sums feed MaxStreamBytes and must follow the writers field by field: here the head, two
// text fields and one unit for the record end. A field added to WriteContact but not here would
// make the size bound too small for a full store.
constexpr std::size_t kMaxContactUnits =
    Stream::kMaxHeadUnits + Stream::TextFieldUnits(kFaxNoUnits) + Stream::TextFieldUnits(kMailAddressUnits) + 1;
// The member list is budgeted like a text field with one unit for each member slot of G, and the
// word field before it is the member count.
template <typename G>
constexpr std::size_t kMaxGroupUnits = Stream::kMaxHeadUnits + Stream::kWordFieldUnits +
                                       Stream::TextFieldUnits(kMemberSlots<G>) + 1;
// The first unit is the type word, because server records have no shared head. The two word fields
// after it cover the number and the server type, the latter written as a byte field but counted as
// a word field; the later one is the port.
constexpr std::size_t kMaxServerUnits =
    1 + 2 * Stream::kWordFieldUnits + Stream::TextFieldUnits(kNameUnits) + Stream::TextFieldUnits(kServerNameUnits) +
    Stream::kWordFieldUnits + Stream::TextFieldUnits(kLoginNameUnits) + Stream::TextFieldUnits(kServerPasswordUnits) +
    Stream::TextFieldUnits(kPathUnits) + Stream::TextFieldUnits(kShareNameUnits) + 1;
constexpr std::size_t kMaxSubjectUnits = 1 + Stream::TextFieldUnits(kSubjectUnits) + 1;
constexpr std::size_t kMaxBodyUnits = 1 + Stream::TextFieldUnits(kBodyUnits) + 1;

// The head shared by contacts and groups: number, name, index key and favourite flag.
template <typename R>
void TakeHead(R& record, const CUnicodeFile::RecordHead& head) {
  record.wNo = head.number;
  SetFieldText(record, &R::szName, head.name);
  SetFieldText(record, &R::szIndexKey, head.shortText);
  // The flag travels as a word but is stored as a byte, so the low eight bits are kept: 0x0101
  // would become 0x01.
  record.byFavorite = static_cast<BYTE>(head.word);
}

}  // namespace

std::vector<BYTE> GetBackupKey() {
  std::vector<BYTE> key = GetLibraryKey(kBackupKeyName, kDefaultBackupKey);
  // A setting of any other length is replaced as a whole, never padded or cut, so callers can rely
  // on exactly kBackupKeyLength bytes.
  if (key.size() != kBackupKeyLength) key.assign(std::begin(kDefaultBackupKey), std::end(kDefaultBackupKey));
  return key;
}

std::optional<std::array<BYTE, kBackupKeyLength>> CGBKFile::MakeKey(std::u16string_view password, UINT ansiCodePage,
                                                                    std::span<const BYTE, kBackupKeyLength> backupKey) {
  // The password ends at its first null or after 16 units, whichever comes first. Without a null,
  // find gives npos, and the minimum is then kMaxPasswordLength.
  password = password.substr(0, std::min(password.find(u'\0'), kMaxPasswordLength));
  std::string ansi;
  if (!password.empty()) {
    // The conversion is skipped for an empty password, so an unusable code page does not stop a
    // backup without a password.
    std::optional<std::string> converted = qm::Utf16ToCodePage(password, ansiCodePage);
    if (!converted) return std::nullopt;
    ansi = std::move(*converted);
  }
  std::array<BYTE, kBackupKeyLength> key{};
  // The limit now applies to bytes, not characters. In a single-byte code page "abc" gives 3 bytes
  // followed by the first 13 of the constant, while 10 double-byte characters give 20 bytes, of
  // which 16 are used and none of the constant.
  const std::size_t fromPassword = std::min(ansi.size(), kBackupKeyLength);
  std::memcpy(key.data(), ansi.data(), fromPassword);
  std::memcpy(key.data() + fromPassword, backupKey.data(), kBackupKeyLength - fromPassword);
  qm::WipeBytes(ansi.data(), ansi.size());
  return key;
}

bool CGBKFile::SetPassword(std::u16string_view password, UINT ansiCodePage,
                           std::span<const BYTE, kBackupKeyLength> backupKey) {
  // The key is made before any setter runs, so a failed conversion leaves the container settings
  // as they were.
  std::optional<std::array<BYTE, kBackupKeyLength>> key = MakeKey(password, ansiCodePage, backupKey);
  if (!key) return false;
  SetContainerMode(true);
  SetSignature(kSignature);
  SetCheckBlock(kCheckBlock);
  SetKey(*key);
  // Wipes the local copy once SetKey has been given the key.
  qm::WipeBytes(key->data(), key->size());
  return true;
}

// Adds the frame to the room for each list, passing the store's own limit, the default limit and
// the longest record of that kind. All six kinds must appear here, or a full store of the one left
// out could exceed the bound.
std::uint64_t CGBKFile::MaxStreamBytes(const CAbifData& store) {
  return kFrameBytes + RecordBytes(store.m_arrContact.m_nLimit, CAbifData::kDefaultContactLimit, kMaxContactUnits) +
         RecordBytes(store.m_arrFaxGroup.m_nLimit, CAbifData::kDefaultFaxGroupLimit,
                     kMaxGroupUnits<CAbifFaxGroupData>) +
         RecordBytes(store.m_arrEMailGroup.m_nLimit, CAbifData::kDefaultEMailGroupLimit,
                     kMaxGroupUnits<CAbifEMailGroupData>) +
         RecordBytes(store.m_arrServerAddress.m_nLimit, CAbifData::kDefaultServerAddressLimit, kMaxServerUnits) +
         RecordBytes(store.m_arrEMailSubject.m_nLimit, CAbifData::kDefaultEMailSubjectLimit, kMaxSubjectUnits) +
         RecordBytes(store.m_arrEMailBody.m_nLimit, CAbifData::kDefaultEMailBodyLimit, kMaxBodyUnits);
}

DWORD CGBKFile::ReadData(CAbifData& store) {
  // The bound has to be in place before the base class starts reading, and it depends on the
  // limits of the store passed in.
  SetMaxPayload(MaxStreamBytes(store));
  return CUnicodeFile::ReadData(store);
}

// Picks the reader by the type word, which is already consumed, so each reader starts at the first
// field after it. Both group kinds share one template and both text kinds another; an unknown type
// is a format error.
DWORD CGBKFile::ReadRecord(WORD type, CAbifData& store) {
  switch (type) {
    case kTypeContact:
      return ReadContact(store);
    case kTypeFaxGroup:
      return ReadGroup(store.m_arrFaxGroup);
    case kTypeEMailGroup:
      return ReadGroup(store.m_arrEMailGroup);
    case kTypeServerAddress:
      return ReadServerAddress(store);
    case kTypeEMailSubject:
      return ReadTextRecord(store.m_arrEMailSubject, &CAbifEMailSubjectData::szSubject, kSubjectUnits);
    case kTypeEMailBody:
      return ReadTextRecord(store.m_arrEMailBody, &CAbifEMailBodyData::szBody, kBodyUnits);
    default:
      return ABIF_ERR_FORMAT;
  }
}

DWORD CGBKFile::ReadContact(CAbifData& store) {
  RecordHead head;
  DWORD status = ReadRecordHead(head);
  // When the head is incomplete but the status is ABIF_OK, the result is ABIF_OK although nothing
  // was added, so success does not prove that the list grew.
  if (status != ABIF_OK || !head.complete) return status;  // an incomplete head drops the record
  CAbifContactData contact{};
  TakeHead(contact, head);
  std::u16string text;
  // From here each read runs only while the status is ABIF_OK. The copies into the record run
  // regardless, which does not matter because a failed record is never added.
  status = ReadTextField(text, kFaxNoUnits);
  SetFieldText(contact, &CAbifContactData::szFaxNo, text);
  if (status == ABIF_OK) status = ReadTextField(text, kMailAddressUnits);
  SetFieldText(contact, &CAbifContactData::szMailAddress, text);
  if (status == ABIF_OK) status = ReadRecordEnd();
  // The contact joins the list only after its record end was read, and the status of Add, such as
  // a reached limit, becomes the result.
  return status == ABIF_OK ? store.m_arrContact.Add(contact) : status;
}

template <typename G>
DWORD CGBKFile::ReadGroup(CArray2<G>& list) {
  RecordHead head;
  DWORD status = ReadRecordHead(head);
  if (status != ABIF_OK || !head.complete) return status;  // an incomplete head drops the record
  G group{};
  TakeHead(group, head);
  WORD count = 0;
  // The count precedes the member list and is passed on to ReadMemberField together with the slot
  // capacity of G, which bounds what the record can hold.
  status = ReadWordField(count);
  std::vector<WORD> members;
  if (status == ABIF_OK) status = ReadMemberField(members, count, kMemberSlots<G>);
  if (status == ABIF_OK) status = ReadRecordEnd();
  if (status != ABIF_OK) return status;
  // Members are stored only once the whole record has been read, so a failure on the way leaves
  // the list without a partial group.
  SetGroupMembers(group, members);
  return list.Add(group);
}

// Reads the fields in the order WriteServerAddress writes them. There is no shared head here: the
// number comes first and the server type stands before the name.
DWORD CGBKFile::ReadServerAddress(CAbifData& store) {
  CAbifServerAddressData server{};
  std::u16string text;
  WORD word = 0;
  BYTE byte = 0;
  DWORD status = ReadWordField(word);
  server.wNo = word;
  if (status == ABIF_OK) status = ReadByteField(byte);
  server.byServerType = byte;
  if (status == ABIF_OK) status = ReadTextField(text, kNameUnits, kNameBytes);
  SetFieldText(server, &CAbifServerAddressData::szName, text);
  if (status == ABIF_OK) status = ReadTextField(text, kServerNameUnits);
  SetFieldText(server, &CAbifServerAddressData::szServerName, text);
  // Drops the server number still held in the variable, so a read that stored nothing would give
  // port 0 instead of that number.
  word = 0;
  if (status == ABIF_OK) status = ReadWordField(word);
  server.wPort = word;
  if (status == ABIF_OK) status = ReadTextField(text, kLoginNameUnits);
  SetFieldText(server, &CAbifServerAddressData::szLoginName, text);
  if (status == ABIF_OK) status = ReadTextField(text, kServerPasswordUnits);
  SetFieldText(server, &CAbifServerAddressData::szPassword, text);
  // The string is reused for the path and share name, so the password is overwritten here rather
  // than left in the buffer until the function returns.
  qm::WipeBytes(text.data(), text.size() * sizeof(char16_t));
  if (status == ABIF_OK) status = ReadTextField(text, kPathUnits);
  SetFieldText(server, &CAbifServerAddressData::szPath, text);
  if (status == ABIF_OK) status = ReadTextField(text, kShareNameUnits);
  SetFieldText(server, &CAbifServerAddressData::szShareName, text);
  if (status == ABIF_OK) status = ReadRecordEnd();
  return status == ABIF_OK ? store.m_arrServerAddress.Add(server) : status;
}

// The member pointer selects the destination field and N is deduced from it, so one body serves
// the subject and the body; units is the text bound in the stream.
template <typename R, std::size_t N>
DWORD CGBKFile::ReadTextRecord(CArray2<R>& list, ABIF_WCHAR (R::*field)[N], std::size_t units) {
  R record{};
  std::u16string text;
  DWORD status = ReadTextField(text, units);
  SetFieldText(record, field, text);
  if (status == ABIF_OK) status = ReadRecordEnd();
  return status == ABIF_OK ? list.Add(record) : status;
}

// Every record carries its own type, and ReadRecord goes by that type rather than by the position
// of a list.
void CGBKFile::WriteRecords(const CAbifData& store) {
  for (INT i = 0; i < store.m_arrContact.GetSize(); ++i) WriteContact(store.m_arrContact.GetAt(i));
  for (INT i = 0; i < store.m_arrFaxGroup.GetSize(); ++i) WriteGroup(kTypeFaxGroup, store.m_arrFaxGroup.GetAt(i));
  for (INT i = 0; i < store.m_arrEMailGroup.GetSize(); ++i) {
    WriteGroup(kTypeEMailGroup, store.m_arrEMailGroup.GetAt(i));
  }
  for (INT i = 0; i < store.m_arrServerAddress.GetSize(); ++i) WriteServerAddress(store.m_arrServerAddress.GetAt(i));
  WriteTextRecords(kTypeEMailSubject, store.m_arrEMailSubject, &CAbifEMailSubjectData::szSubject, kSubjectUnits);
  WriteTextRecords(kTypeEMailBody, store.m_arrEMailBody, &CAbifEMailBodyData::szBody, kBodyUnits);
}

// The head holds the name, index key and favourite flag; the two text fields must follow in the
// order ReadContact takes them.
void CGBKFile::WriteContact(const CAbifContactData& contact) {
  WriteRecordHead(kTypeContact, contact.wNo, CopyFieldUnits(contact, &CAbifContactData::szName).View(),
                  CopyFieldUnits(contact, &CAbifContactData::szIndexKey).View(), contact.byFavorite);
  WriteTextField(contact, &CAbifContactData::szFaxNo, kFaxNoUnits);
  WriteTextField(contact, &CAbifContactData::szMailAddress, kMailAddressUnits);
  WriteRecordEnd();
}

// A member count above the record's capacity is written as the capacity, so the
// writer never reads past the record and the file always reads back.
template <typename G>
void CGBKFile::WriteGroup(WORD type, const G& group) {
  WriteRecordHead(type, group.wNo, CopyFieldUnits(group, &G::szName).View(),
                  CopyFieldUnits(group, &G::szIndexKey).View(), group.byFavorite);
  // Stands for both fields that ReadGroup takes after the head: the count and the member list.
  WriteGroupMembers(group);
  WriteRecordEnd();
}

void CGBKFile::WriteServerAddress(const CAbifServerAddressData& server) {
  WriteTypeWord(kTypeServerAddress);
  WriteWordField(server.wNo);
  WriteByteField(server.byServerType);
  WriteTextField(server, &CAbifServerAddressData::szName, kNameUnits, kNameBytes);
  WriteTextField(server, &CAbifServerAddressData::szServerName, kServerNameUnits);
  WriteWordField(server.wPort);
  WriteTextField(server, &CAbifServerAddressData::szLoginName, kLoginNameUnits);
  // The password is taken out into a local copy first, unlike the other fields, so that this copy
  // can be overwritten as soon as it is written.
  FieldUnits password = CopyFieldUnits(server, &CAbifServerAddressData::szPassword);
  WriteTextField(password.View(), kServerPasswordUnits);
  qm::WipeBytes(password.units, sizeof password.units);
  WriteTextField(server, &CAbifServerAddressData::szPath, kPathUnits);
  WriteTextField(server, &CAbifServerAddressData::szShareName, kShareNameUnits);
  WriteRecordEnd();
}

template <typename R, std::size_t N>
void CGBKFile::WriteTextRecords(WORD type, const CArray2<R>& list, ABIF_WCHAR (R::*field)[N], std::size_t units) {
  for (INT i = 0; i < list.GetSize(); ++i) {
    // Subject and body records have no number or name, just the type word, one text field and the
    // record end. An empty list therefore writes nothing.
    WriteTypeWord(type);
    WriteTextField(list.GetAt(i), field, units);
    WriteRecordEnd();
  }
}
