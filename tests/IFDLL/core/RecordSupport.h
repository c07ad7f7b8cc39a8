// Helpers of the library tests for building packed records. Checks copy a packed number
// field into a value first (WORD{record.wNo}): gtest takes its arguments by reference, and a
// reference to a field at an odd address is misaligned.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "IFDLL/core/RecordFields.h"
#include "Tolvexa.h"

namespace test {

// Fills a text field to its end with one unit, leaving no terminator.
template <typename Rec, std::size_t N>
void FillField(Rec& record, ABIF_WCHAR (Rec::*field)[N], char16_t unit) {
  const std::u16string units(N, unit);
  std::memcpy(static_cast<void*>(record.*field), units.data(), N * sizeof(char16_t));
}

// Sets the member count and the first members of a group record.
template <typename G>
void SetMembers(G& group, std::initializer_list<WORD> members) {
  group.wMemberCount = static_cast<WORD>(members.size());
  std::size_t slot = 0;
  for (WORD member : members) group.wMembers[slot++] = member;
}

inline CAbifContactData Contact(WORD no, std::u16string_view name) {
  CAbifContactData contact{};
  contact.wNo = no;
  SetFieldText(contact, &CAbifContactData::szName, name);
  return contact;
}

inline CAbifMyFaxData MyFax(WORD no, std::u16string_view name, std::u16string_view faxNo = u"") {
  CAbifMyFaxData entry{};
  entry.wNo = no;
  SetFieldText(entry, &CAbifMyFaxData::szName, name);
  SetFieldText(entry, &CAbifMyFaxData::szFaxNo, faxNo);
  return entry;
}

inline CAbifMyFaxGroupData MyFaxGroup(WORD no, std::u16string_view name, std::initializer_list<WORD> members = {}) {
  CAbifMyFaxGroupData group{};
  group.wNo = no;
  SetFieldText(group, &CAbifMyFaxGroupData::szName, name);
  SetMembers(group, members);
  return group;
}

inline CAbifFaxGroupData FaxGroup(WORD no, std::u16string_view name, std::initializer_list<WORD> members = {}) {
  CAbifFaxGroupData group{};
  group.wNo = no;
  SetFieldText(group, &CAbifFaxGroupData::szName, name);
  SetMembers(group, members);
  return group;
}

inline CAbifEMailGroupData EMailGroup(WORD no, std::u16string_view name, std::initializer_list<WORD> members = {}) {
  CAbifEMailGroupData group{};
  group.wNo = no;
  SetFieldText(group, &CAbifEMailGroupData::szName, name);
  SetMembers(group, members);
  return group;
}

inline CAbifServerAddressData ServerAddress(WORD no, std::u16string_view name) {
  CAbifServerAddressData server{};
  server.wNo = no;
  SetFieldText(server, &CAbifServerAddressData::szName, name);
  return server;
}

inline CAbifEMailSubjectData Subject(std::u16string_view text) {
  CAbifEMailSubjectData subject{};
  SetFieldText(subject, &CAbifEMailSubjectData::szSubject, text);
  return subject;
}

inline CAbifEMailBodyData Body(std::u16string_view text) {
  CAbifEMailBodyData body{};
  SetFieldText(body, &CAbifEMailBodyData::szBody, text);
  return body;
}

template <typename T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace test
