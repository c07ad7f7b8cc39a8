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
  Wipe(m_image);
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

std::size_t CEncFile::HeadSize() const { return kLengthFieldSize + m_signature.size(); }

std::size_t CEncFile::PayloadOffset() const { return HeadSize() + m_checkBlock.size(); }

std::size_t CEncFile::PayloadSize() const {
  return m_image.size() > PayloadOffset() ? m_image.size() - PayloadOffset() : 0;
}

void CEncFile::ResizePayload(std::size_t n) {
  const std::size_t offset = PayloadOffset();
  const std::size_t old = PayloadSize();
  if (n < old) explicit_bzero(m_image.data() + offset + n, old - n);
  if (n == 0) {
    m_image.clear();
  } else {
    m_image.resize(offset + n, 0);
  }
}

void CEncFile::ReservePayload(std::uint64_t bytes) {
  const std::uint64_t longest = kMaxContainerSize - m_checkBlock.size() - CBlowfish::kBlockSize;
  if (bytes == 0 || bytes > longest) return;
  const DWORD padded = GetPaddedLength(static_cast<DWORD>(m_checkBlock.size() + bytes));
  const std::size_t total = HeadSize() + padded;
  if (total <= m_image.capacity()) return;
  // Moved by hand, so that the old buffer is wiped before it is freed.
  std::vector<BYTE> bigger;
  bigger.reserve(total);
  bigger.assign(m_image.begin(), m_image.end());
  Wipe(m_image);
  m_image = std::move(bigger);
}

std::span<const BYTE> CEncFile::PayloadView() {
  if (!m_containerMode) return {};
  Load();
  const std::size_t size = PayloadSize();
  if (size == 0) return {};
  return {m_image.data() + PayloadOffset(), size};
}

// After a save the buffer holds what went to disk: the plain payload is deciphered back
// only when it is used again.
void CEncFile::RestorePlain() {
  if (!m_enciphered) return;
  m_enciphered = false;
  const std::size_t head = HeadSize();
  Decrypt(m_image.data() + head, m_image.data() + head, static_cast<DWORD>(m_image.size() - head));
  ResizePayload(m_savedLength);
}

void CEncFile::Load() {
  RestorePlain();
  if (m_loaded) return;
  const std::uint64_t n = CFile::GetLength();
  if (n == 0) {  // a new or empty file holds an empty payload
    m_loaded = true;
    return;
  }
  const std::uint64_t header = HeadSize();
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

  // The file is read into the payload's own buffer and deciphered there: the plain
  // payload then stands behind the head and the check block, where a save needs it.
  Wipe(m_image);
  m_image.resize(n);
  const std::uint64_t position = CFile::GetPosition();
  CFile::Seek(0, begin);
  const UINT got = CFile::Read(m_image.data(), static_cast<UINT>(n));
  CFile::Seek(static_cast<std::int64_t>(position), begin);
  // A file that shrank under us is as damaged as one cut off on disk.
  if (got != n) {
    Wipe(m_image);
    ThrowStatus(ABIF_ERR_FORMAT);
  }

  const std::uint32_t length =
      m_image[0] | m_image[1] << 8 | m_image[2] << 16 | static_cast<std::uint32_t>(m_image[3]) << 24;
  if (!std::equal(m_signature.begin(), m_signature.end(), m_image.begin() + kLengthFieldSize) ||
      n - header < check || length > n - header - check) {
    Wipe(m_image);
    ThrowStatus(ABIF_ERR_FORMAT);
  }

  BYTE* enciphered = m_image.data() + header;
  Decrypt(enciphered, enciphered, static_cast<DWORD>(n - header));
  if (!std::equal(m_checkBlock.begin(), m_checkBlock.end(), enciphered)) {
    Wipe(m_image);
    ThrowStatus(ABIF_ERR_PASSWORD);
  }
  ResizePayload(length);
  m_loaded = true;
}

// The payload is enciphered where it stands, behind the head and the check block written
// in front of it: the buffer is the file's image, with no copy of it.
void CEncFile::Save() {
  if (m_clean) return;
  RestorePlain();
  const std::size_t check = m_checkBlock.size();
  const std::size_t size = PayloadSize();
  if (size > kMaxContainerSize - check - CBlowfish::kBlockSize) ThrowStatus(ABIF_ERR_FAILED);
  const auto length = static_cast<DWORD>(size);
  if (length == 0) {  // an empty payload leaves the real file as it was
    m_clean = true;
    return;
  }
  const DWORD padded = GetPaddedLength(static_cast<DWORD>(check) + length);
  const std::size_t header = HeadSize();

  if (m_image.capacity() < header + padded) ReservePayload(length);
  m_image.resize(header + padded, 0);
  for (std::size_t i = 0; i < kLengthFieldSize; ++i) m_image[i] = static_cast<BYTE>(length >> (8 * i));
  std::copy(m_signature.begin(), m_signature.end(), m_image.begin() + kLengthFieldSize);
  std::copy(m_checkBlock.begin(), m_checkBlock.end(), m_image.begin() + header);

  BYTE* enciphered = m_image.data() + header;
  if (Encrypt(enciphered, enciphered, padded) != padded) {
    ResizePayload(length);
    ThrowStatus(ABIF_ERR_FAILED);
  }
  m_enciphered = true;
  m_savedLength = length;
  ReplaceContents(m_image);
  m_clean = true;
}

void CEncFile::DropPayload() {
  Wipe(m_image);
  m_enciphered = false;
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
  if (from == end) base = static_cast<std::int64_t>(PayloadSize());
  if (offset < -base) ThrowOsError(CFileException::kNegativeSeek);
  m_contentPosition = static_cast<std::uint64_t>(base + offset);
  return m_contentPosition;
}

UINT CEncFile::Read(void* buffer, UINT count) {
  if (!m_containerMode) return CFile::Read(buffer, count);
  Load();
  const std::size_t size = PayloadSize();
  if (m_contentPosition >= size) return 0;
  const auto available = static_cast<std::size_t>(size - m_contentPosition);
  const UINT n = static_cast<UINT>(std::min<std::size_t>(count, available));
  std::memcpy(buffer, m_image.data() + PayloadOffset() + m_contentPosition, n);
  m_contentPosition += n;
  return n;
}

BYTE* CEncFile::PayloadSpace(std::size_t count) {
  if (!m_containerMode) return nullptr;
  Load();
  const std::uint64_t end = m_contentPosition + count;
  if (end > kMaxContainerSize) ThrowOsError(WinError::DiskFull);
  if (end > PayloadSize()) ResizePayload(static_cast<std::size_t>(end));
  // No room asked for: an empty container may hold no image to point into.
  if (count == 0) return nullptr;
  BYTE* space = m_image.data() + PayloadOffset() + m_contentPosition;
  m_contentPosition = end;
  m_clean = false;
  return space;
}

void CEncFile::Write(const void* buffer, UINT count) {
  if (!m_containerMode) return CFile::Write(buffer, count);
  BYTE* space = PayloadSpace(count);
  if (count > 0) std::memcpy(space, buffer, count);
}

void CEncFile::SetLength(std::uint64_t newLength) {
  if (!m_containerMode) return CFile::SetLength(newLength);
  if (newLength > kMaxContainerSize) ThrowOsError(WinError::DiskFull);
  if (newLength != 0) {
    Load();
  } else {
    m_enciphered = false;
    m_loaded = true;
  }
  ResizePayload(static_cast<std::size_t>(newLength));
  m_contentPosition = std::min(m_contentPosition, newLength);
  m_clean = false;
}
