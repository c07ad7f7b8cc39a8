/*
 * Checks the rules that order the record list: the rank of each record kind, the text a column
 * sorts by, the comparison of two rows, and the mapping between sort commands and columns. Tests
 * that need records build one sample book in memory and name its rows by 32-bit keys. Column,
 * direction and book reach the comparison through a SortContext that only points to the book, so
 * the book has to outlive the sort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AddressBook/resources/Resource.h"
#include "AddressBook/views/rules/ListSort.h"
#include "ViewRecords.h"
#include "platform/base/Text.h"

namespace {

using namespace viewtest;

// A book of every row kind: contacts 1 (Baker) and 12 (adams), servers 2 (SMB) and 5
// (FTP), PC-Fax entries 3 and 4, groups of each kind.
CAdrData Book() {
  // Ids repeat across kinds: contact 1 and fax group 1, server 2 and e-mail group 2. An id alone
  // therefore does not name a row, and the ID column has ties.
  CAdrData book;
  const auto baker = Contact(1, u"Baker", u"0312", u"b@example", u"BAKER", 1);
  const auto adams = Contact(12, u"adams", u"", u"a@example", u"ADAMS");
  book.SetAioContact(&baker);
  book.SetAioContact(&adams);
  const auto smb = Server(2, u"Scans", ADRSERVER_SMB, u"fileserver", u"Share", 445);
  const auto ftp = Server(5, u"Archive", ADRSERVER_FTP, u"10.0.0.2", u"", 21);
  book.SetAioServer(&smb);
  book.SetAioServer(&ftp);
  const auto supplier = PcFax(3, u"Supplier", u"0555", u"Acme", u"line1\r\nline2", 2000);
  const auto client = PcFax(4, u"Client", u"0444", u"Zeta", u"", 1000);
  book.SetPcFax(&supplier);
  book.SetPcFax(&client);
  auto big = MakeGroup<CAdrGroupAioFax>(1, u"Big", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  auto small = MakeGroup<CAdrGroupAioEmail>(2, u"Small", {1, 12});
  auto clients = MakeGroup<CAdrGroupPcFax>(6, u"Clients", {4});
  // 1500 lies between the 1000 of Client and the 2000 of Supplier, so the group lands between the
  // two entries when sorting by update time.
  clients.m_updateTime = 1500;
  book.SetAioFaxGroup(&big);
  book.SetAioEmailGroup(&small);
  book.SetPcFaxGroup(&clients);
  return book;
}

// A key holds the record kind in its high 16 bits and the record id in its low 16 bits: 0x3000C is
// kind 0x30000 with id 12, which is adams.
constexpr ItemKey kBaker = 0x30001, kAdams = 0x3000C, kSmb = 0x40002, kFtp = 0x40005, kSupplier = 0x80003,
                  kClient = 0x80004, kBig = 0x1000001, kSmall = 0x2000002, kClients = 0x8000006;

// Sorts its own copy of the keys, so both directions can start from the same input order. The
// three-way result becomes the "less than" that std::stable_sort needs by testing for below zero;
// testing for zero or below would call equal rows less than each other and break the sort's
// contract.
std::vector<ItemKey> Sorted(std::vector<ItemKey> keys, ColumnId column, bool ascending, const CAdrData& book) {
  const SortContext context{column, ascending, &book};
  std::stable_sort(keys.begin(), keys.end(),
                   [&](ItemKey a, ItemKey b) { return CompareItems(a, b, &context) < 0; });
  return keys;
}

// Kinds with the same rank mix in the Type column: a contact and a fax group tie at 0, while an
// e-mail group comes after both at 1.
TEST(ListSortTest, TypeOrderPutsContactsAndFaxGroupsFirstAndThePcFaxBookLast) {
  EXPECT_EQ(TypeOrder(kBig), 0);
  EXPECT_EQ(TypeOrder(kBaker), 0);
  EXPECT_EQ(TypeOrder(kSmall), 1);
  EXPECT_EQ(TypeOrder(kSmb), 2);
  EXPECT_EQ(TypeOrder(kSupplier), 3);
  EXPECT_EQ(TypeOrder(kClients), 3);
}

TEST(ListSortTest, SortTextsComeFromTheRecordsOfTheSnapshot) {
  const CAdrData book = Book();
  const struct {
    ItemKey key;
    ColumnId column;
    std::string text;
  } cases[] = {
      {kBaker, COLUMN_NAME, "Baker"},
      {kBaker, COLUMN_REGISTER_GROUP_INFO, "0312 / b@example"},
      {kAdams, COLUMN_REGISTER_GROUP_INFO, "a@example"},
      {kBaker, COLUMN_FAX_NUMBER, "0312"},
      {kBaker, COLUMN_EMAIL_ADDRESS, "b@example"},
      {kBaker, COLUMN_INDEX_KEY, "BAKER"},
      {kBaker, COLUMN_FAVORITE, "ON"},
      {kAdams, COLUMN_FAVORITE, "OFF"},
      {kBaker, COLUMN_COMPANY, ""},
      {kSmb, COLUMN_REGISTER_GROUP_INFO, "fileserver"},
      {kSmb, COLUMN_SERVER_NAME, "fileserver"},
      {kSmb, COLUMN_SERVER_TYPE, "Computer (SMB)"},
      {kFtp, COLUMN_SERVER_TYPE, "Server (FTP)"},
      {kSmb, COLUMN_SHARE_NAME, "Share"},
      {kSmb, COLUMN_PATH, "/in"},
      {kSmb, COLUMN_LOGIN_NAME, "scanner"},
      {kSupplier, COLUMN_REGISTER_GROUP_INFO, "0555"},
      {kSupplier, COLUMN_FAX_NUMBER, "0555"},
      {kSupplier, COLUMN_COMPANY, "Acme"},
      {kSupplier, COLUMN_NOTE, "line1\r\nline2"},
      {kBig, COLUMN_REGISTER_GROUP_INFO, "(10)"},
      {kBig, COLUMN_NAME, "Big"},
      {kClients, COLUMN_REGISTER_GROUP_INFO, "(1)"},
      {kClients, COLUMN_INDEX_KEY, ""},
      {0x30063, COLUMN_NAME, ""},
  };
  // A column that a kind has no value for gives an empty text, as does a key without a record:
  // 0x30063 is contact 99, which the book lacks. With no fax number, adams gets just the e-mail
  // address, without the " / " between the two.
  for (const auto& c : cases) {
    EXPECT_EQ(qm::Utf16ToUtf8(GetSortText(book, c.column, c.key)), c.text) << std::hex << c.key << " " << c.column;
  }
}

TEST(ListSortTest, EachColumnSortsBothWays) {
  const CAdrData book = Book();
  // The descending lists are not the ascending ones reversed, because ties stay in this input
  // order both ways: by type, kBaker, kAdams and kBig share rank 0 and keep that sequence in both.
  const std::vector<ItemKey> all{kBaker, kAdams, kSmb, kFtp, kSupplier, kClient, kBig, kSmall, kClients};
  const struct {
    ColumnId column;
    std::vector<ItemKey> ascending;
    std::vector<ItemKey> descending;
  } cases[] = {
      // Equal values keep the input order (the sort here is stable).
      {COLUMN_TYPE,
       {kBaker, kAdams, kBig, kSmall, kSmb, kFtp, kSupplier, kClient, kClients},
       {kSupplier, kClient, kClients, kSmb, kFtp, kSmall, kBaker, kAdams, kBig}},
      {COLUMN_REGISTER_GROUP,
       {kBaker, kAdams, kSmb, kFtp, kSupplier, kClient, kBig, kSmall, kClients},
       {kBig, kSmall, kClients, kBaker, kAdams, kSmb, kFtp, kSupplier, kClient}},
      // PC-Fax rows count as number 0.
      {COLUMN_ID,
       {kSupplier, kClient, kClients, kBaker, kBig, kSmb, kSmall, kFtp, kAdams},
       {kAdams, kFtp, kSmb, kSmall, kBaker, kBig, kSupplier, kClient, kClients}},
      {COLUMN_UPDATED_ON,
       {kBaker, kAdams, kSmb, kFtp, kBig, kSmall, kClient, kClients, kSupplier},
       {kSupplier, kClients, kClient, kBaker, kAdams, kSmb, kFtp, kBig, kSmall}},
      {COLUMN_PORT_NUMBER,
       {kBaker, kAdams, kSupplier, kClient, kBig, kSmall, kClients, kFtp, kSmb},
       {kSmb, kFtp, kBaker, kAdams, kSupplier, kClient, kBig, kSmall, kClients}},
  };
  // Rows without a value sort as the lowest. By port, the contacts, PC-Fax rows and groups come
  // first, then 21 (kFtp), then 445 (kSmb); descending puts 445 and 21 in front.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(Sorted(all, c.column, true, book), c.ascending);
    EXPECT_EQ(Sorted(all, c.column, false, book), c.descending);
  }
}

TEST(ListSortTest, TextColumnsCompareTheirTextsAndCountsSortAsText) {
  const CAdrData book = Book();
  const SortContext byName{COLUMN_NAME, true, &book};
  EXPECT_LT(CompareItems(kBaker, kSupplier, &byName), 0);
  EXPECT_GT(CompareItems(kSupplier, kClient, &byName), 0);
  EXPECT_EQ(CompareItems(kBaker, kBaker, &byName), 0);
  // The direction is applied inside the comparison: the pair that was below zero ascending is
  // above zero here, and the caller does not swap the rows.
  const SortContext byNameDown{COLUMN_NAME, false, &book};
  EXPECT_GT(CompareItems(kBaker, kSupplier, &byNameDown), 0);
  // Member counts compare as text: "(10)" sorts before "(2)".
  auto two = MakeGroup<CAdrGroupAioFax>(3, u"Two", {1, 2});
  // A separate book with two fax groups of 10 and 2 members. Their texts first differ at the
  // second character, and "1" is below "2", so the larger group comes first.
  CAdrData counts;
  const auto big = MakeGroup<CAdrGroupAioFax>(1, u"Big", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  counts.SetAioFaxGroup(&big);
  counts.SetAioFaxGroup(&two);
  const SortContext byCount{COLUMN_REGISTER_GROUP_INFO, true, &counts};
  EXPECT_LT(CompareItems(0x1000001, 0x1000003, &byCount), 0);
}

TEST(ListSortTest, WithoutAContextOrBeyondTheLastColumnRowsCompareEqual) {
  const CAdrData book = Book();
  EXPECT_EQ(CompareItems(kBaker, kSupplier, nullptr), 0);
  const SortContext noBook{COLUMN_NAME, true, nullptr};
  EXPECT_EQ(CompareItems(kBaker, kSupplier, &noBook), 0);
  // Column ids run from 0 to 17, so 18 is the first one past the end.
  const SortContext beyond{18, true, &book};
  EXPECT_EQ(CompareItems(kBaker, kSupplier, &beyond), 0);
}

TEST(ListSortTest, EverySortCommandNamesItsColumn) {
  const struct {
    UINT command;
    ColumnId column;
  } cases[] = {
      {32789, 0},  {32790, 1},  {32791, 2},  {32792, 3},  {32793, 4},  {32798, 5},
      {32799, 6},  {32800, 7},  {32796, 8},  {32801, 9},  {32797, 10}, {32802, 11},
      {32803, 12}, {32804, 13}, {32794, 14}, {32795, 15}, {61374, 16}, {61375, 17},
  };
  // Both directions of the mapping are checked on each pair, since the command numbers do not
  // follow the column order: column 5 is 32798 but column 8 is 32796.
  for (const auto& c : cases) {
    EXPECT_EQ(SortCommandToColumnId(c.command), c.column) << c.command;
    EXPECT_EQ(SortCommandFromColumnId(c.column), c.command) << c.column;
  }
  // An unknown command gives 0, the same answer as command 32789, so the result alone cannot tell
  // the two apart. The other way round, an unknown column gives 0, which is none of the commands
  // above.
  EXPECT_EQ(SortCommandToColumnId(32805), 0);
  EXPECT_EQ(SortCommandToColumnId(ID_EDIT_FIND), 0);
  EXPECT_EQ(SortCommandFromColumnId(18), 0u);
}

}  // namespace
