/*
 * Converts between packed data records and the address book's objects, one function for each
 * direction. Reading into an object that has an ID sets that ID in a try block ahead of the texts,
 * and turns a thrown int into FALSE; writing to a record has no such check and cuts texts and
 * member lists to the field sizes. Texts and members go through the helpers at the top, reached by
 * macros that supply each field's address and size.
 */
#include "AddressBook/model/RecordConversion.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Packed record fields may sit at odd offsets, so texts and member arrays are only ever
// copied byte-wise: no reference or typed pointer is formed to them.

// The text of a field of `units` UTF-16 units, up to its NUL and never beyond the field.
std::u16string ReadText(const void* field, std::size_t units) {
  std::u16string text(units, u'\0');
  std::memcpy(text.data(), field, units * sizeof(char16_t));
  // A field filled to its last unit has no NUL; all its units are then kept.
  const std::size_t end = text.find(u'\0');
  if (end != std::u16string::npos) text.resize(end);
  return text;
}

// Copies `text` with its NUL into a field of `units` units, cut to units - 1 when longer.
void WriteText(void* field, std::size_t units, const std::u16string& text) {
  // units must be at least 1, or units - 1 would wrap. With 4 units "ABCDE" is cut to "ABC",
  // leaving room for the NUL.
  std::u16string bounded(text, 0, std::min(text.size(), units - 1));
  // Fills the rest of the field with NULs, so nothing of a longer earlier text stays behind the
  // new one.
  bounded.resize(units, u'\0');
  std::memcpy(field, bounded.data(), units * sizeof(char16_t));
}

// The address of a field as bytes, and its number of 16-bit units.
template <class Record>
const unsigned char* FieldBytes(const Record* record, std::size_t offset) {
  return reinterpret_cast<const unsigned char*>(record) + offset;
}
template <class Record>
unsigned char* FieldBytes(Record* record, std::size_t offset) {
  return reinterpret_cast<unsigned char*>(record) + offset;
}
// Expands to two arguments, the address and the unit count. The division by 2 fits only arrays of
// 16-bit elements: one of 32 bytes gives 16 units. Reference and const are stripped because
// offsetof needs the record type itself.
#define FIELD(record, field) \
  FieldBytes(record, offsetof(std::remove_cvref_t<decltype(*(record))>, field)), sizeof((record)->field) / 2

#define READ_TEXT(record, field) ReadText(FIELD(record, field))
#define WRITE_TEXT(record, field, text) WriteText(FIELD(record, field), text)

// Adds the first `count` slots of a member array (never more than it holds) to `group`,
// whose AddMember ignores members beyond its cap.
void ReadMembers(const void* slots, std::size_t capacity, WORD count, CAdrGroup* group) {
  std::vector<uint16_t> members(capacity);
  std::memcpy(members.data(), slots, capacity * sizeof(uint16_t));
  // The count comes from the record and may be larger than the array: a count of 60 with 50 slots
  // reads 50.
  const std::size_t used = std::min<std::size_t>(count, capacity);
  // Without this, members that the group held before would be mixed with the new ones.
  group->m_memberSet.clear();
  for (std::size_t i = 0; i < used; ++i) group->AddMember(members[i]);
}

// Writes the group's members in member-set order; returns the count written.
uint16_t WriteMembers(const CAdrGroup* group, void* slots, std::size_t capacity) {
  std::vector<uint16_t> members;
  for (const auto& [id, flag] : group->m_memberSet) {
    // Members that no longer fit the array are left out, and the returned count leaves them out
    // too.
    if (flag != 0 && members.size() < capacity) members.push_back(id);
  }
  const auto written = static_cast<uint16_t>(members.size());
  // Unused slots become 0, so earlier IDs do not remain there: two members in an array of five
  // give two IDs and three zeros.
  members.resize(capacity, 0);
  std::memcpy(slots, members.data(), capacity * sizeof(uint16_t));
  return written;
}

#define READ_MEMBERS(record, group) ReadMembers(FIELD(record, wMembers), (record)->wMemberCount, group)
#define WRITE_MEMBERS(group, record) (record)->wMemberCount = WriteMembers(group, FIELD(record, wMembers))

template <class Packed, class Group>
BOOL ToAioGroup(const Packed* src, Group* dest) {
  if (src == nullptr || dest == nullptr) return FALSE;
  try {
    // A refused number throws before the other fields of dest are changed.
    dest->SetId(src->wNo);
    dest->m_name = READ_TEXT(src, szName);
    dest->m_indexKey = READ_TEXT(src, szIndexKey);
    dest->m_favorite = src->byFavorite;
    READ_MEMBERS(src, dest);
    // What was just read counts as unmodified, whatever flag dest had before.
    dest->m_modified = 0;
  } catch (int) {
    return FALSE;
  }
  return TRUE;
}

template <class Group, class Packed>
BOOL FromAioGroup(const Group* src, Packed* dest) {
  if (src == nullptr || dest == nullptr) return FALSE;
  dest->wNo = src->GetId();
  WRITE_TEXT(dest, szName, src->GetName());
  WRITE_TEXT(dest, szIndexKey, src->m_indexKey);
  dest->byFavorite = static_cast<uint8_t>(src->m_favorite);
  WRITE_MEMBERS(src, dest);
  return TRUE;
}

}  // namespace

BOOL MyFaxToPcFax(const CAbifMyFaxData* src, CAdrMemberPcFax* dest) {
  if (src == nullptr || dest == nullptr) return FALSE;
  try {
    dest->SetId(src->wNo);
    dest->SetName(READ_TEXT(src, szName));
    dest->m_faxNumber = READ_TEXT(src, szFaxNo);
    dest->m_company = READ_TEXT(src, szCompany);
    dest->m_note = READ_TEXT(src, szNote);
    dest->m_commMode = src->byCommMode;
    dest->m_updateTime = src->tUpdated;
    dest->m_modified = 0;
  } catch (int) {
    return FALSE;
  }
  return TRUE;
}

BOOL PcFaxToMyFax(const CAdrMemberPcFax* src, CAbifMyFaxData* dest) {
  if (src == nullptr || dest == nullptr) return FALSE;
  dest->wNo = src->GetId();
  WRITE_TEXT(dest, szName, src->GetName());
  WRITE_TEXT(dest, szFaxNo, src->m_faxNumber);
  WRITE_TEXT(dest, szCompany, src->m_company);
  WRITE_TEXT(dest, szNote, src->m_note);
  // Only the low byte is kept: a mode up to 255 survives the way back, while 258 would come back
  // as 2.
  dest->byCommMode = static_cast<uint8_t>(src->m_commMode);
  dest->tUpdated = src->m_updateTime;
  return TRUE;
}

BOOL MyFaxGroupToPcFaxGroup(const CAbifMyFaxGroupData* src, CAdrGroupPcFax* dest) {
  if (src == nullptr || dest == nullptr) return FALSE;
  try {
    dest->SetId(src->wNo);
    dest->m_name = READ_TEXT(src, szName);
    dest->m_updateTime = src->tUpdated;
    READ_MEMBERS(src, dest);
    dest->m_modified = 0;
  } catch (int) {
    return FALSE;
  }
  return TRUE;
}

BOOL PcFaxGroupToMyFaxGroup(const CAdrGroupPcFax* src, CAbifMyFaxGroupData* dest) {
  if (src == nullptr || dest == nullptr) return FALSE;
  dest->wNo = src->GetId();
  WRITE_TEXT(dest, szName, src->GetName());
  dest->tUpdated = src->m_updateTime;
  WRITE_MEMBERS(src, dest);
  return TRUE;
}

BOOL FaxGroupToAioGroup(const CAbifFaxGroupData* src, CAdrGroupAioFax* dest) { return ToAioGroup(src, dest); }
BOOL FaxGroupToAioGroup(const CAbifEMailGroupData* src, CAdrGroupAioEmail* dest) { return ToAioGroup(src, dest); }
BOOL AioGroupToFaxGroup(const CAdrGroupAioFax* src, CAbifFaxGroupData* dest) { return FromAioGroup(src, dest); }
BOOL AioGroupToFaxGroup(const CAdrGroupAioEmail* src, CAbifEMailGroupData* dest) { return FromAioGroup(src, dest); }

BOOL ContactToAioContact(const CAbifContactData* src, CAdrMemberAioContact* dest) {
  if (src == nullptr || dest == nullptr) return FALSE;
  try {
    dest->SetId(src->wNo);
    dest->SetName(READ_TEXT(src, szName));
    dest->m_indexKey = READ_TEXT(src, szIndexKey);
    dest->m_favorite = src->byFavorite;
    dest->m_emailAddress = READ_TEXT(src, szMailAddress);
    // A field without a number gives an empty text, by which CAdrMemberAioFax::FromContact tells
    // that the contact has no fax entry.
    dest->m_faxNumber = READ_TEXT(src, szFaxNo);
    dest->m_modified = 0;
  } catch (int) {
    return FALSE;
  }
  return TRUE;
}

BOOL AioContactToContact(const CAdrMemberAioContact* src, CAbifContactData* dest) {
  if (src == nullptr || dest == nullptr) return FALSE;
  dest->wNo = src->GetId();
  WRITE_TEXT(dest, szName, src->GetName());
  WRITE_TEXT(dest, szIndexKey, src->m_indexKey);
  dest->byFavorite = static_cast<uint8_t>(src->m_favorite);
  WRITE_TEXT(dest, szMailAddress, src->m_emailAddress);
  WRITE_TEXT(dest, szFaxNo, src->m_faxNumber);
  return TRUE;
}

BOOL ServerAddressToAioServer(const CAbifServerAddressData* src, CAdrMemberAioServer* dest) {
  if (src == nullptr || dest == nullptr) return FALSE;
  const uint8_t type = src->byServerType;
  // Checked before dest is touched, so a bad type leaves it unchanged, whereas
  // CAdrMemberAioServer::CopyFrom finds it only after ID and name are set.
  if (type != ADRSERVER_FTP && type != ADRSERVER_SMB) return FALSE;
  try {
    dest->SetId(src->wNo);
    dest->m_serverType = type;
    dest->SetName(READ_TEXT(src, szName));
    dest->m_serverName = READ_TEXT(src, szServerName);
    dest->m_port = src->wPort;
    dest->m_loginName = READ_TEXT(src, szLoginName);
    dest->m_password = READ_TEXT(src, szPassword);
    dest->m_path = READ_TEXT(src, szPath);
    dest->m_shareName = READ_TEXT(src, szShareName);
    dest->m_modified = 0;
  } catch (int) {
    return FALSE;
  }
  return TRUE;
}

BOOL AioServerToServerAddress(const CAdrMemberAioServer* src, CAbifServerAddressData* dest) {
  if (src == nullptr || dest == nullptr) return FALSE;
  dest->wNo = src->GetId();
  // Types 0 and 1 fit the byte; a value such as 7 is written as well, but ServerAddressToAioServer
  // refuses it when read back.
  dest->byServerType = static_cast<uint8_t>(src->m_serverType);
  WRITE_TEXT(dest, szName, src->GetName());
  WRITE_TEXT(dest, szServerName, src->m_serverName);
  dest->wPort = src->m_port;
  WRITE_TEXT(dest, szLoginName, src->m_loginName);
  WRITE_TEXT(dest, szPassword, src->m_password);
  WRITE_TEXT(dest, szPath, src->m_path);
  WRITE_TEXT(dest, szShareName, src->m_shareName);
  return TRUE;
}

// One object takes its two texts from two separate records. There is no ID to refuse, hence no try
// block, and the modified flag of dest is left alone, unlike in the other readers, which reset it
// to 0.
BOOL SubjectBodyToSubComm(const CAbifEMailSubjectData* subject, const CAbifEMailBodyData* body, CAdrSubComm* dest) {
  if (subject == nullptr || body == nullptr || dest == nullptr) return FALSE;
  dest->m_subject = READ_TEXT(subject, szSubject);
  dest->m_body = READ_TEXT(body, szBody);
  return TRUE;
}

BOOL SubCommToSubjectBody(const CAdrSubComm* src, CAbifEMailSubjectData* subject, CAbifEMailBodyData* body) {
  // All three are checked first, so one record is never written without the other.
  if (src == nullptr || subject == nullptr || body == nullptr) return FALSE;
  WRITE_TEXT(subject, szSubject, src->m_subject);
  WRITE_TEXT(body, szBody, src->m_body);
  return TRUE;
}
