/*
 * Checks the flat list of texts that describes one record, built from an in-memory book and an
 * item key. Labels and values alternate, and groups or memberships follow the fixed pairs as a
 * heading with one line per related record. Each test fills a book, asks for a key whose high word
 * is the kind and whose low word is the number, and compares the result as UTF-8 so that failures
 * print readably. The member list is also tested directly, for its sorting and its empty case.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AddressBook/resources/Resource.h"
#include "AddressBook/views/rules/DetailTexts.h"
#include "ViewRecords.h"
#include "platform/base/Text.h"

namespace {

using namespace viewtest;
using Lines = std::vector<std::string>;

Lines Utf8(const std::vector<std::u16string>& texts) {
  Lines lines;
  for (const auto& text : texts) lines.push_back(qm::Utf16ToUtf8(text));
  return lines;
}

Lines Detail(const CAdrData& book, ItemKey key) {
  std::vector<std::u16string> texts;
  // A failed build is reported with its key in hex but does not stop the test, so the comparison
  // in the caller still runs and shows what was produced.
  EXPECT_TRUE(BuildDetailTexts(book, texts, key)) << std::hex << key;
  return Utf8(texts);
}

TEST(DetailTextsTest, AContactShowsSixPairs) {
  CAdrData book;
  const auto contact = Contact(7, u"Dubois, Julien", u"0477-555-0133", u"julien@example", u"DUBOIS", 1);
  book.SetAioContact(&contact);
  // Key 0x30007 is kind 0x0003 with number 7, and the number is shown padded to three digits.
  EXPECT_EQ(Detail(book, 0x30007), (Lines{"ID : ", "007", "Name : ", "Dubois, Julien", "Index Key : ", "DUBOIS",
                                          "Email Address : ", "julien@example", "Fax Number : ", "0477-555-0133",
                                          "Favorite : ", "ON"}));
}

TEST(DetailTextsTest, AServerShowsTheShareNameOnlyForAComputerAndNeverThePassword) {
  CAdrData book;
  const auto ftp = Server(1, u"Archive", ADRSERVER_FTP, u"10.0.0.2", u"Share", 21);
  const auto smb = Server(2, u"Scans", ADRSERVER_SMB, u"fileserver", u"Share", 445);
  book.SetAioServer(&ftp);
  book.SetAioServer(&smb);
  // The record has a share name, yet an FTP server gets no such pair: seven pairs make 14 texts,
  // against 16 for the SMB computer below.
  EXPECT_EQ(Detail(book, 0x40001), (Lines{"ID : ", "001", "Name : ", "Archive", "Server Name / IP Address : ",
                                          "10.0.0.2", "Server Type : ", "Server (FTP)", "Path : ", "/in",
                                          "Login Name : ", "scanner", "Port Number : ", "21"}));
  const Lines computer = Detail(book, 0x40002);
  ASSERT_EQ(computer.size(), 16u);
  EXPECT_EQ(computer[6], "Server Type : ");
  EXPECT_EQ(computer[7], "Computer (SMB)");
  EXPECT_EQ(computer[8], "Share Name : ");
  EXPECT_EQ(computer[9], "Share");
  // The count compares whole texts, so it looks for a value that is exactly this word.
  EXPECT_EQ(std::count(computer.begin(), computer.end(), "secret"), 0);
}

TEST(DetailTextsTest, AFaxGroupListsItsMembersNumberedByName) {
  CAdrData book;
  // Bob is stored first and also comes first in the member list, so finding Al on top proves that
  // the lines are sorted by name. The printed numbers are the contacts' own, not positions in the
  // list.
  const auto bob = Contact(3, u"Bob", u"0333", u"");
  const auto al = Contact(1, u"Al", u"0111", u"al@example");
  book.SetAioContact(&bob);
  book.SetAioContact(&al);
  auto group = MakeGroup<CAdrGroupAioFax>(2, u"Pair", {3, 1});
  group.m_indexKey = u"PAIR";
  book.SetAioFaxGroup(&group);
  // The heading stands in the label column beside the first member. Each further member gets an
  // empty label, which keeps the list in pairs: 8 fixed texts, then 2 per member.
  EXPECT_EQ(Detail(book, 0x1000002),
            (Lines{"ID : ", "002", "Group Name : ", "Pair", "Index Key : ", "PAIR", "Favorite : ", "OFF",
                   "Members in Group :", "001. Al (0111)", "", "003. Bob (0333)"}));
}

TEST(DetailTextsTest, AnEmailGroupListsTheAddressesOfItsMembers) {
  CAdrData book;
  const auto al = Contact(1, u"Al", u"0111", u"al@example");
  book.SetAioContact(&al);
  const auto group = MakeGroup<CAdrGroupAioEmail>(4, u"Mail", {1});
  book.SetAioEmailGroup(&group);
  const Lines texts = Detail(book, 0x2000004);
  // Four fixed pairs and one heading with its member give 10 texts; the same contact now appears
  // with its e-mail address instead of its fax number.
  ASSERT_EQ(texts.size(), 10u);
  EXPECT_EQ(texts[8], "Members in Group :");
  EXPECT_EQ(texts[9], "001. Al (al@example)");
}

TEST(DetailTextsTest, AMissingMemberIsPassedOverAndTheOthersAreListed) {
  CAdrData book;
  const auto zed = Contact(9, u"Zed", u"0999", u"");
  const auto noFax = Contact(4, u"Mail only", u"", u"m@example");
  book.SetAioContact(&zed);
  book.SetAioContact(&noFax);
  // 2 is not in the book and 4 has no fax number: both are left out, 9 is still listed.
  const auto group = MakeGroup<CAdrGroupAioFax>(1, u"Gaps", {2, 4, 9});
  book.SetAioFaxGroup(&group);
  const Lines texts = Detail(book, 0x1000001);
  // Only one member line remains beside the heading. A skipped member must not leave an empty pair
  // behind, or the count would be above 10.
  ASSERT_EQ(texts.size(), 10u);
  EXPECT_EQ(texts[9], "009. Zed (0999)");
}

TEST(DetailTextsTest, PcFaxGroupsAndEntriesListEachOtherWithoutNumbers) {
  CAdrData book;
  const auto anna = PcFax(5, u"Anna", u"0555", u"Acme", u"two\r\nlines");
  const auto ben = PcFax(6, u"Ben", u"0666");
  const auto alone = PcFax(7, u"Alone", u"0777");
  book.SetPcFax(&anna);
  book.SetPcFax(&ben);
  book.SetPcFax(&alone);
  const auto west = MakeGroup<CAdrGroupPcFax>(2, u"West", {6, 5});
  const auto east = MakeGroup<CAdrGroupPcFax>(7, u"East", {5});
  book.SetPcFaxGroup(&west);
  book.SetPcFaxGroup(&east);

  // Members are given as 6, 5 but come out by name, Anna before Ben.
  EXPECT_EQ(Detail(book, 0x8000002), (Lines{"Group Name : ", "West", "Updated On : ", "", "Members in Group :",
                                            "Anna (0555)", "", "Ben (0666)"}));
  // The relation is also followed backwards: entry 5 is in both groups, and East precedes West
  // although West was stored first. The line break in the note is kept here.
  EXPECT_EQ(Detail(book, 0x80005),
            (Lines{"Name : ", "Anna", "Updated On : ", "", "Fax Number : ", "0555", "Company : ", "Acme", "Note : ",
                   "two\r\nlines", "This Entry is a member of :", "East", "", "West"}));
  // In no group: the five pairs and no heading.
  EXPECT_EQ(Detail(book, 0x80007).size(), 10u);
}

TEST(DetailTextsTest, EqualNamesKeepTheOrderTheyWereCollectedIn) {
  // Each line holds a number, a name to sort by and a suffix that is appended after it. The two
  // equal names are given as 4 then 1, so a sort that is not stable, or that falls back on the
  // number, could swap them.
  std::vector<_DETAILSORTIF> lines{{4, u"Sam", u" (4)"}, {2, u"Ann", u""}, {1, u"Sam", u" (1)"}};
  std::vector<std::u16string> texts;
  // The last argument turns the three-digit number prefix on, as in "002. Ann".
  AppendMemberList(lines, texts, IDS_DETAIL_MEMBERS_IN_GROUP, TRUE);
  EXPECT_EQ(Utf8(texts), (Lines{"Members in Group :", "002. Ann", "", "004. Sam (4)", "", "001. Sam (1)"}));
}

TEST(DetailTextsTest, WithoutLinesNotEvenTheHeadingIsAppended) {
  std::vector<_DETAILSORTIF> lines;
  std::vector<std::u16string> texts{u"kept"};
  AppendMemberList(lines, texts, IDS_MEMBER_OF, FALSE);
  // The text already in the vector survives, because lines are appended to what the caller has
  // collected.
  EXPECT_EQ(texts, std::vector<std::u16string>{u"kept"});
}

TEST(DetailTextsTest, ARecordNotInTheSnapshotOrAKeyWithoutABuilderGivesNothing) {
  CAdrData book;
  // The first six keys are of kinds that other tests here build successfully, so they fail only
  // because the book is empty. The last two, kinds 0x0001 and 0x0400, have no builder.
  const ItemKey keys[] = {0x30001, 0x40001, 0x80001, 0x1000001, 0x2000001, 0x8000001, 0x10001, 0x4000001};
  for (ItemKey key : keys) {
    std::vector<std::u16string> texts;
    EXPECT_FALSE(BuildDetailTexts(book, texts, key)) << std::hex << key;
    EXPECT_TRUE(texts.empty());
  }
}

}  // namespace
