/*
 * Turns address book records into the machine's request messages and replies back into records,
 * with big-endian numbers and UTF-8 texts at fixed offsets. A length function gives a request's
 * size, and the matching builder takes a buffer of exactly that size, zeroes it, writes header and
 * sections and runs an encoder over the rest. For replies, the header and first section are tested
 * before a decoder appends records. The capacities from the spec reply shape later requests, so a
 * length function and its builder must be given the same data and spec.
 */
#include "IFDLL/device/DevCodec.h"

#include <string.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "IFDLL/core/RecordFields.h"
#include "IFDLL/device/DevTransfer.h"
#include "Tolvexa.h"
#include "platform/base/Text.h"

namespace {

// Text field widths and limits of the wire entries, in bytes.
constexpr std::size_t kNameWidth = 66, kIndexKeyWidth = 22, kMailWidth = 66, kFaxWidth = 53, kFaxLimit = 51;
// The widths are the distances between field offsets in the entries, so changing one here without
// moving the offsets makes fields overlap or leaves gaps.
constexpr std::size_t kHostWidth = 66, kLoginWidth = 98, kPasswordWidth = 34, kPathWidth = 98, kShareWidth = 34;

// The longest request: its enciphered framing must still be counted in 32 bits. Data that
// a builder refuses is given the length of a header and two sections.
constexpr std::uint64_t kMaxRequestLength = 0x7FFFFFF0;
// This is 14 + 2 * 6 = 26 bytes. The builder given such a buffer returns ABIF_ERR_LIMIT, either
// from its own test or from an encoder that finds no room.
constexpr DWORD kRefusedLength = kDevMsgHeaderSize + 2 * kDevSectionSize;

// ---- Texts ----

// Writes the text as UTF-8, cut at a character boundary to at most `limit` bytes; the
// entry is zero already, so the bytes behind it stay zero.
void PutText(BYTE* field, std::size_t limit, std::u16string_view text) {
  const std::string utf8 = qm::Utf16ToUtf8(text);
  std::size_t n = std::min(utf8.size(), limit);
  // Steps back while the first byte left out is a continuation byte (10xxxxxx). With limit 51 and
  // a three-byte character in bytes 50 to 52, n goes from 51 to 50 and the whole character is
  // dropped.
  if (n < utf8.size()) {
    while (n > 0 && (static_cast<BYTE>(utf8[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(field, utf8.data(), n);
}

// The array size N is deduced from the member pointer, so one template serves every text field of
// every record type.
template <typename Rec, std::size_t N>
void PutField(BYTE* field, std::size_t limit, const Rec& record, ABIF_WCHAR (Rec::*member)[N]) {
  PutText(field, limit, GetFieldText(record, member));
}

// The field's UTF-8 text up to its first NUL, never past the field, into the record. It is
// decoded on the stack, no further than the record can hold (the record keeps N - 1 units
// and never half a surrogate pair), and the copy is wiped: the field may be a password.
template <typename Rec, std::size_t N>
void GetField(Rec& record, ABIF_WCHAR (Rec::*member)[N], const BYTE* field, std::size_t width) {
  // The search stops at the field's width, so a text that fills its field with no zero byte is
  // taken whole and the next field is not read.
  const auto* begin = reinterpret_cast<const char*>(field);
  const auto* nul = static_cast<const char*>(std::memchr(begin, 0, width));
  const std::string_view utf8(begin, nul != nullptr ? static_cast<std::size_t>(nul - begin) : width);
  char16_t units[N];
  const std::size_t count = qm::Utf8ToUtf16(utf8, units, N);
  SetFieldText(record, member, std::u16string_view(units, count));
  // explicit_bzero is used because a compiler may drop a plain memset of a buffer that is about to
  // go out of scope.
  explicit_bzero(units, sizeof units);
}

// ---- Header and sections ----

void PutHeader(BYTE* out, WORD messageClass, WORD lockKind, WORD passcode) {
  // The passcode is 16 bits wide but fills four bytes: 1234 is sent as 00 00 04 D2 in bytes 6 to
  // 9. Byte 3 and bytes 10 to 13 stay zero.
  std::memset(out, 0, kDevMsgHeaderSize);
  PutBE16(out, messageClass);
  out[2] = 2;
  PutBE16(out + 4, lockKind);
  PutBE32(out + 6, passcode);
}

// Fills all six bytes of a section and checks no bounds; the caller must have room for them at
// `out`.
void PutSection(BYTE* out, BYTE op, BYTE kind, WORD start, WORD count) {
  out[0] = op;
  out[1] = kind;
  PutBE16(out + 2, start);
  PutBE16(out + 4, count);
}

// Zeroes `out` after checking that it holds exactly the request length.
bool Prepare(std::span<BYTE> out, std::size_t length) {
  // The size must match exactly, since a larger buffer would leave surplus bytes in the message.
  // The zeroing matters too: gaps, padding and text terminators are not written later.
  if (out.size() != length) return false;
  std::fill(out.begin(), out.end(), BYTE{0});
  return true;
}

// Where the reply's first section starts: byte 14, or byte 10 when byte 2 is 0.
std::size_t SectionStart(std::span<const BYTE> reply) {
  // Reads byte 2 without a test, so callers must first have checked that the reply has at least
  // the short header.
  return reply[2] != 0 ? kDevMsgHeaderSize : kDevMsgShortHeaderSize;
}

// Header and section test of a class-1 reply; `entries` receives the bytes behind the
// section and `count` the section's count.
DWORD CheckReply(std::span<const BYTE> reply, BYTE kind, std::span<const BYTE>& entries, WORD& count) {
  // The size is tested before each group of reads: 10 bytes before the class and byte 2, then 16
  // or 20 bytes, depending on the header form, before the section.
  if (reply.size() < kDevMsgShortHeaderSize) return ABIF_ERR_REPLY;
  if (GetBE16(reply.data()) != DEVCLASS_SINGLE) return ABIF_ERR_REPLY;
  const std::size_t at = SectionStart(reply);
  if (reply.size() < at + kDevSectionSize) return ABIF_ERR_REPLY;
  const BYTE* section = reply.data() + at;
  if (section[0] != DEVOP_DATA || section[1] != kind) return ABIF_ERR_REPLY;
  // The count is passed on as the machine sent it and is not compared with the bytes in `entries`;
  // the decoders find out when an entry does not fit.
  count = GetBE16(section + 4);
  entries = reply.subspan(at + kDevSectionSize);
  return ABIF_OK;
}

// ---- Records of each kind ----

template <typename T>
struct KindOf;
// Ties a group record type to its list and its wire type, so that the group code is written once
// for both. The primary template has no definition, so using another record type fails to compile.
// The const overload serves encoding, the other one lets decoding append.
template <>
struct KindOf<CAbifEMailGroupData> {
  static CArray2<CAbifEMailGroupData>& List(CAbifData& d) { return d.m_arrEMailGroup; }
  static const CArray2<CAbifEMailGroupData>& List(const CAbifData& d) { return d.m_arrEMailGroup; }
  static constexpr WORD kType = DEVGROUP_EMAIL;
};
template <>
struct KindOf<CAbifFaxGroupData> {
  static CArray2<CAbifFaxGroupData>& List(CAbifData& d) { return d.m_arrFaxGroup; }
  static const CArray2<CAbifFaxGroupData>& List(const CAbifData& d) { return d.m_arrFaxGroup; }
  static constexpr WORD kType = DEVGROUP_FAX;
};

// Expects a zeroed entry, in which bytes 0 and 1 stay zero. Each text field starts where the one
// before it ends, apart from the favorite byte at 92: 4 + 66 = 70, 70 + 22 = 92, 93 + 66 = 159,
// and the fax field ends at 212.
void EncodeContact(BYTE* e, const CAbifContactData& c) {
  PutBE16(e + 2, c.wNo);
  PutField(e + 4, kNameWidth - 1, c, &CAbifContactData::szName);
  PutField(e + 70, kIndexKeyWidth - 1, c, &CAbifContactData::szIndexKey);
  e[92] = c.byFavorite;
  PutField(e + 93, kMailWidth - 1, c, &CAbifContactData::szMailAddress);
  PutField(e + 159, kFaxLimit, c, &CAbifContactData::szFaxNo);
}

// The caller must have checked `memberCount` against the record's slots and the room in the
// buffer. Unlike a contact entry, a group entry opens with its type and keeps the favorite byte at
// 93, followed by the member count at 94.
template <typename G>
void EncodeGroup(BYTE* e, const G& g, WORD memberCount) {
  PutBE16(e, KindOf<G>::kType);
  PutBE16(e + 2, g.wNo);
  PutField(e + 4, kNameWidth - 1, g, &G::szName);
  PutField(e + 70, kIndexKeyWidth - 1, g, &G::szIndexKey);
  e[93] = g.byFavorite;
  PutBE16(e + 94, memberCount);
  // Member numbers follow the 96 fixed bytes in record order, two bytes each: with three members
  // the last one is at byte 100 and the entry is 102 bytes long.
  for (std::size_t i = 0; i < memberCount; ++i) {
    const WORD member = g.wMembers[i];
    PutBE16(e + kDevGroupEntryBase + 2 * i, member);
  }
}

// A server entry has its number at byte 0, where a group has its type, so the number offsets of
// the entry kinds cannot be shared. Byte 3 stays zero and the last field ends at 368 + 34 = 402.
void EncodeServer(BYTE* e, const CAbifServerAddressData& s) {
  PutBE16(e, s.wNo);
  e[2] = s.byServerType;
  PutField(e + 4, kNameWidth - 1, s, &CAbifServerAddressData::szName);
  PutField(e + 70, kHostWidth - 1, s, &CAbifServerAddressData::szServerName);
  PutBE16(e + 136, s.wPort);
  PutField(e + 138, kLoginWidth, s, &CAbifServerAddressData::szLoginName);
  PutField(e + 236, kPasswordWidth - 1, s, &CAbifServerAddressData::szPassword);
  PutField(e + 270, kPathWidth - 1, s, &CAbifServerAddressData::szPath);
  PutField(e + 368, kShareWidth - 1, s, &CAbifServerAddressData::szShareName);
}

// Mirrors EncodeContact's offsets, so the two must change together. Texts are read over the full
// field width, which also accepts one that reaches the last byte.
void DecodeContact(const BYTE* e, CAbifContactData& contact) {
  contact.wNo = GetBE16(e + 2);
  GetField(contact, &CAbifContactData::szName, e + 4, kNameWidth);
  GetField(contact, &CAbifContactData::szIndexKey, e + 70, kIndexKeyWidth);
  contact.byFavorite = e[92];
  GetField(contact, &CAbifContactData::szMailAddress, e + 93, kMailWidth);
  GetField(contact, &CAbifContactData::szFaxNo, e + 159, kFaxWidth);
}

// Mirrors EncodeServer. The number, type and port are stored as received, with no range test here.
void DecodeServer(const BYTE* e, CAbifServerAddressData& server) {
  server.wNo = GetBE16(e);
  server.byServerType = e[2];
  GetField(server, &CAbifServerAddressData::szName, e + 4, kNameWidth);
  GetField(server, &CAbifServerAddressData::szServerName, e + 70, kHostWidth);
  server.wPort = GetBE16(e + 136);
  GetField(server, &CAbifServerAddressData::szLoginName, e + 138, kLoginWidth);
  GetField(server, &CAbifServerAddressData::szPassword, e + 236, kPasswordWidth);
  GetField(server, &CAbifServerAddressData::szPath, e + 270, kPathWidth);
  GetField(server, &CAbifServerAddressData::szShareName, e + 368, kShareWidth);
}

// Encodes fixed-size entries of one list in list order.
template <typename T, typename Encode>
DWORD EncodeFixed(DevWriteCursor& cursor, const CArray2<T>& list, std::size_t size, Encode encode) {
  for (INT i = 0; i < list.GetSize(); ++i) {
    // The room is tested before anything is written, so on ABIF_ERR_LIMIT the entries before this
    // one are complete and the cursor stands where this one would have begun.
    if (static_cast<std::size_t>(cursor.end - cursor.p) < size) return ABIF_ERR_LIMIT;
    // Clearing each entry here keeps the record encoders correct even when the cursor points into
    // memory that Prepare has not zeroed.
    std::memset(cursor.p, 0, size);
    encode(cursor.p, list.GetAt(i));
    cursor.p += size;
  }
  return ABIF_OK;
}

// Decodes one fixed-size entry into a record appended to `list`.
template <typename T, typename Decode>
DWORD DecodeFixed(DevReadCursor& cursor, CArray2<T>& list, std::size_t size, Decode decode) {
  if (static_cast<std::size_t>(cursor.end - cursor.p) < size) return ABIF_ERR_REPLY;
  // Value initialization leaves zero in whatever the wire entry does not supply, so the appended
  // record has no undefined fields.
  T record{};
  decode(cursor.p, record);
  // A list that refuses the record gives ABIF_ERR_LIMIT, which sets it apart from a short reply.
  // The cursor moves on only after the record is stored.
  if (list.Add(record) != ABIF_OK) return ABIF_ERR_LIMIT;
  cursor.p += size;
  return ABIF_OK;
}

// The subject and body entries: one text field filling the whole entry, its last byte
// left 0 on the way out.
template <typename R, std::size_t N>
DWORD EncodeTextEntries(DevWriteCursor& cursor, const CArray2<R>& list, ABIF_WCHAR (R::*field)[N], std::size_t size) {
  return EncodeFixed(cursor, list, size,
                     [field, size](BYTE* e, const R& record) { PutField(e, size - 1, record, field); });
}

template <typename R, std::size_t N>
DWORD DecodeTextEntry(DevReadCursor& cursor, CArray2<R>& list, ABIF_WCHAR (R::*field)[N], std::size_t size) {
  return DecodeFixed(cursor, list, size, [field, size](const BYTE* e, R& record) { GetField(record, field, e, size); });
}

template <typename G>
DWORD EncodeGroups(DevWriteCursor& cursor, const CAbifData& data) {
  const CArray2<G>& list = KindOf<G>::List(data);
  for (INT i = 0; i < list.GetSize(); ++i) {
    const G& group = list.GetAt(i);
    const WORD members = group.wMemberCount;
    // Tested before the size is worked out, because EncodeGroup would otherwise read past the end
    // of wMembers.
    if (members > kMemberSlots<G>) return ABIF_ERR_LIMIT;
    // Group entries differ in length, so each one is measured and checked on its own; this is why
    // groups do not go through EncodeFixed.
    const std::size_t size = kDevGroupEntryBase + 2u * members;
    if (static_cast<std::size_t>(cursor.end - cursor.p) < size) return ABIF_ERR_LIMIT;
    std::memset(cursor.p, 0, size);
    EncodeGroup(cursor.p, group, members);
    cursor.p += size;
  }
  return ABIF_OK;
}

// Checks the room twice: the 96 fixed bytes must be there before the member count at byte 94 can
// be read, and only that count tells the full length. A count of 10 needs 96 + 20 = 116 bytes.
template <typename G>
DWORD DecodeGroup(DevReadCursor& cursor, CAbifData& data) {
  if (static_cast<std::size_t>(cursor.end - cursor.p) < kDevGroupEntryBase) return ABIF_ERR_REPLY;
  const BYTE* e = cursor.p;
  const WORD members = GetBE16(e + 94);
  // The count comes from the reply, so it is held to the record's slots before the loop below
  // stores members by index.
  if (members > kMemberSlots<G>) return ABIF_ERR_REPLY;
  const std::size_t size = kDevGroupEntryBase + 2u * members;
  if (static_cast<std::size_t>(cursor.end - cursor.p) < size) return ABIF_ERR_REPLY;
  G group{};
  group.wNo = GetBE16(e + 2);
  GetField(group, &G::szName, e + 4, kNameWidth);
  GetField(group, &G::szIndexKey, e + 70, kIndexKeyWidth);
  group.byFavorite = e[93];
  group.wMemberCount = members;
  for (std::size_t i = 0; i < members; ++i) group.wMembers[i] = GetBE16(e + kDevGroupEntryBase + 2 * i);
  if (KindOf<G>::List(data).Add(group) != ABIF_OK) return ABIF_ERR_LIMIT;
  cursor.p += size;
  return ABIF_OK;
}

// Decodes `count` entries behind a checked section.
DWORD DecodeEntries(std::span<const BYTE> entries, WORD count, CAbifData& data,
                    DWORD (*decode)(DevReadCursor&, CAbifData&)) {
  DevReadCursor cursor{entries.data(), entries.data() + entries.size()};
  for (WORD i = 0; i < count; ++i) {
    // Stops at the first entry that fails, leaving the records decoded so far in `data`. A count
    // larger than the reply can hold ends here with ABIF_ERR_REPLY, while a count of 0 succeeds
    // and adds nothing. Bytes behind the last counted entry are ignored.
    if (const DWORD result = decode(cursor, data); result != ABIF_OK) return result;
  }
  return ABIF_OK;
}

// Records are appended and the list is not emptied first, so parsing a second reply into the same
// data adds to the first.
DWORD ParseNumbered(CAbifData& data, std::span<const BYTE> reply, BYTE kind,
                    DWORD (*decode)(DevReadCursor&, CAbifData&)) {
  std::span<const BYTE> entries;
  WORD count = 0;
  if (const DWORD result = CheckReply(reply, kind, entries, count); result != ABIF_OK) return result;
  return DecodeEntries(entries, count, data, decode);
}

// The subject and body replies carry exactly one entry whatever their count says.
DWORD ParseSingle(CAbifData& data, std::span<const BYTE> reply, BYTE kind,
                  DWORD (*decode)(DevReadCursor&, CAbifData&)) {
  std::span<const BYTE> entries;
  WORD count = 0;
  if (const DWORD result = CheckReply(reply, kind, entries, count); result != ABIF_OK) return result;
  // A reply that ends right behind its section therefore fails with ABIF_ERR_REPLY, even when its
  // count is 0.
  return DecodeEntries(entries, 1, data, decode);
}

// ---- Requests ----

// A read of one kind from `start`, `count` entries; `length` is 20 or 26 bytes.
DWORD MakeRead(BYTE kind, WORD start, WORD count, WORD passcode, WORD lockKind, std::size_t length,
               std::span<BYTE> out) {
  // Header and section take 14 + 6 = 20 bytes; in the longer form the last six bytes keep the
  // zeros written here.
  if (!Prepare(out, length)) return ABIF_ERR_PARAM;
  PutHeader(out.data(), DEVCLASS_SINGLE, lockKind, passcode);
  PutSection(out.data() + kDevMsgHeaderSize, DEVOP_DATA, kind, start, count);
  return ABIF_OK;
}

template <typename T>
INT Count(const CAbifData& data) {
  return KindOf<T>::List(data).GetSize();
}

// Free numbers of one list up to the capacity, ascending, taken from a sorted copy.
template <typename T>
std::vector<WORD> FreeNumbers(const CArray2<T>& list, WORD capacity, INT wanted) {
  // Sorting a copy leaves the caller's list in its own order, which is the order in which the
  // encoders send the records.
  CArray2<T> sorted;
  sorted.Append(list);
  sorted.Sort();
  // The lower bound of 0 keeps a negative `wanted` from turning into a huge vector size.
  std::vector<WORD> numbers(static_cast<std::size_t>(std::max(wanted, 0)));
  INT found = 0;
  sorted.GetFreeNumbers(numbers.data(), wanted, capacity, &found);
  // Cuts the vector to the numbers really found, so that the section's count and the numbers
  // behind it agree.
  numbers.resize(static_cast<std::size_t>(found));
  return numbers;
}

// Writes the delete section and its numbers at `p`; returns the position behind them.
template <typename T>
BYTE* PutDeleteSection(BYTE* p, BYTE kind, const CArray2<T>& list, WORD capacity) {
  // A list of distinct numbers within the capacity leaves exactly this many free: capacity 5 with
  // two records gives 3, or six bytes of numbers. The request lengths reserve this much, and
  // callers have already refused a list longer than the capacity.
  const INT wanted = capacity - list.GetSize();
  const std::vector<WORD> numbers = FreeNumbers(list, capacity, wanted);
  PutSection(p, DEVOP_DELETE, kind, 0, static_cast<WORD>(numbers.size()));
  p += kDevSectionSize;
  for (WORD no : numbers) {
    PutBE16(p, no);
    p += 2;
  }
  return p;
}

// Sums header 14, delete section 6, two bytes per free number, data section 6 and 96 + 2 *
// contacts per group. Each group also takes one free number away, hence 94. With capacity 20, two
// groups and five contacts: 26 + 40 + 2 * 104 = 274. The sum is 64-bit because large 16-bit counts
// would overflow 32 bits.
std::uint64_t GroupRequestLength(INT groups, WORD capacity, INT contacts) {
  return 26u + 2u * std::uint64_t{capacity} +
         static_cast<std::uint64_t>(std::max(groups, 0)) *
             (94u + 2u * static_cast<std::uint64_t>(std::max(contacts, 0)));
}

// Every group must fit both its record and the member room the request length allows.
template <typename G>
bool GroupsFit(const CAbifData& data, WORD capacity) {
  const CArray2<G>& list = KindOf<G>::List(data);
  if (list.GetSize() > capacity) return false;
  const INT contacts = data.m_arrContact.GetSize();
  for (INT i = 0; i < list.GetSize(); ++i) {
    const WORD members = list.GetAt(i).wMemberCount;
    // With five contacts, a group of six members is refused even if its record has the slots,
    // since the length reserves only five member numbers for each group.
    if (members > kMemberSlots<G> || members > contacts) return false;
  }
  return true;
}

// The length assumes that every group has all contacts as members, so smaller groups leave zero
// bytes at the end of the message. The limit tests come before the buffer test, so data that
// cannot be sent gives ABIF_ERR_LIMIT whatever the buffer's size.
template <typename G>
DWORD MakeDeleteWriteGroups(const CAbifData& data, BYTE kind, WORD capacity, WORD passcode, WORD lockKind,
                            std::span<BYTE> out) {
  const CArray2<G>& list = KindOf<G>::List(data);
  const std::uint64_t length = GroupRequestLength(list.GetSize(), capacity, data.m_arrContact.GetSize());
  if (!GroupsFit<G>(data, capacity) || length > kMaxRequestLength) return ABIF_ERR_LIMIT;
  if (!Prepare(out, static_cast<std::size_t>(length))) return ABIF_ERR_PARAM;
  PutHeader(out.data(), DEVCLASS_DELETEWRITE, lockKind, passcode);
  BYTE* p = PutDeleteSection(out.data() + kDevMsgHeaderSize, kind, list, capacity);
  // The data section starts right behind the last number written, so its position comes from the
  // returned pointer. It is written for an empty list too, with a count of 0.
  PutSection(p, DEVOP_DATA, kind, 0, static_cast<WORD>(list.GetSize()));
  DevWriteCursor cursor{p + kDevSectionSize, out.data() + out.size()};
  return EncodeGroups<G>(cursor, data);
}

}  // namespace

// ---- Buffer sizes ----

namespace {

DWORD Bounded(std::uint64_t length) {
  return length <= kMaxRequestLength ? static_cast<DWORD>(length) : kRefusedLength;
}

// The count must fit the section's 16-bit field. Three server entries give 14 + 6 + 3 * 402 = 1226
// bytes.
DWORD WriteLength(INT n, std::size_t entrySize) {
  if (n > 0xFFFF) return kRefusedLength;
  return Bounded(kDevMsgHeaderSize + kDevSectionSize + entrySize * static_cast<std::uint64_t>(std::max(n, 0)));
}

template <typename G>
DWORD GroupsLength(const CAbifData& data, WORD capacity) {
  // Applies the same test as the group builder, so the two agree on which data is refused.
  if (!GroupsFit<G>(data, capacity)) return kRefusedLength;
  return Bounded(GroupRequestLength(KindOf<G>::List(data).GetSize(), capacity, data.m_arrContact.GetSize()));
}

}  // namespace

// Lowers each capacity in place to the program's own limit and leaves smaller ones, 0 included, as
// they are. The subject and body capacities are not touched. Bounding must come before the spec is
// used for lengths, or a request could be built with capacities other than those it was sized for.
void BoundCapacities(_DEVSPEC& spec) {
  const auto bound = [](WORD& capacity, INT limit) { capacity = static_cast<WORD>(std::min<INT>(capacity, limit)); };
  bound(spec.wContact, CAbifData::kDefaultContactLimit);
  bound(spec.wEMailGroup, CAbifData::kDefaultEMailGroupLimit);
  bound(spec.wServerAddress, CAbifData::kDefaultServerAddressLimit);
  bound(spec.wFaxGroup, CAbifData::kDefaultFaxGroupLimit);
}

namespace {

// Bounded capacities give replies of a few kilobytes; this caps any other.
constexpr std::uint64_t kMaxReplyCapacity = 1024 * 1024;

// The 20 bytes are the 14-byte header and one section. A capacity of 100 contacts gives 100 * 212
// + 20 = 21220 bytes.
DWORD ReplyCapacity(std::uint64_t entries, std::uint64_t entrySize) {
  return static_cast<DWORD>(std::min(entries * entrySize + 20, kMaxReplyCapacity));
}

}  // namespace

DWORD ReadContactReplyCapacity(const _DEVSPEC& spec) { return ReplyCapacity(spec.wContact, 212); }
DWORD ReadEMailReplyCapacity(const _DEVSPEC& spec) {
  // Allows for every contact being a member of every group: 20 groups and 100 contacts give 20 *
  // 296 + 20 = 5940 bytes.
  return ReplyCapacity(spec.wEMailGroup, 96 + 2 * std::uint64_t{spec.wContact});
}
DWORD ReadFaxReplyCapacity(const _DEVSPEC& spec) {
  return ReplyCapacity(spec.wFaxGroup, 96 + 2 * std::uint64_t{spec.wContact});
}
DWORD ReadServerAddressReplyCapacity(const _DEVSPEC& spec) { return ReplyCapacity(spec.wServerAddress, 402); }

// Needs no spec, because a plain write has no delete section and its length depends on the records
// alone.
DWORD WriteServerAddressRequestLength(const CAbifData& data) {
  return WriteLength(data.m_arrServerAddress.GetSize(), kDevServerEntrySize);
}
DWORD WriteEMailSubjectRequestLength(const CAbifData& data) {
  return WriteLength(data.m_arrEMailSubject.GetSize(), kDevSubjectEntrySize);
}
DWORD WriteEMailBodyRequestLength(const CAbifData& data) {
  return WriteLength(data.m_arrEMailBody.GetSize(), kDevBodyEntrySize);
}
DWORD DeleteServerAddressRequestLength(const CAbifData& data, const _DEVSPEC& spec) {
  const INT n = data.m_arrServerAddress.GetSize();
  // Must come first, since a longer list would make the difference below negative. With capacity
  // 20 and five servers the result is 20 + 2 * 15 = 50 bytes.
  if (n > spec.wServerAddress) return kRefusedLength;
  return static_cast<DWORD>(kDevMsgHeaderSize + kDevSectionSize + 2 * (spec.wServerAddress - n));
}
DWORD DeleteWriteContactRequestLength(const CAbifData& data, const _DEVSPEC& spec) {
  const INT n = data.m_arrContact.GetSize();
  if (n > spec.wContact) return kRefusedLength;
  // A contact adds a 212-byte entry but takes one two-byte number out of the delete section, hence
  // 210. Capacity 100 with three contacts gives 26 + 200 + 630 = 856 bytes.
  return static_cast<DWORD>(26 + 2 * spec.wContact + 210 * n);
}
DWORD DeleteWriteEmailRequestLength(const CAbifData& data, const _DEVSPEC& spec) {
  return GroupsLength<CAbifEMailGroupData>(data, spec.wEMailGroup);
}
DWORD DeleteFaxRequestLength(const CAbifData& data, const _DEVSPEC& spec) {
  return GroupsLength<CAbifFaxGroupData>(data, spec.wFaxGroup);
}

// ---- Request builders ----

DWORD MakeCheckPasswordLockRequest(std::span<BYTE> out) {
  // Asks for the lock state with passcode 0 and LOCK_NONE. ParseCheckPasswordLockReply reads the
  // two state bytes of the answer.
  return MakeRead(DEVKIND_LOCK, 0, 0, 0, LOCK_NONE, kCheckPasswordRequestLength, out);
}

DWORD MakeCheckPasswordRequest(WORD passcode, WORD lockKind, std::span<BYTE> out) {
  // The same request but with a passcode and lock kind in its header; ParseCheckPasswordReply then
  // tests only the form of the answer.
  return MakeRead(DEVKIND_LOCK, 0, 0, passcode, lockKind, kCheckPasswordRequestLength, out);
}

DWORD MakeReadSpecRequest(WORD passcode, WORD lockKind, std::span<BYTE> out) {
  if (!Prepare(out, kReadSpecRequestLength)) return ABIF_ERR_PARAM;
  PutHeader(out.data(), DEVCLASS_SPEC, lockKind, passcode);
  for (BYTE kind = DEVKIND_CONTACT; kind <= DEVKIND_FAXGROUP; ++kind) {
    // The kind doubles as the section's index, so the kinds must stay consecutive from 0.
    // ParseReadSpecReply relies on the same order.
    PutSection(out.data() + kDevMsgHeaderSize + kDevSectionSize * kind, DEVOP_SPEC, kind, 0, 0);
  }
  return ABIF_OK;
}

// Asks for the whole range in one request, starting at number 1 with the capacity as the count.
DWORD MakeReadContactRequest(const _DEVSPEC& spec, WORD passcode, WORD lockKind, std::span<BYTE> out) {
  return MakeRead(DEVKIND_CONTACT, 1, spec.wContact, passcode, lockKind, kReadNumberedRequestLength, out);
}

DWORD MakeReadEMailRequest(const _DEVSPEC& spec, WORD passcode, WORD lockKind, std::span<BYTE> out) {
  return MakeRead(DEVKIND_EMAILGROUP, 1, spec.wEMailGroup, passcode, lockKind, kReadNumberedRequestLength, out);
}

DWORD MakeReadFaxRequest(const _DEVSPEC& spec, WORD passcode, WORD lockKind, std::span<BYTE> out) {
  return MakeRead(DEVKIND_FAXGROUP, 1, spec.wFaxGroup, passcode, lockKind, kReadNumberedRequestLength, out);
}

// Numbered from 1 like the contacts, yet it uses the request length of the subject and body reads.
DWORD MakeReadServerAddressRequest(const _DEVSPEC& spec, WORD passcode, WORD lockKind, std::span<BYTE> out) {
  return MakeRead(DEVKIND_SERVERADDRESS, 1, spec.wServerAddress, passcode, lockKind, kReadSingleRequestLength, out);
}

// The spec is ignored, as there is one entry, asked for with start 0 and count 1; the parameter
// keeps the signature in line with the other read builders.
DWORD MakeReadEMailSubjectRequest(const _DEVSPEC&, WORD passcode, WORD lockKind, std::span<BYTE> out) {
  return MakeRead(DEVKIND_EMAILSUBJECT, 0, 1, passcode, lockKind, kReadSingleRequestLength, out);
}

DWORD MakeReadEMailBodyRequest(const _DEVSPEC&, WORD passcode, WORD lockKind, std::span<BYTE> out) {
  return MakeRead(DEVKIND_EMAILBODY, 0, 1, passcode, lockKind, kReadSingleRequestLength, out);
}

namespace {

// A single-class write of every record of one kind.
DWORD MakeWrite(const CAbifData& data, BYTE kind, INT count, DWORD length,
                DWORD (*encode)(DevWriteCursor&, const CAbifData&), WORD passcode, WORD lockKind, std::span<BYTE> out) {
  // Tested before the cast below, which would turn 65536 into a count of 0.
  if (count > 0xFFFF) return ABIF_ERR_LIMIT;
  // `length` comes from the public length function of the same kind, so a caller that sized its
  // buffer with that function passes this test.
  if (!Prepare(out, length)) return ABIF_ERR_PARAM;
  PutHeader(out.data(), DEVCLASS_SINGLE, lockKind, passcode);
  PutSection(out.data() + kDevMsgHeaderSize, DEVOP_DATA, kind, 0, static_cast<WORD>(count));
  DevWriteCursor cursor{out.data() + kDevMsgHeaderSize + kDevSectionSize, out.data() + out.size()};
  return encode(cursor, data);
}

}  // namespace

DWORD MakeWriteServerAddressRequest(const CAbifData& data, WORD passcode, WORD lockKind, std::span<BYTE> out) {
  return MakeWrite(data, DEVKIND_SERVERADDRESS, data.m_arrServerAddress.GetSize(),
                   WriteServerAddressRequestLength(data), EncodeServerAddressEntries, passcode, lockKind, out);
}

DWORD MakeWriteEMailSubjectRequest(const CAbifData& data, WORD passcode, WORD lockKind, std::span<BYTE> out) {
  return MakeWrite(data, DEVKIND_EMAILSUBJECT, data.m_arrEMailSubject.GetSize(), WriteEMailSubjectRequestLength(data),
                   EncodeEMailSubjectEntries, passcode, lockKind, out);
}

DWORD MakeWriteEMailBodyRequest(const CAbifData& data, WORD passcode, WORD lockKind, std::span<BYTE> out) {
  return MakeWrite(data, DEVKIND_EMAILBODY, data.m_arrEMailBody.GetSize(), WriteEMailBodyRequestLength(data),
                   EncodeEMailBodyEntries, passcode, lockKind, out);
}

// Sends only the numbers to be cleared, which is why its class is DEVCLASS_SINGLE; the records
// themselves go out through MakeWriteServerAddressRequest.
DWORD MakeDeleteServerAddressRequest(const CAbifData& data, const _DEVSPEC& spec, WORD passcode, WORD lockKind,
                                     std::span<BYTE> out) {
  if (data.m_arrServerAddress.GetSize() > spec.wServerAddress) return ABIF_ERR_LIMIT;
  if (!Prepare(out, DeleteServerAddressRequestLength(data, spec))) return ABIF_ERR_PARAM;
  PutHeader(out.data(), DEVCLASS_SINGLE, lockKind, passcode);
  PutDeleteSection(out.data() + kDevMsgHeaderSize, DEVKIND_SERVERADDRESS, data.m_arrServerAddress, spec.wServerAddress);
  return ABIF_OK;
}

DWORD MakeDeleteWriteContactRequest(const CAbifData& data, const _DEVSPEC& spec, WORD passcode, WORD lockKind,
                                    std::span<BYTE> out) {
  const CArray2<CAbifContactData>& list = data.m_arrContact;
  if (list.GetSize() > spec.wContact) return ABIF_ERR_LIMIT;
  if (!Prepare(out, DeleteWriteContactRequestLength(data, spec))) return ABIF_ERR_PARAM;
  PutHeader(out.data(), DEVCLASS_DELETEWRITE, lockKind, passcode);
  // Numbers with no record are cleared in the same message that writes the others, so the request
  // describes the whole contact list. An empty list clears every number up to the capacity.
  BYTE* p = PutDeleteSection(out.data() + kDevMsgHeaderSize, DEVKIND_CONTACT, list, spec.wContact);
  PutSection(p, DEVOP_DATA, DEVKIND_CONTACT, 0, static_cast<WORD>(list.GetSize()));
  DevWriteCursor cursor{p + kDevSectionSize, out.data() + out.size()};
  return EncodeContactEntries(cursor, data);
}

DWORD MakeDeleteWriteEmailRequest(const CAbifData& data, const _DEVSPEC& spec, WORD passcode, WORD lockKind,
                                  std::span<BYTE> out) {
  return MakeDeleteWriteGroups<CAbifEMailGroupData>(data, DEVKIND_EMAILGROUP, spec.wEMailGroup, passcode, lockKind,
                                                    out);
}

// Despite its name this also writes the fax groups, with the same layout as the e-mail group
// request.
DWORD MakeDeleteFaxRequest(const CAbifData& data, const _DEVSPEC& spec, WORD passcode, WORD lockKind,
                           std::span<BYTE> out) {
  return MakeDeleteWriteGroups<CAbifFaxGroupData>(data, DEVKIND_FAXGROUP, spec.wFaxGroup, passcode, lockKind, out);
}

// ---- Reply parsers ----

DWORD ParseCheckPasswordLockReply(WORD lockKindAsked, std::span<const BYTE> reply, WORD* lockKindInUse) {
  if (lockKindInUse == nullptr) return ABIF_ERR_PARAM;
  std::span<const BYTE> state;
  WORD count = 0;
  if (const DWORD result = CheckReply(reply, DEVKIND_LOCK, state, count); result != ABIF_OK) return result;
  // The section's count is not used; the two state bytes behind it are required whatever it says.
  if (state.size() < 2) return ABIF_ERR_REPLY;
  // Only the state of the kind asked about is reported. With state bytes 00 01, asking for
  // LOCK_PANEL gives LOCK_NONE, and any other kind gives LOCK_SCANFAX. On an error the output is
  // left unchanged.
  if (lockKindAsked == LOCK_PANEL) {
    *lockKindInUse = state[0] != 0 ? LOCK_PANEL : LOCK_NONE;
  } else {
    *lockKindInUse = state[1] != 0 ? LOCK_SCANFAX : LOCK_NONE;
  }
  return ABIF_OK;
}

DWORD ParseCheckPasswordReply(std::span<const BYTE> reply) {
  std::span<const BYTE> rest;
  WORD count = 0;
  // ABIF_OK means only that the reply has the right class and section; its count and remaining
  // bytes are dropped.
  return CheckReply(reply, DEVKIND_LOCK, rest, count);
}

DWORD ParseReadSpecReply(std::span<const BYTE> reply, _DEVSPEC* spec) {
  if (spec == nullptr) return ABIF_ERR_PARAM;
  if (reply.size() < kDevMsgShortHeaderSize || GetBE16(reply.data()) != DEVCLASS_SPEC) return ABIF_ERR_REPLY;
  const std::size_t at = SectionStart(reply);
  if (reply.size() < at + 4 * kDevSpecEntrySize) return ABIF_ERR_REPLY;
  // Collected locally first, so a reply that fails at a later entry leaves the caller's spec
  // unchanged.
  WORD capacity[4] = {};
  for (BYTE kind = 0; kind < 4; ++kind) {
    const BYTE* e = reply.data() + at + kDevSpecEntrySize * kind;
    // The four entries must come in kind order, because the loop index is both the expected kind
    // and the slot in `capacity`.
    if (e[0] != DEVOP_SPEC || e[1] != kind) return ABIF_ERR_REPLY;
    capacity[kind] = GetBE16(e + 6);
  }
  spec->wContact = capacity[DEVKIND_CONTACT];
  spec->wEMailGroup = capacity[DEVKIND_EMAILGROUP];
  spec->wServerAddress = capacity[DEVKIND_SERVERADDRESS];
  spec->wFaxGroup = capacity[DEVKIND_FAXGROUP];
  // The reply has no entries for subject and body, so their capacities are fixed at 1. The others
  // are stored as received; limiting them is left to BoundCapacities.
  spec->wEMailSubject = 1;
  spec->wEMailBody = 1;
  return ABIF_OK;
}

DWORD ParseReadContactReply(CAbifData& data, std::span<const BYTE> reply) {
  return ParseNumbered(data, reply, DEVKIND_CONTACT, DecodeContactEntry);
}

DWORD ParseReadEMailReply(CAbifData& data, std::span<const BYTE> reply) {
  return ParseNumbered(data, reply, DEVKIND_EMAILGROUP, DecodeEMailGroupEntry);
}

DWORD ParseReadFaxReply(CAbifData& data, std::span<const BYTE> reply) {
  return ParseNumbered(data, reply, DEVKIND_FAXGROUP, DecodeFaxGroupEntry);
}

DWORD ParseReadServerAddressReply(CAbifData& data, std::span<const BYTE> reply) {
  return ParseNumbered(data, reply, DEVKIND_SERVERADDRESS, DecodeServerAddressEntry);
}

DWORD ParseReadEMailSubjectReply(CAbifData& data, std::span<const BYTE> reply) {
  return ParseSingle(data, reply, DEVKIND_EMAILSUBJECT, DecodeEMailSubjectEntry);
}

DWORD ParseReadEMailBodyReply(CAbifData& data, std::span<const BYTE> reply) {
  return ParseSingle(data, reply, DEVKIND_EMAILBODY, DecodeEMailBodyEntry);
}

// ---- Encoders ----

DWORD EncodeContactEntries(DevWriteCursor& cursor, const CAbifData& data) {
  // The entry size must cover all that the record function writes, since EncodeFixed checks and
  // clears just that many bytes.
  return EncodeFixed(cursor, data.m_arrContact, kDevContactEntrySize, EncodeContact);
}

DWORD EncodeServerAddressEntries(DevWriteCursor& cursor, const CAbifData& data) {
  return EncodeFixed(cursor, data.m_arrServerAddress, kDevServerEntrySize, EncodeServer);
}

DWORD EncodeEMailSubjectEntries(DevWriteCursor& cursor, const CAbifData& data) {
  // The wire size and the record's field length are independent: a longer text is cut to the entry
  // size less one byte, at a character boundary.
  return EncodeTextEntries(cursor, data.m_arrEMailSubject, &CAbifEMailSubjectData::szSubject, kDevSubjectEntrySize);
}

DWORD EncodeEMailBodyEntries(DevWriteCursor& cursor, const CAbifData& data) {
  return EncodeTextEntries(cursor, data.m_arrEMailBody, &CAbifEMailBodyData::szBody, kDevBodyEntrySize);
}

// ---- Decoders ----

DWORD DecodeContactEntry(DevReadCursor& cursor, CAbifData& data) {
  return DecodeFixed(cursor, data.m_arrContact, kDevContactEntrySize, DecodeContact);
}

// Has the plain function signature that ParseNumbered takes as its `decode` argument; the template
// argument selects the list and the member limit.
DWORD DecodeEMailGroupEntry(DevReadCursor& cursor, CAbifData& data) {
  return DecodeGroup<CAbifEMailGroupData>(cursor, data);
}

DWORD DecodeFaxGroupEntry(DevReadCursor& cursor, CAbifData& data) {
  return DecodeGroup<CAbifFaxGroupData>(cursor, data);
}

DWORD DecodeServerAddressEntry(DevReadCursor& cursor, CAbifData& data) {
  return DecodeFixed(cursor, data.m_arrServerAddress, kDevServerEntrySize, DecodeServer);
}

DWORD DecodeEMailSubjectEntry(DevReadCursor& cursor, CAbifData& data) {
  return DecodeTextEntry(cursor, data.m_arrEMailSubject, &CAbifEMailSubjectData::szSubject, kDevSubjectEntrySize);
}

DWORD DecodeEMailBodyEntry(DevReadCursor& cursor, CAbifData& data) {
  // The whole entry must be present even for a short body, as the size is tested before the text
  // is searched for its end.
  return DecodeTextEntry(cursor, data.m_arrEMailBody, &CAbifEMailBodyData::szBody, kDevBodyEntrySize);
}
