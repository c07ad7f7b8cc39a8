/*
 * Exercises CEncFile, which keeps a payload in memory and stores it as an enciphered container. On
 * disk that is a 4-byte little-endian payload length, an 8-byte signature, then Blowfish ECB over
 * a check block, the payload and zero padding. Mode, signature, check block and key are set before
 * Open. The old content is loaded at the first access that needs it, so errors surface there, and
 * Flush or Close saves while Abort discards. The helpers write or read whole containers, and the
 * tests compare disk bytes and error codes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "IFDLL/core/EncFile.h"
#include "IFDLL/core/FileException.h"
#include "Tolvexa.h"
#include "UnitStreamSupport.h"
#include "platform/base/FileHandle.h"
#include "platform/base/Text.h"
#include "support/FileContent.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;

const Bytes kSignature = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
const Bytes kOtherSignature = {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
// Exactly one 8-byte cipher block, placed in front of the payload so that a wrong key can be
// recognised after deciphering.
const Bytes kCheckBlock = {'C', 'h', 'e', 'c', 'k', '-', '0', '1'};
const Bytes kKey = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC};
// Differs from kKey only in the last byte, so a key that was compared or used only in part would
// be noticed.
const Bytes kOtherKey = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDD};

using streamtest::kReadFlags;
using streamtest::kWriteFlags;

using qm::test::ReadFileBytes;
using qm::test::WriteFileBytes;

// The bytes run 3, 10, 17 and so on. As 7 is odd, the pattern repeats only after 256 bytes, so
// shifted or swapped cipher blocks don't compare equal.
Bytes Payload(std::size_t n) {
  Bytes payload(n);
  for (std::size_t i = 0; i < n; ++i) payload[i] = static_cast<BYTE>(i * 7 + 3);
  return payload;
}

// Call this before Open.
void SetUpContainer(CEncFile& file, const Bytes& signature = kSignature, const Bytes& key = kKey) {
  file.SetContainerMode(true);
  file.SetSignature(signature);
  file.SetCheckBlock(kCheckBlock);
  file.SetKey(key);
}

// Opens `file` (set up) at `path` for writing and replaces its payload with `payload`;
// the file stays open.
void Rewrite(CEncFile& file, const fs::path& path, const Bytes& payload) {
  file.Open(path, kWriteFlags);
  // Cutting to zero before anything is read means the old content is never loaded. That is what
  // lets a file with another signature or key be replaced instead of refused.
  file.SetLength(0);
  file.Write(payload.data(), static_cast<UINT>(payload.size()));
}

void WriteContainer(const fs::path& path, const Bytes& payload, const Bytes& signature = kSignature,
                    const Bytes& key = kKey) {
  CEncFile file;
  SetUpContainer(file, signature, key);
  Rewrite(file, path, payload);
  file.Close();
}

Bytes ReadContainer(const fs::path& path, const Bytes& signature = kSignature, const Bytes& key = kKey) {
  CEncFile file;
  SetUpContainer(file, signature, key);
  file.Open(path, kReadFlags);
  const Bytes payload = streamtest::ReadAll(file);
  file.Close();
  return payload;
}

// The status of reading `path` as a container, 0 when it loads.
DWORD LoadStatus(const fs::path& path, const Bytes& signature = kSignature, const Bytes& key = kKey) {
  CEncFile file;
  SetUpContainer(file, signature, key);
  try {
    // Opened for writing on purpose: if a failed or read-only use did save, callers would see it
    // when they compare the file's bytes afterwards.
    file.Open(path, kWriteFlags);
    BYTE byte;
    // Reading one byte forces the load. The count is ignored because only an exception matters
    // here.
    file.Read(&byte, 1);
    file.Close();
    return 0;
  } catch (const CFileException& e) {
    // Abort drops the file without trying to save a payload that never loaded.
    file.Abort();
    return e.m_lOsError;
  }
}

class EncFileTest : public ::testing::Test {
 protected:
  qm::test::TempRoot m_root;
  fs::path m_path = m_root.path() / "book.qad";
};

// The size on disk is 12 header bytes plus 8 check bytes and the payload, with that sum rounded up
// to a multiple of 8.
struct SizeCase {
  std::size_t payload;
  std::uintmax_t fileSize;
};

class EncFileSizeTest : public EncFileTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(EncFileSizeTest, RoundTripHasContainerLayout) {
  const Bytes payload = Payload(GetParam().payload);
  WriteContainer(m_path, payload);
  EXPECT_EQ(fs::file_size(m_path), GetParam().fileSize);
  const Bytes disk = ReadFileBytes(m_path);
  const auto length = static_cast<std::uint32_t>(payload.size());
  // The length field holds the payload size alone, without check block or padding, which is how a
  // reader knows where the padding starts.
  EXPECT_EQ(Bytes(disk.begin(), disk.begin() + 4),
            (Bytes{BYTE(length), BYTE(length >> 8), BYTE(length >> 16), BYTE(length >> 24)}));
  EXPECT_EQ(Bytes(disk.begin() + 4, disk.begin() + 12), kSignature);
  EXPECT_EQ(ReadContainer(m_path), payload);
}

// Payloads of 1, 7 and 8 bytes all fit in two blocks, 12 + 16 = 28. Nine bytes need a third block,
// giving 36, and 1000 bytes give 12 + 1008 = 1020. A payload that fills its last block gets no
// extra padding block.
INSTANTIATE_TEST_SUITE_P(Lengths, EncFileSizeTest,
                         ::testing::Values(SizeCase{1, 28}, SizeCase{7, 28}, SizeCase{8, 28}, SizeCase{9, 36},
                                           SizeCase{24, 44}, SizeCase{1000, 1020}));

TEST_F(EncFileTest, PayloadIsEcbOverCheckBlockPayloadAndZeros) {
  const Bytes payload = Payload(13);
  WriteContainer(m_path, payload);
  const Bytes disk = ReadFileBytes(m_path);
  // The first 12 bytes, length and signature, are stored in the clear and must be skipped.
  Bytes plain(disk.begin() + 12, disk.end());
  CBlowfish cipher;
  // The container enciphers with big-endian halves, so a cipher in the other byte order would not
  // give the check block back.
  cipher.SetBigEndian(true);
  cipher.Init(kKey.data(), kKey.size());
  cipher.DecryptBuffer(plain.data(), plain.data(), static_cast<DWORD>(plain.size()));
  Bytes expected = kCheckBlock;
  expected.insert(expected.end(), payload.begin(), payload.end());
  // 8 + 13 = 21 bytes, padded with three zeros to 24.
  expected.resize(24, 0);
  EXPECT_EQ(plain, expected);
}

// A file of zero bytes counts as an empty payload, unlike one of three bytes, which is a format
// error. Closing it unchanged must not add a header.
TEST_F(EncFileTest, EmptyFileGivesEmptyPayloadAndStaysEmpty) {
  WriteFileBytes(m_path, {});
  CEncFile file;
  SetUpContainer(file);
  file.Open(m_path, kWriteFlags);
  BYTE buffer[4];
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
  EXPECT_EQ(file.Seek(0, CFile::end), 0u);
  file.Close();
  EXPECT_EQ(fs::file_size(m_path), 0u);
}

// Rewrite cuts the payload to zero and then writes no bytes. An empty payload is not saved, so the
// previous container stays on disk as it was.
TEST_F(EncFileTest, EmptyPayloadSavesNothing) {
  WriteContainer(m_path, Payload(20));
  const Bytes before = ReadFileBytes(m_path);
  WriteContainer(m_path, {});
  EXPECT_EQ(ReadFileBytes(m_path), before);
}

TEST_F(EncFileTest, ForeignOrWrongKeyIsRefusedAndFileUntouched) {
  // The key is right here and only the signature differs, so the format error comes from the
  // signature.
  WriteContainer(m_path, Payload(50), kOtherSignature);
  const Bytes foreign = ReadFileBytes(m_path);
  EXPECT_EQ(LoadStatus(m_path), ABIF_ERR_FORMAT);
  EXPECT_EQ(ReadFileBytes(m_path), foreign);

  WriteContainer(m_path, Payload(50));
  const Bytes ours = ReadFileBytes(m_path);
  // The signature matches this time, but the check block deciphers to something else, which is
  // reported as a wrong password rather than a damaged file.
  EXPECT_EQ(LoadStatus(m_path, kSignature, kOtherKey), ABIF_ERR_PASSWORD);
  EXPECT_EQ(ReadFileBytes(m_path), ours);
  EXPECT_EQ(LoadStatus(m_path), 0u);
  EXPECT_EQ(ReadFileBytes(m_path), ours);
}

TEST_F(EncFileTest, FailedLoadNeverWritesEvenWhenClosedAfterWrite) {
  WriteContainer(m_path, Payload(30), kSignature, kOtherKey);
  const Bytes before = ReadFileBytes(m_path);
  CEncFile file;
  SetUpContainer(file);
  // Open succeeds even though the key is wrong, because the container isn't loaded yet. The first
  // Write needs the old content and throws.
  file.Open(m_path, kWriteFlags);
  const BYTE data[3] = {1, 2, 3};
  EXPECT_THROW(file.Write(data, sizeof data), CFileException);
  // The failure persists: a second attempt must not start from an empty payload, which Close would
  // then save over the file.
  EXPECT_THROW(file.Write(data, sizeof data), CFileException);
  file.Close();
  EXPECT_EQ(ReadFileBytes(m_path), before);
}

TEST_F(EncFileTest, DamagedContainersAreFormatErrors) {
  WriteContainer(m_path, Payload(20));  // 4 + 8 + 32 bytes
  const Bytes good = ReadFileBytes(m_path);
  ASSERT_EQ(good.size(), 44u);
  struct Damage {
    const char* what;
    Bytes bytes;
  };
  Bytes longLength = good;
  longLength[0] = 25;  // 8 + 25 > 32 deciphered bytes
  Bytes hugeLength = good;
  // Sets the top bit of the little-endian length, turning 20 into 0x80000014.
  hugeLength[3] = 0x80;
  // The cuts fail for different reasons. Three bytes can't hold the length field, and 12 leave no
  // check block. At 40 bytes, 28 remain after the header, which is not a multiple of 8. At 36, the
  // 24 remaining bytes are whole blocks but fewer than the 8 + 20 the length calls for.
  const Damage damages[] = {
      {"three bytes", Bytes(good.begin(), good.begin() + 3)},
      {"header only", Bytes(good.begin(), good.begin() + 12)},
      {"cut inside a block", Bytes(good.begin(), good.begin() + 40)},
      {"cut after a block", Bytes(good.begin(), good.begin() + 36)},
      {"length beyond the data", longLength},
      {"length beyond 2 GiB", hugeLength},
      {"no container at all", Bytes(100, 'x')},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    WriteFileBytes(m_path, damage.bytes);
    EXPECT_EQ(LoadStatus(m_path), ABIF_ERR_FORMAT);
    // A refused container is left exactly as found, even though it was open for writing.
    EXPECT_EQ(ReadFileBytes(m_path), damage.bytes);
  }
}

// The boundary next to the damaged case of 25: with 32 deciphered bytes, 8 + 24 just fits.
TEST_F(EncFileTest, LengthAtTheLimitOfTheDataLoads) {
  WriteContainer(m_path, Payload(20));
  Bytes disk = ReadFileBytes(m_path);
  disk[0] = 24;  // exactly what follows the check block; the padding reads as zeros
  WriteFileBytes(m_path, disk);
  Bytes expected = Payload(20);
  expected.resize(24, 0);
  EXPECT_EQ(ReadContainer(m_path), expected);
}

TEST_F(EncFileTest, AbortDiscardsChanges) {
  WriteContainer(m_path, Payload(16));
  const Bytes before = ReadFileBytes(m_path);
  CEncFile file;
  SetUpContainer(file);
  Rewrite(file, m_path, Payload(40));
  // Writes only changed the payload in memory, so dropping it leaves the disk as it was.
  file.Abort();
  EXPECT_EQ(ReadFileBytes(m_path), before);
}

TEST_F(EncFileTest, PayloadWorksLikeAMemoryFile) {
  WriteContainer(m_path, {'a', 'b', 'c', 'd', 'e', 'f'});
  CEncFile file;
  SetUpContainer(file);
  file.Open(m_path, kWriteFlags);
  EXPECT_EQ(file.GetPosition(), 0u);
  // Six payload bytes give 12 + 16 = 28. Position and Seek work on the payload, while GetLength
  // does not.
  EXPECT_EQ(file.GetLength(), 28u);  // the real file, not the payload
  EXPECT_EQ(file.Seek(2, CFile::begin), 2u);
  BYTE two[2];
  ASSERT_EQ(file.Read(two, 2), 2u);
  EXPECT_EQ(Bytes(two, two + 2), (Bytes{'c', 'd'}));
  EXPECT_EQ(file.Seek(-1, CFile::current), 3u);
  // The position is 3, so this would land at -1.
  EXPECT_THROW(file.Seek(-4, CFile::current), CFileException);
  // Seeking past the end is allowed: 6 + 2 = 8, and the payload doesn't grow until something is
  // written there.
  EXPECT_EQ(file.Seek(2, CFile::end), 8u);
  file.Write(two, 2);  // past the end: the gap fills with zeros
  // The write left ten bytes, with 'c' at 8 and 'd' at 9. Cutting to nine drops the 'd' and brings
  // the position back from 10 to 9.
  file.SetLength(9);
  EXPECT_EQ(file.GetPosition(), 9u);
  file.Flush();
  // Flush has saved the container, so the real size is now 12 + 24, since 8 + 9 = 17 rounds up to
  // 24.
  EXPECT_EQ(file.GetLength(), 36u);
  file.Close();
  EXPECT_EQ(ReadContainer(m_path), (Bytes{'a', 'b', 'c', 'd', 'e', 'f', 0, 0, 'c'}));
}

TEST_F(EncFileTest, TruncatingToZeroOverwritesAFileOfAnotherKind) {
  WriteContainer(m_path, Payload(50), kOtherSignature, kOtherKey);
  // Neither signature nor key matches the file, yet this succeeds because Rewrite truncates before
  // any load.
  WriteContainer(m_path, Payload(5));
  EXPECT_EQ(ReadContainer(m_path), Payload(5));
}

TEST_F(EncFileTest, ContainerModeOffIsAPlainFile) {
  // No setup call is made, so this also shows that container mode is off by default.
  CEncFile file;
  file.Open(m_path, kWriteFlags);
  const Bytes text = {'p', 'l', 'a', 'i', 'n'};
  file.Write(text.data(), static_cast<UINT>(text.size()));
  EXPECT_EQ(file.GetPosition(), 5u);
  file.Close();
  EXPECT_EQ(ReadFileBytes(m_path), text);
}

TEST_F(EncFileTest, SaveReplacesTheFileAndKeepsSharingModeAndLocks) {
  WriteContainer(m_path, Payload(10));
  struct stat before {};
  ASSERT_EQ(stat(m_path.c_str(), &before), 0);

  CEncFile file;
  SetUpContainer(file);
  file.Open(m_path, kWriteFlags);
  // Taken on the old file before the save, so the save has to carry it over to the replacement.
  file.LockRange(0, 0xFFFFFFFF);
  file.SetLength(0);
  const Bytes payload = Payload(100);
  file.Write(payload.data(), static_cast<UINT>(payload.size()));
  // Saving with Flush keeps the handle open, which is what makes the sharing mode and lock
  // observable afterwards.
  file.Flush();

  struct stat after {};
  ASSERT_EQ(stat(m_path.c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino);  // a new file took the old one's place
  // The mask keeps the permission, set-id and sticky bits and leaves out the file type.
  EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);

  // The new file carries this handle's deny-write sharing and its range lock.
  qm::FileHandle writer;
  EXPECT_EQ(writer.Open(m_path, qm::FileHandle::Access::ReadWrite, qm::FileHandle::Share::DenyNone,
                        qm::FileHandle::Disposition::OpenExisting),
            WinError::SharingViolation);
  qm::FileHandle reader;
  // Reading is still shared, so the open succeeds and only the range lock stops the read below.
  ASSERT_EQ(reader.Open(m_path, qm::FileHandle::Access::Read, qm::FileHandle::Share::DenyNone,
                        qm::FileHandle::Disposition::OpenExisting),
            WinError::Success);
  BYTE byte;
  std::size_t done = 0;
  EXPECT_EQ(reader.ReadAt(0, &byte, 1, &done), WinError::LockViolation);

  // The unlock must act on the new file too, or the reader would stay blocked.
  file.UnlockRange(0, 0xFFFFFFFF);
  EXPECT_EQ(reader.ReadAt(0, &byte, 1, &done), WinError::Success);
  file.Close();
  reader.Close();

  EXPECT_EQ(ReadContainer(m_path), payload);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_root.path())) ++entries;
  EXPECT_EQ(entries, 1u);  // no temporary file left behind
}

TEST_F(EncFileTest, AnotherHandlesRangeLockRefusesTheSave) {
  WriteContainer(m_path, Payload(10));
  const Bytes before = ReadFileBytes(m_path);
  qm::FileHandle other;
  ASSERT_EQ(other.Open(m_path, qm::FileHandle::Access::Read, qm::FileHandle::Share::DenyNone,
                       qm::FileHandle::Disposition::OpenExisting),
            WinError::Success);
  ASSERT_EQ(other.LockRange(0, 0xFFFFFFFF), WinError::Success);

  CEncFile file;
  SetUpContainer(file);
  // Nothing here touches the locked range, as the new payload stays in memory. The conflict
  // appears only when Close saves.
  Rewrite(file, m_path, Payload(100));
  try {
    file.Close();
    ADD_FAILURE() << "the save went through a locked range";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_lOsError, WinError::LockViolation);
    EXPECT_EQ(e.m_cause, CFileException::lockViolation);
    // The failed Close leaves the payload unsaved, so it is given up explicitly.
    file.Abort();
  }
  other.Close();
  EXPECT_EQ(ReadFileBytes(m_path), before);
}

TEST_F(EncFileTest, OpenFailuresCarryTheWindowsCodeAndName) {
  CEncFile file;
  SetUpContainer(file);
  try {
    file.Open(m_root.path() / "missing.qad", kReadFlags);
    ADD_FAILURE() << "opened a missing file";
  } catch (const CFileException& e) {
    // The folder exists and only the file is missing, which is kept apart from the missing folder
    // below.
    EXPECT_EQ(e.m_lOsError, WinError::FileNotFound);
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e.m_strFileName, qm::Utf8ToUtf16((m_root.path() / "missing.qad").string()));
  }
  try {
    // The write flags create a missing file, so the only thing left to fail is the folder. The
    // same object is used again after its failed Open.
    file.Open(m_root.path() / "no" / "such.qad", kWriteFlags);
    ADD_FAILURE() << "opened in a missing folder";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_lOsError, WinError::PathNotFound);
  }
}

TEST_F(EncFileTest, OpensAsOpenSslBlowfishEcb) {
  if (std::system("openssl version >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl not installed";
  // openssl's Blowfish takes a 16-byte key from -K.
  const Bytes key = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
  const Bytes payload = Payload(21);
  WriteContainer(m_path, payload, kSignature, key);
  const Bytes disk = ReadFileBytes(m_path);
  const fs::path enciphered = m_root.path() / "enciphered.bin";
  const fs::path deciphered = m_root.path() / "deciphered.bin";
  // openssl is given only the enciphered part, without the length and signature.
  WriteFileBytes(enciphered, Bytes(disk.begin() + 12, disk.end()));
  // -nopad keeps openssl from treating the zero padding as its own padding scheme. In OpenSSL 3
  // Blowfish lives in the legacy provider, and naming that one means the default provider has to
  // be named as well.
  const std::string command =
      "openssl enc -d -bf-ecb -nopad -provider legacy -provider default "
      "-K 00112233445566778899AABBCCDDEEFF -in '" +
      enciphered.string() + "' -out '" + deciphered.string() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "openssl without Blowfish (legacy provider)";
  Bytes expected = kCheckBlock;
  expected.insert(expected.end(), payload.begin(), payload.end());
  // 8 + 21 = 29 bytes, padded to 32.
  expected.resize(32, 0);
  EXPECT_EQ(ReadFileBytes(deciphered), expected);
}

}  // namespace
