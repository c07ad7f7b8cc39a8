// A file whose contents live on disk enciphered as one container: the plain payload
// length (32-bit little-endian), a plain signature naming the kind of file, then Blowfish
// ECB with big-endian halves over a check block, the payload and zero padding.
//
// With container mode on, reads, writes, seeks and truncation work on the plain payload
// in memory, loaded and deciphered at the first access; flush and close encipher it and
// replace the real file as a whole. With container mode off it is a plain file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "IFDLL/core/Blowfish.h"
#include "IFDLL/core/File.h"

class CEncFile : public virtual CFile {
 public:
  // Size of the plain length field at the start of a container.
  static constexpr std::size_t kLengthFieldSize = 4;

  CEncFile() = default;
  // Does not save: the owner flushes or closes first. Key and payload are wiped.
  ~CEncFile() override;

  // Set-up before Open.
  void SetContainerMode(bool on) { m_containerMode = on; }
  // A container too long for a payload of `bytes` is refused before it is read (0x20000008).
  void SetMaxPayload(std::uint64_t bytes) { m_maxPayload = bytes; }
  void SetSignature(std::span<const BYTE> signature);
  void SetCheckBlock(std::span<const BYTE> checkBlock);

  // Loads and deciphers the real file into the payload, once. Throws CFileException with
  // 0x20000008 for a file of another kind, a damaged or cut-off container, and
  // 0x20000003 when the check block does not decipher (wrong key).
  virtual void Load();
  // Enciphers the payload and replaces the real file, when changed. An empty payload
  // writes nothing. Throws 0x20000001 when encipherment fails.
  virtual void Save();
  // Keys the cipher (big-endian halves). An empty key throws 0x20000001.
  virtual void SetKey(std::span<const BYTE> key);
  virtual DWORD GetPaddedLength(DWORD n) const;
  virtual DWORD Encrypt(const BYTE* input, BYTE* output, DWORD n);
  virtual void Decrypt(const BYTE* input, BYTE* output, DWORD n);
  // Makes room for a payload of `bytes` and its encipherment, so that writing it and
  // saving it grow nothing. Set-up and signature come first.
  void ReservePayload(std::uint64_t bytes);
  // In container mode: room for `count` payload bytes at the position, which moves past
  // them, for the caller to fill (what stood there stays until it does); valid until the
  // payload next changes. Null in plain-file mode and for no bytes.
  BYTE* PayloadSpace(std::size_t count);
  // In container mode the plain payload, loaded first; valid until it next changes.
  // Nothing in plain-file mode.
  std::span<const BYTE> PayloadView();

  // Container mode: Open marks the payload not loaded; Close and Flush save (Flush does
  // nothing more: the save synced the new file before its rename);
  // Abort drops the payload unsaved; position, seek, read, write and truncation work on
  // the payload. GetLength, LockRange and UnlockRange always reach the real file.
  void Open(const std::filesystem::path& path, UINT openFlags) override;
  void Close() override;
  void Abort() override;
  void Flush() override;
  std::uint64_t GetPosition() const override;
  std::uint64_t Seek(std::int64_t offset, UINT from) override;
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  // Truncating to 0 drops the old payload unseen, so a file of another kind or key can
  // be overwritten; any other length loads first.
  void SetLength(std::uint64_t newLength) override;

 private:
  void DropPayload();
  std::size_t HeadSize() const;
  std::size_t PayloadOffset() const;
  std::size_t PayloadSize() const;
  // Resizes the payload, wiping what it loses; 0 empties the buffer.
  void ResizePayload(std::size_t n);
  // Deciphers the buffer back to the plain payload after a save.
  void RestorePlain();

  // The file's image: the length field, the signature, the check block, then the payload
  // (empty while the payload is); after a save it holds the enciphered file until the
  // payload is used again.
  std::vector<BYTE> m_image;
  bool m_enciphered = false;
  DWORD m_savedLength = 0;
  std::uint64_t m_contentPosition = 0;
  bool m_containerMode = false;
  std::uint64_t m_maxPayload = UINT64_MAX;
  bool m_clean = true;
  bool m_loaded = false;
  std::vector<BYTE> m_key;
  std::vector<BYTE> m_signature;
  std::vector<BYTE> m_checkBlock;
  std::unique_ptr<CBlowfish> m_cipher;
};
