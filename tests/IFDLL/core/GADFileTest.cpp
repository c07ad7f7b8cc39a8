// The PC-Fax book file format: container kind and key, record layout, capacity and the
// reading of damaged or unusual streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "GADTestSupport.h"
#include "IFDLL/core/Blowfish.h"
#include "platform/base/Text.h"

namespace {

using namespace gadtest;

WORD Value(WORD value) { return value; }
std::int64_t Value(std::int64_t value) { return value; }

// Every stored field at its largest, in several scripts: 64 units of name within 64
// UTF-8 bytes, 50 of fax number, 64 of company, 254 of note, 64 reserved.
CAbifMyFaxData FullEntry(WORD no) {
  const std::u16string number = qm::Utf8ToUtf16(std::to_string(no));
  std::u16string name;
  switch (no % 4) {
    case 0:  // ASCII: 64 units, 64 bytes
      name = (u"Entry " + number + std::u16string(64, u'x')).substr(0, 64);
      break;
    case 1:  // two-byte letters: 32 units, 64 bytes
      name = (std::u16string(u"\u00C4\u00D6\u00DC") + std::u16string(32, u'\u00E9')).substr(0, 32);
      break;
    case 2:  // CJK: 21 units, 63 bytes, and one ASCII unit to fill the budget
      name = std::u16string(21, u'\u540D') + u"a";
      break;
    default:  // surrogate pairs count 3 bytes per half: 10 pairs, 60 bytes, then 4 ASCII
      for (int i = 0; i < 10; ++i) name += u"\U0001F600";
      name += u"abcd";
  }
  name[name.size() - 1] = static_cast<char16_t>(u'A' + no % 26);  // names differ in the last unit
  return Entry(no, name, std::u16string(50, u'9'), std::u16string(64, u'\u4F1A'),
               std::u16string(253, u'\u0416') + number.substr(0, 1), static_cast<BYTE>(no % 256),
               -static_cast<std::int64_t>(no) * 86400, std::u16string(64, u'\u00FF'));
}

CAbifMyFaxGroupData FullGroup(WORD no) {
  CAbifMyFaxGroupData group = Group(no, std::u16string(62, u'G') + static_cast<char16_t>(u'\u0100' + no % 200), {},
                                    static_cast<std::int64_t>(no) << 40);
  std::vector<WORD> members;
  for (WORD i = 0; i < 30; ++i) members.push_back(static_cast<WORD>((no + i * 17) % 500 + 1));
  SetMemberSlots(group, members);
  return group;
}

// 500 entries and 500 groups of 30 members, added in descending order, and one record of
// each machine kind, which the book does not store.
CAbifData CapacityBook() {
  CAbifData store;
  for (WORD no = 500; no >= 1; --no) store.m_arrMyFax.Add(FullEntry(no));
  for (WORD no = 500; no >= 1; --no) store.m_arrMyFaxGroup.Add(FullGroup(no));
  store.m_arrContact.Add(test::Contact(1, u"Contact"));
  store.m_arrFaxGroup.Add(test::FaxGroup(1, u"Fax group", {1}));
  store.m_arrEMailGroup.Add(test::EMailGroup(1, u"Mail group", {1}));
  store.m_arrServerAddress.Add(test::ServerAddress(1, u"Server"));
  store.m_arrEMailSubject.Add(test::Subject(u"Subject"));
  store.m_arrEMailBody.Add(test::Body(u"Body"));
  return store;
}

using GADFileTest = GadTest;

TEST_F(GADFileTest, CapacityBookReadsBackEqualWithoutUnstoredFields) {
  const CAbifData book = CapacityBook();
  ASSERT_EQ(m_util.Write(m_book, book), ABIF_OK);

  CAbifData read;
  ASSERT_EQ(m_util.Read(m_book, read), ABIF_OK);
  ASSERT_EQ(read.m_arrMyFax.GetSize(), 500);
  ASSERT_EQ(read.m_arrMyFaxGroup.GetSize(), 500);
  EXPECT_TRUE(read.IsEqual(Sorted(book), ABIF_KIND_PCFAX));
  EXPECT_TRUE(read.m_arrMyFax.m_bSorted && read.m_arrMyFaxGroup.m_bSorted);
  for (INT i = 0; i < 500; ++i) {
    const CAbifMyFaxData& entry = read.m_arrMyFax.GetAt(i);
    const CAbifMyFaxGroupData& group = read.m_arrMyFaxGroup.GetAt(i);
    ASSERT_EQ(Value(entry.wNo), i + 1);
    EXPECT_TRUE(test::SameBytes(entry,
                                [&] {
                                  CAbifMyFaxData expected = FullEntry(static_cast<WORD>(i + 1));
                                  SetFieldText(expected, &CAbifMyFaxData::szIndexKey, u"");
                                  expected.byFavorite = 0;
                                  return expected;
                                }()))
        << "entry " << i + 1;
    EXPECT_EQ(GetFieldText(group, &CAbifMyFaxGroupData::szIndexKey), u"");
    EXPECT_EQ(group.byFavorite, 0);
    EXPECT_EQ(Value(group.tUpdated), static_cast<std::int64_t>(i + 1) << 40);
    std::vector<WORD> expectedMembers = MemberSlots(FullGroup(static_cast<WORD>(i + 1)));
    std::sort(expectedMembers.begin(), expectedMembers.end());
    EXPECT_EQ(MemberSlots(group), expectedMembers) << "group " << i + 1;
  }
  for (INT count :
       {read.m_arrContact.GetSize(), read.m_arrFaxGroup.GetSize(), read.m_arrEMailGroup.GetSize(),
        read.m_arrServerAddress.GetSize(), read.m_arrEMailSubject.GetSize(), read.m_arrEMailBody.GetSize()}) {
    EXPECT_EQ(count, 0);
  }
}

// The container: plain length, the PC-Fax signature, then Blowfish with big-endian halves
// under the default key over the check block and the stream.
TEST_F(GADFileTest, ContainerIsThePcFaxKindUnderTheDefaultKey) {
  ASSERT_EQ(m_util.Write(m_book, Book({Entry(1, u"A", u"1", u"", u"", 0, 0)})), ABIF_OK);
  Bytes file = ReadFileBytes(m_book);
  ASSERT_GE(file.size(), 20u);
  const std::uint32_t length = file[0] | file[1] << 8 | file[2] << 16 | static_cast<std::uint32_t>(file[3]) << 24;
  // The stream is the 24-byte header and the entry's 44; with the check block before it,
  // 76 bytes are enciphered in whole 8-byte blocks: 80.
  EXPECT_EQ(length, 68u);
  EXPECT_EQ(file.size(), 12u + 80u);
  EXPECT_EQ(Bytes(file.begin() + 4, file.begin() + 12), (Bytes{0x84, 0xFE, 0x48, 0xF6, 0x85, 0x42, 0x63, 0x15}));

  CBlowfish cipher;
  cipher.SetBigEndian(true);
  const BYTE defaultKey[] = {0x9C, 0x04, 0xE7, 0xB2, 0xD8, 0x5A, 0x61};
  ASSERT_TRUE(cipher.Init(defaultKey, sizeof defaultKey));
  cipher.DecryptBuffer(file.data() + 12, file.data() + 12, static_cast<DWORD>(file.size() - 12));
  EXPECT_EQ(Bytes(file.begin() + 12, file.begin() + 20), (Bytes{'Q', 'A', 'D', '-', 'B', 'O', 'O', 'K'}));
  EXPECT_EQ(Bytes(file.begin() + 20, file.begin() + 20 + 24), streamtest::ToBytes(TextUnits(u"HEADER_2000\x0004")));
}

TEST_F(GADFileTest, StreamLayoutOfAnEntryAndAGroup) {
  ASSERT_EQ(m_util.Write(m_book, Book({Entry(3, u"Ab", u"9", u"C", u"N", 2, 0x10, u"R")}, {Group(5, u"G", {3}, 7)})),
            ABIF_OK);
  const Units entry = Units{1, 3, 3} +
                      TextUnits(
                          u"Ab\x0003"
                          u"Ab\x0003") +
                      Units{0, 3, '9', 3, 'C', 3, 'N', 3, 2, 3} + Units{0x10, 0, 0, 0, 3, 'R', 3, 4};
  const Units group = Units{2, 5, 3, 'G', 3, 'G', 3, 0, 3, 7, 0, 0, 0, 3, 1, 3, 3, 3, 4};
  EXPECT_EQ(ReadContent(m_book), HeaderUnits() + entry + group);
}

// Names are kept to 64 UTF-8 bytes, their short form to 20; a name of 30 CJK characters
// (90 bytes) comes back as its first 21.
TEST_F(GADFileTest, LongNamesAreCutToTheirByteBudget) {
  const std::u16string cjk(30, u'\u4E2D');
  ASSERT_EQ(m_util.Write(m_book, Book({Entry(1, cjk)}, {Group(1, cjk)})), ABIF_OK);
  const Units content = ReadContent(m_book);
  const Units shortForm = Units{3} + TextUnits(cjk.substr(0, 6)) + Units{3};
  EXPECT_NE(std::search(content.begin(), content.end(), shortForm.begin(), shortForm.end()), content.end());

  CAbifData read;
  ASSERT_EQ(m_util.Read(m_book, read), ABIF_OK);
  EXPECT_EQ(GetFieldText(read.m_arrMyFax.GetAt(0), &CAbifMyFaxData::szName), cjk.substr(0, 21));
  EXPECT_EQ(GetFieldText(read.m_arrMyFaxGroup.GetAt(0), &CAbifMyFaxGroupData::szName), cjk.substr(0, 21));
}

// A group that claims more members than its 30 slots is stored with the 30 it holds.
TEST_F(GADFileTest, MemberCountAboveTheSlotsIsWrittenAsThirty) {
  CAbifMyFaxGroupData group = Group(1, u"Big");
  std::vector<WORD> members;
  for (WORD i = 1; i <= 30; ++i) members.push_back(i);
  SetMemberSlots(group, members);
  group.wMemberCount = 31;
  ASSERT_EQ(m_util.Write(m_book, Book({}, {group})), ABIF_OK);
  CAbifData read;
  ASSERT_EQ(m_util.Read(m_book, read), ABIF_OK);
  ASSERT_EQ(read.m_arrMyFaxGroup.GetSize(), 1);
  EXPECT_EQ(MemberSlots(read.m_arrMyFaxGroup.GetAt(0)), members);
}

// However the caller's lists stand, the file holds what writing their sorted copy (cut
// to the default limits) holds, byte for byte.
TEST_F(GADFileTest, AnUnsortedStoreIsWrittenAsItsSortedCopy) {
  const auto group = [](WORD no, std::vector<WORD> members, std::u16string_view name = u"G") {
    CAbifMyFaxGroupData g = Group(no, name);
    SetMemberSlots(g, members);
    return g;
  };
  struct Case {
    const char* name;
    CAbifData store;
  };
  std::vector<Case> cases;
  // In number order, members in any order.
  cases.push_back({"InOrderWithUnsortedMembers",
                   Book({Entry(1, u"A"), Entry(2, u"B")}, {group(1, {9, 2, 5}), group(2, {3}), group(4, {30, 1})})});
  cases.push_back({"EntriesOutOfOrder", Book({Entry(3, u"C"), Entry(1, u"A"), Entry(2, u"B")}, {group(1, {2, 1})})});
  // Equal numbers: the names, then the sorted members decide.
  cases.push_back({"RepeatedEntryNumbers", Book({Entry(1, u"B"), Entry(1, u"A")})});
  cases.push_back({"RepeatedGroupNumbers", Book({}, {group(3, {7, 1}), group(3, {5, 4}), group(3, {2, 9}, u"F")})});
  CAbifMyFaxGroupData overfull = Group(1, u"G");
  std::vector<WORD> descending;
  for (WORD m = 30; m >= 1; --m) descending.push_back(m);
  SetMemberSlots(overfull, descending);
  overfull.wMemberCount = 40;
  cases.push_back({"MemberCountAboveTheSlots", Book({}, {overfull})});
  CAbifData above;
  above.m_arrMyFax.SetLimit(-1);
  for (WORD no = 1; no <= 501; ++no) above.m_arrMyFax.Add(Entry(no, u"N"));
  cases.push_back({"AboveTheDefaultLimit", above});

  const fs::path sortedBook = m_root.path() / "sorted.qad";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.store.IsSorted());
    CAbifData sorted;
    sorted.Copy(c.store);
    sorted.Sort();
    ASSERT_EQ(m_util.Write(sortedBook, sorted), ABIF_OK);
    ASSERT_EQ(m_util.Write(m_book, c.store), ABIF_OK);
    EXPECT_EQ(ReadFileBytes(m_book), ReadFileBytes(sortedBook));
  }
}

TEST_F(GADFileTest, TheKeyComesFromTheLibrarySettings) {
  WriteLibraryIni("[Keys]\nPcFaxBook=0011223344556677\n");
  const CAbifData book = Book({Entry(1, u"Keyed")});
  ASSERT_EQ(m_util.Write(m_book, book), ABIF_OK);
  CAbifData read;
  ASSERT_EQ(m_util.Read(m_book, read), ABIF_OK);
  EXPECT_TRUE(read.IsEqual(book, ABIF_KIND_PCFAX));

  // The same file under the default key is a wrong key.
  WriteLibraryIni("");
  const Bytes before = ReadFileBytes(m_book);
  EXPECT_EQ(m_util.Read(m_book, read), ABIF_ERR_PASSWORD);
  EXPECT_EQ(ReadFileBytes(m_book), before);
}

struct StreamCase {
  const char* name;
  Units records;  // after the header
  DWORD status;
  int entries;  // entries in the store when the stream is read record by record
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

Units EntryUnits(WORD no) { return Units{1, no, 3, 'E', 3, 'E', 3, 0, 3, '1', 3, 3, 3, 0, 3, 0, 0, 0, 0, 3, 3, 4}; }

Units EntryWithoutEnd() {
  Units units = EntryUnits(1);
  units.pop_back();
  return units;
}

Units GroupUnits(WORD no, WORD count) {
  Units units{2, no, 3, 'G', 3, 'G', 3, 0, 3, 0, 0, 0, 0, 3, count};
  units.push_back(3);
  for (WORD i = 1; i <= count; ++i) units.push_back(i);
  return units + Units{3, 4};
}

class GADFileStreamTest : public GadTest, public ::testing::WithParamInterface<StreamCase> {};

// Damaged or unusual streams inside a good container: the status, and what a store read
// record by record holds (a failed read through CGADUtil keeps the caller's store).
TEST_P(GADFileStreamTest, ReadsAsTheFormatSays) {
  const StreamCase& c = GetParam();
  WriteContent(m_book, HeaderUnits() + c.records);

  CGADFile file;
  file.SetUpContainer();
  file.Open(m_book, kReadFlags);
  CAbifData direct;
  EXPECT_EQ(file.ReadData(direct), c.status);
  EXPECT_EQ(direct.m_arrMyFax.GetSize(), c.entries);
  file.Close();

  CAbifData store = Book({Entry(9, u"Kept")});
  EXPECT_EQ(m_util.Read(m_book, store), c.status);
  if (c.status == ABIF_OK) {
    EXPECT_EQ(store.m_arrMyFax.GetSize(), c.entries);
  } else {
    ASSERT_EQ(store.m_arrMyFax.GetSize(), 1);
    EXPECT_EQ(Value(store.m_arrMyFax.GetAt(0).wNo), 9);
  }
  EXPECT_EQ(Log(), "");  // stream errors are results, not logged failures
}

INSTANTIATE_TEST_SUITE_P(
    Streams, GADFileStreamTest,
    ::testing::Values(StreamCase{"HeaderOnly", {}, ABIF_OK, 0},
                      StreamCase{"TwoEntriesAndAGroup", EntryUnits(2) + EntryUnits(1) + GroupUnits(1, 30), ABIF_OK, 2},
                      StreamCase{"ZeroTypeEndsTheData", EntryUnits(1) + Units{0} + Units{7, 7, 7}, ABIF_OK, 1},
                      StreamCase{"GroupWith31Members", EntryUnits(1) + GroupUnits(1, 31), ABIF_ERR_FORMAT, 1},
                      StreamCase{"UnknownType", EntryUnits(1) + Units{3, 1, 3, 4}, ABIF_ERR_FORMAT, 1},
                      StreamCase{"MachineRecordType", Units{4, 1, 3, 4}, ABIF_ERR_FORMAT, 0},
                      StreamCase{"MissingRecordEnd", EntryWithoutEnd() + Units{5}, ABIF_ERR_FORMAT, 0},
                      StreamCase{"TolerantWordCutOff", EntryUnits(1) + Units{1, 2, 3, 'E', 3, 'E', 3, 0}, ABIF_OK, 1},
                      StreamCase{"TolerantWordWithoutFieldEnd", Units{1, 2, 3, 'E', 3, 'E', 3, 0, 9} + EntryUnits(1),
                                 ABIF_OK, 1}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

TEST_F(GADFileTest, MoreEntriesThanTheStoreHoldsIsALimit) {
  Units records;
  for (WORD no = 1; no <= 3; ++no) records = records + EntryUnits(no);
  WriteContent(m_book, HeaderUnits() + records);
  CAbifData store = Book({Entry(9, u"Kept")});
  store.m_arrMyFax.SetLimit(2);
  EXPECT_EQ(m_util.Read(m_book, store), ABIF_ERR_LIMIT);
  ASSERT_EQ(store.m_arrMyFax.GetSize(), 1);  // the caller's store as it was
  store.m_arrMyFax.SetLimit(3);
  EXPECT_EQ(m_util.Read(m_book, store), ABIF_OK);
  EXPECT_EQ(store.m_arrMyFax.GetSize(), 3);
  EXPECT_EQ(store.m_arrMyFax.m_nLimit, 3);  // the limits stay the caller's
}

}  // namespace
