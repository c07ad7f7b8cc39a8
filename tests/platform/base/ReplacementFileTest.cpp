#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/FileHandle.h"
#include "platform/base/FileUtil.h"
#include "platform/base/ReplacementFile.h"
#include "support/FileContent.h"
#include "support/FileStepFaults.h"
#include "support/TempRoot.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::FileStepRecorder;
using test::NewFilesIn;
using test::ReadFileText;
using test::TempDir;
using test::WriteFileText;

constexpr std::string_view kOld = "old contents";
constexpr std::string_view kNew = "new contents, longer than the old";

// A save is its steps in this order, each once: the new file made, its bytes written, the
// one sync, the rename, the folder's sync.
TEST(ReplacementFile, SaveSyncsTheNewFileOnceThenRenamesThenSyncsTheFolder) {
  TempDir dir;
  const fs::path target = dir.path() / "book.dat";
  WriteFileText(target, kOld);
  FileStepRecorder recorder;
  ASSERT_EQ(ReplaceFileAtomically(target, kNew), WinError::Success);
  EXPECT_EQ(recorder.Steps(), (std::vector<FileStep>{FileStep::Create, FileStep::Write, FileStep::Sync,
                                                     FileStep::Rename, FileStep::SyncFolder}));
}

struct FailedStepCase {
  int step;         // index in the save's steps
  DWORD result;     // what the save reports
  bool newInPlace;  // what the disk then holds
};

class ReplacementFileFailedStep : public ::testing::TestWithParam<FailedStepCase> {};

// The save reports failure exactly when the old file is still in place, and a failed save
// leaves no new file behind.
TEST_P(ReplacementFileFailedStep, DiskDecidesTheResult) {
  TempDir dir;
  const fs::path target = dir.path() / "book.dat";
  WriteFileText(target, kOld);
  DWORD rc;
  {
    FileStepRecorder recorder(GetParam().step, EIO);
    rc = ReplaceFileAtomically(target, kNew);
    EXPECT_TRUE(recorder.Failed());
  }
  EXPECT_EQ(rc, GetParam().result);
  EXPECT_EQ(ReadFileText(target), GetParam().newInPlace ? kNew : kOld);
  EXPECT_TRUE(NewFilesIn(dir.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(EachStep, ReplacementFileFailedStep,
                         ::testing::Values(FailedStepCase{0, WinError::GenFailure, false},  // create
                                           FailedStepCase{1, WinError::GenFailure, false},  // write
                                           FailedStepCase{2, WinError::GenFailure, false},  // sync
                                           FailedStepCase{3, WinError::GenFailure, false},  // rename
                                           FailedStepCase{4, WinError::Success, true}));    // folder sync

// A save killed before its rename leaves its new file; the next save of the same file
// removes it, but leaves a new file that a running save holds open and files of other
// names alone.
TEST(ReplacementFile, NextSaveRemovesNewFilesOfDeadSaves) {
  TempDir dir;
  const fs::path target = dir.path() / "book.dat";
  WriteFileText(target, kOld);
  for (const char* name : {".book.dat.tmp-AbCd1234", ".book.dat.tmp-zzzzzzzz", ".book.dat.tmp-held0000",
                           ".book.dat.tmp-short", ".other.dat.tmp-AbCd1234", "book.dat.tmp-AbCd1234"}) {
    WriteFileText(dir.path() / name, "left over");
  }
  FileHandle running;
  ASSERT_EQ(running.Open(dir.path() / ".book.dat.tmp-held0000", FileHandle::Access::Write, FileHandle::Share::DenyNone,
                         FileHandle::Disposition::OpenExisting),
            WinError::Success);

  ASSERT_EQ(ReplaceFileAtomically(target, kNew), WinError::Success);
  std::vector<std::string> left = NewFilesIn(dir.path());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left,
            (std::vector<std::string>{".book.dat.tmp-held0000", ".book.dat.tmp-short", ".other.dat.tmp-AbCd1234"}));
  EXPECT_TRUE(fs::exists(dir.path() / "book.dat.tmp-AbCd1234"));
  EXPECT_EQ(ReadFileText(target), kNew);
}

}  // namespace
}  // namespace qm
