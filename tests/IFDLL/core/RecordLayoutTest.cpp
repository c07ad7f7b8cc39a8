// The packed record layouts are a binary interface: values written through the structures
// land at their byte offsets in little-endian order. Sizes and offsets themselves are
// checked by the static_asserts of Tolvexa.h.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RecordSupport.h"
#include "Tolvexa.h"

namespace {

// Copies the record's memory as it lies, so that the tests can look at byte offsets without going
// through the fields they check.
template <typename T>
std::vector<unsigned char> Bytes(const T& record) {
  std::vector<unsigned char> bytes(sizeof(T));
  std::memcpy(bytes.data(), &record, sizeof(T));
  return bytes;
}

// A 16-bit value or UTF-16 unit at an offset, little-endian.
unsigned Unit(const std::vector<unsigned char>& bytes, std::size_t offset) {
  return bytes[offset] | (bytes[offset + 1] << 8);
}

// Fields written through the structure land at their documented byte offsets,
// little-endian, with no padding (several stand at odd offsets).
TEST(RecordLayout, MyFaxFieldsAtTheirOffsets) {
  // Starts as zeros, so a one-letter text leaves its letter in the first unit of its field and
  // zeros behind it.
  CAbifMyFaxData entry{};
  entry.wNo = 0x1234;
  SetFieldText(entry, &CAbifMyFaxData::szName, u"N");
  SetFieldText(entry, &CAbifMyFaxData::szFaxNo, u"F");
  SetFieldText(entry, &CAbifMyFaxData::szCompany, u"C");
  SetFieldText(entry, &CAbifMyFaxData::szNote, u"O");
  entry.byCommMode = 0x5A;
  entry.tUpdated = -2;
  SetFieldText(entry, &CAbifMyFaxData::szReserved, u"R");
  const auto bytes = Bytes(entry);
  EXPECT_EQ(Unit(bytes, 0), 0x1234u);
  EXPECT_EQ(Unit(bytes, 2), unsigned('N'));
  // Offset 175 is odd, which is why Unit puts the value together from two bytes instead of reading
  // a 16-bit number there.
  EXPECT_EQ(Unit(bytes, 175), unsigned('F'));
  EXPECT_EQ(Unit(bytes, 277), unsigned('C'));
  EXPECT_EQ(Unit(bytes, 407), unsigned('O'));
  EXPECT_EQ(bytes[917], 0x5A);
  // -2 is 0xFFFFFFFFFFFFFFFE in 64 bits. The low byte 0xFE comes first at 918, followed by seven
  // bytes of 0xFF at 919 to 925, and the next field starts at 926.
  EXPECT_EQ(bytes[918], 0xFE);
  for (std::size_t i = 919; i < 926; ++i) EXPECT_EQ(bytes[i], 0xFF) << i;
  EXPECT_EQ(Unit(bytes, 926), unsigned('R'));
}

TEST(RecordLayout, GroupMembersAtTheirOffsets) {
  const auto myFaxGroup = Bytes(test::MyFaxGroup(1, u"G", {0x0102, 0x0304}));
  // The count comes from the length of the member list. It takes two bytes, so slot 0 follows at
  // 185 and slot 1 at 187.
  EXPECT_EQ(Unit(myFaxGroup, 183), 2u);
  EXPECT_EQ(Unit(myFaxGroup, 185), 0x0102u);
  EXPECT_EQ(Unit(myFaxGroup, 187), 0x0304u);

  auto faxGroupRecord = test::FaxGroup(1, u"G");
  faxGroupRecord.wMemberCount = 120;
  faxGroupRecord.wMembers[119] = 0xBEEF;
  const auto faxGroup = Bytes(faxGroupRecord);
  EXPECT_EQ(Unit(faxGroup, 175), 120u);
  // Slot i lies at 177 + 2 * i, so the last of the 120 slots, number 119, is at 415.
  EXPECT_EQ(Unit(faxGroup, 177 + 2 * 119), 0xBEEFu);

  auto eMailGroupRecord = test::EMailGroup(1, u"G");
  eMailGroupRecord.byFavorite = 1;
  eMailGroupRecord.wMembers[9] = 0x0A0B;
  const auto eMailGroup = Bytes(eMailGroupRecord);
  EXPECT_EQ(eMailGroup[174], 1);
  // The same rule as for the fax group: slot 9 lies at 177 + 18 = 195. It is set without changing
  // the count, since the layout does not depend on the count.
  EXPECT_EQ(Unit(eMailGroup, 177 + 18), 0x0A0Bu);
}

TEST(RecordLayout, ContactAndServerFieldsAtTheirOffsets) {
  CAbifContactData contact = test::Contact(120, u"N");
  SetFieldText(contact, &CAbifContactData::szIndexKey, u"K");
  contact.byFavorite = 1;
  SetFieldText(contact, &CAbifContactData::szMailAddress, u"M");
  SetFieldText(contact, &CAbifContactData::szFaxNo, u"F");
  const auto c = Bytes(contact);
  EXPECT_EQ(Unit(c, 0), 120u);
  EXPECT_EQ(Unit(c, 132), unsigned('K'));
  EXPECT_EQ(c[174], 1);
  EXPECT_EQ(Unit(c, 175), unsigned('M'));
  EXPECT_EQ(Unit(c, 305), unsigned('F'));

  CAbifServerAddressData server = test::ServerAddress(32, u"N");
  server.byServerType = 1;
  SetFieldText(server, &CAbifServerAddressData::szServerName, u"S");
  server.wPort = 445;
  SetFieldText(server, &CAbifServerAddressData::szLoginName, u"L");
  SetFieldText(server, &CAbifServerAddressData::szPassword, u"P");
  SetFieldText(server, &CAbifServerAddressData::szPath, u"D");
  SetFieldText(server, &CAbifServerAddressData::szShareName, u"H");
  const auto s = Bytes(server);
  // The type byte stands between the number and the name, so the name starts at 3 here and not at
  // 2 as in the entry record above.
  EXPECT_EQ(s[2], 1);
  EXPECT_EQ(Unit(s, 3), unsigned('N'));
  EXPECT_EQ(Unit(s, 133), unsigned('S'));
  // 445 is 0x01BD, stored as BD 01.
  EXPECT_EQ(Unit(s, 263), 445u);
  EXPECT_EQ(Unit(s, 265), unsigned('L'));
  EXPECT_EQ(Unit(s, 461), unsigned('P'));
  EXPECT_EQ(Unit(s, 527), unsigned('D'));
  EXPECT_EQ(Unit(s, 721), unsigned('H'));
}

TEST(RecordFields, TextIsCutTerminatedAndReadUpToItsEnd) {
  CAbifEMailSubjectData subject{};
  EXPECT_TRUE(SetFieldText(subject, &CAbifEMailSubjectData::szSubject, u"Grüße"));
  EXPECT_EQ(GetFieldText(subject, &CAbifEMailSubjectData::szSubject), u"Grüße");

  const std::u16string tooLong(60, u'x');
  // The field has 51 units. A text of 60 gives false, yet its first 50 units are stored with a
  // terminator behind them, so false means "cut", not "unchanged".
  EXPECT_FALSE(SetFieldText(subject, &CAbifEMailSubjectData::szSubject, tooLong));
  EXPECT_EQ(GetFieldText(subject, &CAbifEMailSubjectData::szSubject), std::u16string(50, u'x'));
  EXPECT_EQ(subject.szSubject[50], u'\0');

  // A field without a terminator reads as the whole array and no further.
  test::FillField(subject, &CAbifEMailSubjectData::szSubject, u'y');
  EXPECT_EQ(GetFieldText(subject, &CAbifEMailSubjectData::szSubject), std::u16string(51, u'y'));
}

}  // namespace
