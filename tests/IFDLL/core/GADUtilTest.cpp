// The PC-Fax book operations: read, write, update with its conflict question, add with
// renumbering, lock and unlock, and what each does with missing, foreign, wrongly keyed,
// damaged and locked files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GADTestSupport.h"
#include "IFDLL/core/L10N.h"
#include "IFDLL/resources/LibraryResources.h"
#include "IFDLL/resources/Resource.h"
#include "platform/base/FileHandle.h"
#include "support/FileStepFaults.h"

namespace {

using namespace gadtest;
using qm::ui::IDCANCEL;
using qm::ui::IDOK;
using Kind = qm::ui::ScriptedUiServices::Kind;

// Returns a copy, because EXPECT_EQ takes its arguments by reference and should get a temporary
// here instead of the record's own field.
WORD Value(WORD value) { return value; }

// Lists the entry numbers in the order the store holds them, without sorting, so a comparison with
// {1, 2} also proves the order. GroupNumbers does the same for groups.
std::vector<WORD> Numbers(const CAbifData& store) {
  std::vector<WORD> numbers;
  for (INT i = 0; i < store.m_arrMyFax.GetSize(); ++i) numbers.push_back(WORD{store.m_arrMyFax.GetAt(i).wNo});
  return numbers;
}

std::vector<WORD> GroupNumbers(const CAbifData& store) {
  std::vector<WORD> numbers;
  for (INT i = 0; i < store.m_arrMyFaxGroup.GetSize(); ++i) numbers.push_back(WORD{store.m_arrMyFaxGroup.GetAt(i).wNo});
  return numbers;
}

// Entry 2 stands before entry 1 on purpose: a test that writes this book and gets 1, 2 back has
// seen the sorting. The book is built once and shared as const, so a test that needs to alter it
// takes a copy.
const CAbifData& Original() {
  static const CAbifData book =
      Book({Entry(2, u"Bravo", u"222"), Entry(1, u"Alpha \u00E9", u"111")}, {Group(1, u"Team", {1, 2})});
  return book;
}

// Compared with Original(), entry 1 stays, entry 2 and the group are gone and entry 3 is new. The
// entries are already in number order.
const CAbifData& Changed() {
  static const CAbifData book = Book({Entry(1, u"Alpha \u00E9", u"111"), Entry(3, u"Charlie", u"333")});
  return book;
}

// Has no entry in common with Original() or Changed(), so a file holding it counts as changed by
// someone else when Update expects Original().
const CAbifData& Other() {
  static const CAbifData book = Book({Entry(7, u"Someone else", u"777")});
  return book;
}

class GADUtilTest : public GadTest {
 protected:
  // Uses EXPECT_EQ because the ASSERT macros need a function that returns void. After a failed
  // read the caller still gets a store, and the test goes on to its own checks.
  CAbifData ReadBook() {
    CAbifData store;
    EXPECT_EQ(m_util.Read(m_book, store), ABIF_OK);
    return store;
  }
  std::string LogLine(const char* operation, int cause, DWORD error, const fs::path& file) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%x", error);
    return std::string("[GAD] [ERR] CGADUtil::") + operation + ": (" + std::to_string(cause) + ", " + code + ", " +
           file.string() + ")\n";
  }
  // Counts the message boxes shown so far in this test, whatever the answer was.
  std::size_t Questions() const { return m_ui.ShownOf(Kind::Message).size(); }
};

TEST_F(GADUtilTest, WriteThenReadGivesTheBookSortedAndReplacesTheStore) {
  ASSERT_EQ(m_util.Write(m_book, Original()), ABIF_OK);
  // The old entry 9 and the contact added below must both vanish: a read replaces the store and
  // does not merge into it.
  CAbifData store = Book({Entry(9, u"Old")});
  store.m_arrContact.Add(test::Contact(1, u"Machine contact"));
  ASSERT_EQ(m_util.Read(m_book, store), ABIF_OK);
  EXPECT_EQ(Numbers(store), (std::vector<WORD>{1, 2}));
  EXPECT_TRUE(store.IsEqual(Sorted(Original()), ABIF_KIND_PCFAX));
  EXPECT_EQ(store.m_arrContact.GetSize(), 0);  // every list is replaced
  EXPECT_EQ(Log(), "");
}

TEST_F(GADUtilTest, WriteReplacesTheWholeBook) {
  ASSERT_EQ(m_util.Write(m_book, Original()), ABIF_OK);
  ASSERT_EQ(m_util.Write(m_book, Other()), ABIF_OK);
  EXPECT_TRUE(ReadBook().IsEqual(Other(), ABIF_KIND_PCFAX));
}

TEST_F(GADUtilTest, ReadOfAMissingFileOrFolderKeepsTheStoreAndLogs) {
  CAbifData store = Original();
  const fs::path missingFile = m_root.path() / "none.qad";
  const fs::path missingFolder = m_root.path() / "none" / "book.qad";
  EXPECT_EQ(m_util.Read(missingFile, store), WinError::FileNotFound);
  EXPECT_EQ(m_util.Read(missingFolder, store), WinError::PathNotFound);
  EXPECT_TRUE(store.IsEqual(Original(), ABIF_KIND_PCFAX));
  // Both failures stand in one log in call order. For these two the cause equals the system error
  // number: 2 for the file, 3 for the folder.
  EXPECT_EQ(Log(), LogLine("Read", 2, 2, missingFile) + LogLine("Read", 3, 3, missingFolder));
  // Reading must not create the file it fails to find.
  EXPECT_FALSE(fs::exists(missingFile));
}

TEST_F(GADUtilTest, WriteIntoAMissingFolderFails) {
  const fs::path missingFolder = m_root.path() / "none" / "book.qad";
  EXPECT_EQ(m_util.Write(missingFolder, Original()), WinError::PathNotFound);
  EXPECT_EQ(Log(), LogLine("Write", 3, 3, missingFolder));
}

TEST_F(GADUtilTest, AnEmptyFileReadsAsAFormatError) {
  WriteFileBytes(m_book, {});
  CAbifData store = Original();
  EXPECT_EQ(m_util.Read(m_book, store), ABIF_ERR_FORMAT);
  EXPECT_TRUE(store.IsEqual(Original(), ABIF_KIND_PCFAX));
  // An empty file gives the same status as a foreign container but no log line, while the refusal
  // tests below expect one for the container.
  EXPECT_EQ(Log(), "");
}

// A container of another kind and a book under another key are refused by every
// operation that reads, and stay byte for byte as they were.
enum class Unreadable { Foreign, WrongKey, CutOff };

// One unreadable file and the single status that Read, Update and Add must all return for it.
struct RefusalCase {
  const char* name;
  Unreadable file;
  DWORD status;
};

// GoogleTest finds this overload by the parameter's type and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class GADUtilRefusalTest : public GADUtilTest, public ::testing::WithParamInterface<RefusalCase> {
 protected:
  // Puts the unreadable file in place and then takes the byte copy that the tests compare with. If
  // an ASSERT fails in here, GoogleTest does not run the test body.
  void SetUp() override {
    switch (GetParam().file) {
      case Unreadable::Foreign:
        WriteForeignContainer(m_book);
        break;
      case Unreadable::WrongKey:
        // The book is written under a key from the INI, and the INI is then emptied so that later
        // operations fall back to the default key. m_util exists throughout, so this relies on the
        // key being looked up for each operation.
        WriteLibraryIni("[Keys]\nPcFaxBook=0102030405\n");
        ASSERT_EQ(m_util.Write(m_book, Original()), ABIF_OK);
        WriteLibraryIni("");
        break;
      case Unreadable::CutOff: {
        ASSERT_EQ(m_util.Write(m_book, Original()), ABIF_OK);
        Bytes bytes = ReadFileBytes(m_book);
        // The enciphered part consists of whole 8-byte blocks, so taking away three bytes leaves
        // the last block incomplete.
        bytes.resize(bytes.size() - 3);
        WriteFileBytes(m_book, bytes);
        break;
      }
    }
    m_before = ReadFileBytes(m_book);
  }
  // Compares the complete log, so the refusal must have left exactly one line. That line has cause
  // 1 and an empty file name, unlike the lines for system errors, which carry the path.
  void ExpectUnchangedAndLogged(const char* operation) {
    EXPECT_EQ(ReadFileBytes(m_book), m_before);
    EXPECT_EQ(Log(), LogLine(operation, 1, GetParam().status, ""));
    EXPECT_EQ(Questions(), 0u);
  }
  Bytes m_before;
};

TEST_P(GADUtilRefusalTest, ReadKeepsTheStore) {
  CAbifData store = Other();
  EXPECT_EQ(m_util.Read(m_book, store), GetParam().status);
  EXPECT_TRUE(store.IsEqual(Other(), ABIF_KIND_PCFAX));
  ExpectUnchangedAndLogged("Read");
}

TEST_P(GADUtilRefusalTest, UpdateWritesNothing) {
  CAbifData output = Other();
  // An OK is waiting although no question is expected: if Update asked after all, it would be told
  // to go on, and the changed bytes and the question count would both show it.
  m_ui.PushAnswer(IDOK);
  EXPECT_EQ(m_util.Update(m_book, Original(), Changed(), output, ABIF_FLAG_CONFIRM_OVERWRITE), GetParam().status);
  EXPECT_TRUE(output.IsEqual(Other(), ABIF_KIND_PCFAX));
  ExpectUnchangedAndLogged("Update");
}

TEST_P(GADUtilRefusalTest, AddWritesNothing) {
  EXPECT_EQ(m_util.Add(m_book, Changed()), GetParam().status);
  ExpectUnchangedAndLogged("Add");
}

// Write does not read the old file: it replaces whatever was there.
TEST_P(GADUtilRefusalTest, WriteReplacesIt) {
  ASSERT_EQ(m_util.Write(m_book, Changed()), ABIF_OK);
  EXPECT_TRUE(ReadBook().IsEqual(Changed(), ABIF_KIND_PCFAX));
}

// The foreign container differs in signature and in key, yet the expected status is the format
// error, so the kind of container is judged before the key. The password error is left for a file
// of the right kind under another key.
INSTANTIATE_TEST_SUITE_P(Files, GADUtilRefusalTest,
                         ::testing::Values(RefusalCase{"ForeignContainer", Unreadable::Foreign, ABIF_ERR_FORMAT},
                                           RefusalCase{"WrongKey", Unreadable::WrongKey, ABIF_ERR_PASSWORD},
                                           RefusalCase{"CutOffContainer", Unreadable::CutOff, ABIF_ERR_FORMAT}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                           // Names each instance after its case instead of its index. GoogleTest
                           // needs these names to be unique and made of letters and digits.
                           return std::string(info.param.name);
                         });

// Update when the file still holds the expected book, and after someone else changed it,
// by flags and answers.
struct UpdateCase {
  const char* name;
  // True puts Other() into the file before the update, false the expected Original().
  bool fileChanged;
  DWORD flags;
  // Answers queued before the call. The list may be shorter than the number of questions; a
  // question without an answer then counts as cancelled.
  std::vector<int> answers;
  std::size_t questions;
  DWORD status;
};

void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }

class GADUtilUpdateTest : public GADUtilTest, public ::testing::WithParamInterface<UpdateCase> {};

// Runs one update from Original() to Changed(). On success both the file and the output hold the
// new book; on a refusal the file keeps its bytes and the output its content.
TEST_P(GADUtilUpdateTest, WritesOrRefusesByFlagsAndAnswer) {
  const UpdateCase& c = GetParam();
  ASSERT_EQ(m_util.Write(m_book, c.fileChanged ? Other() : Original()), ABIF_OK);
  const Bytes before = ReadFileBytes(m_book);
  for (int answer : c.answers) m_ui.PushAnswer(answer);
  // Number 42 occurs in none of the three books, so finding it afterwards proves that the output
  // was not touched.
  CAbifData output = Book({Entry(42, u"Untouched")});

  EXPECT_EQ(m_util.Update(m_book, Original(), Changed(), output, c.flags), c.status);

  const auto shown = m_ui.ShownOf(Kind::Message);
  ASSERT_EQ(shown.size(), c.questions);
  if (!shown.empty()) {
    EXPECT_EQ(shown[0].text, u"The file will be overwritten. Are you sure?");
    EXPECT_EQ(shown[0].caption, u"Warning");
    // Only the bits for the set of buttons are compared; the icon and the default button are left
    // open.
    EXPECT_EQ(shown[0].style & qm::ui::MB_TYPEMASK, qm::ui::MB_OKCANCEL);
  }
  if (c.status == ABIF_OK) {
    EXPECT_TRUE(ReadBook().IsEqual(Changed(), ABIF_KIND_PCFAX));
    // The output receives the new book in record order, as a fresh read of the file would give it.
    EXPECT_TRUE(output.IsEqual(Sorted(Changed()), ABIF_KIND_PCFAX));
    EXPECT_EQ(Numbers(output), (std::vector<WORD>{1, 3}));
  } else {
    EXPECT_EQ(ReadFileBytes(m_book), before);
    ASSERT_EQ(output.m_arrMyFax.GetSize(), 1);
    EXPECT_EQ(Value(output.m_arrMyFax.GetAt(0).wNo), 42);
  }
  // A cancelled or refused overwrite is a result and not a failure, so it leaves no log line.
  EXPECT_EQ(Log(), "");
}

// The flags matter only when the file has changed. Confirm asks, refuse cancels without asking,
// both together ask, and no flag at all overwrites silently. A refusal by flag and a Cancel answer
// return the same status, so a caller cannot tell them apart by it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GADUtilUpdateTest,
    ::testing::Values(
        UpdateCase{"UnchangedNoQuestion", false, ABIF_FLAG_CONFIRM_OVERWRITE, {}, 0, ABIF_OK},
        UpdateCase{"UnchangedRefuseFlag", false, ABIF_FLAG_REFUSE_OVERWRITE, {}, 0, ABIF_OK},
        UpdateCase{"ChangedAnsweredOk", true, ABIF_FLAG_CONFIRM_OVERWRITE, {IDOK}, 1, ABIF_OK},
        UpdateCase{"ChangedAnsweredCancel", true, ABIF_FLAG_CONFIRM_OVERWRITE, {IDCANCEL}, 1, ABIF_ERR_CANCELED},
        UpdateCase{"ChangedNoAnswer", true, ABIF_FLAG_CONFIRM_OVERWRITE, {}, 1, ABIF_ERR_CANCELED},
        UpdateCase{
            "ChangedBothFlagsAsk", true, ABIF_FLAG_CONFIRM_OVERWRITE | ABIF_FLAG_REFUSE_OVERWRITE, {IDOK}, 1, ABIF_OK},
        UpdateCase{"ChangedNoFlagsSilent", true, 0, {}, 0, ABIF_OK},
        UpdateCase{"ChangedRefused", true, ABIF_FLAG_REFUSE_OVERWRITE, {}, 0, ABIF_ERR_CANCELED}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

// The question is asked in the calling thread's language.
TEST_F(GADUtilTest, TheQuestionSpeaksTheThreadsLanguage) {
  ASSERT_EQ(m_util.Write(m_book, Other()), ABIF_OK);
  const LANGID previous = L10NGetLangId();
  L10NSetLangId(kLangKorean);
  CAbifData output;
  m_ui.PushAnswer(IDOK);
  const DWORD status = m_util.Update(m_book, Original(), Changed(), output, ABIF_FLAG_CONFIRM_OVERWRITE);
  // The language is restored before the first check, so a failing assertion cannot leave Korean
  // set for the tests that follow on this thread.
  L10NSetLangId(previous);
  EXPECT_EQ(status, ABIF_OK);
  const auto shown = m_ui.ShownOf(Kind::Message);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, u"파일을 덮어씁니다. 계속하시겠습니까?");
  EXPECT_EQ(shown[0].caption, u"경고");
}

// An expected book in another record order still matches the file.
TEST_F(GADUtilTest, UpdateComparesInRecordOrder) {
  ASSERT_EQ(m_util.Write(m_book, Original()), ABIF_OK);
  CAbifData output;
  // With the refuse flag a mismatch would return ABIF_ERR_CANCELED, so ABIF_OK proves that the
  // lists 2, 1 and 1, 2 were taken as the same book.
  EXPECT_EQ(m_util.Update(m_book, Sorted(Original()), Changed(), output, ABIF_FLAG_REFUSE_OVERWRITE), ABIF_OK);
  EXPECT_TRUE(output.IsEqual(Changed(), ABIF_KIND_PCFAX));
}

// A new, empty or unreadable-stream file is written without a question; its read status
// is returned and the output store is left alone.
TEST_F(GADUtilTest, UpdateOfAFileWithoutABookWritesAndReportsTheReadStatus) {
  const std::vector<std::pair<const char*, std::function<void()>>> files = {
      {"missing", [] {}},
      {"empty", [&] { WriteFileBytes(m_book, {}); }},
      {"bad stream",
       [&] {
         // A record starts with its type, 1 for an entry and 2 for a group, so the 9 after a good
         // header breaks the stream.
         WriteContent(m_book, HeaderUnits() + Units{9, 9});
       }},
  };
  for (const auto& [name, make] : files) {
    SCOPED_TRACE(name);
    // Each round leaves a good book behind, which must go before the next file is made. For the
    // "missing" case this removal is the whole setup.
    fs::remove(m_book);
    make();
    CAbifData output = Other();
    // Here ABIF_ERR_FORMAT does not mean that nothing was saved: the read of the old book failed,
    // but the new one was written, as the check of the file below shows. Even the missing file
    // gives this status, where Read would return FileNotFound.
    EXPECT_EQ(m_util.Update(m_book, Original(), Changed(), output, ABIF_FLAG_CONFIRM_OVERWRITE), ABIF_ERR_FORMAT);
    EXPECT_TRUE(output.IsEqual(Other(), ABIF_KIND_PCFAX));
    EXPECT_TRUE(ReadBook().IsEqual(Changed(), ABIF_KIND_PCFAX));
  }
  EXPECT_EQ(Questions(), 0u);
  EXPECT_EQ(Log(), "");
}

// The same store may be expected, new and output at once.
TEST_F(GADUtilTest, UpdateWithOneStoreInEveryRole) {
  ASSERT_EQ(m_util.Write(m_book, Original()), ABIF_OK);
  CAbifData store = Original();
  // Since the output is also an input, Update must be done with the expected and the new book
  // before it fills the output.
  EXPECT_EQ(m_util.Update(m_book, store, store, store, ABIF_FLAG_REFUSE_OVERWRITE), ABIF_OK);
  EXPECT_TRUE(store.IsEqual(Original(), ABIF_KIND_PCFAX));
}

// A save that fails part-way (here the file size limit stops the new file) leaves the old
// book whole and the output store as it was.
TEST_F(GADUtilTest, AFailedSaveLeavesTheOldBook) {
  ASSERT_EQ(m_util.Write(m_book, Original()), ABIF_OK);
  const Bytes before = ReadFileBytes(m_book);
  CAbifData big;
  // The notes alone take 200 * 254 units of 2 bytes, 101,600 bytes, well above the limit of 65,536
  // set below.
  for (WORD no = 1; no <= 200; ++no) big.m_arrMyFax.Add(Entry(no, u"Entry", u"1", u"", std::u16string(254, u'n')));
  CAbifData output = Other();

  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process. When it is ignored, the write over the limit returns an
  // error that Update can handle.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered, so an ordinary process may raise it again afterwards.
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const DWORD status = m_util.Update(m_book, Original(), big, output, 0);
  // Limit and handler are put back before any check, so that output of the test run itself cannot
  // hit the limit.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_NE(status, ABIF_OK);
  EXPECT_EQ(ReadFileBytes(m_book), before);
  EXPECT_TRUE(output.IsEqual(Other(), ABIF_KIND_PCFAX));
  EXPECT_NE(Log().find("CGADUtil::Update: "), std::string::npos);
  // Looks through the folder for a temporary file that the failed save should have removed.
  std::vector<fs::path> left;
  for (const auto& item : fs::directory_iterator(m_root.path())) left.push_back(item.path().filename());
  EXPECT_EQ(std::count_if(left.begin(), left.end(),
                          [](const fs::path& p) { return p.string().find(".tmp-") != std::string::npos; }),
            0);
}

// The new book is synced once before its rename and nothing is synced after it, so once
// it bears the name the save has succeeded, even when the folder cannot be synced.
TEST_F(GADUtilTest, ASaveIsDoneOnceTheNewBookBearsTheName) {
  using qm::FileStep;
  ASSERT_EQ(m_util.Write(m_book, Original()), ABIF_OK);
  const std::vector<FileStep> steps = {FileStep::Create, FileStep::Write, FileStep::Sync, FileStep::Rename,
                                       FileStep::SyncFolder};
  {
    // The block ends the first recorder before the second one starts, so each sees the steps of
    // one save only.
    CAbifData output;
    qm::test::FileStepRecorder recorder;
    ASSERT_EQ(m_util.Update(m_book, Original(), Changed(), output, 0), ABIF_OK);
    EXPECT_EQ(recorder.Steps(), steps);
  }
  // Makes step 4, counted from zero, fail with EIO: in the list above that is SyncFolder, after
  // the rename. The save must still report success.
  qm::test::FileStepRecorder failFolderSync(4, EIO);
  EXPECT_EQ(m_util.Write(m_book, Other()), ABIF_OK);
  EXPECT_EQ(failFolderSync.Steps(), steps);
  EXPECT_TRUE(ReadBook().IsEqual(Sorted(Other()), ABIF_KIND_PCFAX));
}

// A book opened through a symbolic link is saved into the file the link leads to, with
// that file's mode; the link stays.
TEST_F(GADUtilTest, ABookBehindASymbolicLinkIsSavedWhereTheLinkLeads) {
  const fs::path real = m_root.path() / "books" / "real.qad";
  fs::create_directories(real.parent_path());
  ASSERT_EQ(m_util.Write(real, Original()), ABIF_OK);
  // Sets the mode to 0640 explicitly, so the check after the save shows that the mode was carried
  // over to the newly created file.
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real, m_book);

  CAbifData output;
  ASSERT_EQ(m_util.Update(m_book, Original(), Changed(), output, 0), ABIF_OK);
  // Renaming the new file onto the link's own path would replace the link, so the save has to find
  // the link's target first.
  EXPECT_TRUE(fs::is_symlink(m_book));
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  CAbifData store;
  ASSERT_EQ(m_util.Read(real, store), ABIF_OK);
  EXPECT_TRUE(store.IsEqual(Sorted(Changed()), ABIF_KIND_PCFAX));
}

// A book of 500 entries and 500 groups with every field at its longest is the longest
// valid book and reads; a file longer than that is refused before any of it is read.
TEST_F(GADUtilTest, AFileLongerThanTheLongestBookIsRefusedUnread) {
  CAbifData full;
  for (WORD no = 1; no <= CAbifData::kDefaultMyFaxLimit; ++no) {
    // Each text is as long as its field allows, in ASCII so that the name's 64 units also fit its
    // 64 bytes. A shorter text would make the file smaller than the size worked out below.
    ASSERT_EQ(full.m_arrMyFax.Add(Entry(no, std::u16string(64, u'n'), std::u16string(50, u'1'),
                                        std::u16string(64, u'c'), std::u16string(254, u'o'), 1, 1700000000,
                                        std::u16string(64, u'r'))),
              ABIF_OK);
  }
  for (WORD no = 1; no <= CAbifData::kDefaultMyFaxGroupLimit; ++no) {
    CAbifMyFaxGroupData group = Group(no, std::u16string(64, u'g'));
    SetMemberSlots(group, std::vector<WORD>(30, 1));
    ASSERT_EQ(full.m_arrMyFaxGroup.Add(group), ABIF_OK);
  }
  ASSERT_EQ(m_util.Write(m_book, full), ABIF_OK);
  // The maximum allows for one 2-byte unit of type zero that may end the data. The reader accepts
  // it but the writer leaves it out, hence the 2 bytes less.
  const std::uint64_t payload = CGADFile::MaxStreamBytes(CAbifData()) - 2;  // no data end written
  // 12 bytes of length and signature stay plain; the 8-byte check block and the stream are rounded
  // up to whole blocks. For a stream of 68 bytes: 8 + 68 = 76, rounded up to 80, plus 12 gives 92.
  EXPECT_EQ(fs::file_size(m_book), 12 + (8 + payload + 7) / 8 * 8);
  CAbifData store;
  ASSERT_EQ(m_util.Read(m_book, store), ABIF_OK);
  EXPECT_EQ(store.m_arrMyFax.GetSize(), CAbifData::kDefaultMyFaxLimit);

  // Extends the file to just over 1 GiB. Less the 12 plain bytes the size is still a multiple of
  // 8, so the file cannot be refused for an incomplete last block.
  fs::resize_file(m_book, (std::uint64_t{1} << 30) + 4);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(m_util.Read(m_book, store), ABIF_ERR_FORMAT);
  // The time limit stands in for "unread": reading and deciphering a gigabyte should take longer
  // than a check of the size.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(store.m_arrMyFax.GetSize(), CAbifData::kDefaultMyFaxLimit);
}

TEST_F(GADUtilTest, AddRenumbersIntoTheGapsAndKeepsGroupMembers) {
  ASSERT_EQ(m_util.Write(m_book, Book({Entry(1, u"One", u"1"), Entry(2, u"Two", u"2"), Entry(4, u"Four", u"4")},
                                      {Group(1, u"Old group", {1, 2})})),
            ABIF_OK);
  // The numbers 1, 2 and 4 are taken, so "New A" gets the gap 3 and "One" the next free number 5.
  // "One" is no duplicate, because its fax number differs from the stored one. The group moves
  // from 1 to 2.
  const CAbifData added =
      Book({Entry(1, u"New A", u"5"), Entry(2, u"One", u"other number")}, {Group(1, u"New group", {1, 2, 4})});
  EXPECT_EQ(m_util.Add(m_book, added), ABIF_OK);

  const CAbifData book = ReadBook();
  EXPECT_EQ(Numbers(book), (std::vector<WORD>{1, 2, 3, 4, 5}));
  EXPECT_EQ(GetFieldText(book.m_arrMyFax.GetAt(2), &CAbifMyFaxData::szName), u"New A");
  EXPECT_EQ(GetFieldText(book.m_arrMyFax.GetAt(4), &CAbifMyFaxData::szName), u"One");
  EXPECT_EQ(GroupNumbers(book), (std::vector<WORD>{1, 2}));
  // Member numbers are stored as given: they do not follow "New A" from 1 to 3.
  EXPECT_EQ(MemberSlots(book.m_arrMyFaxGroup.GetAt(1)), (std::vector<WORD>{1, 2, 4}));
}

TEST_F(GADUtilTest, AddRefusesAnEntryWithTheSameNameAndFaxNumber) {
  ASSERT_EQ(m_util.Write(m_book, Original()), ABIF_OK);
  const Bytes before = ReadFileBytes(m_book);
  // One duplicate refuses the whole call, so the harmless entry "New" before it is not written
  // either.
  EXPECT_EQ(m_util.Add(m_book, Book({Entry(5, u"New", u"5"), Entry(9, u"Bravo", u"222")})), ABIF_ERR_DUPLICATE);
  EXPECT_EQ(ReadFileBytes(m_book), before);
}

// A name longer than the file keeps is compared in the form the file keeps, so adding the
// same entry twice is refused.
TEST_F(GADUtilTest, AddRecognisesAnEntryWhoseNameTheFileCut) {
  // 30 characters of 3 bytes make 90 bytes, and the file keeps the first 21, 63 bytes. Comparing
  // the full name with the stored one would miss the match on the second Add.
  const CAbifData added = Book({Entry(1, std::u16string(30, u'\u4E2D'), u"123")});
  ASSERT_EQ(m_util.Add(m_book, added), ABIF_OK);
  EXPECT_EQ(m_util.Add(m_book, added), ABIF_ERR_DUPLICATE);
  EXPECT_EQ(ReadBook().m_arrMyFax.GetSize(), 1);
}

TEST_F(GADUtilTest, AddToAFullBookWritesWhatFits) {
  CAbifData full;
  for (WORD no = 1; no <= 499; ++no) full.m_arrMyFax.Add(Entry(no, u"Entry", u"1"));
  ASSERT_EQ(m_util.Write(m_book, full), ABIF_OK);
  // One place is left. "Fits" takes number 500 and is saved, "Too many" is dropped, and the status
  // is ABIF_ERR_LIMIT although the file has changed.
  EXPECT_EQ(m_util.Add(m_book, Book({Entry(1, u"Fits", u"2"), Entry(2, u"Too many", u"3")})), ABIF_ERR_LIMIT);
  const CAbifData book = ReadBook();
  ASSERT_EQ(book.m_arrMyFax.GetSize(), 500);
  EXPECT_EQ(GetFieldText(book.m_arrMyFax.GetAt(499), &CAbifMyFaxData::szName), u"Fits");

  // Now nothing fits and the book stays as it is, under the same status. ABIF_ERR_LIMIT alone
  // therefore does not tell whether anything was added.
  EXPECT_EQ(m_util.Add(m_book, Book({Entry(1, u"No room", u"4")})), ABIF_ERR_LIMIT);
  EXPECT_TRUE(ReadBook().IsEqual(book, ABIF_KIND_PCFAX));
}

TEST_F(GADUtilTest, AddToANewOrEmptyFileWritesTheStoreAsItIs) {
  // Numbers 7 and 3 are kept although lower ones are free; renumbering needs an existing book. The
  // status is ABIF_OK here, where Update reports the failed read of such a file.
  const CAbifData added = Book({Entry(7, u"Seven", u"7")}, {Group(3, u"Three", {7})});
  EXPECT_EQ(m_util.Add(m_book, added), ABIF_OK);
  EXPECT_TRUE(ReadBook().IsEqual(added, ABIF_KIND_PCFAX));
  WriteFileBytes(m_book, {});
  EXPECT_EQ(m_util.Add(m_book, added), ABIF_OK);
  EXPECT_TRUE(ReadBook().IsEqual(added, ABIF_KIND_PCFAX));
}

// A book whose stream breaks off after some records is not replaced by the added records.
TEST_F(GADUtilTest, AddLeavesABookWithADamagedStream) {
  // One complete entry, then a record of unknown type 9. Update overwrites a file with a broken
  // stream, but Add would lose the records it could not read, so it refuses.
  WriteContent(m_book, HeaderUnits() + Units{1, 1, 3, 'E', 3, 'E', 3, 0, 3, '1', 3, 3, 3, 0, 3, 0, 0, 0, 0, 3, 3, 4} +
                           Units{9, 9});
  const Bytes before = ReadFileBytes(m_book);
  EXPECT_EQ(m_util.Add(m_book, Changed()), ABIF_ERR_FORMAT);
  EXPECT_EQ(ReadFileBytes(m_book), before);
}

// A lock keeps every other writer out, in this process too, until it is unlocked; readers
// still read.
TEST_F(GADUtilTest, LockedBookRefusesWritersUntilUnlocked) {
  ASSERT_EQ(m_util.Write(m_book, Original()), ABIF_OK);
  const Bytes before = ReadFileBytes(m_book);
  CGADFile* lock = CGADUtil::Lock(m_book);
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(CGADUtil::IsLock(lock));
  // Even the process that holds the lock cannot take it a second time.
  EXPECT_EQ(CGADUtil::Lock(m_book), nullptr);

  CAbifData output;
  EXPECT_EQ(m_util.Write(m_book, Changed()), WinError::SharingViolation);
  EXPECT_EQ(m_util.Update(m_book, Original(), Changed(), output, 0), WinError::SharingViolation);
  EXPECT_EQ(m_util.Add(m_book, Changed()), WinError::SharingViolation);
  EXPECT_EQ(ReadFileBytes(m_book), before);
  EXPECT_TRUE(ReadBook().IsEqual(Original(), ABIF_KIND_PCFAX));
  // The complete log has one line for each of the three refused writers, with system error 32. The
  // refused second Lock and the successful read leave none.
  EXPECT_EQ(Log(),
            LogLine("Write", 11, 32, m_book) + LogLine("Update", 11, 32, m_book) + LogLine("Add", 11, 32, m_book));

  CGADUtil::Unlock(lock);
  EXPECT_FALSE(CGADUtil::IsLock(lock));
  EXPECT_EQ(m_util.Write(m_book, Changed()), ABIF_OK);
  EXPECT_TRUE(ReadBook().IsEqual(Changed(), ABIF_KIND_PCFAX));
}

TEST_F(GADUtilTest, LockCreatesAMissingFileAndLoadsNothing) {
  CGADFile* lock = CGADUtil::Lock(m_book);
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(fs::exists(m_book));
  CGADUtil::Unlock(lock);
  // The file made by the lock stays after the unlock, with no header or content; Read, Update and
  // Add meet it as an empty file.
  EXPECT_EQ(fs::file_size(m_book), 0u);
  // Lock creates a missing file but not a missing folder.
  EXPECT_EQ(CGADUtil::Lock(m_root.path() / "none" / "book.qad"), nullptr);
}

// A lock held by another writer refuses the lock too.
TEST_F(GADUtilTest, LockFailsWhileAnotherWriterHasTheFile) {
  qm::FileHandle writer;
  // The writer itself denies nothing to others, so the refusal comes from Lock, which does not
  // accept another open writer. OpenAlways creates the file, which does not exist yet.
  ASSERT_EQ(writer.Open(m_book, qm::FileHandle::Access::ReadWrite, qm::FileHandle::Share::DenyNone,
                        qm::FileHandle::Disposition::OpenAlways),
            0u);
  EXPECT_EQ(CGADUtil::Lock(m_book), nullptr);
  writer.Close();
  CGADFile* lock = CGADUtil::Lock(m_book);
  // EXPECT is enough here, since Unlock ignores the null pointer that a failed Lock would pass on.
  EXPECT_NE(lock, nullptr);
  CGADUtil::Unlock(lock);
}

TEST_F(GADUtilTest, UnlockIgnoresWhatIsNotALock) {
  CGADUtil::Unlock(nullptr);
  CAbifData notALock;
  // Unlock also has to ignore the address of an unrelated object, not just null.
  CGADUtil::Unlock(&notALock);
  CGADFile* lock = CGADUtil::Lock(m_book);
  ASSERT_NE(lock, nullptr);
  CGADUtil::Unlock(lock);
  CGADUtil::Unlock(lock);  // a second unlock of the same pointer is ignored
  // A successful write shows that the first unlock really released the file and that the extra one
  // did no harm.
  EXPECT_EQ(m_util.Write(m_book, Original()), ABIF_OK);
}

}  // namespace
