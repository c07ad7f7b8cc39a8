/*
 * Checks how a CGBKFile turns a password into a 16-byte key, writes a CAbifData book into a
 * container and reads it back. The key tests call MakeKey, SetPassword and GetBackupKey directly.
 * The file tests share a fixture whose Write and Read helpers use a fresh CGBKFile on the same
 * temporary path, so that path is all that links a write to the read after it. Stream tests go
 * round the writer: they put hand-made units in the container and check the status and the records
 * left in the store. Failures inside the record stream come back as a status, while a wrong
 * password or another container's signature arrives as a CFileException.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/EncFile.h"
#include "IFDLL/core/FileException.h"
#include "IFDLL/core/GBKFile.h"
#include "IFDLL/core/GBKTestSupport.h"
#include "IFDLL/core/LibrarySettings.h"
#include "IFDLL/core/RecordFields.h"
#include "IFDLL/core/RecordSupport.h"
#include "support/FileContent.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;
using namespace gbktest;
using Key = std::array<BYTE, kBackupKeyLength>;

using qm::test::ReadFileBytes;

// One password, the code page it is encoded in and the key it must give. The name becomes part of
// the test name, so it must be unique in the suite and made of letters and digits.
struct KeyCase {
  const char* name;
  std::u16string password;
  UINT codePage;
  Key expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the object's bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class GBKKeyTest : public ::testing::TestWithParam<KeyCase> {};

// A constant whose bytes show where they land in the key.
constexpr BYTE kConstant[kBackupKeyLength] = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7,
                                              0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF};

// MakeKey gives an optional, so a missing key also fails the comparison with the expected array.
TEST_P(GBKKeyTest, PasswordBytesThenTheConstant) {
  EXPECT_EQ(CGBKFile::MakeKey(GetParam().password, GetParam().codePage, kConstant), GetParam().expected);
}

// Shared by the 16- and the 17-character case, which holds both to the same key.
const Key kSixteenAscii = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

// The password is encoded in the code page and cut at 16 bytes, and the constant fills what is
// left, starting from its own first byte. With "abc" the key takes three password bytes and then
// the thirteen bytes C0 to CC, so CD, CE and CF drop out. The limit counts bytes, not characters,
// which is why the double-byte cases reach it sooner.
INSTANTIATE_TEST_SUITE_P(
    Passwords, GBKKeyTest,
    ::testing::Values(
        KeyCase{"EmptyIsTheConstant",
                u"",
                1252,
                {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF}},
        // The constant's first bytes fill the rest.
        KeyCase{"ShortAscii",
                u"abc",
                1252,
                {'a', 'b', 'c', 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC}},
        KeyCase{"SixteenAsciiLeaveTheConstantOut", u"0123456789abcdef", 1252, kSixteenAscii},
        KeyCase{"SeventeenthCharacterIsIgnored", u"0123456789abcdefg", 1252, kSixteenAscii},
        KeyCase{"WesternCharacter",
                u"\u00E9t\u00E9",
                1252,
                {0xE9, 't', 0xE9, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC}},
        KeyCase{"OutsideTheCodePageBecomesQuestionMark",
                u"\u6771x",
                1252,
                {'?', 'x', 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD}},
        KeyCase{"DoubleByteCodePage",
                u"\u4E1C",
                936,
                {0xB6, 0xAB, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD}},
        // Eight double-byte characters fill the key; what follows takes no part.
        KeyCase{"EightDoubleByteCharactersFillTheKey",
                u"\u4E1C\u4E1C\u4E1C\u4E1C\u4E1C\u4E1C\u4E1C\u4E1C\u4E1C",
                936,
                {0xB6, 0xAB, 0xB6, 0xAB, 0xB6, 0xAB, 0xB6, 0xAB, 0xB6, 0xAB, 0xB6, 0xAB, 0xB6, 0xAB, 0xB6, 0xAB}},
        // A double-byte character that straddles the 16th byte is cut in its middle.
        KeyCase{"CutInsideADoubleByteCharacter",
                u"012345678901234\u4E1C",
                936,
                {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3', '4', 0xB6}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Without a converter for the ANSI code page a password gives no key at all, rather than
// the constant alone, which any password or none would match; no password needs none.
TEST(GBKKeyTest, NoConverterGivesNoKeyForAPassword) {
  constexpr UINT kNoConverter = 12345;
  EXPECT_EQ(CGBKFile::MakeKey(u"abc", kNoConverter, kConstant), std::nullopt);
  // An empty password has nothing to convert, so the same unusable code page does no harm here.
  const auto constantOnly = CGBKFile::MakeKey(u"", kNoConverter, kConstant);
  ASSERT_TRUE(constantOnly.has_value());
  EXPECT_TRUE(std::equal(constantOnly->begin(), constantOnly->end(), std::begin(kConstant)));
  CGBKFile file;
  // SetPassword passes the missing key on as false.
  EXPECT_FALSE(file.SetPassword(u"abc", kNoConverter, kConstant));
}

TEST(GBKKeyTest, ConstantComesFromTheKeysSetting) {
  const std::vector<BYTE> kBuiltInKey = {0x3E, 0x71, 0xA4, 0x0C, 0x95, 0x2B, 0xD7, 0x68,
                                         0x1F, 0xC3, 0x5A, 0x86, 0xE9, 0x04, 0xB1, 0x7D};
  qm::test::TempRoot root;
  // Has to run before the settings file is written: with no setting in place the built-in key is
  // what comes back.
  EXPECT_EQ(GetBackupKey(), kBuiltInKey);
  // An ofstream creates no directories; without this the open would fail silently and the setting
  // would never be written.
  fs::create_directories(LibraryIniPath().parent_path());
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the next GetBackupKey reads it.
  std::ofstream(LibraryIniPath()) << "[Keys]\nBackup=00112233445566778899AABBCCDDEEFF\n";
  // The hex digits are taken in pairs from the left, 00 first and FF last. The value differs from
  // the call above, so the setting must be looked up again and not kept from the first call.
  EXPECT_EQ(GetBackupKey(), (std::vector<BYTE>{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB,
                                               0xCC, 0xDD, 0xEE, 0xFF}));
  // The key is built from exactly 16 bytes; a setting of another length is passed over.
  std::ofstream(LibraryIniPath()) << "[Keys]\nBackup=0011\n";
  // Opening the stream truncated the file, so only the two-byte setting is left. The result is the
  // built-in key, not the last valid setting.
  EXPECT_EQ(GetBackupKey(), kBuiltInKey);
}

class GBKFileTest : public ::testing::Test {
 protected:
  // Returns the status of the write. Without a password the key is the default constant alone, so
  // a Write and a Read that both leave it out match.
  DWORD Write(const CAbifData& data, std::u16string_view password = u"") {
    CGBKFile file;
    file.SetPassword(password, kTestCodePage, kDefaultBackupKey);
    return streamtest::WriteBook(file, m_path, data);
  }

  // Read needs the password given to Write. It returns the status of the stream, but lets a
  // CFileException through to the caller.
  DWORD Read(CAbifData& data, std::u16string_view password = u"") {
    CGBKFile file;
    file.SetPassword(password, kTestCodePage, kDefaultBackupKey);
    return streamtest::ReadBook(file, m_path, data);
  }

  // Must stay declared before m_path, whose initializer calls m_dir.path(); members are
  // initialized in order of declaration.
  qm::test::TempDir m_dir;
  fs::path m_path = m_dir.path() / "book.qbk";
};

TEST_F(GBKFileTest, FullMachineBookRoundTripsByteForByte) {
  CAbifData full;
  FillFullMachineBook(full);
  // This entry goes into the source book only to show that it does not come back.
  CAbifMyFaxData pcFax{};
  pcFax.wNo = 1;
  ASSERT_EQ(full.AddMyFax(1, &pcFax), ABIF_OK);

  ASSERT_EQ(Write(full), ABIF_OK);
  CAbifData back;
  ASSERT_EQ(Read(back), ABIF_OK);
  // The comparison is limited to kMachineKinds, as the PC-Fax entry exists in one of the two books
  // only.
  EXPECT_TRUE(back.IsEqual(full, kMachineKinds));
  // The PC-Fax lists are not part of a backup.
  EXPECT_EQ(back.m_arrMyFax.GetSize(), 0);
  ASSERT_EQ(back.m_arrFaxGroup.GetSize(), 6);
  for (INT i = 0; i < full.m_arrContact.GetSize(); ++i) {
    EXPECT_TRUE(test::SameBytes(back.m_arrContact.GetAt(i), full.m_arrContact.GetAt(i))) << i;
  }
  for (INT i = 0; i < full.m_arrFaxGroup.GetSize(); ++i) {
    EXPECT_TRUE(test::SameBytes(back.m_arrFaxGroup.GetAt(i), full.m_arrFaxGroup.GetAt(i))) << i;
  }
  for (INT i = 0; i < full.m_arrEMailGroup.GetSize(); ++i) {
    EXPECT_TRUE(test::SameBytes(back.m_arrEMailGroup.GetAt(i), full.m_arrEMailGroup.GetAt(i))) << i;
  }
  for (INT i = 0; i < full.m_arrServerAddress.GetSize(); ++i) {
    EXPECT_TRUE(test::SameBytes(back.m_arrServerAddress.GetAt(i), full.m_arrServerAddress.GetAt(i))) << i;
  }
  EXPECT_TRUE(test::SameBytes(back.m_arrEMailSubject.GetAt(0), full.m_arrEMailSubject.GetAt(0)));
  EXPECT_TRUE(test::SameBytes(back.m_arrEMailBody.GetAt(0), full.m_arrEMailBody.GetAt(0)));
}

// A book in number order whose groups list their members backwards is written as its
// sorted copy, byte for byte.
TEST_F(GBKFileTest, GroupMembersAreWrittenSorted) {
  CAbifData full;
  FillFullMachineBook(full);
  CAbifData reversed;
  // Copying first and then refilling just the two group lists leaves member order as the
  // difference between the books.
  reversed.Copy(full);
  reversed.m_arrFaxGroup.RemoveAll();
  reversed.m_arrEMailGroup.RemoveAll();
  // Takes the group by value, so the source record stays as it is, and works for both group types
  // through kMemberSlots. Members {1, 2, 3} with a count of 3 become {3, 2, 1}; slots past the
  // count keep their content.
  const auto reverseMembers = [](auto group) {
    using G = decltype(group);
    WORD members[kMemberSlots<G>];
    std::memcpy(members, reinterpret_cast<const BYTE*>(&group) + offsetof(G, wMembers), sizeof members);
    // The smaller of count and slots keeps the reversal inside the local array even if a record
    // claims more members than it can hold.
    std::reverse(members, members + std::min<std::size_t>(group.wMemberCount, kMemberSlots<G>));
    std::memcpy(reinterpret_cast<BYTE*>(&group) + offsetof(G, wMembers), members, sizeof members);
    return group;
  };
  for (INT i = 0; i < full.m_arrFaxGroup.GetSize(); ++i) {
    ASSERT_EQ(reversed.m_arrFaxGroup.Add(reverseMembers(full.m_arrFaxGroup.GetAt(i))), ABIF_OK);
  }
  for (INT i = 0; i < full.m_arrEMailGroup.GetSize(); ++i) {
    ASSERT_EQ(reversed.m_arrEMailGroup.Add(reverseMembers(full.m_arrEMailGroup.GetAt(i))), ABIF_OK);
  }
  // Sorted only after the reversed book was built from it. The reversed book is never sorted here,
  // so equal files mean the writer does the sorting.
  full.Sort();
  ASSERT_EQ(Write(full), ABIF_OK);
  // Must be read now, because the next Write goes to the same path.
  const std::vector<BYTE> sortedBytes = ReadFileBytes(m_path);
  ASSERT_EQ(Write(reversed), ABIF_OK);
  EXPECT_EQ(ReadFileBytes(m_path), sortedBytes);
}

TEST_F(GBKFileTest, ContainerHasTheBackupSignature) {
  CAbifData data;
  FillFullMachineBook(data);
  ASSERT_EQ(Write(data, u"pw"), ABIF_OK);
  const std::vector<BYTE> bytes = ReadFileBytes(m_path);
  // Guards the iterator range below, which reaches up to offset 12.
  ASSERT_GT(bytes.size(), 12u);
  EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 4, bytes.begin() + 12),
            (std::vector<BYTE>{0xB2, 0x2C, 0xA9, 0xE6, 0xC6, 0x4B, 0x7B, 0x1F}));
  // The server passwords are stored enciphered only.
  const std::u16string password = GetFieldText(data.m_arrServerAddress.GetAt(0), &CAbifServerAddressData::szPassword);
  // The text is UTF-16, two bytes a character. The explicit length matters, since the zero high
  // bytes of ASCII characters would end a C string early.
  const std::string plain(reinterpret_cast<const char*>(password.data()), password.size() * 2);
  // An empty search string would be found at position 0, so this check needs the first server of
  // the filled book to have a password.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find(plain), std::string::npos);
}

// Order of kinds and field layout of each record type.
TEST_F(GBKFileTest, StreamLayout) {
  // The records are added in another order than the one expected below, so the order of kinds has
  // to come from the writer.
  CAbifData data;
  CAbifServerAddressData server{};
  server.wNo = 2;
  server.byServerType = 1;
  server.wPort = 445;
  SetFieldText(server, &CAbifServerAddressData::szName, u"S");
  SetFieldText(server, &CAbifServerAddressData::szServerName, u"h");
  SetFieldText(server, &CAbifServerAddressData::szLoginName, u"u");
  SetFieldText(server, &CAbifServerAddressData::szPassword, u"p");
  SetFieldText(server, &CAbifServerAddressData::szPath, u"/");
  SetFieldText(server, &CAbifServerAddressData::szShareName, u"s");
  ASSERT_EQ(data.AddServerAddress(1, &server), ABIF_OK);
  CAbifEMailGroupData mailGroup{};
  mailGroup.wNo = 1;
  mailGroup.byFavorite = 1;
  SetFieldText(mailGroup, &CAbifEMailGroupData::szName, u"M");
  SetFieldText(mailGroup, &CAbifEMailGroupData::szIndexKey, u"m");
  test::SetMembers(mailGroup, {4, 9});
  ASSERT_EQ(data.AddEMailGroup(1, &mailGroup), ABIF_OK);
  const CAbifFaxGroupData faxGroup = test::FaxGroup(3, u"F", {7});
  ASSERT_EQ(data.AddFaxGroup(1, &faxGroup), ABIF_OK);
  CAbifContactData contact = test::Contact(5, u"C");
  contact.byFavorite = 1;
  SetFieldText(contact, &CAbifContactData::szIndexKey, u"c");
  SetFieldText(contact, &CAbifContactData::szFaxNo, u"12");
  SetFieldText(contact, &CAbifContactData::szMailAddress, u"x@y");
  ASSERT_EQ(data.AddContact(1, &contact), ABIF_OK);
  const CAbifEMailBodyData body = test::Body(u"B");
  ASSERT_EQ(data.AddEMailBody(1, &body), ABIF_OK);
  const CAbifEMailSubjectData subject = test::Subject(u"T");
  ASSERT_EQ(data.AddEMailSubject(1, &subject), ABIF_OK);
  ASSERT_EQ(Write(data), ABIF_OK);

  // A record is its type, its fields each closed by 3, and a final 4. The fax group reads: type 6,
  // number 3, name F, an empty index key that leaves only its 3, favourite 0, count 1, member 7.
  // Members share a single field, so in the e-mail group the 4 after the count 2 is a member and
  // not a record end; a reader has to go by position and count. Subject and body carry no number.
  const Units expected = Concat({
      Header(),
      {12, 5, 3, 'C', 3, 'c', 3, 1, 3, '1', '2', 3, 'x', '@', 'y', 3, 4},
      {6, 3, 3, 'F', 3, 3, 0, 3, 1, 3, 7, 3, 4},
      {8, 1, 3, 'M', 3, 'm', 3, 1, 3, 2, 3, 4, 9, 3, 4},
      {9, 2, 3, 1, 3, 'S', 3, 'h', 3, 445, 3, 'u', 3, 'p', 3, '/', 3, 's', 3, 4},
      {10, 'T', 3, 4},
      {11, 'B', 3, 4},
  });
  EXPECT_EQ(ReadBackupPayload(m_path), expected);
}

TEST_F(GBKFileTest, NamesAreCutToTheirUtf8Budget) {
  CAbifData data;
  // 30 CJK characters are 90 UTF-8 bytes: the name keeps 21 (63 bytes), the index key 6.
  const std::u16string cjk(30, u'\u6771');
  CAbifContactData contact = test::Contact(1, cjk);
  SetFieldText(contact, &CAbifContactData::szIndexKey, cjk.substr(0, 20));
  ASSERT_EQ(data.AddContact(1, &contact), ABIF_OK);
  ASSERT_EQ(Write(data), ABIF_OK);
  CAbifData back;
  ASSERT_EQ(Read(back), ABIF_OK);
  ASSERT_EQ(back.m_arrContact.GetSize(), 1);
  // The cut falls between whole characters. The 20 characters of the index key are 60 bytes, of
  // which 6 characters, 18 bytes, remain.
  EXPECT_EQ(GetFieldText(back.m_arrContact.GetAt(0), &CAbifContactData::szName), cjk.substr(0, 21));
  EXPECT_EQ(GetFieldText(back.m_arrContact.GetAt(0), &CAbifContactData::szIndexKey), cjk.substr(0, 6));
}

// A group whose member count exceeds its slots is written with its slots only, so the
// writer reads nothing past the record and the file reads back.
TEST_F(GBKFileTest, MemberCountAboveCapacityIsWrittenAsCapacity) {
  CAbifData data;
  CAbifEMailGroupData group = test::EMailGroup(1, u"G");
  gbktest::SetMemberRange(group, 10);
  group.wMemberCount = 500;
  ASSERT_EQ(data.AddEMailGroup(1, &group), ABIF_OK);
  ASSERT_EQ(Write(data), ABIF_OK);
  CAbifData back;
  ASSERT_EQ(Read(back), ABIF_OK);
  ASSERT_EQ(back.m_arrEMailGroup.GetSize(), 1);
  // The count itself is lowered to 10, not just the list: a stream that claims 11 e-mail group
  // members is refused as a format error. The braces make a copy, so the macro binds no reference
  // to the record's field.
  EXPECT_EQ(WORD{back.m_arrEMailGroup.GetAt(0).wMemberCount}, 10);
}

// A raw unit stream with the status it must give. The counts are checked for failing streams too,
// since records read before the fault stay in the store.
struct StreamCase {
  const char* name;
  Units payload;
  DWORD status;
  INT contacts;  // contacts in the store afterwards
  INT subjects;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

// GBKFileTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class GBKStreamTest : public GBKFileTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(GBKStreamTest, ReadsHandMadeStreams) {
  WriteBackupPayload(m_path, GetParam().payload);
  CAbifData data;
  EXPECT_EQ(Read(data), GetParam().status);
  EXPECT_EQ(data.m_arrContact.GetSize(), GetParam().contacts);
  EXPECT_EQ(data.m_arrEMailSubject.GetSize(), GetParam().subjects);
}

// A type with nothing behind it, enough to show how the reader treats the type alone.
Units TypeWord(WORD type) { return {type}; }

// Builds group number 1, named G, with an empty index key, favourite 0 and the members 0 to count
// - 1. The count is not held to the group's slots, so a stream can claim more than the writer
// would produce.
Units GroupWithCount(WORD type, WORD count) {
  Units units{type};
  AppendWord(units, 1);
  AppendText(units, u"G");
  AppendText(units, u"");
  AppendWord(units, 0);
  AppendWord(units, count);
  for (WORD i = 0; i < count; ++i) units.push_back(i);
  units.push_back(CUnicodeFile::kFieldEnd);
  units.push_back(CUnicodeFile::kRecordEnd);
  return units;
}

// A contact whose favourite word has no field end after it.
Units ContactWithBrokenFavorite() {
  Units units{CGBKFile::kTypeContact};
  AppendWord(units, 9);
  AppendText(units, u"Broken");
  AppendText(units, u"");
  units.push_back(1);
  units.push_back(CUnicodeFile::kRecordEnd);
  return units;
}

// The cases come in pairs that mark a border. 120 fax group members are accepted and 121 refused.
// A second subject gives the limit status, yet the contact and the first subject stay. After type
// 0 the reader stops, so the 99 behind it causes no error. A broken contact that still has its
// record end is dropped and reading goes on to contact B with ABIF_OK, whereas a stream that ends
// inside a record is a format error that keeps contact A.
INSTANTIATE_TEST_SUITE_P(
    Streams, GBKStreamTest,
    ::testing::Values(
        StreamCase{"HeaderOnly", Header(), ABIF_OK, 0, 0}, StreamCase{"EmptyContent", {}, ABIF_ERR_FORMAT, 0, 0},
        StreamCase{"TwoSubjectsReachTheLimit",
                   Concat({Header(), ContactRecord(1, u"A"), SubjectRecord(u"one"), SubjectRecord(u"two")}),
                   ABIF_ERR_LIMIT, 1, 1},
        StreamCase{"PcFaxEntryTypeIsAFormatError", Concat({Header(), ContactRecord(1, u"A"), TypeWord(1)}),
                   ABIF_ERR_FORMAT, 1, 0},
        StreamCase{"Type5", Concat({Header(), TypeWord(5)}), ABIF_ERR_FORMAT, 0, 0},
        StreamCase{"Type7", Concat({Header(), TypeWord(7)}), ABIF_ERR_FORMAT, 0, 0},
        StreamCase{"Type13", Concat({Header(), TypeWord(13)}), ABIF_ERR_FORMAT, 0, 0},
        StreamCase{"ZeroTypeEndsTheData", Concat({Header(), ContactRecord(1, u"A"), TypeWord(0), TypeWord(99)}),
                   ABIF_OK, 1, 0},
        StreamCase{"FaxGroupOf120Members", Concat({Header(), GroupWithCount(CGBKFile::kTypeFaxGroup, 120)}), ABIF_OK, 0,
                   0},
        StreamCase{"FaxGroupOf121Members", Concat({Header(), GroupWithCount(CGBKFile::kTypeFaxGroup, 121)}),
                   ABIF_ERR_FORMAT, 0, 0},
        StreamCase{"EMailGroupOf11Members", Concat({Header(), GroupWithCount(CGBKFile::kTypeEMailGroup, 11)}),
                   ABIF_ERR_FORMAT, 0, 0},
        StreamCase{"BrokenFavoriteDropsTheRecord",
                   Concat({Header(), ContactWithBrokenFavorite(), ContactRecord(2, u"B")}), ABIF_OK, 1, 0},
        StreamCase{"ContactCutOffInTheMiddle", Concat({Header(), ContactRecord(1, u"A"), {12, 2, 3, 'B'}}),
                   ABIF_ERR_FORMAT, 1, 0}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

TEST_F(GBKFileTest, WrongPasswordOrOtherKindIsRefusedAndTheFileKeptAsItWas) {
  CAbifData data;
  FillFullMachineBook(data);
  ASSERT_EQ(Write(data, u"right"), ABIF_OK);
  // Taken before the refused read, to compare with the file at the end.
  const std::vector<BYTE> before = ReadFileBytes(m_path);

  CAbifData back;
  try {
    Read(back, u"wrong");
    // Reached only if the read throws nothing; FAIL records the failure and returns from the test.
    FAIL() << "no exception";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_lOsError, ABIF_ERR_PASSWORD);
  }
  // A container of another kind (the PC-Fax book's signature).
  {
    // The container is built with CEncFile directly, as CGBKFile is the class that has to refuse
    // it. The inner scope ends its life before the file is opened for reading.
    CEncFile other;
    const BYTE signature[] = {0x84, 0xFE, 0x48, 0xF6, 0x85, 0x42, 0x63, 0x15};
    const BYTE check[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const BYTE key[] = {9, 8, 7};
    other.SetContainerMode(true);
    other.SetSignature(signature);
    other.SetCheckBlock(check);
    other.SetKey(key);
    other.Open(m_dir.path() / "book.qad", kWriteFlags);
    other.SetLength(0);
    other.Write("data", 4);
    other.Close();
  }
  // Opened by hand because the Read helper works on m_path only.
  CGBKFile file;
  file.SetPassword(u"", kTestCodePage, kDefaultBackupKey);
  file.Open(m_dir.path() / "book.qad", kReadFlags);
  try {
    file.ReadData(back);
    FAIL() << "no exception";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_lOsError, ABIF_ERR_FORMAT);
  }
  // The exception came out of ReadData with the file still open from the call above, so it is let
  // go here.
  file.Abort();
  EXPECT_EQ(ReadFileBytes(m_path), before);
}

}  // namespace
