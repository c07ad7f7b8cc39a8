#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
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

std::vector<char> Xattr(const fs::path& path, const char* name) {
  const ssize_t size = getxattr(path.c_str(), name, nullptr, 0);
  if (size < 0) return {};
  std::vector<char> value(static_cast<std::size_t>(size));
  if (getxattr(path.c_str(), name, value.data(), value.size()) != size) return {};
  return value;
}

// An access ACL in the kernel's extended-attribute form: owner rw, user 4321 r,
// group r, mask r, others nothing.
std::vector<char> SampleAcl() {
  struct Entry {
    std::uint16_t tag, perm;
    std::uint32_t id;
  };
  const Entry entries[] = {
      {0x01, 6, 0xFFFFFFFF}, {0x02, 4, 4321}, {0x04, 4, 0xFFFFFFFF}, {0x10, 4, 0xFFFFFFFF}, {0x20, 0, 0xFFFFFFFF}};
  std::vector<char> value(4 + sizeof entries);
  const std::uint32_t version = 2;
  std::memcpy(value.data(), &version, 4);
  std::memcpy(value.data() + 4, entries, sizeof entries);
  return value;
}

// A save is its steps in this order, each once: the new file made, its bytes
// written, the one sync, the rename, the folder's sync.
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

// The save reports failure exactly when the old file is still in place, and a
// failed save leaves no new file behind.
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

// A save killed before its rename leaves its new file; the next save of the
// same file removes it, but leaves a new file that a running save holds open
// and files of other names alone.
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

// Saving through a symbolic link rewrites the file it leads to and keeps the
// link; a relative link counts from its own folder, and a dangling one gets its
// file made.
TEST(ReplacementFile, SavesThroughSymbolicLinks) {
  TempDir dir;
  fs::create_directories(dir.path() / "real");
  const fs::path real = dir.path() / "real" / "book.dat";
  WriteFileText(real, kOld);
  const fs::path absolute = dir.path() / "absolute.lnk";
  const fs::path relative = dir.path() / "relative.lnk";
  const fs::path chained = dir.path() / "chained.lnk";
  fs::create_symlink(real, absolute);
  fs::create_symlink("real/book.dat", relative);
  fs::create_symlink("relative.lnk", chained);

  for (const fs::path& link : {absolute, relative, chained}) {
    SCOPED_TRACE(link.filename().string());
    WriteFileText(real, kOld);
    ASSERT_EQ(ReplaceFileAtomically(link, kNew), WinError::Success);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileText(real), kNew);
    EXPECT_TRUE(NewFilesIn(dir.path()).empty());
    EXPECT_TRUE(NewFilesIn(dir.path() / "real").empty());
  }
  EXPECT_EQ(FollowLinks(chained), dir.path() / "real/book.dat");

  const fs::path dangling = dir.path() / "dangling.lnk";
  fs::create_symlink("real/later.dat", dangling);
  ASSERT_EQ(ReplaceFileAtomically(dangling, kNew), WinError::Success);
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(ReadFileText(dir.path() / "real" / "later.dat"), kNew);
}

// The new file carries the old one's mode, extended attributes and ACL, and its
// owner and group when this user may give them.
TEST(ReplacementFile, KeepsWhatTheOldFileCarried) {
  TempDir dir;
  const fs::path target = dir.path() / "book.dat";
  WriteFileText(target, kOld);
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  const std::string tag = "kept";
  if (setxattr(target.c_str(), "user.quillmate.tag", tag.data(), tag.size(), 0) != 0) {
    GTEST_SKIP() << "the temporary folder's file system has no extended attributes";
  }
  const std::vector<char> acl = SampleAcl();
  const bool hasAcl = setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(target.c_str(), 4321, 4322), 0);
  }
  struct stat before {};
  ASSERT_EQ(stat(target.c_str(), &before), 0);

  ASSERT_EQ(ReplaceFileAtomically(target, kNew), WinError::Success);
  struct stat after {};
  ASSERT_EQ(stat(target.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
  EXPECT_EQ(after.st_gid, before.st_gid);
  if (root) {
    EXPECT_EQ(after.st_uid, 4321u);
  }
  EXPECT_EQ(Xattr(target, "user.quillmate.tag"), std::vector<char>(tag.begin(), tag.end()));
  if (hasAcl) {
    EXPECT_EQ(Xattr(target, "system.posix_acl_access"), acl);
  }
}

}  // namespace
}  // namespace qm
