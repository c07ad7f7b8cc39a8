/*
 * Checks how each kind of record is turned into one list row: its key, image, group mark and a
 * text for every column. A record fills the columns that apply to it and leaves the others empty,
 * so one set of columns can serve mixed lists. The tests build a record, convert it and read
 * single cells as UTF-8, with further cases for joined addresses, line breaks in notes and the
 * length limit.
 */
#include <gtest/gtest.h>

#include "AddressBook/views/rules/ListRowTexts.h"
#include "ViewRecords.h"
#include "platform/base/Text.h"

namespace {

using namespace viewtest;

// The column identifier is used directly as the index into the row's texts.
std::string Cell(const ListRowCells& row, ColumnId column) { return qm::Utf16ToUtf8(row.texts[column]); }

TEST(ListRowTextsTest, AContactShowsItsNumberNameAddressesIndexKeyAndFavourite) {
  const ListRowCells row = ContactRowCells(Contact(7, u"Dubois, Julien", u"0477", u"j@example", u"DUBOIS", 1));
  EXPECT_EQ(row.key, 0x30007u);
  EXPECT_EQ(row.image, ROWIMAGE_CONTACT);
  EXPECT_FALSE(row.groupMark);
  EXPECT_EQ(Cell(row, COLUMN_TYPE), "   Contact");
  EXPECT_EQ(Cell(row, COLUMN_REGISTER_GROUP), "");
  // A contact's number is not padded in the list, unlike the "002" of a server row or the "007" of
  // the contact's detail texts.
  EXPECT_EQ(Cell(row, COLUMN_ID), "7");
  EXPECT_EQ(Cell(row, COLUMN_NAME), "Dubois, Julien");
  // The information column joins both addresses, while each also has a column of its own.
  EXPECT_EQ(Cell(row, COLUMN_REGISTER_GROUP_INFO), "0477 / j@example");
  EXPECT_EQ(Cell(row, COLUMN_FAX_NUMBER), "0477");
  EXPECT_EQ(Cell(row, COLUMN_EMAIL_ADDRESS), "j@example");
  EXPECT_EQ(Cell(row, COLUMN_INDEX_KEY), "DUBOIS");
  EXPECT_EQ(Cell(row, COLUMN_FAVORITE), "ON");
  EXPECT_EQ(Cell(row, COLUMN_UPDATED_ON), "");
}

TEST(ListRowTextsTest, TheAddressesTextShowsWhatIsPresent) {
  // The separator appears only between two present addresses, so a contact with just one gets no
  // stray " / ".
  const struct {
    std::u16string fax;
    std::u16string email;
    std::string addresses;
  } cases[] = {
      {u"0312", u"a@b", "0312 / a@b"}, {u"0312", u"", "0312"}, {u"", u"a@b", "a@b"}, {u"", u"", ""}};
  for (const auto& c : cases) {
    std::u16string id;
    std::u16string addresses;
    // The function fills two outputs: the unpadded number and the joined addresses.
    FormatContactAddresses(Contact(12, u"X", c.fax, c.email), id, addresses);
    EXPECT_EQ(qm::Utf16ToUtf8(id), "12");
    EXPECT_EQ(qm::Utf16ToUtf8(addresses), c.addresses);
  }
  EXPECT_EQ(Cell(ContactRowCells(Contact(3, u"X", u"", u"")), COLUMN_FAVORITE), "OFF");
}

TEST(ListRowTextsTest, AServerShowsItsTypeAndTheShareNameOnlyForAComputer) {
  const ListRowCells smb = ServerRowCells(Server(2, u"Scans", ADRSERVER_SMB, u"fileserver", u"Share", 445));
  EXPECT_EQ(smb.key, 0x40002u);
  EXPECT_EQ(smb.image, ROWIMAGE_SERVER);
  EXPECT_EQ(Cell(smb, COLUMN_TYPE), "   Server");
  EXPECT_EQ(Cell(smb, COLUMN_ID), "002");
  // For a server the information column repeats the server name, so that a mixed list shows it
  // too.
  EXPECT_EQ(Cell(smb, COLUMN_REGISTER_GROUP_INFO), "fileserver");
  EXPECT_EQ(Cell(smb, COLUMN_SERVER_TYPE), "Computer (SMB)");
  EXPECT_EQ(Cell(smb, COLUMN_SERVER_NAME), "fileserver");
  EXPECT_EQ(Cell(smb, COLUMN_SHARE_NAME), "Share");
  EXPECT_EQ(Cell(smb, COLUMN_PATH), "/in");
  EXPECT_EQ(Cell(smb, COLUMN_LOGIN_NAME), "scanner");
  EXPECT_EQ(Cell(smb, COLUMN_PORT_NUMBER), "445");

  const ListRowCells ftp = ServerRowCells(Server(3, u"Archive", ADRSERVER_FTP, u"10.0.0.2", u"Share", 21));
  EXPECT_EQ(Cell(ftp, COLUMN_SERVER_TYPE), "Server (FTP)");
  // The record does hold a share name; the cell is left empty because of the server type.
  EXPECT_EQ(Cell(ftp, COLUMN_SHARE_NAME), "");
  EXPECT_EQ(Cell(ftp, COLUMN_PORT_NUMBER), "21");
}

TEST(ListRowTextsTest, APcFaxEntryHasNoIdAndItsNoteOnOneLine) {
  const ListRowCells row = PcFaxRowCells(PcFax(9, u"Supplier", u"0555", u"Acme", u"first\r\nsecond\nthird"));
  EXPECT_EQ(row.key, 0x80009u);
  EXPECT_EQ(row.image, ROWIMAGE_PCFAX);
  EXPECT_EQ(Cell(row, COLUMN_TYPE), "   PC Fax Address Book");
  // PC-Fax records show no number, although the key still carries it (9 in 0x80009).
  EXPECT_EQ(Cell(row, COLUMN_ID), "");
  EXPECT_EQ(Cell(row, COLUMN_REGISTER_GROUP_INFO), "0555");
  EXPECT_EQ(Cell(row, COLUMN_FAX_NUMBER), "0555");
  EXPECT_EQ(Cell(row, COLUMN_COMPANY), "Acme");
  // The pair \r\n becomes a single space, while the lone \n stays in the text.
  EXPECT_EQ(Cell(row, COLUMN_NOTE), "first second\nthird");
  EXPECT_EQ(Cell(row, COLUMN_UPDATED_ON), "");
}

TEST(ListRowTextsTest, GroupsShowTheGroupMarkAndTheirMemberCount) {
  auto fax = MakeGroup<CAdrGroupAioFax>(1, u"Branches", {1, 2, 3});
  fax.m_indexKey = u"BRANCH";
  fax.m_favorite = 1;
  const struct {
    ListRowCells row;
    ItemKey key;
    int image;
    std::string type;
    std::string id;
    std::string count;
  } cases[] = {
      {FaxGroupRowCells(fax), 0x1000001, ROWIMAGE_FAXGROUP, "   Fax", "001", "(3)"},
      {EmailGroupRowCells(MakeGroup<CAdrGroupAioEmail>(4, u"Team", {5})), 0x2000004, ROWIMAGE_EMAILGROUP,
       "   Email", "004", "(1)"},
      {PcFaxGroupRowCells(MakeGroup<CAdrGroupPcFax>(30, u"Clients", {})), 0x800001E, ROWIMAGE_PCFAX,
       "   PC Fax Address Book", "", "(0)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.row.key, c.key);
    EXPECT_EQ(c.row.image, c.image);
    EXPECT_TRUE(c.row.groupMark);
    EXPECT_EQ(Cell(c.row, COLUMN_TYPE), c.type);
    EXPECT_EQ(Cell(c.row, COLUMN_REGISTER_GROUP), "   Group");
    EXPECT_EQ(Cell(c.row, COLUMN_ID), c.id);
    // The count is the number of member numbers stored in the group, here without any book to look
    // them up in; an empty group shows "(0)" rather than nothing.
    EXPECT_EQ(Cell(c.row, COLUMN_REGISTER_GROUP_INFO), c.count);
  }
  EXPECT_EQ(Cell(cases[0].row, COLUMN_INDEX_KEY), "BRANCH");
  EXPECT_EQ(Cell(cases[0].row, COLUMN_FAVORITE), "ON");
  // A PC-Fax group has an empty favourite cell, which differs from the "OFF" of a contact that is
  // not a favourite.
  EXPECT_EQ(Cell(cases[2].row, COLUMN_FAVORITE), "");
}

TEST(ListRowTextsTest, ACellHoldsAtMost255Characters) {
  const ListRowCells row = PcFaxRowCells(PcFax(1, u"N", u"1", u"", std::u16string(300, u'x')));
  // The note of 300 characters is cut to 255, not rejected.
  EXPECT_EQ(row.texts[COLUMN_NOTE].size(), 255u);
}

}  // namespace
