// Crash safety of every file the library rewrites: each save is run once to learn its
// steps, then once per step with that step failed. Whatever step fails, the file on disk is
// the old one or the new one, whole; the save reports failure exactly when the old one is
// still in place; and nothing is left beside the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/CSVExport.h"
#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/GADUtil.h"
#include "IFDLL/core/GBKFile.h"
#include "IFDLL/core/GBKUtil.h"
#include "RecordSupport.h"
#include "Tolvexa.h"
#include "platform/base/Registry.h"
#include "support/FileContent.h"
#include "support/FileStepFaults.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;
using qm::FileStep;
using qm::test::FileStepRecorder;
using qm::test::NewFilesIn;
using qm::test::ReadFileText;

// Entries are numbered from 1 in the order given. The group refers to entry 1, so at least one
// name is needed for it to point at something.
CAbifData PcFaxBook(std::initializer_list<const char16_t*> names) {
  CAbifData book;
  WORD no = 0;
  for (const char16_t* name : names) {
    CAbifMyFaxData entry = test::MyFax(++no, name, u"0123");
    // A fixed time keeps two builds of the same book alike, so the old and new files differ
    // because of the names and not the clock.
    entry.tUpdated = 1700000000;
    book.m_arrMyFax.Add(entry);
  }
  book.m_arrMyFaxGroup.Add(test::MyFaxGroup(1, u"Team", {1}));
  return book;
}

// The machine-side counterpart, with one record of several other kinds so that a backup has more
// than contacts to store.
CAbifData MachineBook(std::initializer_list<const char16_t*> names) {
  CAbifData book;
  WORD no = 0;
  for (const char16_t* name : names) book.m_arrContact.Add(test::Contact(++no, name));
  book.m_arrFaxGroup.Add(test::FaxGroup(1, u"Fax team", {1}));
  book.m_arrServerAddress.Add(test::ServerAddress(1, u"Share"));
  book.m_arrEMailSubject.Add(test::Subject(u"Scan"));
  return book;
}

// One kind of file: where it lives below the test's root, how its old contents come about,
// and the save under test, which returns the save's status.
struct SavedFile {
  const char* name;
  // Receives the test's root but may ignore it: the registry hive's place comes from RegHivePath.
  std::function<fs::path(const fs::path& root)> path;
  // Runs once per test. Its bytes are kept and put back before each later run.
  std::function<DWORD(const fs::path& file)> writeOld;
  // Must produce contents different from those of writeOld, or the test could not tell which file
  // survived.
  std::function<DWORD(const fs::path& file)> save;
};

// The operations log to a log that stays off.
CDumpLog& Log() {
  static CDumpLog log("/nonexistent/test.ini", "/nonexistent/test.log", CDumpLog::SystemClock());
  return log;
}

class CrashSafetyTest : public ::testing::TestWithParam<SavedFile> {
 protected:
  // Puts a fresh copy of the old file in place.
  void RestoreOld(const std::string& oldBytes) {
    // Removing first means that nothing but the bytes carries over from the file an earlier run
    // left. A file that is not there is no error.
    fs::remove(m_file);
    qm::test::WriteFileText(m_file, oldBytes);
  }

  qm::test::TempRoot m_root;
  // Declared after m_root because its initializer uses the root's path, and members are
  // initialized in order of declaration.
  fs::path m_file = GetParam().path(m_root.path());
};

TEST_P(CrashSafetyTest, EveryFailedStepLeavesTheOldOrTheNewFileWhole) {
  fs::create_directories(m_file.parent_path());
  ASSERT_EQ(GetParam().writeOld(m_file), ABIF_OK);
  const std::string oldBytes = ReadFileText(m_file);

  std::vector<FileStep> steps;
  // The learning run starts from the same state as the failing runs, so step i here is the same
  // step i there.
  RestoreOld(oldBytes);
  {
    // The recorder lives in a block of its own, which keeps the test's own reading and restoring
    // outside its lifetime.
    FileStepRecorder recorder;
    ASSERT_EQ(GetParam().save(m_file), ABIF_OK);
    steps = recorder.Steps();
  }
  const std::string newBytes = ReadFileText(m_file);
  // If both were equal, every check below would hold whatever the save had done.
  ASSERT_NE(newBytes, oldBytes);
  // The new file is synced once, before its rename; the folder is synced last.
  ASSERT_GE(steps.size(), 5u);
  EXPECT_EQ(steps.front(), FileStep::Create);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), FileStep::Sync), 1);
  // The order matters: syncing before the rename keeps a crash from leaving the final name on
  // unwritten data, and syncing the folder afterwards makes the rename itself durable. The size
  // check above keeps the step back by three within the vector.
  EXPECT_EQ(std::vector<FileStep>(steps.end() - 3, steps.end()),
            (std::vector<FileStep>{FileStep::Sync, FileStep::Rename, FileStep::SyncFolder}));

  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(std::string("failed step ") + std::to_string(i) + ": " + qm::test::StepName(steps[i]));
    RestoreOld(oldBytes);
    DWORD status;
    {
      FileStepRecorder recorder(static_cast<int>(i), EIO);
      status = GetParam().save(m_file);
      // Proves that the run really reached step i; without it, a save that skipped the step would
      // go unnoticed.
      EXPECT_TRUE(recorder.Failed());
    }
    const std::string onDisk = ReadFileText(m_file);
    EXPECT_TRUE(onDisk == oldBytes || onDisk == newBytes);
    EXPECT_EQ(status == ABIF_OK, onDisk == newBytes);
    // The rename has already happened when the folder sync fails, so that step alone leaves the
    // new file. With five steps, i = 0 to 3 must keep the old bytes and return an error, while i =
    // 4 must show the new bytes and ABIF_OK.
    EXPECT_EQ(onDisk == newBytes, steps[i] == FileStep::SyncFolder);
    // Checked after each failure, so the temporary file must be cleaned up on every way out.
    EXPECT_TRUE(NewFilesIn(m_file.parent_path()).empty());
  }
}

DWORD WriteBook(const fs::path& file, const CAbifData& book) { return CGADUtil(Log()).Write(file, book); }

// Static because the function returns a reference to it.
const std::array<BYTE, kBackupKeyLength>& BackupKey() {
  static const std::array<BYTE, kBackupKeyLength> key = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  return key;
}

DWORD Backup(const fs::path& file, const CAbifData& book) {
  // A full-size buffer filled anew for each call, so nothing done to it in one backup can reach
  // the next.
  char16_t password[CGBKUtil::kPasswordBufferSize] = u"secret";
  return CGBKUtil(Log(), 1252, BackupKey()).Backup(file, book, ABIF_FLAG_PASSWORD | ABIF_FLAG_GIVEN_PASSWORD, password);
}

DWORD ExportContacts(const fs::path& file, const CAbifData& book) {
  return Export(file, EXPKIND_CONTACT, book, 0, Log(), 1252);
}

// Both registry writes use this key, so the save adds a second value next to the first instead of
// starting another key.
constexpr std::u16string_view kKey = u"Software\\Tessaril\\Ovalyne QX21x w\\Quillmate";

// Write, Update and Add are separate rows over the same kind of file, because each is an entry
// point of its own that ends in a rewrite. The old contents come from the library in each row, so
// a save that reads the existing file first finds a valid one.
INSTANTIATE_TEST_SUITE_P(
    Files, CrashSafetyTest,
    ::testing::Values(
        SavedFile{"PcFaxBookWrite", [](const fs::path& root) { return root / "books" / "Address.qad"; },
                  [](const fs::path& f) { return WriteBook(f, PcFaxBook({u"Alpha"})); },
                  [](const fs::path& f) {
                    return WriteBook(f, PcFaxBook({u"Alpha", u"Bravo"}));
                  }},
        SavedFile{"PcFaxBookUpdate", [](const fs::path& root) { return root / "books" / "Address.qad"; },
                  [](const fs::path& f) { return WriteBook(f, PcFaxBook({u"Alpha"})); },
                  [](const fs::path& f) {
                    // Update needs somewhere to put its merged result; only the file matters here.
                    CAbifData output;
                    // The first book equals the one on disk and the second carries the change from
                    // Alpha to Charlie.
                    return CGADUtil(Log()).Update(f, PcFaxBook({u"Alpha"}), PcFaxBook({u"Charlie"}), output, 0);
                  }},
        SavedFile{"PcFaxBookAdd", [](const fs::path& root) { return root / "books" / "Address.qad"; },
                  [](const fs::path& f) { return WriteBook(f, PcFaxBook({u"Alpha"})); },
                  [](const fs::path& f) { return CGADUtil(Log()).Add(f, PcFaxBook({u"Delta"})); }},
        SavedFile{"Backup", [](const fs::path& root) { return root / "backups" / "machine.qbk"; },
                  [](const fs::path& f) { return Backup(f, MachineBook({u"Alpha"})); },
                  [](const fs::path& f) {
                    return Backup(f, MachineBook({u"Alpha", u"Bravo"}));
                  }},
        SavedFile{"CsvExport", [](const fs::path& root) { return root / "Desktop" / "contacts.csv"; },
                  [](const fs::path& f) { return ExportContacts(f, MachineBook({u"Alpha"})); },
                  [](const fs::path& f) {
                    return ExportContacts(f, MachineBook({u"Alpha", u"Bravo"}));
                  }},
        SavedFile{
            "RegistryHive", [](const fs::path&) { return qm::RegHivePath(qm::RegHive::CurrentUser); },
            [](const fs::path&) { return qm::RegWriteDword(qm::RegHive::CurrentUser, kKey, u"First", 1); },
            [](const fs::path&) { return qm::RegWriteString(qm::RegHive::CurrentUser, kKey, u"Second", u"two"); }}),
    [](const ::testing::TestParamInfo<SavedFile>& info) { return std::string(info.param.name); });

}  // namespace
