/*
 * Checks the reading and writing of record streams made of 16-bit units inside a container file. A
 * small file kind supplies the record formats, and the tests run it in two ways: whole stores are
 * written and read back, or streams built by hand are stored as the container's content and then
 * read. The second way reaches streams that the writer would not produce, such as cut or unknown
 * records. A probe derived from the same file kind reads a single text field by several routes and
 * compares the results. The last tests cover list limits, file locking and a container of another
 * kind.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "IFDLL/core/EncFile.h"
#include "IFDLL/core/FileException.h"
#include "IFDLL/core/RecordFields.h"
#include "IFDLL/core/UnicodeFile.h"
#include "Tolvexa.h"
#include "UnitStreamSupport.h"
#include "platform/base/FileHandle.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;
using streamtest::kReadFlags;
using streamtest::kWriteFlags;
using streamtest::operator+;
using streamtest::TextUnits;
using streamtest::Units;

// Type words must not be 0, because a zero type word ends the data.
constexpr WORD kEntryType = 1;
constexpr WORD kGroupType = 2;
// The most members a group may have; ReadGroup hands it to ReadMemberField, which refuses a larger
// count.
constexpr std::size_t kGroupCapacity = 30;

// Puts `members` into the member slots of `group` (the count is the caller's).
void PutMembers(CAbifMyFaxGroupData& group, const std::vector<WORD>& members) {
  // An empty vector may return a null data pointer, which memcpy must not get. The copy goes
  // through a byte address because the slots of the packed record may lie at an odd one. The size
  // is not checked here, so callers must pass no more members than the group has slots.
  if (!members.empty()) {
    std::memcpy(reinterpret_cast<BYTE*>(&group) + offsetof(CAbifMyFaxGroupData, wMembers), members.data(),
                members.size() * sizeof(WORD));
  }
}

// A small file kind for the tests: entries (number, name with its short form, the
// tolerant word, fax number, a byte, a time) and groups (number, name, tolerant word,
// member count, members), in a container.
class CTestStreamFile : public CUnicodeFile, public CEncFile {
 public:
  // Sets up the container before a test can open the file. The arrays are static and so stay valid
  // after the constructor has returned.
  CTestStreamFile() {
    static const BYTE kSignature[] = {0x54, 0x45, 0x53, 0x54, 0x2D, 0x53, 0x54, 0x52};
    static const BYTE kCheck[] = {0x43, 0x48, 0x45, 0x43, 0x4B, 0x2D, 0x30, 0x31};
    static const BYTE kKey[] = {0x6B, 0x65, 0x79};
    SetContainerMode(true);
    SetSignature(kSignature);
    SetCheckBlock(kCheck);
    SetKey(kKey);
  }

 protected:
  // Gets the type word already taken from the stream and reads the fields behind it. An unknown
  // type gives a format error, because without its layout the end of the record cannot be found.
  // The records added before stay in the store.
  DWORD ReadRecord(WORD type, CAbifData& store) override {
    if (type == kEntryType) return ReadEntry(store);
    if (type == kGroupType) return ReadGroup(store);
    return ABIF_ERR_FORMAT;
  }

  // Writes the entries and then the groups. The fields must come in the order in which ReadEntry
  // and ReadGroup take them, since the stream holds no field names.
  void WriteRecords(const CAbifData& store) override {
    for (INT i = 0; i < store.m_arrMyFax.GetSize(); ++i) {
      const CAbifMyFaxData& entry = store.m_arrMyFax.GetAt(i);
      const std::u16string name = GetFieldText(entry, &CAbifMyFaxData::szName);
      WriteTypeWord(kEntryType);
      WriteWordField(entry.wNo);
      // The name goes out twice, within 64 units and 64 UTF-8 bytes and then within 20 of each. A
      // name of three-byte characters is thus cut to 21 characters (63 bytes) and to 6 (18 bytes).
      WriteTextField(name, 64, 64);
      WriteTextField(name, 20, 20);
      // Stands where the reader calls ReadTolerantWordField; its value is not used on reading.
      WriteWordField(0);
      WriteTextField(GetFieldText(entry, &CAbifMyFaxData::szFaxNo), 50);
      WriteByteField(entry.byCommMode);
      WriteTimeField(entry.tUpdated);
      WriteRecordEnd();
    }
    for (INT i = 0; i < store.m_arrMyFaxGroup.GetSize(); ++i) {
      const CAbifMyFaxGroupData& group = store.m_arrMyFaxGroup.GetAt(i);
      WriteTypeWord(kGroupType);
      WriteWordField(group.wNo);
      WriteTextField(group, &CAbifMyFaxGroupData::szName, 64, 64);
      WriteWordField(0);
      WriteGroupMembers(group);
      WriteRecordEnd();
    }
  }

 private:
  // Reads the number and the name (64 units, kept whole) that every record starts with.
  template <typename Rec>
  DWORD ReadNumberAndName(Rec& record) {
    // The packed field cannot be bound to a reference, so the number is read into a local variable
    // and then assigned.
    WORD number = 0;
    std::u16string name;
    DWORD status = ReadWordField(number);
    record.wNo = number;
    if (status == ABIF_OK) status = ReadTextField(name, 64, 64);
    // Runs even after a failed read. This does no harm, since both callers drop the record unless
    // the status is ABIF_OK.
    SetFieldText(record, &Rec::szName, name);
    return status;
  }

  // Reads one entry and adds it to the store only when every field and the record end were read.
  // The status of Add is passed on, so a full list ends the read with ABIF_ERR_LIMIT.
  DWORD ReadEntry(CAbifData& store) {
    CAbifMyFaxData entry{};
    std::u16string text;
    DWORD status = ReadNumberAndName(entry);
    // The short name is read just to move past it; the fax number overwrites the text below.
    if (status == ABIF_OK) status = ReadTextField(text, 20, 20);
    if (status != ABIF_OK) return status;
    WORD word = 0;
    // A failure here drops the record but still returns ABIF_OK, so reading goes on with the next
    // type word. For the units 0, 7 followed by a complete entry 8, the store ends up with entry 8
    // alone.
    if (!ReadTolerantWordField(word)) return ABIF_OK;
    status = ReadTextField(text, 50);
    SetFieldText(entry, &CAbifMyFaxData::szFaxNo, text);
    BYTE mode = 0;
    // From here on each read depends on the status of the one before, so after a failure nothing
    // more is taken from the stream and the first error is returned.
    if (status == ABIF_OK) status = ReadByteField(mode);
    entry.byCommMode = mode;
    std::int64_t time = 0;
    if (status == ABIF_OK) status = ReadTimeField(time);
    entry.tUpdated = time;
    if (status == ABIF_OK) status = ReadRecordEnd();
    return status == ABIF_OK ? store.m_arrMyFax.Add(entry) : status;
  }

  // Works like ReadEntry, with the same early ABIF_OK for the tolerant word. The member count has
  // to be read first, because it tells ReadMemberField how many words follow.
  DWORD ReadGroup(CAbifData& store) {
    CAbifMyFaxGroupData group{};
    DWORD status = ReadNumberAndName(group);
    if (status != ABIF_OK) return status;
    WORD word = 0;
    if (!ReadTolerantWordField(word)) return ABIF_OK;
    WORD count = 0;
    status = ReadWordField(count);
    std::vector<WORD> members;
    if (status == ABIF_OK) status = ReadMemberField(members, count, kGroupCapacity);
    if (status == ABIF_OK) status = ReadRecordEnd();
    if (status != ABIF_OK) return status;
    // The count and the members are stored after all reads have succeeded, so PutMembers gets no
    // more than the 30 members that fit.
    group.wMemberCount = count;
    PutMembers(group, members);
    return store.m_arrMyFaxGroup.Add(group);
  }
};

CAbifMyFaxData Entry(WORD number, std::u16string_view name, std::u16string_view fax = u"0123", BYTE mode = 0,
                     std::int64_t time = 0) {
  CAbifMyFaxData entry{};
  entry.wNo = number;
  SetFieldText(entry, &CAbifMyFaxData::szName, name);
  SetFieldText(entry, &CAbifMyFaxData::szFaxNo, fax);
  entry.byCommMode = mode;
  entry.tUpdated = time;
  return entry;
}

CAbifMyFaxGroupData Group(WORD number, std::u16string_view name, const std::vector<WORD>& members) {
  CAbifMyFaxGroupData group{};
  group.wNo = number;
  SetFieldText(group, &CAbifMyFaxGroupData::szName, name);
  group.wMemberCount = static_cast<WORD>(members.size());
  PutMembers(group, members);
  return group;
}

// A packed field by value: gtest binds references, which packed fields must not get.
template <typename T>
T Value(T value) {
  // Returning by value gives gtest a properly aligned copy to refer to.
  return value;
}

// Stream units for building content by hand.
const Units kHeader = TextUnits(u"HEADER_2000") + Units{4};
// Unit 3 ends a field, and unit 4 ends the header and each record.
const Units kEnd = {3};

// Used to take the record end off a complete entry; the units must not be empty.
Units WithoutLast(Units units) {
  units.pop_back();
  return units;
}

// A complete entry record in stream units.
Units EntryUnits(WORD number, std::u16string_view name) {
  // Follows the order of ReadEntry: number, name, short name, tolerant word 0, fax number 555,
  // mode 1 and time 0x10 as four units with the lowest first. The short name is simply the first
  // six units, which is enough because the reader throws it away.
  return Units{kEntryType, number, 3} + TextUnits(name) + kEnd + TextUnits(name.substr(0, 6)) + kEnd + Units{0, 3} +
         TextUnits(u"555") + kEnd + Units{1, 3} + Units{0x10, 0, 0, 0, 3} + Units{4};
}

// Keeps one stream file in a temporary root. The helpers create a new file object for each call,
// so nothing but the file on disk passes from writing to reading.
class UnicodeFileTest : public ::testing::Test {
 protected:
  // Writes `units` as the plain content of the test container.
  void WriteContent(const Units& units) { WriteContentBytes(streamtest::ToBytes(units)); }
  void WriteContentBytes(const std::vector<BYTE>& bytes) {
    CTestStreamFile file;
    file.Open(m_path, kWriteFlags);
    // Some tests write the same path several times; without this a short content could be followed
    // by the rest of a longer one.
    file.SetLength(0);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
  }
  // Reads through the container, so the units are the ones WriteRecords put out and not the bytes
  // on disk.
  Units ReadContent() {
    CTestStreamFile file;
    file.Open(m_path, kReadFlags);
    const Units units = streamtest::ToUnits(streamtest::ReadAll(file));
    file.Close();
    return units;
  }
  DWORD Read(CAbifData& store) {
    CTestStreamFile file;
    return streamtest::ReadBook(file, m_path, store);
  }
  DWORD Write(const CAbifData& store) {
    CTestStreamFile file;
    return streamtest::WriteBook(file, m_path, store);
  }

  qm::test::TempRoot m_root;
  fs::path m_path = m_root.path() / "stream.bin";
};

TEST_F(UnicodeFileTest, RoundTripSortsAndKeepsEveryField) {
  CAbifData store;
  // The numbers 7, 3, 4 are out of order on purpose. The times include a negative value and one
  // that fills all 64 bits, so a field cut to fewer bytes would be noticed.
  store.m_arrMyFax.Add(Entry(7, u"Seventh", u"+49 30 1234", 2, -5));
  store.m_arrMyFax.Add(Entry(3, u"Third", u"03", 255, 0x123456789ABCDEF0));
  store.m_arrMyFax.Add(Entry(4, u"Fourth \x0104 \u20AC", u"", 4, 3));
  store.m_arrMyFaxGroup.Add(Group(2, u"Group", {7, 3, 4}));
  store.m_arrMyFaxGroup.Add(Group(1, u"Empty", {}));
  ASSERT_EQ(Write(store), ABIF_OK);
  EXPECT_FALSE(store.m_arrMyFax.m_bSorted);  // the caller's store is left as it was
  EXPECT_EQ(Value(store.m_arrMyFax.GetAt(0).wNo), 7);

  CAbifData read;
  ASSERT_EQ(Read(read), ABIF_OK);
  CAbifData expected;
  // The stream holds sorted records, so the comparison needs a sorted copy; sorting the original
  // would spoil the check above that writing left it alone.
  expected.Copy(store);
  expected.Sort();
  EXPECT_TRUE(read.IsEqual(expected, ABIF_KIND_PCFAX));
  ASSERT_EQ(read.m_arrMyFax.GetSize(), 3);
  // After sorting by number the entries are 3, 4 and 7, so index 2 holds the one with time -5. The
  // groups are also swapped, and index 1 is the group with three members.
  EXPECT_EQ(Value(read.m_arrMyFax.GetAt(0).wNo), 3);
  EXPECT_EQ(Value(read.m_arrMyFax.GetAt(0).tUpdated), 0x123456789ABCDEF0);
  EXPECT_EQ(read.m_arrMyFax.GetAt(0).byCommMode, 255);
  EXPECT_EQ(Value(read.m_arrMyFax.GetAt(2).tUpdated), -5);
  EXPECT_EQ(GetFieldText(read.m_arrMyFax.GetAt(1), &CAbifMyFaxData::szName), u"Fourth \x0104 \u20AC");
  EXPECT_EQ(Value(read.m_arrMyFaxGroup.GetAt(1).wMemberCount), 3);
}

TEST_F(UnicodeFileTest, StreamLayoutOfOneRecord) {
  CAbifData store;
  store.m_arrMyFax.Add(Entry(3, u"Ab", u"9", 1, 0x10));
  ASSERT_EQ(Write(store), ABIF_OK);
  // Unit by unit: type 1, number 3 and its field end 3, the name "Ab" and its short form, the
  // tolerant word 0, fax number 9, mode 1, then the time 0x10 as four units, a field end and the
  // record end 4. The number 3 and the field end 3 look alike and are told apart by position
  // alone.
  const Units record =
      Units{kEntryType, 3, 3, 'A', 'b', 3, 'A', 'b', 3, 0, 3, '9', 3, 1, 3} + Units{0x10, 0, 0, 0, 3, 4};
  EXPECT_EQ(ReadContent(), kHeader + record);
}

TEST_F(UnicodeFileTest, NamesAreCutByUnitsAndUtf8Bytes) {
  // 64 ASCII letters meet both limits of 64 exactly and stay whole. The 30 CJK characters would
  // need 90 bytes: 21 of them take 63 and a 22nd would make 66, so 21 remain.
  const std::u16string ascii64(64, u'a');
  const std::u16string cjk30(30, u'\u4E2D');  // 3 UTF-8 bytes each
  CAbifData store;
  store.m_arrMyFax.Add(Entry(1, ascii64));
  store.m_arrMyFax.Add(Entry(2, cjk30));
  ASSERT_EQ(Write(store), ABIF_OK);

  const Units content = ReadContent();
  const Units first = Units{kEntryType, 1, 3} + TextUnits(ascii64) + kEnd + TextUnits(ascii64.substr(0, 20)) + kEnd;
  EXPECT_TRUE(std::equal(first.begin(), first.end(), content.begin() + kHeader.size()));
  const Units second =
      Units{kEntryType, 2, 3} + TextUnits(cjk30.substr(0, 21)) + kEnd + TextUnits(cjk30.substr(0, 6)) + kEnd;
  // The place of the second record depends on the length of the first, so it is searched for
  // instead of being computed.
  EXPECT_NE(std::search(content.begin(), content.end(), second.begin(), second.end()), content.end());

  CAbifData read;
  ASSERT_EQ(Read(read), ABIF_OK);
  EXPECT_EQ(GetFieldText(read.m_arrMyFax.GetAt(0), &CAbifMyFaxData::szName), ascii64);
  EXPECT_EQ(GetFieldText(read.m_arrMyFax.GetAt(1), &CAbifMyFaxData::szName), cjk30.substr(0, 21));
}

TEST_F(UnicodeFileTest, TruncateUtf8) {
  struct Case {
    std::u16string text;
    std::size_t budget;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"abc", 3, u"abc"},
      {u"abc", 2, u"ab"},
      {u"\u00E9\u00E9", 3, u"\u00E9"},  // 2 bytes each
      {u"\u4E2D"
       u"a",
       2, u""},                                          // a character that does not fit ends the text
      {u"a\U0001F600b", 7, u"a\U0001F600"},              // each surrogate half counts 3 bytes
      {u"a\U0001F600b", 6, u"a"},                         // ... and a pair is never cut between its halves
      {u"a\U0001F600b", 4, u"a"},
      {u"\U0001F600", 3, u""},
      {std::u16string(u"a\xD83D" u"b"), 4, std::u16string(u"a\xD83D")},  // a lone high half stays a unit
      {u"", 5, u""},
  };
  // The budget counts bytes while the result is cut by units: with 7 bytes, "a" takes 1 and the
  // pair 6, which leaves none for "b". With 6 the pair no longer fits and goes as a whole.
  for (const Case& c : cases) EXPECT_EQ(CUnicodeFile::TruncateUtf8(c.text, c.budget), c.expected);
}

TEST_F(UnicodeFileTest, ControlUnitsInTextAreWrittenAsSpaces) {
  CAbifData store;
  // Units 3 and 4 inside a text would be taken for the end of a field or record on reading, so the
  // writer puts spaces in their place. The literals are split because \x takes all hex digits that
  // follow: "\x03b" would be the single unit 0x3B.
  store.m_arrMyFax.Add(Entry(1,
                             u"a\x03"
                             u"b\x04"
                             u"c",
                             u"1\x03"
                             u"2"));
  ASSERT_EQ(Write(store), ABIF_OK);
  CAbifData read;
  ASSERT_EQ(Read(read), ABIF_OK);
  ASSERT_EQ(read.m_arrMyFax.GetSize(), 1);
  EXPECT_EQ(GetFieldText(read.m_arrMyFax.GetAt(0), &CAbifMyFaxData::szName), u"a b c");
  EXPECT_EQ(GetFieldText(read.m_arrMyFax.GetAt(0), &CAbifMyFaxData::szFaxNo), u"1 2");
}

// A stream built by hand with the status and the entries its read must give. Both are checked,
// because a failed read keeps the records completed before the error.
struct StreamCase {
  const char* what;
  Units content;
  DWORD status;
  std::vector<WORD> entries;  // numbers of the entries read, in store order
};

// gtest finds this function by its name and prints the description instead of the raw bytes of the
// parameter.
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.what; }

// The fixture already derives from testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UnicodeFileStreamTest : public UnicodeFileTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(UnicodeFileStreamTest, ReadsHandMadeStreams) {
  WriteContent(GetParam().content);
  CAbifData store;
  // The contact is there to be removed: the read has to empty the store even when it fails at the
  // header.
  store.m_arrContact.Add(CAbifContactData{});  // emptied by the read
  EXPECT_EQ(Read(store), GetParam().status);
  EXPECT_EQ(store.m_arrContact.GetSize(), 0);
  std::vector<WORD> numbers;
  for (INT i = 0; i < store.m_arrMyFax.GetSize(); ++i) numbers.push_back(store.m_arrMyFax.GetAt(i).wNo);
  EXPECT_EQ(numbers, GetParam().entries);
  // Holds for the failing streams too, so a store is left sorted whatever the status.
  EXPECT_TRUE(store.m_arrMyFax.m_bSorted);
}

// One text that just meets the name limit of 64 units, and one that exceeds it by a single unit.
const std::u16string k64(64, u'x');
const std::u16string k65(65, u'x');

// Most streams vary one detail of a valid one. A zero type word ends the data with success, and
// the units 99, 1, 2 behind it are not looked at. Entries numbered 3 and 4 show that words are
// read by length and not searched for end units. An error in the second record leaves entry 5 in
// the store, while a bad first record leaves nothing. Data that stops within the tolerant word
// still counts as success, without the unfinished record.
INSTANTIATE_TEST_SUITE_P(
    Streams, UnicodeFileStreamTest,
    ::testing::Values(
        StreamCase{"header only", kHeader, ABIF_OK, {}},
        StreamCase{
            "zero type word ends the data", kHeader + EntryUnits(2, u"B") + Units{0} + Units{99, 1, 2}, ABIF_OK, {2}},
        StreamCase{"entries sorted", kHeader + EntryUnits(9, u"I") + EntryUnits(2, u"B"), ABIF_OK, {2, 9}},
        StreamCase{"word fields take 3 and 4", kHeader + EntryUnits(3, u"C") + EntryUnits(4, u"D"), ABIF_OK, {3, 4}},
        StreamCase{"wrong header text", TextUnits(u"HEADER_2001") + Units{4}, ABIF_ERR_FORMAT, {}},
        StreamCase{"header without its end", TextUnits(u"HEADER_2000"), ABIF_ERR_FORMAT, {}},
        StreamCase{
            "header longer than 256 units", TextUnits(std::u16string(257, u'H')) + Units{4}, ABIF_ERR_FORMAT, {}},
        StreamCase{
            "unknown type after a record", kHeader + EntryUnits(5, u"E") + Units{9, 1, 3, 4}, ABIF_ERR_FORMAT, {5}},
        StreamCase{
            "data ends inside a record", kHeader + EntryUnits(5, u"E") + Units{kEntryType, 6, 3}, ABIF_ERR_FORMAT, {5}},
        StreamCase{"missing record end", kHeader + WithoutLast(EntryUnits(5, u"E")) + Units{5}, ABIF_ERR_FORMAT, {}},
        StreamCase{"missing field end after a word", kHeader + Units{kEntryType, 6, 6}, ABIF_ERR_FORMAT, {}},
        StreamCase{"64 units at the budget", kHeader + EntryUnits(1, k64), ABIF_OK, {1}},
        StreamCase{"65 units", kHeader + EntryUnits(1, k65), ABIF_ERR_FORMAT, {}},
        StreamCase{"tolerant word cut off at the end",
                   kHeader + EntryUnits(1, u"A") + Units{kEntryType, 2, 3} + TextUnits(u"B") + kEnd + TextUnits(u"B") +
                       kEnd + Units{0},
                   ABIF_OK,
                   {1}},
        StreamCase{"tolerant word without its field end drops the record",
                   kHeader + Units{kEntryType, 2, 3} + TextUnits(u"B") + kEnd + TextUnits(u"B") + kEnd + Units{0, 7} +
                       EntryUnits(8, u"H"),
                   ABIF_OK,
                   {8}},
        StreamCase{"group with 31 members",
                   kHeader + Units{kGroupType, 1, 3} + TextUnits(u"G") + kEnd + Units{0, 3, 31, 3} + Units(31, 1) +
                       kEnd + Units{4},
                   ABIF_ERR_FORMAT,
                   {}},
        StreamCase{"empty content", Units{}, ABIF_ERR_FORMAT, {}}),
    [](const ::testing::TestParamInfo<StreamCase>& info) {
      std::string name;
      // gtest allows only letters, digits and underscores in test names, so other characters are
      // replaced. The cast is needed because isalnum is undefined for negative char values.
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// A stream of one text field after the header and a type word, then a marker unit. The
// field is read either into a string that is then set into a record, or straight into
// the record's field; the stream is read where it lies in memory or unit by unit.
class CTextFieldProbe : public CTestStreamFile {
 public:
  static constexpr WORD kProbeType = 7;

  // What one read left behind, compared as a whole between the different ways of reading.
  struct Result {
    DWORD status = 0;
    std::vector<BYTE> field;  // the record field's bytes after the read
    WORD next = 0;            // the unit after what the read consumed
    bool operator==(const Result&) const = default;
  };

  CTextFieldProbe(bool inMemory, bool straight, bool smallField, std::size_t maxUnits)
      : m_inMemory(inMemory), m_straight(straight), m_smallField(smallField), m_maxUnits(maxUnits) {}

  Result m_result;

 protected:
  // A span over the payload lets the stream be read where it lies in memory; an empty span makes
  // the base class read unit by unit.
  std::span<const BYTE> PlainStream() override { return m_inMemory ? PayloadView() : std::span<const BYTE>(); }

  DWORD ReadRecord(WORD type, CAbifData& /*store*/) override {
    if (type != kProbeType) return ABIF_ERR_FORMAT;
    // Not set to zero like the records elsewhere: the filling 0xEE makes a byte that the read
    // leaves out differ from the zeros the test expects behind the text.
    CAbifMyFaxData entry;
    std::memset(&entry, 0xEE, sizeof entry);  // every byte of the field must be set by the read
    if (m_smallField) {
      m_result.status = Read(entry, &CAbifMyFaxData::szIndexKey);
      // Takes the bytes from the start of the field to the start of the next one, which works
      // because the packed record has no padding. For the fax number below that is 102 bytes, or
      // 51 units.
      m_result.field.assign(reinterpret_cast<const BYTE*>(&entry) + offsetof(CAbifMyFaxData, szIndexKey),
                            reinterpret_cast<const BYTE*>(&entry) + offsetof(CAbifMyFaxData, byFavorite));
    } else {
      m_result.status = Read(entry, &CAbifMyFaxData::szFaxNo);
      m_result.field.assign(reinterpret_cast<const BYTE*>(&entry) + offsetof(CAbifMyFaxData, szFaxNo),
                            reinterpret_cast<const BYTE*>(&entry) + offsetof(CAbifMyFaxData, szCompany));
    }
    // On success this has to be the marker, which shows that the read took the field end and
    // nothing beyond it.
    m_result.next = ReadStreamWord();
    return ABIF_ERR_FORMAT;  // nothing after the marker is read
  }

 private:
  template <std::size_t N>
  DWORD Read(CAbifMyFaxData& entry, ABIF_WCHAR (CAbifMyFaxData::*field)[N]) {
    // Both routes must leave the same bytes: reading into the field directly, or reading a string
    // first and cutting it with SetFieldText.
    if (m_straight) return ReadTextField(entry, field, m_maxUnits);
    std::u16string text;
    const DWORD status = ReadTextField(text, m_maxUnits);
    SetFieldText(entry, field, text);
    return status;
  }

  bool m_inMemory;
  bool m_straight;
  bool m_smallField;
  std::size_t m_maxUnits;
};

// Reads each case in four ways, from memory or unit by unit and straight or through a string, and
// expects the same status, field bytes and next unit from all of them.
TEST_F(UnicodeFileTest, TextFieldsReadIntoRecordsAsThroughAString) {
  constexpr WORD kMarker = 0x7777;
  const std::u16string x50(50, u'x');
  const std::u16string y19(19, u'y');
  struct Case {
    const char* what;
    Units field;      // the units after the type word
    bool smallField;  // into the 21-unit index key instead of the 51-unit fax number
    DWORD status;
    std::u16string kept;  // the text the record's field holds
  };
  // The read allows 50 units, while the small field holds 20 and a terminator. 25 units are
  // therefore a valid read that is cut to 20. With 19 units and a surrogate pair, a cut at 20
  // would split the pair, so 19 are kept. When a read fails, the units read up to then are still
  // stored in the field.
  const Case cases[] = {
      {"ends at its field end", TextUnits(u"555") + kEnd + Units{kMarker}, false, ABIF_OK, u"555"},
      {"empty", kEnd + Units{kMarker}, false, ABIF_OK, u""},
      {"NUL units are kept", Units{'a', 0, 'b', 3, kMarker}, false, ABIF_OK, std::u16string(u"a\0b", 3)},
      {"the longest field", TextUnits(x50) + kEnd + Units{kMarker}, false, ABIF_OK, x50},
      {"one unit too many", TextUnits(x50) + Units{'x'} + kEnd + Units{kMarker}, false, ABIF_ERR_FORMAT, x50},
      {"data ends inside the field", TextUnits(u"ab"), false, ABIF_ERR_FORMAT, u"ab"},
      {"data ends where the field end belongs", TextUnits(x50), false, ABIF_ERR_FORMAT, x50},
      {"cut to the record's field", TextUnits(std::u16string(25, u'y')) + kEnd + Units{kMarker}, true, ABIF_OK,
       std::u16string(20, u'y')},
      {"a cut keeps a surrogate pair whole", TextUnits(y19 + u"\U0001F600") + kEnd + Units{kMarker}, true, ABIF_OK,
       y19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteContent(kHeader + Units{CTextFieldProbe::kProbeType} + c.field);
    std::vector<CTextFieldProbe::Result> results;
    for (const bool inMemory : {true, false}) {
      for (const bool straight : {true, false}) {
        CTextFieldProbe probe(inMemory, straight, c.smallField, 50);
        CAbifData store;
        probe.Open(m_path, kReadFlags);
        // The status returned here is of no use, since the probe ends each read with a format
        // error; the outcome is in m_result.
        probe.ReadData(store);
        probe.Close();
        results.push_back(probe.m_result);
      }
    }
    for (const CTextFieldProbe::Result& result : results) EXPECT_EQ(result, results.front());
    const CTextFieldProbe::Result& result = results.front();
    EXPECT_EQ(result.status, c.status);
    const std::size_t units = result.field.size() / 2;
    std::u16string stored(units, u'\0');
    // The field was captured as bytes, so they are copied into a string instead of being read
    // through a cast pointer.
    std::memcpy(stored.data(), result.field.data(), result.field.size());
    EXPECT_EQ(stored.substr(0, c.kept.size()), c.kept);
    // Behind the kept text the field must be zero up to its end, with no 0xEE left over.
    EXPECT_EQ(stored.substr(c.kept.size()), std::u16string(units - c.kept.size(), u'\0'));
    // After a failed read the data may be at its end, so there need not be a marker to find.
    if (c.status == ABIF_OK) {
      EXPECT_EQ(result.next, kMarker);
    }
  }
}

TEST_F(UnicodeFileTest, TextPastAnExceededBudgetLosesOneUnit) {
  // 23 characters take 69 bytes, more than the budget of 64, which is passed at the 22nd with 66.
  // The read still succeeds and keeps 22 characters, while the last one is lost. The rest of the
  // record is read normally, so the stream stays in step.
  const std::u16string cjk23(23, u'\u4E2D');
  WriteContent(kHeader + EntryUnits(1, cjk23));
  CAbifData store;
  EXPECT_EQ(Read(store), ABIF_OK);
  ASSERT_EQ(store.m_arrMyFax.GetSize(), 1);
  EXPECT_EQ(GetFieldText(store.m_arrMyFax.GetAt(0), &CAbifMyFaxData::szName), cjk23.substr(0, 22));
}

TEST_F(UnicodeFileTest, FullListEndsTheRead) {
  WriteContent(kHeader + EntryUnits(1, u"A") + EntryUnits(2, u"B") + EntryUnits(3, u"C"));
  CAbifData store;
  // The limit survives the emptying at the start of the read. The third Add fails, and ReadEntry
  // hands its status up, which stops the read with two entries stored.
  store.m_arrMyFax.SetLimit(2);
  EXPECT_EQ(Read(store), ABIF_ERR_LIMIT);
  EXPECT_EQ(store.m_arrMyFax.GetSize(), 2);
}

TEST_F(UnicodeFileTest, UnsortedListsAreWrittenUpToTheirDefaultLimit) {
  CAbifData unsorted;
  // A limit of -1 lets the list take more than its default number of entries, here 501.
  unsorted.m_arrMyFax.SetLimit(-1);
  for (int i = 501; i >= 1; --i) unsorted.m_arrMyFax.Add(Entry(static_cast<WORD>(i), u"N"));
  ASSERT_EQ(Write(unsorted), ABIF_OK);
  CAbifData read;
  read.m_arrMyFax.SetLimit(-1);
  ASSERT_EQ(Read(read), ABIF_OK);
  // The list was out of order, and 500 of its 501 entries reached the file. The reading store has
  // no limit, so the loss happened on writing.
  EXPECT_EQ(read.m_arrMyFax.GetSize(), 500);

  CAbifData sorted;
  sorted.m_arrMyFax.SetLimit(-1);
  for (int i = 1; i <= 501; ++i) sorted.m_arrMyFax.Add(Entry(static_cast<WORD>(i), u"N"));
  // Once sorted, the same number of entries is written in full. The second read reuses the store
  // and gives 501, not 1001, because a read starts by emptying it.
  sorted.Sort();
  ASSERT_EQ(Write(sorted), ABIF_OK);
  ASSERT_EQ(Read(read), ABIF_OK);
  EXPECT_EQ(read.m_arrMyFax.GetSize(), 501);
}

TEST_F(UnicodeFileTest, WriteReleasesItsLockAndKeepsOthersFromWriting) {
  CTestStreamFile file;
  file.Open(m_path, kWriteFlags);
  CAbifData store;
  store.m_arrMyFax.Add(Entry(1, u"A"));
  // The file stays open after this call, so the checks below see what an open writer still holds:
  // others may read but not open the file for writing, and the lock is free again.
  ASSERT_EQ(file.WriteData(store), ABIF_OK);

  qm::FileHandle other;
  EXPECT_EQ(other.Open(m_path, qm::FileHandle::Access::ReadWrite, qm::FileHandle::Share::DenyNone,
                       qm::FileHandle::Disposition::OpenExisting),
            WinError::SharingViolation);
  ASSERT_EQ(other.Open(m_path, qm::FileHandle::Access::Read, qm::FileHandle::Share::DenyNone,
                       qm::FileHandle::Disposition::OpenExisting),
            WinError::Success);
  // Covers the range from 0 over the length that the writer itself locks, so the next WriteData
  // has to collide with it.
  EXPECT_EQ(other.LockRange(0, CUnicodeFile::kWriteLockLength), WinError::Success);
  // While another handle locks the file, a write is refused with the lock violation.
  try {
    file.WriteData(store);
    // Reached only when WriteData returns without throwing, which would mean that the lock was
    // ignored.
    ADD_FAILURE() << "wrote through another handle's lock";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_lOsError, WinError::LockViolation);
  }
  file.Abort();
}

TEST_F(UnicodeFileTest, ReadOfAnotherKindThrowsFormatError) {
  {
    // Builds a valid container whose signature, check block and key differ from those of the
    // test's file kind.
    CEncFile other;
    static const BYTE kSignature[] = {1, 2, 3, 4, 5, 6, 7, 8};
    static const BYTE kKey[] = {9};
    other.SetContainerMode(true);
    other.SetSignature(kSignature);
    other.SetCheckBlock(kSignature);
    other.SetKey(kKey);
    other.Open(m_path, kWriteFlags);
    other.Write(kSignature, sizeof kSignature);
    other.Close();
  }
  CTestStreamFile file;
  file.Open(m_path, kReadFlags);
  CAbifData store;
  try {
    file.ReadData(store);
    ADD_FAILURE() << "read a file of another kind";
  } catch (const CFileException& e) {
    // The library's own status travels in the field for the system error, with a generic cause and
    // no file name. A handler therefore has to look at m_lOsError to recognise a file of the wrong
    // kind.
    EXPECT_EQ(e.m_lOsError, ABIF_ERR_FORMAT);
    EXPECT_EQ(e.m_cause, CFileException::genericException);
    EXPECT_TRUE(e.m_strFileName.empty());
  }
  file.Abort();
}

}  // namespace
