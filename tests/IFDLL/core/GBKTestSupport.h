// Helpers of the backup file tests: a machine book filled to every list's capacity, and
// hand-made record streams in backup containers.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/GBKFile.h"
#include "IFDLL/core/RecordFields.h"
#include "Tolvexa.h"
#include "UnitStreamSupport.h"

namespace gbktest {

using streamtest::kReadFlags;
using streamtest::kWriteFlags;
using streamtest::Units;

// Util() in the backup tests and the two payload helpers below use this page, so a file written by
// one opens with the other.
constexpr UINT kTestCodePage = 1252;

// `length` characters: the prefix, then letters cycling from `seed`.
inline std::u16string Text(std::u16string_view prefix, std::size_t length, int seed) {
  // A prefix longer than `length` is cut here, so the result has exactly `length` characters.
  // Text(u"fg", 20, 1) keeps "fg", starts the loop at i = 2 with (1 + 2) % 26 = 3, the letter 'd',
  // and goes on with 'e' and 'f' up to 20 characters.
  std::u16string text(prefix.substr(0, length));
  for (std::size_t i = text.size(); i < length; ++i) text.push_back(static_cast<char16_t>(u'a' + (seed + i) % 26));
  return text;
}

inline std::u16string Number(std::u16string_view prefix, int n) {
  std::u16string text(prefix);
  const std::string digits = std::to_string(n);
  text.append(digits.begin(), digits.end());
  // The space parts the number from the letters Text adds: Number(u"Contact ", 12) gives "Contact
  // 12 ".
  text.push_back(u' ');
  return text;
}

// Gives the group the members 1 to `count`. Nothing checks `count` against the room in wMembers,
// so the caller must stay within it.
template <typename G>
void SetMemberRange(G& group, WORD count) {
  std::vector<WORD> members(count);
  for (WORD i = 0; i < count; ++i) members[i] = static_cast<WORD>(i + 1);
  group.wMemberCount = count;
  // Two bytes go in per member, so 120 members take 240. A count of 0 skips the copy because
  // data() of an empty vector may be null, which memcpy must not be given.
  if (count) std::memcpy(reinterpret_cast<BYTE*>(&group) + offsetof(G, wMembers), members.data(), count * 2u);
}

// Every machine list at its default capacity, every text field at its longest.
inline void FillFullMachineBook(CAbifData& data) {
  // A failed ASSERT_EQ returns from this function alone; the caller goes on with a partly filled
  // book.
  for (int i = 1; i <= CAbifData::kDefaultContactLimit; ++i) {
    CAbifContactData contact{};
    contact.wNo = static_cast<WORD>(i);
    contact.byFavorite = static_cast<BYTE>(i % 2);
    SetFieldText(contact, &CAbifContactData::szName, Text(Number(u"Contact ", i), 64, i));
    SetFieldText(contact, &CAbifContactData::szIndexKey, Text(Number(u"k", i), 20, i));
    SetFieldText(contact, &CAbifContactData::szFaxNo, Text(Number(u"+49 ", i), 50, i));
    SetFieldText(contact, &CAbifContactData::szMailAddress, Text(Number(u"m@", i), 64, i));
    ASSERT_EQ(data.AddContact(1, &contact), ABIF_OK);
  }
  for (int i = 1; i <= CAbifData::kDefaultFaxGroupLimit; ++i) {
    CAbifFaxGroupData group{};
    group.wNo = static_cast<WORD>(i);
    group.byFavorite = 1;
    SetFieldText(group, &CAbifFaxGroupData::szName, Text(Number(u"Fax group ", i), 64, i));
    SetFieldText(group, &CAbifFaxGroupData::szIndexKey, Text(u"fg", 20, i));
    SetMemberRange(group, 120);
    ASSERT_EQ(data.AddFaxGroup(1, &group), ABIF_OK);
  }
  for (int i = 1; i <= CAbifData::kDefaultEMailGroupLimit; ++i) {
    CAbifEMailGroupData group{};
    group.wNo = static_cast<WORD>(i);
    SetFieldText(group, &CAbifEMailGroupData::szName, Text(Number(u"Mail group ", i), 64, i));
    SetFieldText(group, &CAbifEMailGroupData::szIndexKey, Text(u"mg", 20, i));
    SetMemberRange(group, 10);
    ASSERT_EQ(data.AddEMailGroup(1, &group), ABIF_OK);
  }
  for (int i = 1; i <= CAbifData::kDefaultServerAddressLimit; ++i) {
    CAbifServerAddressData server{};
    server.wNo = static_cast<WORD>(i);
    server.byServerType = static_cast<BYTE>(i % 2);
    server.wPort = static_cast<WORD>(20 + i);
    SetFieldText(server, &CAbifServerAddressData::szName, Text(Number(u"Server ", i), 64, i));
    SetFieldText(server, &CAbifServerAddressData::szServerName, Text(Number(u"host", i), 64, i));
    SetFieldText(server, &CAbifServerAddressData::szLoginName, Text(Number(u"user", i), 97, i));
    SetFieldText(server, &CAbifServerAddressData::szPassword, Text(Number(u"pw", i), 32, i));
    SetFieldText(server, &CAbifServerAddressData::szPath, Text(Number(u"/scan/", i), 96, i));
    SetFieldText(server, &CAbifServerAddressData::szShareName, Text(Number(u"share", i), 32, i));
    ASSERT_EQ(data.AddServerAddress(1, &server), ABIF_OK);
  }
  CAbifEMailSubjectData subject{};
  SetFieldText(subject, &CAbifEMailSubjectData::szSubject, Text(u"Scan from the machine ", 50, 3));
  ASSERT_EQ(data.AddEMailSubject(1, &subject), ABIF_OK);
  CAbifEMailBodyData body{};
  // The line break puts control characters inside a field, so a round trip has to tell them from
  // the units that end fields and records.
  SetFieldText(body, &CAbifEMailBodyData::szBody, Text(u"Dear reader,\r\nhere is the scan. ", 200, 5));
  ASSERT_EQ(data.AddEMailBody(1, &body), ABIF_OK);
}

// Covers the six lists filled above; PC-Fax entries have no bit here.
inline constexpr DWORD kMachineKinds = ABIF_KIND_CONTACT | ABIF_KIND_FAXGROUP | ABIF_KIND_EMAILGROUP |
                                       ABIF_KIND_SERVERADDRESS | ABIF_KIND_EMAILSUBJECT | ABIF_KIND_EMAILBODY;

// Stream units: the header, then whatever follows.
inline Units Header() {
  Units units(CUnicodeFile::kHeaderText.begin(), CUnicodeFile::kHeaderText.end());
  units.push_back(CUnicodeFile::kRecordEnd);
  return units;
}

// An empty text still adds its end mark, so the fields after it keep their places.
inline void AppendText(Units& units, std::u16string_view text) {
  units.insert(units.end(), text.begin(), text.end());
  units.push_back(CUnicodeFile::kFieldEnd);
}

// The number is stored as one unit with its value, not as digits: 77 becomes the unit 77 and the
// end mark.
inline void AppendWord(Units& units, WORD value) {
  units.push_back(value);
  units.push_back(CUnicodeFile::kFieldEnd);
}

// A contact record as the writer lays it out.
inline Units ContactRecord(WORD no, std::u16string_view name, BYTE favorite = 0, std::u16string_view fax = u"1",
                           std::u16string_view mail = u"a@b") {
  // Braces make a vector that holds the type unit; parentheses would take the type as a count.
  // ContactRecord(1, u"A") comes to 15 units: the type, 2 for the number, 2 for "A", 1 for the
  // empty field, 2 for the favorite mark, 2 for "1", 4 for "a@b" and the record end.
  Units units{CGBKFile::kTypeContact};
  AppendWord(units, no);
  AppendText(units, name);
  AppendText(units, u"");
  AppendWord(units, favorite);
  AppendText(units, fax);
  AppendText(units, mail);
  units.push_back(CUnicodeFile::kRecordEnd);
  return units;
}

inline Units SubjectRecord(std::u16string_view text) {
  Units units{CGBKFile::kTypeEMailSubject};
  AppendText(units, text);
  units.push_back(CUnicodeFile::kRecordEnd);
  return units;
}

inline Units Concat(std::initializer_list<Units> parts) {
  Units all;
  for (const Units& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Writes `units` as the payload of a backup container keyed by `password`.
inline void WriteBackupPayload(const std::filesystem::path& path, const Units& units,
                               std::u16string_view password = u"") {
  const streamtest::Bytes bytes = streamtest::ToBytes(units);
  CGBKFile file;
  // The password goes in before Open, as in ReadBackupPayload. SetLength(0) drops an earlier
  // payload, so that a shorter one written to the same path leaves no tail. The units are not
  // checked, so a malformed stream can be written too.
  file.SetPassword(password, kTestCodePage, kDefaultBackupKey);
  file.Open(path, kWriteFlags);
  file.SetLength(0);
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.Close();
}

// The plain payload of a backup container, as units.
inline Units ReadBackupPayload(const std::filesystem::path& path, std::u16string_view password = u"") {
  CGBKFile file;
  file.SetPassword(password, kTestCodePage, kDefaultBackupKey);
  file.Open(path, kReadFlags);
  const Units units = streamtest::ToUnits(streamtest::ReadAll(file));
  file.Close();
  return units;
}

}  // namespace gbktest
