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

// A record of kind `Rec` with its number and name.
template <typename Rec>
Rec Numbered(WORD no, std::u16string_view name) {
  Rec record{};
  record.wNo = no;
  SetFieldText(record, &Rec::szName, name);
  return record;
}

// A group record of kind `G` with its number, name and members.
template <typename G>
G GroupRecord(WORD no, std::u16string_view name, std::initializer_list<WORD> members) {
  G group = Numbered<G>(no, name);
  SetMembers(group, members);
  return group;
}

inline CAbifContactData Contact(WORD no, std::u16string_view name) { return Numbered<CAbifContactData>(no, name); }

inline CAbifMyFaxData MyFax(WORD no, std::u16string_view name, std::u16string_view faxNo = u"") {
  CAbifMyFaxData entry = Numbered<CAbifMyFaxData>(no, name);
  SetFieldText(entry, &CAbifMyFaxData::szFaxNo, faxNo);
  return entry;
}

inline CAbifMyFaxGroupData MyFaxGroup(WORD no, std::u16string_view name, std::initializer_list<WORD> members = {}) {
  return GroupRecord<CAbifMyFaxGroupData>(no, name, members);
}

inline CAbifFaxGroupData FaxGroup(WORD no, std::u16string_view name, std::initializer_list<WORD> members = {}) {
  return GroupRecord<CAbifFaxGroupData>(no, name, members);
}

inline CAbifEMailGroupData EMailGroup(WORD no, std::u16string_view name, std::initializer_list<WORD> members = {}) {
  return GroupRecord<CAbifEMailGroupData>(no, name, members);
}

inline CAbifServerAddressData ServerAddress(WORD no, std::u16string_view name) {
  return Numbered<CAbifServerAddressData>(no, name);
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
