/*
 * Checks that ProtectData enciphers bytes with a key kept in a file and that UnprotectData returns
 * them or refuses. The first ProtectData call creates user.key in the data folder, which the
 * fixture places under a temporary root, and later calls use the same key. Tests that inspect or
 * remove the key therefore protect something first, and the one about a damaged key writes the
 * file before its first call.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/base/FileUtil.h"
#include "platform/base/Paths.h"
#include "platform/base/Protect.h"
#include "support/TempRoot.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::TempRoot;

// The view carries its length, so zero bytes in a blob read back from a file are kept.
std::vector<BYTE> Bytes(std::string_view s) { return {s.begin(), s.end()}; }
fs::path KeyPath() { return AppDataFolder() / "user.key"; }

class ProtectTest : public ::testing::Test {
 protected:
  TempRoot root_;
};

TEST_F(ProtectTest, RoundTripsData) {
  std::vector<BYTE> large(5000);
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<BYTE>(i * 31);
  // A blob is a version byte, a 24-byte nonce, a 16-byte tag and the enciphered data.
  const struct {
    std::vector<BYTE> data;
    std::size_t blobSize;
  } cases[] = {{Bytes(""), 41}, {Bytes("passcode 1234"), 54}, {large, 5041}};
  // The fixed part is 1 + 24 + 16 = 41 bytes and the data keeps its length: 0, 13 and 5000 bytes
  // give 41, 54 and 5041. Empty data still makes a full blob.
  for (const auto& [data, blobSize] : cases) {
    auto blob = ProtectData(data);
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->size(), blobSize);
    auto back = UnprotectData(*blob);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, data);
  }
}

TEST_F(ProtectTest, EachBlobHasItsOwnNonce) {
  auto a = ProtectData(Bytes("same"));
  auto b = ProtectData(Bytes("same"));
  ASSERT_TRUE(a && b);
  // Equal data under one key must not give equal blobs, which would reveal that the contents
  // match.
  EXPECT_NE(*a, *b);
  EXPECT_EQ(std::string(a->begin(), a->end()).find("same"), std::string::npos);
}

TEST_F(ProtectTest, KeyFileIsPrivateAndKept) {
  auto blob = ProtectData(Bytes("secret"));
  ASSERT_TRUE(blob);
  struct stat st {};
  ASSERT_EQ(stat(KeyPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);
  EXPECT_EQ(KeyPath(), root_.path() / "data" / "quillmate" / "user.key");
  std::string before;
  ASSERT_EQ(ReadWholeFile(KeyPath(), before), 0u);
  ASSERT_TRUE(UnprotectData(*blob));
  std::string after;
  ASSERT_EQ(ReadWholeFile(KeyPath(), after), 0u);
  EXPECT_EQ(before, after);
  // Only the key file is left in the folder, no temporary files.
  EXPECT_EQ(std::distance(fs::directory_iterator(KeyPath().parent_path()), fs::directory_iterator()), 1);
}

TEST_F(ProtectTest, TamperedOrTruncatedBlobIsRefused) {
  auto blob = ProtectData(Bytes("account password"));
  ASSERT_TRUE(blob);
  // The positions are the version byte, the first and last byte of the nonce (1 and 24), those of
  // the tag (25 and 40) and the last enciphered byte. One flipped bit in any of them has to be
  // caught.
  for (std::size_t pos :
       {std::size_t{0}, std::size_t{1}, std::size_t{24}, std::size_t{25}, std::size_t{40}, blob->size() - 1}) {
    SCOPED_TRACE(pos);
    auto bad = *blob;
    bad[pos] ^= 0x01;
    DWORD error = 0;
    EXPECT_FALSE(UnprotectData(bad, &error));
    EXPECT_EQ(error, WinError::InvalidData);
  }
  // Forty bytes are one short of the fixed part; the last size cuts just one enciphered byte.
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{40}, blob->size() - 1}) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(UnprotectData(std::span<const BYTE>(blob->data(), size)));
  }
  auto extended = *blob;
  extended.push_back(0);
  EXPECT_FALSE(UnprotectData(extended));
}

TEST_F(ProtectTest, BlobFromAnotherKeyIsRefused) {
  auto blob = ProtectData(Bytes("x"));
  ASSERT_TRUE(blob);
  // Without the file the next call makes a new key, and blobs made with the old one can no longer
  // be opened.
  fs::remove(KeyPath());
  ASSERT_TRUE(ProtectData(Bytes("y")));  // a new key
  EXPECT_FALSE(UnprotectData(*blob));
}

// Nine bytes stand where 32 belong. Putting a new key in their place would turn existing blobs
// unreadable for good, so the call fails and leaves the file alone.
TEST_F(ProtectTest, KeyFileOfWrongSizeIsRefusedAndKept) {
  fs::create_directories(KeyPath().parent_path());
  std::ofstream(KeyPath(), std::ios::binary) << "too short";
  DWORD error = 0;
  EXPECT_FALSE(ProtectData(Bytes("x"), &error));
  EXPECT_EQ(error, WinError::InvalidData);
  std::string kept;
  ASSERT_EQ(ReadWholeFile(KeyPath(), kept), 0u);
  EXPECT_EQ(kept, "too short");
}

// Several processes using protection for the first time at once end up with one key.
TEST_F(ProtectTest, FirstUseFromManyProcessesAgreesOnOneKey) {
  constexpr int kProcesses = 4;
  std::vector<std::pair<pid_t, fs::path>> children;
  for (int k = 0; k < kProcesses; ++k) {
    const fs::path out = root_.path() / ("blob" + std::to_string(k));
    // The parent has not protected anything yet, so the children start without a key file and
    // compete to create it.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      auto blob = ProtectData(Bytes("shared"));
      // The exit status tells whether both steps worked. _exit runs no destructors, so a child
      // does not remove the temporary root that the others still use.
      _exit(blob && ReplaceFileAtomically(out, std::string(blob->begin(), blob->end())) == 0 ? 0 : 1);
    }
    children.emplace_back(pid, out);
  }
  for (const auto& [pid, out] : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string blob;
    ASSERT_EQ(ReadWholeFile(out, blob), 0u);
    // The parent opens the blobs with the one key now on disk; a child that had used a key of its
    // own would be found out here.
    auto back = UnprotectData(Bytes(blob));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, Bytes("shared"));
  }
}

TEST(Protect, WipeBytesClearsTheBuffer) {
  std::vector<BYTE> secret = Bytes("hunter2");
  WipeBytes(secret.data(), secret.size());
  EXPECT_EQ(secret, std::vector<BYTE>(7, 0));
  // A null pointer with length zero, as an empty vector may give, has to be accepted.
  WipeBytes(nullptr, 0);
}

}  // namespace
}  // namespace qm
