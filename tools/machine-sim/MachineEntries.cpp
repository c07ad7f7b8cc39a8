/*
 * Converts between book records and the fixed byte layouts of the wire. The Append functions grow
 * the output by one zero-filled entry and fill in its fields, so unused bytes and text padding are
 * already zero. The Read functions check the bytes left before they touch an entry. Both
 * directions use the same offset tables, so an offset changed for one changes for the other.
 */
#include "tools/machine-sim/MachineEntries.h"

#include <algorithm>
#include <cstring>

namespace sim {

namespace {

// Contact entry fields.
constexpr std::size_t kContactNo = 2, kContactName = 4, kContactIndex = 70, kContactFavorite = 92, kContactMail = 93,
                      kContactFax = 159;
// Group entry fields.
constexpr std::size_t kGroupType = 0, kGroupNo = 2, kGroupName = 4, kGroupIndex = 70, kGroupFavorite = 93,
                      kGroupCount = 94;
// Server entry fields.
constexpr std::size_t kServerNo = 0, kServerType = 2, kServerName = 4, kServerHost = 70, kServerPort = 136,
                      kServerLogin = 138, kServerPassword = 236, kServerPath = 270, kServerShare = 368;

// Returns the start of the new zeroed bytes. The pointer holds only until `out` grows again, since
// resize may move the buffer.
std::uint8_t* Grow(Bytes& out, std::size_t size) {
  out.resize(out.size() + size, 0);
  return out.data() + out.size() - size;
}

}  // namespace

std::string ReadText(const std::uint8_t* field, std::size_t width) {
  const auto* end = std::find(field, field + width, 0);
  return std::string(field, end);
}

void WriteText(std::uint8_t* field, std::size_t limit, const std::string& text) {
  // text[length] is the first byte left out. With limit 65 and a two-byte character at bytes 64
  // and 65, byte 65 is a continuation byte, so length drops to 64 and the whole character is
  // omitted.
  std::size_t length = std::min(limit, text.size());
  // Step back over continuation bytes so that no character is cut in half.
  if (length < text.size()) {
    while (length > 0 && (static_cast<std::uint8_t>(text[length]) & 0xC0) == 0x80) --length;
  }
  std::memcpy(field, text.data(), length);
}

void AppendContactEntry(Bytes& out, std::uint16_t no, const Contact& contact) {
  std::uint8_t* p = Grow(out, kContactEntrySize);
  SetBe16(p + kContactNo, no);
  // The limit is one less than the 66-byte field, so a NUL remains after the longest name.
  WriteText(p + kContactName, 65, contact.name);
  WriteText(p + kContactIndex, 21, contact.indexKey);
  p[kContactFavorite] = contact.favorite;
  WriteText(p + kContactMail, 65, contact.email);
  WriteText(p + kContactFax, 51, contact.fax);
}

void AppendGroupEntry(Bytes& out, std::uint16_t type, std::uint16_t no, const Group& group) {
  std::uint8_t* p = Grow(out, kGroupEntryBase + 2 * group.members.size());
  SetBe16(p + kGroupType, type);
  SetBe16(p + kGroupNo, no);
  WriteText(p + kGroupName, 65, group.name);
  WriteText(p + kGroupIndex, 21, group.indexKey);
  // The favorite byte sits at 93 in a group but at 92 in a contact; byte 92 stays zero here.
  p[kGroupFavorite] = group.favorite;
  SetBe16(p + kGroupCount, static_cast<std::uint16_t>(group.members.size()));
  for (std::size_t i = 0; i < group.members.size(); ++i) SetBe16(p + kGroupEntryBase + 2 * i, group.members[i]);
}

void AppendServerEntry(Bytes& out, std::uint16_t no, const Server& server) {
  std::uint8_t* p = Grow(out, kServerEntrySize);
  SetBe16(p + kServerNo, no);
  p[kServerType] = server.type;
  WriteText(p + kServerName, 65, server.name);
  WriteText(p + kServerHost, 65, server.host);
  SetBe16(p + kServerPort, server.port);
  // A login may fill its whole field, from 138 up to 236, with no NUL after it; ReadText then
  // stops at the field's width.
  WriteText(p + kServerLogin, 98, server.login);
  WriteText(p + kServerPassword, 33, server.password);
  WriteText(p + kServerPath, 97, server.path);
  WriteText(p + kServerShare, 33, server.share);
}

void AppendSubjectEntry(Bytes& out, const std::string& subject) {
  // Keeps at most 51 bytes of the subject, so the last of the 52 is its NUL.
  WriteText(Grow(out, kSubjectEntrySize), kSubjectEntrySize - 1, subject);
}

void AppendBodyEntry(Bytes& out, const std::string& body) {
  WriteText(Grow(out, kBodyEntrySize), kBodyEntrySize - 1, body);
}

bool ReadContactEntry(const std::uint8_t* p, std::size_t left, std::uint16_t& no, Contact& contact) {
  if (left < kContactEntrySize) return false;
  no = Be16(p + kContactNo);
  contact.name = ReadText(p + kContactName, 66);
  contact.indexKey = ReadText(p + kContactIndex, 22);
  contact.favorite = p[kContactFavorite];
  contact.email = ReadText(p + kContactMail, 66);
  contact.fax = ReadText(p + kContactFax, 53);
  return true;
}

bool ReadGroupEntry(const std::uint8_t* p, std::size_t left, std::size_t maxMembers, std::uint16_t& no, Group& group,
                    std::size_t& size) {
  if (left < kGroupEntryBase) return false;
  const std::size_t members = Be16(p + kGroupCount);
  // Set before the checks, so it counts only when the function returns true. Three members give 96
  // + 2 * 3 = 102 bytes; with 100 left the entry is refused before a member is read.
  size = kGroupEntryBase + 2 * members;
  if (members > maxMembers || left < size) return false;
  // The entry's type word is not read; ReadEntries takes the kind from the section instead.
  no = Be16(p + kGroupNo);
  group.name = ReadText(p + kGroupName, 66);
  group.indexKey = ReadText(p + kGroupIndex, 22);
  group.favorite = p[kGroupFavorite];
  group.members.clear();
  for (std::size_t i = 0; i < members; ++i) group.members.push_back(Be16(p + kGroupEntryBase + 2 * i));
  return true;
}

bool ReadServerEntry(const std::uint8_t* p, std::size_t left, std::uint16_t& no, Server& server) {
  if (left < kServerEntrySize) return false;
  no = Be16(p + kServerNo);
  server.type = p[kServerType];
  server.name = ReadText(p + kServerName, 66);
  server.host = ReadText(p + kServerHost, 66);
  server.port = Be16(p + kServerPort);
  server.login = ReadText(p + kServerLogin, 98);
  server.password = ReadText(p + kServerPassword, 34);
  server.path = ReadText(p + kServerPath, 98);
  server.share = ReadText(p + kServerShare, 34);
  return true;
}

}  // namespace sim
