/*
 * Compares exported CSV files with stored fixtures and checks what a failed export leaves behind.
 * The fixture class fills a CAbifData with both kinds of entry and sets up a log; Run passes them
 * to Export with a fixed code page, while some tests go through Abif_Export with a handle. On
 * failure three things matter: the status returned, the log line written, and an old file that
 * keeps its contents.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/CSVExport.h"
#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/File.h"
#include "IFDLL/core/RecordFields.h"
#include "Tolvexa.h"
#include "platform/base/Text.h"
#include "support/FileContent.h"
#include "support/FileStepFaults.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;

using qm::test::ReadFileText;

// QM_FIXTURES comes from the build and names the folder that holds the expected files.
std::string Fixture(const char* name) { return ReadFileText(fs::path(QM_FIXTURES) / "csv" / name); }

CAbifMyFaxData PcFax(WORD no, std::u16string_view name, std::u16string_view fax, std::u16string_view company,
                     std::u16string_view note) {
  // Zeroing the record first leaves every field not set below empty.
  CAbifMyFaxData entry{};
  entry.wNo = no;
  entry.byCommMode = 3;
  entry.tUpdated = 1700000000;
  SetFieldText(entry, &CAbifMyFaxData::szName, name);
  SetFieldText(entry, &CAbifMyFaxData::szFaxNo, fax);
  SetFieldText(entry, &CAbifMyFaxData::szCompany, company);
  SetFieldText(entry, &CAbifMyFaxData::szNote, note);
  // Filled on purpose: if the export ever wrote this field, the text would show up as a difference
  // from the fixture.
  SetFieldText(entry, &CAbifMyFaxData::szReserved, u"not exported");
  return entry;
}

CAbifContactData Contact(WORD no, std::u16string_view name, std::u16string_view indexKey, std::u16string_view fax,
                         std::u16string_view mail, BYTE favorite) {
  CAbifContactData contact{};
  contact.wNo = no;
  contact.byFavorite = favorite;
  SetFieldText(contact, &CAbifContactData::szName, name);
  SetFieldText(contact, &CAbifContactData::szIndexKey, indexKey);
  SetFieldText(contact, &CAbifContactData::szFaxNo, fax);
  SetFieldText(contact, &CAbifContactData::szMailAddress, mail);
  return contact;
}

// Both kinds of the golden files, each list in an order that is not the sort order.
void Fill(CAbifData& data) {
  // The texts exercise what CSV has to quote: a comma, double quotes and a line break. Code page
  // 1252 has the accented letter in the second entry but not the two characters in the third.
  const CAbifMyFaxData entries[] = {
      PcFax(9, u"Alpha, Inc.", u"0123", u"ACME", u"line1\r\nline2"),
      PcFax(2, u"Bob \"B\" Brown", u"+49 30 1", u"Caf\u00E9", u""),
      PcFax(5, u"\u6771\u4EAC", u"", u"", u"plain"),
  };
  const CAbifContactData contacts[] = {
      Contact(12, u"Zed", u"zed", u"555", u"z@example.com", 0),
      Contact(7, u"Ann, Lee", u"ann", u"", u"ann@example.com", 2),
  };
  // The counts must match the arrays above. A failed assertion leaves only this function, and the
  // calling test runs on.
  ASSERT_EQ(data.AddMyFax(3, entries), ABIF_OK);
  ASSERT_EQ(data.AddContact(2, contacts), ABIF_OK);
}

class CSVExportTest : public ::testing::Test {
 protected:
  CSVExportTest() {
    // Members are initialised before this body runs, so m_log already exists when its INI is
    // written; the settings are in place before the first export. The expected log lines carry no
    // time, which lets a test compare one exactly.
    fs::create_directories(m_ini.parent_path());
    std::ofstream(m_ini) << "[DumpLog]\nLevel=1\nCategory=4\nTimeStamp=0\n";
    Fill(m_data);
  }

  // Fixing the page at 1252 keeps the output independent of the settings GetAnsiCodePage would
  // look up.
  DWORD Run(const fs::path& path, INT kind) { return Export(path, kind, m_data, 0, m_log, 1252); }

  // Declared first because the INI and log paths are built from it; m_log in turn needs both
  // paths.
  qm::test::TempRoot m_root;
  fs::path m_ini = m_root.path() / "test.ini";
  fs::path m_logPath = m_root.path() / "test.log";
  CDumpLog m_log{m_ini, m_logPath, CDumpLog::SystemClock()};
  CAbifData m_data;
};

struct GoldenCase {
  INT kind;
  const char* fixture;
};

class CSVExportGoldenTest : public CSVExportTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(CSVExportGoldenTest, WritesTheListInListOrder) {
  const fs::path out = m_root.path() / "out.csv";
  ASSERT_EQ(Run(out, GetParam().kind), ABIF_OK);
  EXPECT_EQ(ReadFileText(out), Fixture(GetParam().fixture));
  // A successful export writes nothing to the log, so the file is not even created.
  EXPECT_FALSE(fs::exists(m_logPath));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CSVExportGoldenTest,
                         ::testing::Values(GoldenCase{EXPKIND_PCFAX, "export_pcfax.csv"},
                                           GoldenCase{EXPKIND_CONTACT, "export_contacts.csv"}));

// A kind without an export, or a list without records, is not an error: the status is ABIF_OK and
// the target ends up empty, without a heading line.
TEST_F(CSVExportTest, OtherKindsAndEmptyListsLeaveAnEmptyFile) {
  const fs::path out = m_root.path() / "out.csv";
  for (INT kind : {0, 2, 3, 7, -1}) {
    // Written anew each round, so that an empty file afterwards proves the old contents were
    // replaced.
    std::ofstream(out) << "old contents";
    EXPECT_EQ(Run(out, kind), ABIF_OK) << kind;
    EXPECT_EQ(ReadFileText(out), "") << kind;
  }
  m_data.RemoveAll();
  for (INT kind : {EXPKIND_PCFAX, EXPKIND_CONTACT}) {
    std::ofstream(out) << "old contents";
    EXPECT_EQ(Run(out, kind), ABIF_OK) << kind;
    EXPECT_EQ(ReadFileText(out), "") << kind;
  }
}

TEST_F(CSVExportTest, MissingFolderGivesPathNotFoundAndLogs) {
  // The folder does not exist, and the export must not create it.
  const fs::path out = m_root.path() / "missing" / "out.csv";
  EXPECT_EQ(Run(out, EXPKIND_CONTACT), 3u);
  EXPECT_FALSE(fs::exists(out));
  EXPECT_EQ(ReadFileText(m_logPath), "[IMP] [ERR] Export: (3, 0x3, " + out.string() + ")\n");
}

TEST_F(CSVExportTest, FileHeldByAnotherWriterGivesSharingViolation) {
  const fs::path out = m_root.path() / "out.csv";
  CFile holder;
  // Keeps the file open and denies writing to others, so the export cannot get at it and returns
  // 32.
  holder.Open(out, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite);
  EXPECT_EQ(Run(out, EXPKIND_PCFAX), 32u);
  holder.Close();
  // The holder created the file empty, and the refused export must not have added to it.
  EXPECT_EQ(ReadFileText(out), "");
  // 0x20 is the returned status 32 in hex.
  EXPECT_NE(ReadFileText(m_logPath).find("[IMP] [ERR] Export: (11, 0x20, "), std::string::npos);
}

// The export writes beside the old file: a failure part-way leaves the old file whole and
// nothing beside it, and the old file is replaced only by a complete new one.
TEST_F(CSVExportTest, AFailedExportLeavesTheOldFile) {
  const fs::path out = m_root.path() / "out.csv";
  std::ofstream(out) << "old contents";
  {
    // Lets the third step fail as a full disk would, which the export reports as 112. The inner
    // braces end the fault before the second export.
    qm::test::FileStepRecorder failThirdWrite(3, ENOSPC);
    EXPECT_EQ(Run(out, EXPKIND_CONTACT), 112u);
  }
  EXPECT_EQ(ReadFileText(out), "old contents");
  // The partly written new file must be gone as well.
  EXPECT_TRUE(qm::test::NewFilesIn(m_root.path()).empty());
  EXPECT_NE(ReadFileText(m_logPath).find("[IMP] [ERR] Export: "), std::string::npos);

  // The same export succeeds once the fault is lifted, and only now is the old file replaced.
  ASSERT_EQ(Run(out, EXPKIND_CONTACT), ABIF_OK);
  EXPECT_EQ(ReadFileText(out), Fixture("export_contacts.csv"));
}

// Without a converter for the ANSI code page nothing is exported: the export fails with a
// clear status instead of writing empty fields, and the old file stays.
TEST_F(CSVExportTest, NoConverterForTheAnsiCodePageFailsClearly) {
  const fs::path out = m_root.path() / "out.csv";
  std::ofstream(out) << "old contents";
  // The code page is the only thing wrong here: the path, kind and data would export normally with
  // 1252.
  EXPECT_EQ(Export(out, EXPKIND_CONTACT, m_data, 0, m_log, 12345), ABIF_ERR_FAILED);
  EXPECT_EQ(ReadFileText(out), "old contents");
  EXPECT_NE(ReadFileText(m_logPath).find("[IMP] [ERR] Export: (1, 0x20000001, "), std::string::npos);
}

// No exception crosses the export: one thrown from deep in the file layer gives
// 0x20000001 and leaves the old file.
TEST_F(CSVExportTest, TheExportTurnsExceptionsIntoStatuses) {
  const fs::path out = m_root.path() / "out.csv";
  std::ofstream(out) << "old contents";
  const std::u16string path = qm::Utf8ToUtf16(out.string());
  CAbifData* handle = ABIFData_Create();
  // Asserted before the hook is set, because a failed assertion returns at once and would
  // otherwise leave the hook in place.
  ASSERT_NE(handle, nullptr);
  const qm::FileStepHook previous = qm::SetFileStepHook([](qm::FileStep) -> int { throw std::runtime_error("x"); });
  EXPECT_EQ(Abif_Export(path.c_str(), EXPKIND_PCFAX, handle, 0), ABIF_ERR_FAILED);
  // The hook is global to the process, so without this every later file step would throw too.
  qm::SetFileStepHook(previous);
  EXPECT_EQ(ReadFileText(out), "old contents");
  ABIFData_Delete(handle);
}

TEST_F(CSVExportTest, ExportChecksItsHandleFirst) {
  const fs::path out = m_root.path() / "out.csv";
  const std::u16string path = qm::Utf8ToUtf16(out.string());
  // A filled-in pointer is not enough: this object did not come from ABIFData_Create, so it gets
  // the same status as null.
  CAbifData foreign;
  EXPECT_EQ(Abif_Export(path.c_str(), EXPKIND_PCFAX, nullptr, 0), ABIF_ERR_HANDLE);
  EXPECT_EQ(Abif_Export(path.c_str(), EXPKIND_PCFAX, &foreign, 0), ABIF_ERR_HANDLE);
  EXPECT_FALSE(fs::exists(out));

  CAbifData* handle = ABIFData_Create();
  ASSERT_NE(handle, nullptr);
  Fill(*handle);
  // The handle is valid here, so the null path is reported as a parameter error.
  EXPECT_EQ(Abif_Export(nullptr, EXPKIND_PCFAX, handle, 0), ABIF_ERR_PARAM);
  EXPECT_EQ(Abif_Export(path.c_str(), EXPKIND_CONTACT, handle, 0), ABIF_OK);
  // Going through the handle must give the same bytes as calling Export directly.
  EXPECT_EQ(ReadFileText(out), Fixture("export_contacts.csv"));
  ABIFData_Delete(handle);
}

}  // namespace
