/*
 * Checks the file helpers: errno values turned into Windows codes, whole-file reads, folder
 * creation and atomic replacement. A replacement is judged by its code, by the bytes then found in
 * the target and by the names left in its folder, where a forgotten temporary file would show up.
 * The last test holds the target through a FileHandle, since replacing has to respect sharing
 * modes and locks too.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <vector>

#include "platform/base/FileHandle.h"
#include "platform/base/FileUtil.h"
#include "support/TempRoot.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A failed read marks the test as failed but lets it go on with what was read.
std::string Contents(const fs::path& p) {
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(p, bytes), WinError::Success);
  return bytes;
}

void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// directory_iterator promises no order, so the comparisons in these tests use folders with a
// single entry.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

// ENOENT gives 2 here because the number alone cannot tell a missing file from a missing folder.
// WinErrorForPath takes the path as well and can answer 3.
TEST(FileUtilErrors, ErrnoMapsToWindowsCodes) {
  const std::vector<std::pair<int, DWORD>> cases = {
      {0, 0},        {ENOENT, 2},  {ENOTDIR, 3}, {EACCES, 5},      {EPERM, 5},          {EISDIR, 5},  {ENOSPC, 112},
      {EDQUOT, 112}, {EFBIG, 112}, {EEXIST, 80}, {EMFILE, 4},      {ENFILE, 4},         {EBUSY, 32},  {EAGAIN, 32},
      {ETXTBSY, 32}, {EROFS, 19},  {EXDEV, 17},  {ENOTEMPTY, 145}, {ENAMETOOLONG, 206}, {EINVAL, 87}, {EIO, 31},
  };
  for (const auto& [err, code] : cases) {
    SCOPED_TRACE(err);
    EXPECT_EQ(WinErrorFromErrno(err), code);
  }
}

TEST(FileUtilErrors, MissingFolderIsPathNotFound) {
  TempDir dir;
  EXPECT_EQ(WinErrorForPath(ENOENT, dir.path() / "missing.txt"), WinError::FileNotFound);
  EXPECT_EQ(WinErrorForPath(ENOENT, dir.path() / "nofolder" / "missing.txt"), WinError::PathNotFound);
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(dir.path() / "missing.txt", bytes), WinError::FileNotFound);
  EXPECT_EQ(ReadWholeFile(dir.path() / "nofolder" / "missing.txt", bytes), WinError::PathNotFound);
  EXPECT_EQ(ReadWholeFile(dir.path(), bytes), WinError::AccessDenied);
}

TEST(FileUtil, ReadWholeFileReadsBinaryContent) {
  TempDir dir;
  std::string big(200000, '\0');
  // Because 7 is odd, i * 7 runs through all 256 byte values, zero and line ends included. A read
  // that stops at a zero or converts text would be noticed.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  Write(dir.path() / "f.bin", big);
  EXPECT_EQ(Contents(dir.path() / "f.bin"), big);
}

TEST(FileUtil, EnsureFolderCreatesPrivateParents) {
  TempDir dir;
  const fs::path deep = dir.path() / "a" / "b" / "c";
  ASSERT_EQ(EnsureFolder(deep), WinError::Success);
  EXPECT_TRUE(fs::is_directory(deep));
  struct stat st {};
  ASSERT_EQ(stat(deep.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // An existing folder is a success, so callers need not check first. A file in its place gives
  // AlreadyExists, and a path leading through a file PathNotFound.
  EXPECT_EQ(EnsureFolder(deep), WinError::Success);

  Write(dir.path() / "file", "x");
  EXPECT_EQ(EnsureFolder(dir.path() / "file"), WinError::AlreadyExists);
  EXPECT_EQ(EnsureFolder(dir.path() / "file" / "sub"), WinError::PathNotFound);
}

TEST(FileUtilReplace, CreatesAndReplacesKeepingMode) {
  TempDir dir;
  const fs::path target = dir.path() / "book.dat";
  ASSERT_EQ(ReplaceFileAtomically(target, "first"), WinError::Success);
  EXPECT_EQ(Contents(target), "first");

  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The length of 8 keeps the zero byte and the x after it, which a plain C string would lose.
  ASSERT_EQ(ReplaceFileAtomically(target, std::string("second\0x", 8)), WinError::Success);
  EXPECT_EQ(Contents(target), std::string("second\0x", 8));
  // The mode set above, 0640, has to survive the replacement.
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"book.dat"});

  // The third argument is the mode for a file that does not exist yet.
  ASSERT_EQ(ReplaceFileAtomically(dir.path() / "private", "k", 0600), WinError::Success);
  EXPECT_EQ(fs::status(dir.path() / "private").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// A write that fails half way (here: the file size limit, as a full disk would)
// leaves the old file as it was and no temporary file behind.
TEST(FileUtilReplace, FailedWriteLeavesOldFile) {
  TempDir dir;
  const fs::path target = dir.path() / "book.dat";
  Write(target, "old contents");

  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. When it is ignored,
  // the write fails with EFBIG instead, and that maps to DiskFull.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Lowers the soft limit and keeps the hard one, so the old value can be restored without
  // privileges. The 100000 bytes run past 4096 part of the way through.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const DWORD rc = ReplaceFileAtomically(target, std::string(100000, 'n'));
  // Limit and handler are restored before the checks, so that reporting a failure is not itself
  // subject to them.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(rc, WinError::DiskFull);
  EXPECT_EQ(Contents(target), "old contents");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"book.dat"});
}

TEST(FileUtilReplace, RefusesWhatCannotBeReplaced) {
  TempDir dir;
  fs::create_directories(dir.path() / "folder" / "inside");
  EXPECT_EQ(ReplaceFileAtomically(dir.path() / "folder", "x"), WinError::AccessDenied);
  EXPECT_TRUE(fs::is_directory(dir.path() / "folder" / "inside"));
  EXPECT_EQ(ReplaceFileAtomically(dir.path() / "nofolder" / "f", "x"), WinError::PathNotFound);
  // Neither the missing parent nor a temporary file was created by the refused calls.
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"folder"});
}

TEST(FileUtilReplace, HonoursOtherHandlesSharingAndLocks) {
  TempDir dir;
  const fs::path target = dir.path() / "book.dat";
  Write(target, "kept");
  {
    // Its block ends before the next holder opens; a DenyWrite still in force would refuse that
    // ReadWrite open.
    FileHandle holder;
    ASSERT_EQ(holder.Open(target, FileHandle::Access::ReadWrite, FileHandle::Share::DenyWrite,
                          FileHandle::Disposition::OpenExisting),
              WinError::Success);
    EXPECT_EQ(ReplaceFileAtomically(target, "lost"), WinError::SharingViolation);
  }
  {
    FileHandle holder;
    ASSERT_EQ(holder.Open(target, FileHandle::Access::ReadWrite, FileHandle::Share::DenyNone,
                          FileHandle::Disposition::OpenExisting),
              WinError::Success);
    // This holder denies nothing, so the refusal comes from the lock on bytes 0 to 3 alone, the
    // whole of "kept".
    ASSERT_EQ(holder.LockRange(0, 4), WinError::Success);
    EXPECT_EQ(ReplaceFileAtomically(target, "lost"), WinError::LockViolation);
  }
  EXPECT_EQ(Contents(target), "kept");
  EXPECT_EQ(ReplaceFileAtomically(target, "new"), WinError::Success);
  EXPECT_EQ(Contents(target), "new");
}

}  // namespace
}  // namespace qm
