#include "IFDLL/core/EncFile.h"

#include <string.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "IFDLL/core/FileException.h"
#include "Tolvexa.h"

namespace {

constexpr std::uint64_t kMaxContainerSize = std::numeric_limits<std::uint32_t>::max();

// The container's own failures carry a library status and no file name.
[[noreturn]] void ThrowStatus(DWORD status) { throw CFileException(CFileException::genericException, status); }

void Wipe(std::vector<BYTE>& bytes) {
  if (!bytes.empty()) explicit_bzero(bytes.data(), bytes.size());
  bytes.clear();
}

}  // namespace

CEncFile::~CEncFile() {
  Wipe(m_content);
  Wipe(m_key);
}

void CEncFile::SetSignature(std::span<const BYTE> signature) { m_signature.assign(signature.begin(), signature.end()); }

void CEncFile::SetCheckBlock(std::span<const BYTE> checkBlock) {
  m_checkBlock.assign(checkBlock.begin(), checkBlock.end());
}

void CEncFile::SetKey(std::span<const BYTE> key) {
  if (key.empty()) ThrowStatus(ABIF_ERR_FAILED);
  Wipe(m_key);
  m_key.assign(key.begin(), key.end());
  if (!m_cipher) m_cipher = std::make_unique<CBlowfish>();
  m_cipher->SetBigEndian(true);
  m_cipher->Init(m_key.data(), m_key.size());
}

DWORD CEncFile::GetPaddedLength(DWORD n) const { return CBlowfish::PaddedLength(n); }

DWORD CEncFile::Encrypt(const BYTE* input, BYTE* output, DWORD n) {
  if (!m_cipher) return 0;
  return m_cipher->EncryptBuffer(input, output, n);
}

void CEncFile::Decrypt(const BYTE* input, BYTE* output, DWORD n) {
  if (!m_cipher) ThrowStatus(ABIF_ERR_FAILED);
  m_cipher->DecryptBuffer(input, output, n);
}

void CEncFile::Load() {
  if (m_loaded) return;
  const std::uint64_t n = CFile::GetLength();
  if (n == 0) {  // a new or empty file holds an empty payload
    m_loaded = true;
    return;
  }
  const std::uint64_t header = kLengthFieldSize + m_signature.size();
  const std::uint64_t check = m_checkBlock.size();
  // Refused on its length alone, before any of it is read or allocated.
  const std::uint64_t longest =
      m_maxPayload >= kMaxContainerSize
          ? kMaxContainerSize
          : header + (check + m_maxPayload + CBlowfish::kBlockSize - 1) / CBlowfish::kBlockSize * CBlowfish::kBlockSize;
  if (n > std::min(longest, kMaxContainerSize) || n < header + CBlowfish::kBlockSize ||
      (n - header) % CBlowfish::kBlockSize != 0) {
    ThrowStatus(ABIF_ERR_FORMAT);
  }

  std::vector<BYTE> image(n);
  const std::uint64_t position = CFile::GetPosition();
  CFile::Seek(0, begin);
  const UINT got = CFile::Read(image.data(), static_cast<UINT>(n));
  CFile::Seek(static_cast<std::int64_t>(position), begin);
  // A file that shrank under us is as damaged as one cut off on disk.
  if (got != n) ThrowStatus(ABIF_ERR_FORMAT);

  const std::uint32_t length = image[0] | image[1] << 8 | image[2] << 16 | static_cast<std::uint32_t>(image[3]) << 24;
  if (!std::equal(m_signature.begin(), m_signature.end(), image.begin() + kLengthFieldSize)) {
    ThrowStatus(ABIF_ERR_FORMAT);
  }
  if (n - header < check || length > n - header - check) ThrowStatus(ABIF_ERR_FORMAT);

  BYTE* enciphered = image.data() + header;
  Decrypt(enciphered, enciphered, static_cast<DWORD>(n - header));
  if (!std::equal(m_checkBlock.begin(), m_checkBlock.end(), enciphered)) {
    Wipe(image);
    ThrowStatus(ABIF_ERR_PASSWORD);
  }
  Wipe(m_content);
  m_content.assign(enciphered + check, enciphered + check + length);
  Wipe(image);
  m_loaded = true;
}

void CEncFile::Save() {
  if (m_clean) return;
  const std::size_t check = m_checkBlock.size();
  if (m_content.size() > kMaxContainerSize - check - CBlowfish::kBlockSize) ThrowStatus(ABIF_ERR_FAILED);
  const auto length = static_cast<DWORD>(m_content.size());
  if (length == 0) {  // an empty payload leaves the real file as it was
    m_clean = true;
    return;
  }
  const DWORD padded = GetPaddedLength(static_cast<DWORD>(check) + length);
  const std::size_t header = kLengthFieldSize + m_signature.size();

  std::vector<BYTE> image(header + padded, 0);
  for (std::size_t i = 0; i < kLengthFieldSize; ++i) image[i] = static_cast<BYTE>(length >> (8 * i));
  std::copy(m_signature.begin(), m_signature.end(), image.begin() + kLengthFieldSize);
  std::copy(m_checkBlock.begin(), m_checkBlock.end(), image.begin() + header);
  std::copy(m_content.begin(), m_content.end(), image.begin() + header + check);

  BYTE* enciphered = image.data() + header;
  if (Encrypt(enciphered, enciphered, padded) != padded) {
    Wipe(image);
    ThrowStatus(ABIF_ERR_FAILED);
  }
  ReplaceContents(image);
  m_clean = true;
}

void CEncFile::DropPayload() {
  Wipe(m_content);
  m_contentPosition = 0;
  m_clean = true;
  m_loaded = false;
}

void CEncFile::Open(const std::filesystem::path& path, UINT openFlags) {
  DropPayload();
  CFile::Open(path, openFlags);
}

void CEncFile::Close() {
  if (m_containerMode) Save();
  CFile::Close();
  DropPayload();
}

// Abort is the failure path: whatever the payload holds by then is dropped, never saved.
void CEncFile::Abort() {
  DropPayload();
  CFile::Abort();
}

// In container mode the save is the whole durable write: the new file was synced once
// before it took the old one's place, and nothing is synced after the rename.
void CEncFile::Flush() {
  if (m_containerMode) {
    Save();
  } else {
    CFile::Flush();
  }
}

std::uint64_t CEncFile::GetPosition() const {
  if (!m_containerMode) return CFile::GetPosition();
  return m_contentPosition;
}

std::uint64_t CEncFile::Seek(std::int64_t offset, UINT from) {
  if (!m_containerMode) return CFile::Seek(offset, from);
  Load();
  std::int64_t base = 0;
  if (from == current) base = static_cast<std::int64_t>(m_contentPosition);
  if (from == end) base = static_cast<std::int64_t>(m_content.size());
  if (offset < -base) ThrowOsError(CFileException::kNegativeSeek);
  m_contentPosition = static_cast<std::uint64_t>(base + offset);
  return m_contentPosition;
}

UINT CEncFile::Read(void* buffer, UINT count) {
  if (!m_containerMode) return CFile::Read(buffer, count);
  Load();
  if (m_contentPosition >= m_content.size()) return 0;
  const auto available = static_cast<std::size_t>(m_content.size() - m_contentPosition);
  const UINT n = static_cast<UINT>(std::min<std::size_t>(count, available));
  std::memcpy(buffer, m_content.data() + m_contentPosition, n);
  m_contentPosition += n;
  return n;
}

void CEncFile::Write(const void* buffer, UINT count) {
  if (!m_containerMode) return CFile::Write(buffer, count);
  Load();
  if (count == 0) return;
  const std::uint64_t end = m_contentPosition + count;
  if (end > kMaxContainerSize) ThrowOsError(WinError::DiskFull);
  if (end > m_content.size()) m_content.resize(static_cast<std::size_t>(end), 0);
  std::memcpy(m_content.data() + m_contentPosition, buffer, count);
  m_contentPosition = end;
  m_clean = false;
}

void CEncFile::SetLength(std::uint64_t newLength) {
  if (!m_containerMode) return CFile::SetLength(newLength);
  if (newLength > kMaxContainerSize) ThrowOsError(WinError::DiskFull);
  if (newLength != 0) {
    Load();
  } else {
    m_loaded = true;
  }
  if (newLength < m_content.size()) explicit_bzero(m_content.data() + newLength, m_content.size() - newLength);
  m_content.resize(static_cast<std::size_t>(newLength), 0);
  m_contentPosition = std::min(m_contentPosition, newLength);
  m_clean = false;
}
