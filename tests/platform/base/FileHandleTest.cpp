/*
 * Checks that FileHandle gives files the sharing modes, dispositions, byte-range locks and error
 * codes of Windows. The tests open a small file through one or two handles, once from two
 * processes, and compare the returned codes, such as 0 for success and 32 for a sharing violation.
 * What one handle denies or locks binds the other until it is unlocked or the handle is closed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/base/FileHandle.h"
#include "platform/base/FileUtil.h"
#include "support/TempRoot.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using Access = FileHandle::Access;
using Share = FileHandle::Share;
using Disposition = FileHandle::Disposition;

class FileHandleTest : public ::testing::Test {
 protected:
  // Twenty bytes, so a file size of 20 means untouched. The temporary stream closes at the end of
  // the statement, so the bytes are in the file before a test opens it.
  void SetUp() override { std::ofstream(path_, std::ios::binary) << "0123456789abcdefghij"; }
  // Declared before path_, which is built from it: members are initialised in the order of
  // declaration.
  TempDir dir_;
  fs::path path_ = dir_.path() / "book.dat";
};

// Two opens of the same file, the second while the first is still held. The first has to succeed;
// expected is the code of the second.
struct SharingCase {
  Access firstAccess;
  Share firstShare;
  Access secondAccess;
  Share secondShare;
  DWORD expected;
};

// A conflict can come from either side: the second handle asks for an access that the first
// denies, or denies one that the first holds. ReadWrite with DenyWrite therefore refuses a later
// Write but admits a Read, and two readers that both deny writing get along.
TEST_F(FileHandleTest, SharingModesConflictBetweenHandlesOfOneProcess) {
  const std::vector<SharingCase> cases = {
      {Access::Read, Share::DenyNone, Access::ReadWrite, Share::DenyNone, 0},
      {Access::ReadWrite, Share::DenyNone, Access::ReadWrite, Share::DenyNone, 0},
      {Access::ReadWrite, Share::DenyWrite, Access::Write, Share::DenyNone, 32},
      {Access::ReadWrite, Share::DenyWrite, Access::ReadWrite, Share::DenyNone, 32},
      {Access::ReadWrite, Share::DenyWrite, Access::Read, Share::DenyNone, 0},
      {Access::Read, Share::DenyWrite, Access::Read, Share::DenyWrite, 0},
      {Access::ReadWrite, Share::DenyReadWrite, Access::Read, Share::DenyNone, 32},
      // The second handle denies an access the first one already has.
      {Access::ReadWrite, Share::DenyNone, Access::Read, Share::DenyWrite, 32},
      {Access::Read, Share::DenyNone, Access::Read, Share::DenyReadWrite, 32},
      {Access::Write, Share::DenyNone, Access::Read, Share::DenyWrite, 32},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    const auto& c = cases[k];
    // Local to the round, so both close at its end and no sharing mode reaches the next case.
    FileHandle first, second;
    ASSERT_EQ(first.Open(path_, c.firstAccess, c.firstShare, Disposition::OpenExisting), WinError::Success);
    EXPECT_EQ(second.Open(path_, c.secondAccess, c.secondShare, Disposition::OpenExisting), c.expected);
    EXPECT_EQ(second.IsOpen(), c.expected == WinError::Success);
  }
}

TEST_F(FileHandleTest, ClosingReleasesTheSharingMode) {
  FileHandle first, second;
  ASSERT_EQ(first.Open(path_, Access::ReadWrite, Share::DenyWrite, Disposition::OpenExisting), 0u);
  EXPECT_EQ(second.Open(path_, Access::Write, Share::DenyNone, Disposition::OpenExisting), 32u);
  first.Close();
  // A handle whose open was refused can be used for another try.
  EXPECT_EQ(second.Open(path_, Access::Write, Share::DenyNone, Disposition::OpenExisting), 0u);
}

// The file may be emptied only after the sharing check has passed. Truncating as part of the open
// itself would destroy the 20 bytes that the holder protects, even though the caller is then
// refused.
TEST_F(FileHandleTest, RefusedCreateAlwaysDoesNotTruncate) {
  FileHandle holder, other;
  ASSERT_EQ(holder.Open(path_, Access::Read, Share::DenyWrite, Disposition::OpenExisting), 0u);
  EXPECT_EQ(other.Open(path_, Access::Write, Share::DenyNone, Disposition::CreateAlways), 32u);
  EXPECT_EQ(fs::file_size(path_), 20u);
  holder.Close();
  ASSERT_EQ(other.Open(path_, Access::Write, Share::DenyNone, Disposition::CreateAlways), 0u);
  EXPECT_EQ(fs::file_size(path_), 0u);
}

// The codes tell the causes apart: 2 for a missing file, 3 for a missing folder, 80 for a file
// that exists already and 5 for a folder opened as a file. OpenAlways creates a file but not its
// parents, so it gives 3 as well. The last open also shows that the first, refused one left no
// new.dat behind, or CreateNew would give 80.
TEST_F(FileHandleTest, DispositionsAndOpenErrors) {
  FileHandle h;
  EXPECT_EQ(h.Open(dir_.path() / "new.dat", Access::Read, Share::DenyNone, Disposition::OpenExisting), 2u);
  EXPECT_EQ(h.Open(dir_.path() / "no" / "new.dat", Access::Read, Share::DenyNone, Disposition::OpenAlways), 3u);
  EXPECT_EQ(h.Open(path_, Access::ReadWrite, Share::DenyNone, Disposition::CreateNew), 80u);
  EXPECT_EQ(h.Open(dir_.path(), Access::Read, Share::DenyNone, Disposition::OpenExisting), 5u);
  EXPECT_EQ(h.Open(dir_.path() / "new.dat", Access::ReadWrite, Share::DenyNone, Disposition::CreateNew), 0u);
  EXPECT_TRUE(fs::exists(dir_.path() / "new.dat"));
}

// Only regular files open, and anything else is refused at once: a FIFO that no one
// writes to does not block the open, a device is not read.
TEST_F(FileHandleTest, OnlyRegularFilesOpen) {
  const fs::path fifo = dir_.path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& path : {fifo, fs::path("/dev/zero"), fs::path("/dev/null")}) {
    SCOPED_TRACE(path.string());
    FileHandle h;
    EXPECT_EQ(h.Open(path, Access::Read, Share::DenyNone, Disposition::OpenExisting), 5u);
    EXPECT_FALSE(h.IsOpen());
  }
}

TEST_F(FileHandleTest, ReadAndWriteAtOffsets) {
  FileHandle h;
  ASSERT_EQ(h.Open(path_, Access::ReadWrite, Share::DenyNone, Disposition::OpenExisting), 0u);
  ASSERT_EQ(h.WriteAt(2, "XY", 2), 0u);
  char buf[32] = {};
  std::size_t got = 0;
  // The read asks for 32 bytes and the file ends after 20. That is a success, and got tells how
  // many bytes came.
  ASSERT_EQ(h.ReadAt(0, buf, sizeof buf, &got), 0u);
  EXPECT_EQ(std::string(buf, got), "01XY456789abcdefghij");
  ASSERT_EQ(h.SetSize(5), 0u);
  std::uint64_t size = 0;
  ASSERT_EQ(h.Size(&size), 0u);
  EXPECT_EQ(size, 5u);

  FileHandle reader;
  ASSERT_EQ(reader.Open(path_, Access::Read, Share::DenyNone, Disposition::OpenExisting), 0u);
  // The sharing modes allow this write; it fails because the handle itself was opened for reading.
  EXPECT_EQ(reader.WriteAt(0, "z", 1), WinError::AccessDenied);
}

TEST_F(FileHandleTest, LockedRangeRefusesOtherHandles) {
  FileHandle owner, other;
  ASSERT_EQ(owner.Open(path_, Access::ReadWrite, Share::DenyNone, Disposition::OpenExisting), 0u);
  ASSERT_EQ(other.Open(path_, Access::ReadWrite, Share::DenyNone, Disposition::OpenExisting), 0u);
  // The arguments are offset and length, so this locks offsets 10 to 14. Below, a lock of 12 to 21
  // and a write at 14 overlap it, and a two-byte read from 9 touches offset 10.
  ASSERT_EQ(owner.LockRange(10, 5), 0u);

  EXPECT_EQ(other.LockRange(12, 10), WinError::LockViolation);
  EXPECT_EQ(other.WriteAt(14, "z", 1), WinError::LockViolation);
  char c;
  std::size_t got;
  EXPECT_EQ(other.ReadAt(9, &c, 2, &got), WinError::LockViolation);
  EXPECT_EQ(other.WriteAt(15, "z", 1), 0u);  // just past the range
  EXPECT_EQ(other.LockRange(15, 5), 0u);
  EXPECT_EQ(owner.WriteAt(10, "LOCK!", 5), 0u);  // the owner itself may write

  // Overlapping a range of one's own fails too, as Windows exclusive locks do.
  EXPECT_EQ(owner.LockRange(14, 1), WinError::LockViolation);
  // A lock is released by the exact range it was taken with; a part of it does not count as
  // locked. An empty range is refused as a bad argument.
  EXPECT_EQ(owner.UnlockRange(10, 4), WinError::NotLocked);
  EXPECT_EQ(owner.LockRange(0, 0), WinError::InvalidParameter);

  ASSERT_EQ(owner.UnlockRange(10, 5), 0u);
  EXPECT_EQ(other.WriteAt(14, "z", 1), 0u);
  EXPECT_EQ(other.LockRange(10, 5), 0u);
  other.Close();
  // The other handle held 10 to 14 and 15 to 19. Closing it released both, or this lock over 10 to
  // 19 would fail.
  EXPECT_EQ(owner.LockRange(10, 10), 0u);
}

// An exclusive fcntl record lock needs a descriptor open for writing, so a plain one on these
// handles would fail with an error of its own.
TEST_F(FileHandleTest, ReadOnlyHandlesCanLockRanges) {
  FileHandle a, b;
  ASSERT_EQ(a.Open(path_, Access::Read, Share::DenyNone, Disposition::OpenExisting), 0u);
  ASSERT_EQ(b.Open(path_, Access::Read, Share::DenyNone, Disposition::OpenExisting), 0u);
  ASSERT_EQ(a.LockRange(0, 4), 0u);
  EXPECT_EQ(b.LockRange(3, 1), WinError::LockViolation);
}

TEST_F(FileHandleTest, SharingModeHoldsAgainstAnotherProcess) {
  FileHandle holder;
  ASSERT_EQ(holder.Open(path_, Access::ReadWrite, Share::DenyWrite, Disposition::OpenExisting), 0u);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileHandle other;
    // The code travels as the exit status, which keeps the low 8 bits, enough for 32. _exit skips
    // destructors and exit handlers, so the child does not clean up the temporary folder that the
    // parent still uses.
    _exit(static_cast<int>(other.Open(path_, Access::Write, Share::DenyNone, Disposition::OpenExisting)));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 32);
}

}  // namespace
}  // namespace qm
