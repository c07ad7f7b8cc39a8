/*
 * Checks CCSVFile from both sides: raw bytes written to a temporary file are read back as records,
 * and records written through the class are compared with the bytes they leave on disk. The two
 * table-driven suites pass one row at a time through the fixture's ReadAll or WriteAll, while the
 * single tests drive a CCSVFile directly for modes, positions, limits and errors. In each path the
 * file is opened first and SetMode picks the encoding before records are moved. Reading goes on
 * until ReadRecord returns a negative count, and that last result is checked like the records
 * before it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "IFDLL/core/CSVFile.h"
#include "IFDLL/core/FileException.h"
#include "platform/base/Text.h"
#include "support/FileContent.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;
using Fields = std::vector<std::u16string>;

// Denies nothing to others, because the lock test already holds the same file open for reading and
// writing when its reader opens.
constexpr UINT kReadFlags = CFile::modeRead | CFile::shareDenyNone;
// modeCreate empties an existing file. AnsiModeUsesItsCodePage relies on this, as it writes the
// same path twice and compares the whole contents each time.
constexpr UINT kWriteFlags = CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite;

using qm::test::ReadFileText;
using qm::test::WriteFileText;

// The brackets around each field keep empty ones visible in a failure message: the fields a and ""
// print as [<a><>], and no fields as [].
std::string Printable(const Fields& fields) {
  std::string text = "[";
  for (const auto& field : fields) text += "<" + qm::Utf16ToUtf8(field) + ">";
  return text + "]";
}

// One call of ReadRecord: its result and the fields it left in the array.
struct ReadResult {
  // Negative at the end of the file or on refusal. It can be smaller than the number of fields,
  // since an empty field after a trailing comma is returned but not counted.
  INT count;
  // Whatever the array holds after the call, also when the count is negative.
  Fields fields;
  bool operator==(const ReadResult&) const = default;
};

// gtest finds this by argument-dependent lookup, so a mismatch prints as, for example, 2 [<a><b>]
// instead of raw bytes.
void PrintTo(const ReadResult& r, std::ostream* os) { *os << r.count << " " << Printable(r.fields); }

struct ReadCase {
  // Becomes part of the test's name, so it must be unique in its table and hold only letters,
  // digits and underscores.
  const char* name;
  std::string bytes;
  std::vector<ReadResult> records;  // up to and including the end-of-file result
};

// The name alone identifies the row; some inputs run to a thousand characters.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class CSVFileTest : public ::testing::Test {
 protected:
  fs::path File(const char* name = "file.csv") const { return m_dir.path() / name; }

  // Reads records until the end of the file.
  std::vector<ReadResult> ReadAll(const std::string& bytes, int mode = CCSVFile::kModeAnsi, UINT codePage = 1252) {
    WriteFileText(File(), bytes);
    CCSVFile file(codePage);
    file.Open(File(), kReadFlags);
    file.SetMode(mode);
    std::vector<ReadResult> results;
    // The cap turns a reader that never reports the end into a failed comparison rather than a
    // hang.
    for (int guard = 0; guard < 100; ++guard) {
      // The array goes in dirty on purpose. An expected result of -1 with no fields then shows
      // that ReadRecord clears it even when there is nothing to read.
      Fields fields{u"stale"};
      const INT count = file.ReadRecord(fields);
      results.push_back({count, fields});
      // The end result has been stored by now, so each expected list must finish with it.
      if (count < 0) break;
    }
    return results;
  }

  // Writes the records and returns the file's bytes and WriteRecord's results.
  std::string WriteAll(const std::vector<Fields>& records, std::vector<INT>* counts = nullptr,
                       int mode = CCSVFile::kModeAnsi, UINT codePage = 1252) {
    CCSVFile file(codePage);
    file.Open(File(), kWriteFlags);
    file.SetMode(mode);
    for (const Fields& record : records) {
      const INT count = file.WriteRecord(record);
      if (counts) counts->push_back(count);
    }
    // Closed before the file is read back, so that the comparison sees the finished contents and
    // not a file still being written.
    file.Close();
    return ReadFileText(File());
  }

  qm::test::TempDir m_dir;
};

class CSVReadTest : public CSVFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(CSVReadTest, SplitsRecordsIntoFields) {
  const std::vector<ReadResult> results = ReadAll(GetParam().bytes);
  // Comparing the complete list also fixes the number of calls: a spurious empty record before the
  // end would fail.
  EXPECT_EQ(results, GetParam().records);
  // The count never exceeds the fields returned.
  for (const ReadResult& r : results) EXPECT_LE(r.count, static_cast<INT>(r.fields.size()));
}

// The narrow and wide constants form pairs that must agree in letter and length. The lengths 128
// and 256 put the line end exactly where a reader working in blocks of such sizes would have to
// fetch more.
const std::string k128(128, 'x');
const std::string k256(256, 'y');
const std::string k1000(1000, 'z');
const std::u16string k128u(128, u'x');
const std::u16string k256u(256, u'y');
const std::u16string k1000u(1000, u'z');

// A quote opens quoting only as the first character of a field, and a lone CR is ordinary text, so
// "a,b\rc,d\r" is one line of three fields. A line break inside quotes comes back as CR LF even if
// the file has a bare LF. In "a,,b" the middle field counts, giving 3, but "," gives a count of 1
// with two empty fields. If the file ends inside quotes, the result is -1 and the fields finished
// before it stay in the array.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSVReadTest,
    ::testing::Values(
        ReadCase{"QuotedCommaInTheMiddle", "a,\"b,c\",d\r\n", {{3, {u"a", u"b,c", u"d"}}, {-1, {}}}},
        ReadCase{"DoubledQuotes", "\"say \"\"hi\"\"\"\r\n", {{1, {u"say \"hi\""}}, {-1, {}}}},
        ReadCase{"QuotedFieldAcrossLines",
                 "\"first\r\nsecond\",x\r\nnext\r\n",
                 {{2, {u"first\r\nsecond", u"x"}}, {1, {u"next"}}, {-1, {}}}},
        ReadCase{"QuotedFieldAcrossThreeLines", "\"a\n\nb\"\n", {{1, {u"a\r\n\r\nb"}}, {-1, {}}}},
        ReadCase{"LastLineWithoutLineEnd", "a,b\r\nc,d", {{2, {u"a", u"b"}}, {2, {u"c", u"d"}}, {-1, {}}}},
        ReadCase{"LastLineOf128Bytes", "h\r\n" + k128, {{1, {u"h"}}, {1, {k128u}}, {-1, {}}}},
        ReadCase{"LastLineOf256Bytes", k256, {{1, {k256u}}, {-1, {}}}},
        ReadCase{
            "LinesOf128And256BytesWithLineEnds", k128 + "\n" + k256 + "\r\n", {{1, {k128u}}, {1, {k256u}}, {-1, {}}}},
        ReadCase{"LineOf1000Characters", k1000 + "\r\n" + "end", {{1, {k1000u}}, {1, {u"end"}}, {-1, {}}}},
        ReadCase{"CarriageReturnOnlyFileIsOneLine", "a,b\rc,d\r", {{3, {u"a", u"b\rc", u"d\r"}}, {-1, {}}}},
        ReadCase{"LineFeedOnlyFile", "a,b\nc,d\n", {{2, {u"a", u"b"}}, {2, {u"c", u"d"}}, {-1, {}}}},
        ReadCase{"TrailingCommaAddsAnUncountedEmptyField", "x,\r\n", {{1, {u"x", u""}}, {-1, {}}}},
        ReadCase{"QuotedFieldThenTrailingComma", "\"a\",\r\n", {{1, {u"a", u""}}, {-1, {}}}},
        ReadCase{"EmptyFieldsBetweenCommas", "a,,b\r\n,\r\n", {{3, {u"a", u"", u"b"}}, {1, {u"", u""}}, {-1, {}}}},
        ReadCase{"EmptyLineHasNoFields", "\r\n\nx\r\n", {{0, {}}, {0, {}}, {1, {u"x"}}, {-1, {}}}},
        ReadCase{"QuoteInsideUnquotedFieldStays", "a\"b,c\"\r\n", {{2, {u"a\"b", u"c\""}}, {-1, {}}}},
        ReadCase{"TextAfterClosingQuoteBelongsToTheField", "\"ab\"cd,e\r\n", {{2, {u"abcd", u"e"}}, {-1, {}}}},
        ReadCase{"EmptyQuotedField", "\"\",\"\"\"\"\r\n", {{2, {u"", u"\""}}, {-1, {}}}},
        ReadCase{"EndOfFileInsideQuotedFieldKeepsCompletedFields", "x,\"open\r\nstill open\r\n", {{-1, {u"x"}}}},
        ReadCase{"LoneCarriageReturnInsideAnLfLine", "a\rb,c\n", {{2, {u"a\rb", u"c"}}, {-1, {}}}},
        ReadCase{"EmptyFile", "", {{-1, {}}}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct WriteCase {
  const char* name;
  Fields fields;
  std::string bytes;
  // Differs from the written fields where they hold line breaks: a lone CR or LF is stored as LF
  // and read back as CR LF.
  Fields readBack;  // what reading the bytes gives
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class CSVWriteTest : public CSVFileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(CSVWriteTest, QuotesWhereNeededAndReadsBack) {
  std::vector<INT> counts;
  EXPECT_EQ(WriteAll({GetParam().fields}, &counts), GetParam().bytes);
  // WriteRecord counts all the fields it is given, so {x, ""} yields 2 although reading the same
  // line counts 1.
  EXPECT_EQ(counts, std::vector<INT>{static_cast<INT>(GetParam().fields.size())});

  CCSVFile file(1252);
  file.Open(File(), kReadFlags);
  file.SetMode(CCSVFile::kModeAnsi);
  Fields fields;
  // The count is not compared here because of that difference; the array is what must match.
  file.ReadRecord(fields);
  EXPECT_EQ(fields, GetParam().readBack) << Printable(fields);
  // One record written must be one record read, even if its quoted field spans several lines.
  EXPECT_EQ(file.ReadRecord(fields), -1);
}

// A CR LF pair, a lone CR and a lone LF each turn into one LF within quotes, so "a\r\r\nb" is
// taken as CR plus CR LF and gives two. The record itself still ends in CR LF. Commas, quotes and
// line breaks bring on quoting; spaces do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSVWriteTest,
    ::testing::Values(WriteCase{"Plain", {u"a", u"b c"}, "a,b c\r\n", {u"a", u"b c"}},
                      WriteCase{"TrailingEmptyField", {u"x", u""}, "x,\r\n", {u"x", u""}},
                      WriteCase{"NoFields", {}, "\r\n", {}},
                      WriteCase{"OnlySpacesStayUnquoted", {u"   "}, "   \r\n", {u"   "}},
                      WriteCase{"Comma", {u"a,b", u"c"}, "\"a,b\",c\r\n", {u"a,b", u"c"}},
                      WriteCase{"QuotesAreDoubled", {u"say \"hi\""}, "\"say \"\"hi\"\"\"\r\n", {u"say \"hi\""}},
                      WriteCase{
                          "CrLfBecomesLineFeed", {u"one\r\ntwo", u"z"}, "\"one\ntwo\",z\r\n", {u"one\r\ntwo", u"z"}},
                      WriteCase{"LoneCrAndLfBecomeLineFeeds", {u"a\rb\nc"}, "\"a\nb\nc\"\r\n", {u"a\r\nb\r\nc"}},
                      WriteCase{"CrCrLf", {u"a\r\r\nb"}, "\"a\n\nb\"\r\n", {u"a\r\n\r\nb"}}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST_F(CSVFileTest, Utf8ModeRoundTripsAnyText) {
  // Covers two-byte and three-byte sequences, and a character held as a surrogate pair in UTF-16
  // that must become a single four-byte sequence.
  const Fields record{u"M\u00FCller", u"\u6771\u4EAC \U0001F600"};
  const std::string bytes = WriteAll({record}, nullptr, CCSVFile::kModeUtf8);
  EXPECT_EQ(bytes, "M\xC3\xBCller,\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80\r\n");
  // Both directions leave the code page at 1252, which has no such characters, so the match shows
  // that UTF-8 mode bypasses the page.
  EXPECT_EQ(ReadAll(bytes, CCSVFile::kModeUtf8), (std::vector<ReadResult>{{2, record}, {-1, {}}}));
}

TEST_F(CSVFileTest, AnsiModeUsesItsCodePage) {
  // In 1252 the CJK name is outside the page and comes back as the default character.
  const std::string western = WriteAll({{u"M\u00FCller", u"\u6771\u4EAC"}}, nullptr, CCSVFile::kModeAnsi, 1252);
  // Each character outside the page becomes one question mark, hence two, and reading cannot bring
  // the originals back.
  EXPECT_EQ(western, "M\xFCller,??\r\n");
  EXPECT_EQ(ReadAll(western), (std::vector<ReadResult>{{2, {u"M\u00FCller", u"??"}}, {-1, {}}}));

  const std::string chinese = WriteAll({{u"\u4E1C\u4EAC"}}, nullptr, CCSVFile::kModeAnsi, 936);
  EXPECT_EQ(chinese, "\xB6\xAB\xBE\xA9\r\n");
  // Page 936 stores each of these characters in two bytes, so the reader needs the same page to
  // pair them up again.
  EXPECT_EQ(ReadAll(chinese, CCSVFile::kModeAnsi, 936), (std::vector<ReadResult>{{1, {u"\u4E1C\u4EAC"}}, {-1, {}}}));
}

TEST_F(CSVFileTest, UnknownModeReadsAndWritesNothing) {
  std::vector<INT> counts;
  EXPECT_EQ(WriteAll({{u"a", u"b"}}, &counts, 0), "");
  // The count is still 2 although nothing reached the file: it reports the fields passed in, not
  // the bytes written.
  EXPECT_EQ(counts, std::vector<INT>{2});

  WriteFileText(File(), "a,b\r\n");
  CCSVFile file(1252);
  file.Open(File(), kReadFlags);
  for (int mode : {0, 3}) {
    file.SetMode(mode);
    std::u16string line = u"stale";
    EXPECT_FALSE(file.ReadString(line));
    Fields fields;
    EXPECT_EQ(file.ReadRecord(fields), -1);
  }
  // The refused reads must not have consumed anything, so the same handle now delivers the first
  // line in full.
  file.SetMode(CCSVFile::kModeAnsi);
  std::u16string line;
  EXPECT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, u"a,b");
}

TEST_F(CSVFileTest, CallerSkipsByteOrderMarkAndSeeksBetweenReads) {
  WriteFileText(File(),
                "\xEF\xBB\xBF"
                "N\xC3\xA4me,x\r\nb\r\n");
  CCSVFile file(1252);
  file.Open(File(), kReadFlags);
  char mark[3] = {};
  ASSERT_EQ(file.Read(mark, 3), 3u);
  EXPECT_EQ(std::string(mark, 3), "\xEF\xBB\xBF");
  file.SetMode(CCSVFile::kModeUtf8);

  Fields fields;
  EXPECT_EQ(file.ReadRecord(fields), 2);
  EXPECT_EQ(fields, (Fields{u"N\u00E4me", u"x"}));
  // The position counts only the bytes taken, whatever was read ahead.
  EXPECT_EQ(file.GetPosition(), 12u);

  // Seeking must also drop what was read ahead; otherwise the next record would be b instead of
  // the first line again.
  file.Seek(3, CFile::begin);
  EXPECT_EQ(file.ReadRecord(fields), 2);
  EXPECT_EQ(fields, (Fields{u"N\u00E4me", u"x"}));
  EXPECT_EQ(file.ReadRecord(fields), 1);
  EXPECT_EQ(fields, Fields{u"b"});
  EXPECT_EQ(file.ReadRecord(fields), -1);
}

TEST_F(CSVFileTest, ReadStringKeepsLoneCarriageReturns) {
  // Only the CR directly before an LF belongs to the line end. The first line thus keeps one CR,
  // and the second, which has no LF, keeps its own.
  WriteFileText(File(), "a\r\r\nb\r");
  CCSVFile file(1252);
  file.Open(File(), kReadFlags);
  file.SetMode(CCSVFile::kModeAnsi);
  std::u16string line;
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, u"a\r");
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(line, u"b\r");
  EXPECT_FALSE(file.ReadString(line));
}

// Reading takes time in proportion to the line: a megabyte-long line of commas, or a field
// of a hundred thousand doubled quotes, reads in about a second even under the sanitizers,
// where a reader that rescans the line would take hours. The bound leaves room for a
// machine busy with other tests.
TEST_F(CSVFileTest, ReadingIsLinearInTheLength) {
  const std::size_t commas = 1000000;
  const std::size_t quotes = 100000;
  std::string doubled = "\"";
  // Between the opening and closing quote stand 100000 pairs, each of which decodes to one quote.
  for (std::size_t i = 0; i < quotes; ++i) doubled += "\"\"";
  WriteFileText(File(), std::string(commas, ',') + "\n" + doubled + "\",x\n");
  CCSVFile file(1252);
  file.Open(File(), kReadFlags);
  file.SetMode(CCSVFile::kModeAnsi);
  Fields fields;
  // Started after the file is built, so the bound covers reading and comparing only.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(file.ReadRecord(fields), static_cast<INT>(commas));
  // A line of n commas has n counted fields plus the uncounted empty one after the last comma.
  EXPECT_EQ(fields.size(), commas + 1);
  // Must stop the test on failure, because the next line indexes the array.
  ASSERT_EQ(file.ReadRecord(fields), 2);
  EXPECT_EQ(fields[0], std::u16string(quotes, u'"'));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

// A line longer than the reader takes ends the reading with its own result, also when it
// continues a quoted field; a line of exactly that length still reads.
TEST_F(CSVFileTest, ALineLongerThanTheLimitIsRefused) {
  const std::string longest(CCSVFile::kMaxLineBytes, 'a');
  // The first case is one byte over. The second shows that a continuation line is measured too,
  // not just the line that opens the field. The third has exactly the limit followed by CR LF, so
  // the line end does not count towards it.
  for (const auto& [bytes, results] :
       {std::pair{longest + "a\nb\n", std::vector<INT>{CCSVFile::kLineTooLong}},
        std::pair{"\"x\n" + longest + "a\"\n", std::vector<INT>{CCSVFile::kLineTooLong}},
        std::pair{longest + "\r\nb\n", std::vector<INT>{1, 1, CCSVFile::kEndOfFile}}}) {
    WriteFileText(File(), bytes);
    CCSVFile file(1252);
    file.Open(File(), kReadFlags);
    file.SetMode(CCSVFile::kModeAnsi);
    Fields fields;
    for (INT expected : results) EXPECT_EQ(file.ReadRecord(fields), expected);
  }
}

// A range that another handle locks cannot be read: the read throws with the generic
// cause, the lock violation code (33) and the file name.
TEST_F(CSVFileTest, ReadErrorThrowsFileException) {
  WriteFileText(File(), "a,b\r\n");
  CFile locker;
  locker.Open(File(), CFile::modeReadWrite | CFile::shareDenyNone);
  // The 5 bytes of the file lie inside the locked range, and the lock lasts while locker is in
  // scope.
  locker.LockRange(0, 100);
  CCSVFile file(1252);
  file.Open(File(), kReadFlags);
  file.SetMode(CCSVFile::kModeAnsi);
  Fields fields;
  try {
    file.ReadRecord(fields);
    // Without this the test would pass if ReadRecord simply returned.
    FAIL() << "no exception";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::genericException);
    EXPECT_EQ(e.m_lOsError, 33u);
    EXPECT_EQ(e.m_strFileName, qm::Utf8ToUtf16(File().string()));
  }
}

}  // namespace
