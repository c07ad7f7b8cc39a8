/*
 * Checks the conversions between address book records and their packed CAbif structures. The first
 * tests pack a record, unpack it into a fresh one and compare the two, with texts at their maximum
 * length and full member arrays. The later ones give texts that are too long, or fill the packed
 * structure by hand to try missing terminators, refused numbers and member counts larger than the
 * array.
 */
#include <gtest/gtest.h>

#include <string>

#include "AddressBook/model/GroupOps.h"
#include "AddressBook/model/RecordConversion.h"

namespace {

// A text of `units` characters that runs through several letters.
std::u16string Text(std::size_t units, char16_t first = u'a') {
  // The letters restart after 26 characters, so Text(28) ends in z, a, b, and a start of u'0' runs
  // from 0 up to I. A varied text shows a shifted field, which one repeated letter could hide.
  std::u16string text;
  for (std::size_t i = 0; i < units; ++i) text.push_back(static_cast<char16_t>(first + i % 26));
  return text;
}

}  // namespace

TEST(RecordConversion, PcFaxRoundTripAtMaximumLengths) {
  CAdrMemberPcFax entry;
  entry.SetId(500);
  entry.SetName(Text(64));
  entry.m_faxNumber = Text(50, u'A');
  entry.m_company = Text(64, u'b');
  entry.m_note = Text(254, u'c');
  entry.m_commMode = 0x1FF;  // only the low 8 bits travel
  entry.m_updateTime = 1700000000123LL;
  entry.m_modified = 1;
  CAbifMyFaxData packed{};
  ASSERT_TRUE(PcFaxToMyFax(&entry, &packed));
  EXPECT_EQ(static_cast<int>(packed.wNo), 500);
  EXPECT_EQ(packed.byCommMode, 0xFF);
  CAdrMemberPcFax back;
  ASSERT_TRUE(MyFaxToPcFax(&packed, &back));
  // The source now gets what survives the byte field, 0x1FF cut to 0xFF, so that the comparison
  // expects the eight bits that travelled.
  entry.m_commMode = 0xFF;
  EXPECT_TRUE(back.IsEqual(&entry));
  // The time needs more than 32 bits and has to come back whole. The modified flag does not
  // travel: the source has 1, the result 0, and IsEqual above accepts that difference.
  EXPECT_EQ(back.m_updateTime, 1700000000123LL);
  EXPECT_EQ(back.m_modified, 0);
}

TEST(RecordConversion, ContactAndServerRoundTripAtMaximumLengths) {
  CAdrMemberAioContact contact;
  contact.SetId(120);
  contact.SetName(Text(64));
  contact.m_indexKey = Text(20, u'k');
  contact.m_favorite = 1;
  contact.m_emailAddress = Text(64, u'e');
  contact.m_faxNumber = Text(50, u'0');
  CAbifContactData packedContact{};
  ASSERT_TRUE(AioContactToContact(&contact, &packedContact));
  CAdrMemberAioContact contactBack;
  ASSERT_TRUE(ContactToAioContact(&packedContact, &contactBack));
  EXPECT_TRUE(contactBack.IsEqual(&contact));

  for (WORD type : {ADRSERVER_FTP, ADRSERVER_SMB}) {
    CAdrMemberAioServer server;
    server.SetId(32);
    server.m_serverType = type;
    server.SetName(Text(64));
    server.m_serverName = Text(64, u'h');
    // 65535 is the largest 16-bit value, so a narrower field on the way would change it.
    server.m_port = 65535;
    server.m_loginName = Text(97, u'l');
    server.m_password = Text(32, u'p');
    server.m_path = Text(96, u'q');
    server.m_shareName = Text(32, u's');
    CAbifServerAddressData packed{};
    ASSERT_TRUE(AioServerToServerAddress(&server, &packed));
    CAdrMemberAioServer back;
    ASSERT_TRUE(ServerAddressToAioServer(&packed, &back));
    EXPECT_TRUE(back.IsEqual(&server)) << type;
  }
}

TEST(RecordConversion, GroupsRoundTripWithFullMemberArrays) {
  CAdrGroupAioFax fax;
  fax.SetId(6);
  fax.m_name = Text(64);
  fax.m_indexKey = Text(20, u'i');
  fax.m_favorite = 1;
  // Ids 1 to 120 fill the packed member array to its last slot.
  for (WORD id = 1; id <= 120; ++id) fax.AddMember(id);
  CAbifFaxGroupData packedFax{};
  ASSERT_TRUE(AioGroupToFaxGroup(&fax, &packedFax));
  EXPECT_EQ(static_cast<int>(packedFax.wMemberCount), 120);
  CAdrGroupAioFax faxBack;
  ASSERT_TRUE(FaxGroupToAioGroup(&packedFax, &faxBack));
  EXPECT_TRUE(IsEqualAioGroup(&faxBack, &fax));

  CAdrGroupAioEmail mail;
  mail.SetId(10);
  mail.m_name = Text(64);
  // Both bounds are included, so this adds ten members, among them 120, the highest contact number
  // the conversion accepts.
  for (WORD id = 111; id <= 120; ++id) mail.AddMember(id);
  CAbifEMailGroupData packedMail{};
  ASSERT_TRUE(AioGroupToFaxGroup(&mail, &packedMail));
  CAdrGroupAioEmail mailBack;
  ASSERT_TRUE(FaxGroupToAioGroup(&packedMail, &mailBack));
  EXPECT_TRUE(IsEqualAioGroup(&mailBack, &mail));

  CAdrGroupPcFax pc;
  pc.SetId(500);
  pc.m_name = Text(64);
  pc.m_updateTime = 42;
  // Ids 471 to 500 make thirty members.
  for (WORD id = 471; id <= 500; ++id) pc.AddMember(id);
  CAbifMyFaxGroupData packedPc{};
  ASSERT_TRUE(PcFaxGroupToMyFaxGroup(&pc, &packedPc));
  CAdrGroupPcFax pcBack;
  ASSERT_TRUE(MyFaxGroupToPcFaxGroup(&packedPc, &pcBack));
  EXPECT_TRUE(IsEqualPcFaxGroup(&pcBack, &pc));
  EXPECT_EQ(pcBack.m_updateTime, 42);
}

TEST(RecordConversion, SubjectAndBodyRoundTrip) {
  CAdrSubComm subComm;
  subComm.m_subject = Text(50);
  subComm.m_body = Text(200, u'B');
  CAbifEMailSubjectData subject{};
  CAbifEMailBodyData body{};
  // One record is split over two packed structures, and both are needed to rebuild it.
  ASSERT_TRUE(SubCommToSubjectBody(&subComm, &subject, &body));
  CAdrSubComm back;
  ASSERT_TRUE(SubjectBodyToSubComm(&subject, &body, &back));
  EXPECT_TRUE(back.IsEqual(&subComm));
}

TEST(RecordConversion, LongTextsAreCutToTheirField) {
  CAdrMemberAioContact contact;
  contact.SetId(1);
  // Both texts are longer than their fields, 100 characters against 64 and 80 against 50. The
  // conversion still reports success and keeps the beginning of each.
  contact.SetName(Text(100));
  contact.m_faxNumber = Text(80, u'0');
  CAbifContactData packed{};
  ASSERT_TRUE(AioContactToContact(&contact, &packed));
  CAdrMemberAioContact back;
  ASSERT_TRUE(ContactToAioContact(&packed, &back));
  // Text(64) is the start of Text(100), because a character depends only on its position.
  EXPECT_EQ(back.GetName(), Text(64));
  EXPECT_EQ(back.m_faxNumber, Text(50, u'0'));
  // The e-mail field after the name is untouched by the cut name.
  EXPECT_TRUE(back.m_emailAddress.empty());
}

TEST(RecordConversion, RecordsWithoutTerminatorStopAtTheirField) {
  CAbifContactData packed{};
  packed.wNo = 7;
  // Every unit of both arrays is filled, which leaves no terminating zero for the reader to find.
  for (auto& unit : packed.szName) unit = u'n';
  for (auto& unit : packed.szIndexKey) unit = u'k';
  CAdrMemberAioContact contact;
  ASSERT_TRUE(ContactToAioContact(&packed, &contact));
  // The array has 65 units, 64 characters and the terminator. With the terminator overwritten all
  // 65 are read as text and reading stops at the end of the array; the index key does the same at
  // 21.
  EXPECT_EQ(contact.GetName(), std::u16string(65, u'n'));
  EXPECT_EQ(contact.m_indexKey, std::u16string(21, u'k'));
}

TEST(RecordConversion, RejectedRecords) {
  CAbifServerAddressData server{};
  server.wNo = 1;
  // With number 1 in place, it is the server type that gets this record refused.
  server.byServerType = 2;
  CAdrMemberAioServer aioServer;
  EXPECT_FALSE(ServerAddressToAioServer(&server, &aioServer));

  struct Case {
    WORD number;
    bool accepted;
  };
  // Contact numbers run from 1 to 120, and the cases stand on both sides of each end.
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{120, true}, Case{121, false}}) {
    CAbifContactData contact{};
    contact.wNo = c.number;
    CAdrMemberAioContact aioContact;
    // Comparing with FALSE turns the BOOL into a bool, so that a non-zero result other than 1 also
    // counts as accepted.
    EXPECT_EQ(ContactToAioContact(&contact, &aioContact) != FALSE, c.accepted) << c.number;
  }
  CAbifFaxGroupData group{};
  // Fax group 6 converts in the round trip above; 7 is refused.
  group.wNo = 7;
  CAdrGroupAioFax aioGroup;
  EXPECT_FALSE(FaxGroupToAioGroup(&group, &aioGroup));
}

TEST(RecordConversion, MemberCountBeyondTheArrayReadsOnlyTheArray) {
  CAbifFaxGroupData group{};
  group.wNo = 1;
  // The count claims 500 members where the array has 120. The conversion still succeeds and takes
  // just the 120 that exist.
  group.wMemberCount = 500;
  for (int i = 0; i < 120; ++i) group.wMembers[i] = static_cast<uint16_t>(i + 1);
  CAdrGroupAioFax aioGroup;
  ASSERT_TRUE(FaxGroupToAioGroup(&group, &aioGroup));
  EXPECT_EQ(aioGroup.GetMemberCount(), 120);

  CAbifEMailGroupData mail{};
  mail.wNo = 1;
  mail.wMemberCount = 3;
  // The number 9 stands twice within the count of 3, so the group ends up with 9 and 4, two
  // members.
  mail.wMembers[0] = 9;
  mail.wMembers[1] = 4;
  mail.wMembers[2] = 9;
  mail.wMembers[3] = 77;  // beyond the count
  CAdrGroupAioEmail aioMail;
  ASSERT_TRUE(FaxGroupToAioGroup(&mail, &aioMail));
  EXPECT_EQ(aioMail.GetMemberCount(), 2);
  EXPECT_TRUE(aioMail.IsMember(4));
  EXPECT_FALSE(aioMail.IsMember(77));
}
