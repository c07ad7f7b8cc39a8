/*
 * Checks how CSV files become address book records, and the small text helpers that this import
 * relies on. A fixture test writes raw bytes to a temporary file, runs one of the two readers on
 * it with a column map, then looks at the returned status, the record store and the log. The store
 * and the log belong to the fixture, so within one test the log grows with each read while the
 * store holds the records of the latest full read. Rows that do not qualify are dropped without an
 * error; a status other than 0 means that the file as a whole could not be read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "IFDLL/core/CSVFile.h"
#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/File.h"
#include "IFDLL/core/RecordFields.h"
#include "IFDLL/import/CsvImport.h"
#include "IFDLL/import/ImportTypes.h"
#include "Tolvexa.h"
#include "support/ManualClock.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "support/FileContent.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;

using qm::test::ReadFileText;

std::u16string Repeat(std::u16string_view unit, int times) {
  std::u16string text;
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

// Gives each test its own folder, log and store. The members are initialised in the order of their
// declaration, so m_root has to stay ahead of the paths built from it, and those ahead of m_log.
class CsvImportTest : public ::testing::Test {
 protected:
  CsvImportTest() {
    fs::create_directories(m_ini.parent_path());
    // This runs after m_log has been constructed, so the settings file does not exist yet at that
    // moment. TimeStamp=0 keeps the time out of the log lines, which lets tests compare the log
    // text as a whole.
    std::ofstream(m_ini) << "[DumpLog]\nLevel=4\nCategory=4\nTimeStamp=0\n";
  }

  // Stores the bytes unchanged, line ends and encoding marks included, and returns the path in
  // UTF-16 as the readers take it. A second call with the same name replaces the file, so a path
  // returned earlier then leads to the new content.
  std::u16string Write(const std::string& bytes, const char* name = "in.csv") {
    const fs::path path = m_root.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return qm::Utf8ToUtf16(path.string());
  }

  // Code page 1252 applies to files without an encoding mark; it is fixed here so that results do
  // not depend on the system's settings.
  DWORD FirstLine(const std::u16string& path, std::vector<std::u16string>& titles) {
    return ReadCsvFirstLine(path, titles, m_log, 1252);
  }
  // Reads the whole file into m_store. Records of an earlier call do not add up with the new ones,
  // which lets the table tests call this in a loop and still expect one record at index 0.
  DWORD All(const std::u16string& path, int kind, const CsvColumnMap& map, BOOL title = FALSE) {
    return ReadCsvAll(path, kind, m_store, map, title, m_log, 1252);
  }
  std::string Log() const { return ReadFileText(m_logPath); }

  std::u16string Name(INT i) const { return GetFieldText(m_store.m_arrMyFax.GetAt(i), &CAbifMyFaxData::szName); }
  std::u16string Fax(INT i) const { return GetFieldText(m_store.m_arrMyFax.GetAt(i), &CAbifMyFaxData::szFaxNo); }
  const CAbifContactData& Contact(INT i) const { return m_store.m_arrContact.GetAt(i); }

  qm::test::TempRoot m_root;
  fs::path m_ini = m_root.path() / "test.ini";
  fs::path m_logPath = m_root.path() / "test.log";
  CDumpLog m_log{m_ini, m_logPath, CDumpLog::SystemClock()};
  CAbifData m_store;
};

// The value in a slot is the zero-based column of the file, and -1 leaves the field unassigned.
// For fax lists the slots are name, fax, company, note and mode; for contacts they are name, index
// key, fax, mail and favourite.
constexpr CsvColumnMap kFaxMap = {0, 1, -1, -1, -1};
constexpr CsvColumnMap kPcFaxMap = {0, 1, 2, 3, 4};
constexpr CsvColumnMap kContactMap = {0, 1, 2, 3, 4};

TEST_F(CsvImportTest, FirstLineByEncodingMark) {
  // UTF-16 samples pass their length, as a plain literal would end at the first zero byte. One
  // UTF-8 sample is split after the mark because the C, a and f of the next word would otherwise
  // be read as more hex digits of the escape.
  struct Case {
    const char* label;
    std::string bytes;
    DWORD result;
    std::vector<std::u16string> titles;
  } cases[] = {
      {"UTF-8 mark is skipped", "\xEF\xBB\xBFName,Fax\r\nAnn,1\r\n", 0, {u"Name", u"Fax"}},
      {"UTF-8 text after the mark",
       "\xEF\xBB\xBF"
       "Caf\xC3\xA9,x",
       0,
       {u"Caf\u00E9", u"x"}},
      {"no mark reads ANSI", "Caf\xE9,x\r\n", 0, {u"Caf\u00E9", u"x"}},
      {"UTF-16 LE refused", std::string("\xFF\xFEN\0a\0", 6), ABIF_ERR_FAILED, {}},
      {"UTF-16 BE refused", std::string("\xFE\xFF\0N", 4), ABIF_ERR_FAILED, {}},
      {"one byte is ANSI", "A", 0, {u"A"}},
      {"two bytes of the UTF-8 mark are ANSI text", "\xEF\xBB", 0, {u"\u00EF\u00BB"}},
      {"empty file", "", 0, {}},
      {"quoted title across lines", "\"a\r\nb\",c\r\n", 0, {u"a\r\nb", u"c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::u16string> titles;
    // A refused or empty file must leave the list empty, so the titles are compared in the failing
    // cases too.
    EXPECT_EQ(FirstLine(Write(c.bytes), titles), c.result);
    EXPECT_EQ(titles, c.titles);
  }
}

// Each call writes a start line and a result line. The result is in hex and its level follows the
// status: INF for 0, ERR for anything else, here ABIF_ERR_FAILED as 0x20000001.
TEST_F(CsvImportTest, FirstLineLogsStartAndResult) {
  std::vector<std::u16string> titles;
  ASSERT_EQ(FirstLine(Write("a,b\r\n"), titles), 0u);
  ASSERT_EQ(FirstLine(Write(std::string("\xFF\xFE", 2)), titles), ABIF_ERR_FAILED);
  EXPECT_EQ(Log(),
            "[IMP] [INF] ReadCsvFirstLine: Start\n"
            "[IMP] [INF] ReadCsvFirstLine: (0x0)\n"
            "[IMP] [INF] ReadCsvFirstLine: Start\n"
            "[IMP] [ERR] ReadCsvFirstLine: (0x20000001)\n");
}

TEST_F(CsvImportTest, MissingFileGivesTheSystemCode) {
  std::vector<std::u16string> titles;
  const std::u16string missing = qm::Utf8ToUtf16((m_root.path() / "none.csv").string());
  // 2 is the system's code for a file that was not found. It is passed on as it is, not turned
  // into one of the ABIF codes.
  EXPECT_EQ(FirstLine(missing, titles), 2u);
  EXPECT_EQ(All(missing, IMPKIND_FAX, kFaxMap), 2u);
  EXPECT_NE(Log().find("[ERR] ReadCsvAll: (0x2)\n"), std::string::npos);
}

// A line longer than the reader takes, as a file without line ends would give, is a
// format error with its reason in the log; a FIFO or a device is not read at all.
TEST_F(CsvImportTest, OverlongLinesAndFilesThatAreNoFilesAreRefused) {
  // One byte over the limit is the shortest line that must be refused. The log names the limit
  // itself, 1048576, so a change of kMaxLineBytes also changes the expected text below.
  const std::u16string longLine = Write("Name,Fax\r\n" + std::string(CCSVFile::kMaxLineBytes + 1, 'x'));
  std::vector<std::u16string> titles;
  EXPECT_EQ(FirstLine(Write(std::string(CCSVFile::kMaxLineBytes + 1, ',')), titles), ABIF_ERR_FORMAT);
  EXPECT_TRUE(titles.empty());
  EXPECT_EQ(All(longLine, IMPKIND_FAX, kFaxMap), ABIF_ERR_FORMAT);
  EXPECT_NE(Log().find("[IMP] [ERR] ReadCsv: a line is longer than 1048576 bytes\n"), std::string::npos);

  const fs::path fifo = m_root.path() / "fifo.csv";
  // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never ends
  // nor holds a line end. A reader that did not turn them away would hang or run on to the line
  // limit instead of returning 5, access denied.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& path : {fifo, fs::path("/dev/zero")}) {
    SCOPED_TRACE(path.string());
    EXPECT_EQ(FirstLine(qm::Utf8ToUtf16(path.string()), titles), 5u);
    EXPECT_EQ(All(qm::Utf8ToUtf16(path.string()), IMPKIND_FAX, kFaxMap), 5u);
  }
}

// An ANSI file cannot be read without a converter for its code page: a clear status
// instead of empty fields. A UTF-8 file needs none.
TEST_F(CsvImportTest, NoConverterForTheAnsiCodePageFailsClearly) {
  std::vector<std::u16string> titles;
  EXPECT_EQ(ReadCsvFirstLine(Write("Name,Fax\r\n"), titles, m_log, 12345), ABIF_ERR_FAILED);
  // The row would be a valid fax entry, so the empty store below comes from the missing converter
  // and not from the row checks.
  EXPECT_EQ(ReadCsvAll(Write("Ann,1\r\n"), IMPKIND_FAX, m_store, kFaxMap, FALSE, m_log, 12345), ABIF_ERR_FAILED);
  EXPECT_EQ(m_store.m_arrMyFax.GetSize(), 0);
  EXPECT_EQ(ReadCsvFirstLine(Write("\xEF\xBB\xBFName,Fax\r\n"), titles, m_log, 12345), ABIF_OK);
  EXPECT_EQ(titles, (std::vector<std::u16string>{u"Name", u"Fax"}));
}

TEST_F(CsvImportTest, Utf16FileLeavesTheStoreEmpty) {
  // The store starts with one contact to show that a failed read still clears it: callers cannot
  // count on the old records after an error.
  const CAbifContactData old{};
  ASSERT_EQ(m_store.AddContact(1, &old), ABIF_OK);
  EXPECT_EQ(All(Write(std::string("\xFF\xFEN\0", 4)), IMPKIND_CONTACT, kContactMap), ABIF_ERR_FAILED);
  EXPECT_EQ(m_store.m_arrContact.GetSize(), 0);
  EXPECT_NE(Log().find("[ERR] ReadCsvAll: (0x20000001)\n"), std::string::npos);
}

TEST_F(CsvImportTest, EmptyFileGivesNoRecordsAndLiftsTheLimits) {
  EXPECT_EQ(All(Write(""), IMPKIND_FAX, kFaxMap), 0u);
  EXPECT_EQ(m_store.m_arrMyFax.GetSize(), 0);
  // No row was read, yet the store must now take 600 fax records and 200 contacts in one call
  // each. Lifting the limits is therefore part of every successful read and does not depend on the
  // file having rows.
  std::vector<CAbifMyFaxData> many(600);
  EXPECT_EQ(m_store.AddMyFax(600, many.data()), ABIF_OK);
  std::vector<CAbifContactData> contacts(200);
  EXPECT_EQ(m_store.AddContact(200, contacts.data()), ABIF_OK);
  EXPECT_EQ(Log(), "[IMP] [INF] ReadCsvAll: Start\n[IMP] [INF] ReadCsvAll: (0x0)\n");
}

TEST_F(CsvImportTest, UtfEightMarkIsNotPartOfTheFirstName) {
  // If the mark were kept, the name would start with U+FEFF and differ from the single character
  // expected.
  ASSERT_EQ(All(Write("\xEF\xBB\xBF\xE6\x9D\xB1,0123\r\n"), IMPKIND_FAX, kFaxMap), 0u);
  ASSERT_EQ(m_store.m_arrMyFax.GetSize(), 1);
  EXPECT_EQ(Name(0), u"\u6771");
}

// Numbers count the accepted records from 1, not the lines of the file: with the title row
// skipped, Bob is number 1, and without the switch he is number 2. The second read also shows that
// Bob's first record was replaced, as the size is 2 and not 3.
TEST_F(CsvImportTest, TitleRowSwitch) {
  const std::u16string path = Write("Alice,0123\r\nBob,0456\r\n");
  ASSERT_EQ(All(path, IMPKIND_FAX, kFaxMap, TRUE), 0u);
  ASSERT_EQ(m_store.m_arrMyFax.GetSize(), 1);
  EXPECT_EQ(Name(0), u"Bob");
  EXPECT_EQ(static_cast<int>(m_store.m_arrMyFax.GetAt(0).wNo), 1);

  ASSERT_EQ(All(path, IMPKIND_FAX, kFaxMap, FALSE), 0u);
  ASSERT_EQ(m_store.m_arrMyFax.GetSize(), 2);
  EXPECT_EQ(Name(0), u"Alice");
  EXPECT_EQ(Name(1), u"Bob");
  EXPECT_EQ(static_cast<int>(m_store.m_arrMyFax.GetAt(1).wNo), 2);
}

TEST_F(CsvImportTest, TitleRowIsSkippedWhateverItHolds) {
  // The blank first line uses up the title row. Were blank lines passed over first, Ann would be
  // taken for the title and no record would remain.
  ASSERT_EQ(All(Write("\r\nAnn,1\r\n"), IMPKIND_FAX, kFaxMap, TRUE), 0u);
  ASSERT_EQ(m_store.m_arrMyFax.GetSize(), 1);
  EXPECT_EQ(Name(0), u"Ann");
}

// Which rows of a fax-list file become records, and with which fax number.
TEST_F(CsvImportTest, FaxListRows) {
  // Both name and fax number must be present, and the number may hold only digits and * # : = -. A
  // column that is unassigned or lies beyond the end of the row counts as empty. A number that is
  // too long is no reason to skip the row: 60 digits are cut to 50.
  struct Case {
    const char* label;
    std::string row;
    CsvColumnMap map;
    std::u16string fax;  // empty: the row is skipped
  } cases[] = {
      {"plain", "Ann,0123", {0, 1, -1, -1, -1}, u"0123"},
      {"digits and symbols", "Ann,0-1*2#3:4=5", {0, 1, -1, -1, -1}, u"0-1*2#3:4=5"},
      {"plus sign", "Ann,+4930", {0, 1, -1, -1, -1}, u""},
      {"blank", "Ann,030 1", {0, 1, -1, -1, -1}, u""},
      {"letters", "Ann,0x1", {0, 1, -1, -1, -1}, u""},
      {"empty fax", "Ann,", {0, 1, -1, -1, -1}, u""},
      {"fax column missing in a short row", "Ann,x", {0, 2, -1, -1, -1}, u""},
      {"fax unassigned", "Ann,0123", {0, -1, -1, -1, -1}, u""},
      {"name empty", ",0123", {0, 1, -1, -1, -1}, u""},
      {"name unassigned", "Ann,0123", {-1, 1, -1, -1, -1}, u""},
      {"name beyond the row", "Ann,0123", {5, 1, -1, -1, -1}, u""},
      {"columns swapped", "0123,Ann", {1, 0, -1, -1, -1}, u"0123"},
      {"fax of 60 digits keeps 50", "Ann," + std::string(60, '7'), {0, 1, -1, -1, -1}, Repeat(u"7", 50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The status stays 0 even when the only row is skipped, so a caller learns of dropped rows
    // only from the number of records.
    ASSERT_EQ(All(Write(c.row + "\r\n"), IMPKIND_FAX, c.map), 0u);
    if (c.fax.empty()) {
      EXPECT_EQ(m_store.m_arrMyFax.GetSize(), 0);
      continue;
    }
    ASSERT_EQ(m_store.m_arrMyFax.GetSize(), 1);
    EXPECT_EQ(Fax(0), c.fax);
    const CAbifMyFaxData& record = m_store.m_arrMyFax.GetAt(0);
    const std::int64_t updated = record.tUpdated;
    // A plain fax list leaves the update time at 0 and the company empty; the PC-Fax kind fills in
    // both.
    EXPECT_EQ(updated, 0);
    EXPECT_EQ(GetFieldText(record, &CAbifMyFaxData::szCompany), u"");
  }
}

TEST_F(CsvImportTest, PcFaxRowsCarryCompanyNoteModeAndTime) {
  const std::string company(70, 'c');
  const std::string note(300, 'n');
  const qmtest::ManualClock clock(1700000000);  // 2023-11-14 22:13:20 UTC
  // The fixed clock has to be in place before the import runs, since the records take their update
  // time from it. It is declared ahead of its scope object so that it outlives it.
  const qm::ScopedClock useClock(clock);
  ASSERT_EQ(All(Write("Ann,0123," + company + "," + note + ",258\r\n\"Bob\",\"0456\",Acme,\"two\r\nlines\", 7x\r\n"),
                IMPKIND_PCFAX, kPcFaxMap),
            0u);
  ASSERT_EQ(m_store.m_arrMyFax.GetSize(), 2);
  const CAbifMyFaxData& ann = m_store.m_arrMyFax.GetAt(0);
  // Texts that are too long are cut and the row is kept: 70 characters of company become 64, 300
  // of note become 254. The mode 258 is 256 + 2, and its low byte is 2.
  EXPECT_EQ(GetFieldText(ann, &CAbifMyFaxData::szCompany), Repeat(u"c", 64));
  EXPECT_EQ(GetFieldText(ann, &CAbifMyFaxData::szNote), Repeat(u"n", 254));
  EXPECT_EQ(ann.byCommMode, 2);
  EXPECT_EQ(std::int64_t{ann.tUpdated}, 1700000000);
  const CAbifMyFaxData& bob = m_store.m_arrMyFax.GetAt(1);
  EXPECT_EQ(std::int64_t{bob.tUpdated}, 1700000000);
  // The line break inside the quotes belongs to the note and does not end the row, so Bob is still
  // record 2. His mode " 7x" gives 7: leading blanks are skipped and reading stops at the first
  // character that is no digit.
  EXPECT_EQ(GetFieldText(bob, &CAbifMyFaxData::szNote), u"two\r\nlines");
  EXPECT_EQ(bob.byCommMode, 7);
  EXPECT_EQ(static_cast<int>(bob.wNo), 2);
}

TEST_F(CsvImportTest, PcFaxModeByteIsTheDecimalValueLowEightBits) {
  struct Case {
    std::string text;
    // Text without a leading number gives 0. -1 has all bits set, so its low byte is 255, and 256
    // leaves 0. The long number gives 255 whether it is kept whole (hex 174876E7FF) or held at the
    // 32-bit maximum (hex 7FFFFFFF).
    int mode;
  } cases[] = {{"5", 5}, {"  12abc", 12}, {"-1", 255}, {"+3", 3}, {"x", 0}, {"", 0}, {"99999999999", 255}, {"256", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(All(Write("Ann,1,,," + c.text + "\r\n"), IMPKIND_PCFAX, kPcFaxMap), 0u);
    ASSERT_EQ(m_store.m_arrMyFax.GetSize(), 1);
    EXPECT_EQ(m_store.m_arrMyFax.GetAt(0).byCommMode, c.mode);
  }
  // With the mode column unassigned the 9 in the row is ignored and the mode is 0.
  ASSERT_EQ(All(Write("Ann,1,,,9\r\n"), IMPKIND_PCFAX, {0, 1, 2, 3, -1}), 0u);
  EXPECT_EQ(m_store.m_arrMyFax.GetAt(0).byCommMode, 0);
}

TEST_F(CsvImportTest, NameAndIndexKeyAreCutToTheirUtf8Budget) {
  // This character takes 3 bytes in UTF-8. The name keeps 21 of them, 63 bytes, as a 22nd would
  // need 66; the index key keeps 6, 18 bytes, as a 7th would need 21.
  const std::u16string name = Repeat(u"\u3042", 40);
  ASSERT_EQ(All(Write("\xEF\xBB\xBF" + qm::Utf16ToUtf8(name) + ",0123,,,\r\n"), IMPKIND_FAX, kFaxMap), 0u);
  EXPECT_EQ(Name(0), Repeat(u"\u3042", 21));

  // The index key column is empty here, so the key is taken from the name and then cut to its own,
  // shorter budget.
  ASSERT_EQ(All(Write("\xEF\xBB\xBF" + qm::Utf16ToUtf8(name) + ",,0123,,\r\n"), IMPKIND_CONTACT, kContactMap), 0u);
  ASSERT_EQ(m_store.m_arrContact.GetSize(), 1);
  EXPECT_EQ(GetFieldText(Contact(0), &CAbifContactData::szName), Repeat(u"\u3042", 21));
  EXPECT_EQ(GetFieldText(Contact(0), &CAbifContactData::szIndexKey), Repeat(u"\u3042", 6));
}

// Which rows of a contact file become contacts, and their fields.
TEST_F(CsvImportTest, ContactRows) {
  // A contact needs a name and at least one of fax and mail. One bad value drops the whole row
  // even if the other is good. An empty index key is filled from the name. The favourite flag is
  // set by exactly "on" in either case; blanks around it are not trimmed.
  struct Case {
    const char* label;
    std::string row;
    bool accepted;
    std::u16string indexKey;
    std::u16string fax;
    std::u16string mail;
    int favorite;
  } cases[] = {
      {"fax only", "Ann,ann,0123,,OFF", true, u"ann", u"0123", u"", 0},
      {"mail only, no fax column", "Ann,,,a@example.com,oN", true, u"Ann", u"", u"a@example.com", 1},
      {"favourite upper case", "Ann,k,1,,ON", true, u"k", u"1", u"", 1},
      {"favourite lower case", "Ann,k,1,,on", true, u"k", u"1", u"", 1},
      {"favourite other text", "Ann,k,1,,ONE", true, u"k", u"1", u"", 0},
      {"favourite padded", "Ann,k,1,, on", true, u"k", u"1", u"", 0},
      {"name alone", "Ann", false, u"", u"", u"", 0},
      {"short row with fax", "Ann,,5", true, u"Ann", u"5", u"", 0},
      {"neither fax nor mail", "Ann,k,,,ON", false, u"", u"", u"", 0},
      {"bad fax", "Ann,k,+1,a@example.com,", false, u"", u"", u"", 0},
      {"bad mail", "Ann,k,1,a@@example.com,", false, u"", u"", u"", 0},
      {"no name", ",k,1,a@example.com,", false, u"", u"", u"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(All(Write(c.row + "\r\n"), IMPKIND_CONTACT, kContactMap), 0u);
    if (!c.accepted) {
      EXPECT_EQ(m_store.m_arrContact.GetSize(), 0);
      continue;
    }
    ASSERT_EQ(m_store.m_arrContact.GetSize(), 1);
    const CAbifContactData& contact = Contact(0);
    EXPECT_EQ(static_cast<int>(contact.wNo), 1);
    EXPECT_EQ(GetFieldText(contact, &CAbifContactData::szName), u"Ann");
    EXPECT_EQ(GetFieldText(contact, &CAbifContactData::szIndexKey), c.indexKey);
    EXPECT_EQ(GetFieldText(contact, &CAbifContactData::szFaxNo), c.fax);
    EXPECT_EQ(GetFieldText(contact, &CAbifContactData::szMailAddress), c.mail);
    EXPECT_EQ(contact.byFavorite, c.favorite);
  }
}

TEST_F(CsvImportTest, MissingIndexKeyFieldMakesTheIndexKeyTheName) {
  // The index key is mapped to column 5, which this row of two fields does not have. That is
  // treated like an empty field, while the fax number comes from column 1 through the third slot.
  ASSERT_EQ(All(Write("Ann,0123\r\n"), IMPKIND_CONTACT, {0, 5, 1, -1, -1}), 0u);
  ASSERT_EQ(m_store.m_arrContact.GetSize(), 1);
  EXPECT_EQ(GetFieldText(Contact(0), &CAbifContactData::szIndexKey), u"Ann");
  EXPECT_EQ(GetFieldText(Contact(0), &CAbifContactData::szFaxNo), u"0123");
}

TEST_F(CsvImportTest, ContactMailAddressKeepsSixtyFourUnits) {
  // The address has 82 characters, of which 64 are kept. The cut falls inside the leading run of
  // a, so the stored text has lost its @ and domain.
  const std::string mail = std::string(70, 'a') + "@example.com";
  ASSERT_EQ(All(Write("Ann,,1," + mail + ",\r\n"), IMPKIND_CONTACT, kContactMap), 0u);
  ASSERT_EQ(m_store.m_arrContact.GetSize(), 1);
  EXPECT_EQ(GetFieldText(Contact(0), &CAbifContactData::szMailAddress), Repeat(u"a", 64));
}

TEST_F(CsvImportTest, OtherKindsImportNothing) {
  // A kind that the reader does not handle is no error: the status is 0 and both lists stay empty,
  // so a wrong kind shows only in the missing records.
  EXPECT_EQ(All(Write("Ann,0123,a@example.com\r\n"), IMPKIND_FAXONLY, kContactMap), 0u);
  EXPECT_EQ(m_store.m_arrMyFax.GetSize(), 0);
  EXPECT_EQ(m_store.m_arrContact.GetSize(), 0);
}

TEST_F(CsvImportTest, ReadsAFileThatAnotherHandleIsWriting) {
  const std::u16string path = Write("Ann,1\r\n");
  CFile writer;
  // The writer stays open during the import and shares the file with everyone. The reader has to
  // allow other writers in turn; if it asked to shut them out, the open would fail with a sharing
  // violation.
  writer.Open(fs::path(qm::Utf16ToUtf8(path)), CFile::modeReadWrite | CFile::shareDenyNone);
  EXPECT_EQ(All(path, IMPKIND_FAX, kFaxMap), 0u);
  EXPECT_EQ(m_store.m_arrMyFax.GetSize(), 1);
  writer.Close();
}

TEST_F(CsvImportTest, FileHeldExclusivelyGivesSharingViolation) {
  const std::u16string path = Write("Ann,1\r\n");
  CFile holder;
  holder.Open(fs::path(qm::Utf16ToUtf8(path)), CFile::modeReadWrite | CFile::shareExclusive);
  std::vector<std::u16string> titles;
  // 32 is the system's code for a sharing violation. The holder must still be open at this point,
  // and is closed only afterwards.
  EXPECT_EQ(FirstLine(path, titles), 32u);
  holder.Close();
}

TEST(CsvImportHelpers, IsValidContactRecord) {
  struct Case {
    const char16_t* name;
    const char16_t* fax;
    const char16_t* mail;
    // The name is required, and fax and mail are each checked only when present, with at least one
    // of them needed. A mail address without any @ passes, while an empty part before the @ or two
    // dots in a row do not.
    BOOL valid;
  } cases[] = {
      {u"", u"1", u"a@b.c", FALSE},      {u"Ann", u"", u"", FALSE},         {u"Ann", u"1", u"", TRUE},
      {u"Ann", u"", u"a@b.c", TRUE},     {u"Ann", u"1 2", u"a@b.c", FALSE}, {u"Ann", u"*#:=-09", u"", TRUE},
      {u"Ann", u"", u"a..b@c.d", FALSE}, {u"Ann", u"", u"local", TRUE},     {u"Ann", u"1", u"@b.c", FALSE},
      {u"Ann", u"+1", u"", FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qm::Utf16ToUtf8(c.fax) + " / " + qm::Utf16ToUtf8(c.mail));
    CAbifContactData record{};
    SetFieldText(record, &CAbifContactData::szName, c.name);
    SetFieldText(record, &CAbifContactData::szFaxNo, c.fax);
    SetFieldText(record, &CAbifContactData::szMailAddress, c.mail);
    EXPECT_EQ(IsValidContactRecord(record), c.valid);
  }
}

// Each CR LF pair becomes one space, also at the end of the text, and a lone CR or LF is kept. In
// CR CR LF LF only the middle two form a pair, which leaves CR, space, LF.
TEST(CsvImportHelpers, LoadOneLineText) {
  EXPECT_EQ(LoadOneLineText(u"a\r\nb\r\n"), u"a b ");
  EXPECT_EQ(LoadOneLineText(u"a\nb\rc"), u"a\nb\rc");
  EXPECT_EQ(LoadOneLineText(u"\r\r\n\n"), u"\r \n");
  EXPECT_EQ(LoadOneLineText(u""), u"");
}

// The budget counts UTF-8 bytes without the terminator. In the third case a and b use 2 bytes and
// the euro sign would bring that to 5, over the 4 allowed; copying stops there, and the c behind
// it is not taken although it would fit.
TEST(CsvImportHelpers, TruncateUtf8Copy) {
  struct Case {
    std::u16string text;
    unsigned budget;
    std::u16string expected;
  } cases[] = {
      {u"abc", 3, u"abc"},
      {u"abcd", 3, u"abc"},
      {u"ab\u20ACc", 4, u"ab"},  // stops at the first unit that does not fit
      {u"\u00E9\u00E9", 3, u"\u00E9"},
      {u"", 5, u""},
      {u"abc", 0, u""},
      {u"a\U0001F600b", 7, u"a\U0001F600"},  // each surrogate half counts 3 bytes
      {u"a\U0001F600b", 6, u"a"},            // never half a character
  };
  for (const Case& c : cases) {
    // One unit more than the budget leaves room for the terminator. The buffer is filled with x,
    // so the text ends in the right place only if the function writes the terminator itself.
    std::vector<char16_t> buffer(c.budget + 1, u'x');
    TruncateUtf8Copy(buffer.data(), c.text, c.budget);
    EXPECT_EQ(std::u16string(buffer.data()), c.expected) << qm::Utf16ToUtf8(c.text) << " / " << c.budget;
  }
}

TEST(CsvImportHelpers, IsFaxChars) {
  // Empty text passes, because the check looks at characters only; whether a number is required is
  // decided by the caller. That is how a contact with just a mail address stays valid.
  EXPECT_TRUE(IsFaxChars(u"0123456789*#:=-"));
  EXPECT_TRUE(IsFaxChars(u""));
  // The last sample is a full-width digit one: digits outside ASCII are refused as well.
  for (const char16_t* bad : {u"+1", u"1 2", u"1.2", u"(1)", u"1/2", u"\uFF11"}) {
    EXPECT_FALSE(IsFaxChars(bad)) << qm::Utf16ToUtf8(bad);
  }
}

}  // namespace
