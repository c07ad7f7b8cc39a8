/*
 * Carries a request to the machine through a caller-supplied carrier and turns what comes back
 * into a status and, where one is expected, a reply message. Each of the four operations puts a
 * BE32 length before its request, enciphered or plain, points a descriptor at local buffers, runs
 * the carrier and maps the header status; the two with a reply then unframe it and check its
 * checksum. Enciphered transfers share one process-wide cipher behind a mutex. A CDeviceKeyScope
 * must be alive before an operation's first transfer and until its last for all of them to use the
 * same key.
 */
#include "IFDLL/device/DevTransfer.h"

#include <cstring>
#include <mutex>
#include <new>

#include "IFDLL/core/Blowfish.h"
#include "IFDLL/core/LibrarySettings.h"
#include "Tolvexa.h"

namespace {

constexpr DWORD kLengthPrefix = 4;

// The device payload cipher, scheduled once per key value and kept while the key stays the
// same; the key of an operation under way is the one read when it began.
struct DeviceCipher {
  // Guards every field below and is held while a buffer is enciphered or deciphered, but not while
  // a carrier runs.
  std::mutex mutex;
  CBlowfish cipher;
  std::vector<BYTE> scheduledKey;  // empty: nothing scheduled yet
  std::vector<BYTE> operationKey;
  // Number of live CDeviceKeyScope objects; operationKey counts only while this is above zero.
  int operations = 0;
};

DeviceCipher& SharedCipher() {
  static DeviceCipher* cipher = new DeviceCipher;  // never destroyed: transfers may run at exit
  return *cipher;
}

// Runs `use` on the cipher keyed with the device payload key; false when it cannot be keyed.
template <typename Use>
bool WithDeviceCipher(Use use) {
  DeviceCipher& shared = SharedCipher();
  std::lock_guard lock(shared.mutex);
  std::vector<BYTE> read;
  // The settings are consulted only when no scope is live. `read` is declared outside the
  // condition because `key` may refer to it until the end of the function.
  if (shared.operations == 0) read = GetDevicePayloadKey();
  const std::vector<BYTE>& key = shared.operations > 0 ? shared.operationKey : read;
  if (key.empty()) return false;
  // Comparing the key bytes lets a changed setting take effect at the next transfer outside a
  // scope, while an unchanged key skips the schedule.
  if (key != shared.scheduledKey) {
    shared.cipher.SetBigEndian(true);
    if (!shared.cipher.Init(key.data(), key.size())) return false;
    shared.scheduledKey = key;
  }
  use(shared.cipher);
  return true;
}

// Zeroing everything leaves a send-only transfer with a null reply and capacity 0, and starts
// status at DEVSTATUS_OK.
_DEVTRANSFER NewTransfer(BYTE command, BYTE flags, DWORD mode) {
  _DEVTRANSFER transfer;
  std::memset(&transfer, 0, sizeof transfer);
  transfer.command = command;
  transfer.flags = flags;
  transfer.mode = mode;
  return transfer;
}

// The plain framing: BE32 n followed by the n bytes.
std::vector<BYTE> FramePlain(const BYTE* data, DWORD n) {
  std::vector<BYTE> framed(static_cast<std::size_t>(n) + kLengthPrefix);
  PutBE32(framed.data(), n);
  if (n != 0) std::memcpy(framed.data() + kLengthPrefix, data, n);
  return framed;
}

}  // namespace

std::vector<BYTE> GetDevicePayloadKey() { return GetLibraryKey(kDevicePayloadKeyName, kDefaultDevicePayloadKey); }

CDeviceKeyScope::CDeviceKeyScope() {
  std::vector<BYTE> key = GetDevicePayloadKey();
  DeviceCipher& shared = SharedCipher();
  std::lock_guard lock(shared.mutex);
  // Only the step from 0 to 1 stores a key; a nested or overlapping scope, on whatever thread,
  // drops the one it read and joins the first. An empty key stored here makes the enciphered
  // transfers fail until the last scope ends.
  if (shared.operations++ == 0) shared.operationKey = std::move(key);
}

CDeviceKeyScope::~CDeviceKeyScope() {
  DeviceCipher& shared = SharedCipher();
  std::lock_guard lock(shared.mutex);
  // scheduledKey stays, so a following operation with the same key needs no new schedule.
  if (--shared.operations == 0) shared.operationKey.clear();
}

// Adds the 4-byte prefix and rounds up to whole 8-byte blocks: n = 4 gives 8, n = 5 gives 16, and
// n = 0 still takes one block.
DWORD EncryptedPayloadSize(DWORD n) { return (n + 11u) & ~DWORD{7}; }

bool EncryptDevicePayload(const BYTE* data, DWORD n, std::vector<BYTE>& out) {
  // The upper bound keeps n + 11 from wrapping, which would make the buffer far too small for the
  // copy.
  if ((data == nullptr && n != 0) || n > 0xFFFFFFF0u) return false;
  const DWORD size = EncryptedPayloadSize(n);
  std::vector<BYTE> buffer;
  try {
    buffer.assign(size, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  PutBE32(buffer.data(), n);
  if (n != 0) std::memcpy(buffer.data() + kLengthPrefix, data, n);
  bool whole = false;
  const bool keyed = WithDeviceCipher([&](const CBlowfish& cipher) {
    // Works in place on the unpadded length; the buffer already has zeroed room for the padding,
    // and the returned count must be the padded size.
    whole = cipher.EncryptBuffer(buffer.data(), buffer.data(), n + kLengthPrefix) == size;
  });
  if (!keyed || !whole) return false;
  out = std::move(buffer);
  return true;
}

bool DecryptDevicePayload(BYTE* buffer, DWORD length, DWORD bufferSize, BYTE* out, DWORD capacity,
                          DWORD* messageLength) {
  if (buffer == nullptr || out == nullptr) return false;
  if (length % CBlowfish::kBlockSize != 0 || length > bufferSize) return false;
  // The copy below reads capacity bytes behind the prefix; the buffer must hold them.
  if (bufferSize < kLengthPrefix || bufferSize - kLengthPrefix < capacity) return false;
  if (!WithDeviceCipher([&](const CBlowfish& cipher) { cipher.DecryptBuffer(buffer, buffer, length); })) {
    return false;
  }
  const DWORD n = GetBE32(buffer);
  if (messageLength != nullptr) *messageLength = n;
  if (n > capacity) return false;
  std::memset(out, 0, capacity);
  std::memcpy(out, buffer + kLengthPrefix, capacity);
  return true;
}

bool VerifyReplyChecksum(const BYTE* message, DWORD length) {
  constexpr DWORD kHeaderSize = 14;
  constexpr DWORD kFlagByte = 3;
  if (message == nullptr || length % 2 != 0) return false;
  // A message too short to hold the flag has none set; nothing past it is read.
  if (length <= kFlagByte || message[kFlagByte] == 0) return true;
  // A flagged message needs at least one word behind its 14-byte header; this also keeps the read
  // of bytes 10-13 within the message.
  if (length <= kHeaderSize) return false;
  DWORD sum = 0;
  // Words 0x0001 and 0x0203 from byte 14 on, in an 18-byte message, give 0x0204, which bytes 10-13
  // must hold.
  for (DWORD offset = kHeaderSize; offset + 1 < length; offset += 2) sum += GetBE16(message + offset);
  return sum == GetBE32(message + 10);
}

DWORD MapDeviceReplyStatus(const _DEVTRANSFER& transfer) {
  if (transfer.status == DEVSTATUS_OK) return ABIF_OK;
  if (transfer.status == DEVSTATUS_AUTH) return ABIF_ERR_PASSWORD;
  // Class 2, flags 1 and status 8 put 0x020108 into the low three bytes.
  return ABIF_DEVICE_ERROR | static_cast<DWORD>(transfer.extStatus[kDevExtClass]) << 16 |
         static_cast<DWORD>(transfer.flags) << 8 | transfer.status;
}

DWORD DevTransferEncrypted(const DevCarrier& carrier, const BYTE* request, DWORD requestLength, BYTE* reply,
                           DWORD replyCapacity) {
  _DEVTRANSFER transfer = NewTransfer(DEVCMD_TRANSFER, DEVFLAG_ENCRYPTED, DEVMODE_SEND_RECEIVE);
  std::vector<BYTE> enciphered;
  if (!EncryptDevicePayload(request, requestLength, enciphered)) return ABIF_ERR_CIPHER;
  // Room for the length prefix and replyCapacity message bytes, in whole blocks.
  if (replyCapacity > 0xFFFFFFF0u) return ABIF_ERR_MEMORY;
  const DWORD receiveSize = EncryptedPayloadSize(replyCapacity);
  std::vector<BYTE> receive;
  try {
    receive.assign(receiveSize, 0);
  } catch (const std::bad_alloc&) {
    return ABIF_ERR_MEMORY;
  }
  // This field works both ways: it holds the request's size going out and is read again after the
  // carrier as the size received.
  PutBE32(transfer.length, static_cast<DWORD>(enciphered.size()));
  transfer.request = enciphered.data();
  transfer.reply = receive.data();
  PutBE32(transfer.capacity, receiveSize);

  if (const DWORD carried = carrier(transfer); carried != 0) return carried;
  if (const DWORD status = MapDeviceReplyStatus(transfer); status != ABIF_OK) return status;

  DWORD messageLength = 0;
  // The received length comes from the reply header, so DecryptDevicePayload checks it against
  // receiveSize and the block size before deciphering.
  if (!DecryptDevicePayload(receive.data(), GetBE32(transfer.length), receiveSize, reply, replyCapacity,
                            &messageLength)) {
    return ABIF_ERR_CIPHER;
  }
  if (!VerifyReplyChecksum(reply, messageLength)) return ABIF_ERR_CORRUPT;
  return ABIF_OK;
}

DWORD DevSendEncrypted(const DevCarrier& carrier, const BYTE* request, DWORD requestLength) {
  _DEVTRANSFER transfer = NewTransfer(DEVCMD_SEND, DEVFLAG_ENCRYPTED, DEVMODE_SEND);
  std::vector<BYTE> enciphered;
  if (!EncryptDevicePayload(request, requestLength, enciphered)) return ABIF_ERR_CIPHER;
  PutBE32(transfer.length, static_cast<DWORD>(enciphered.size()));
  transfer.request = enciphered.data();

  if (const DWORD carried = carrier(transfer); carried != 0) return carried;
  return MapDeviceReplyStatus(transfer);
}

DWORD DevTransferPlain(const DevCarrier& carrier, const BYTE* request, DWORD requestLength, BYTE* reply,
                       DWORD replyCapacity) {
  if (request == nullptr || reply == nullptr) return ABIF_ERR_FAILED;
  // The limit keeps length plus prefix within a DWORD: 0xFFFFFFFB + 4 is 0xFFFFFFFF.
  if (requestLength > 0xFFFFFFFBu || replyCapacity > 0xFFFFFFFBu) return ABIF_ERR_FAILED;
  _DEVTRANSFER transfer = NewTransfer(DEVCMD_TRANSFER, 0, DEVMODE_SEND_RECEIVE);
  std::vector<BYTE> framed;
  std::vector<BYTE> receive;
  try {
    framed = FramePlain(request, requestLength);
    // The receive buffer starts as BE32 replyCapacity and the caller's current reply bytes.
    receive = FramePlain(reply, replyCapacity);
  } catch (const std::bad_alloc&) {
    return ABIF_ERR_FAILED;
  }
  PutBE32(transfer.length, static_cast<DWORD>(framed.size()));
  transfer.request = framed.data();
  transfer.reply = receive.data();
  PutBE32(transfer.capacity, static_cast<DWORD>(receive.size()));

  const DWORD carried = carrier(transfer);
  // The reply is copied out before the carrier's result is looked at. If the carrier left the
  // buffer alone, the prefix is still replyCapacity and the caller gets its own bytes back.
  const DWORD framedLength = GetBE32(receive.data());
  if (framedLength > replyCapacity) return ABIF_ERR_FAILED;
  std::memset(reply, 0, replyCapacity);
  if (framedLength != 0) std::memcpy(reply, receive.data() + kLengthPrefix, framedLength);
  if (carried != 0) return carried;
  if (const DWORD status = MapDeviceReplyStatus(transfer); status != ABIF_OK) return status;

  // The checksum length comes from the header, not from the prefix used for the copy: a header
  // length of 24 means a 20-byte message, and 4 or less means none.
  const DWORD headerLength = GetBE32(transfer.length);
  if (headerLength <= kLengthPrefix) return ABIF_ERR_REPLY;
  const DWORD messageLength = headerLength - kLengthPrefix;
  if (messageLength > replyCapacity) return ABIF_ERR_REPLY;
  if (!VerifyReplyChecksum(reply, messageLength)) return ABIF_ERR_CORRUPT;
  return ABIF_OK;
}

DWORD DevSendPlain(const DevCarrier& carrier, const BYTE* request, DWORD requestLength) {
  if (request == nullptr || requestLength > 0xFFFFFFFBu) return ABIF_ERR_FAILED;
  _DEVTRANSFER transfer = NewTransfer(DEVCMD_SEND, 0, DEVMODE_SEND);
  std::vector<BYTE> framed;
  try {
    framed = FramePlain(request, requestLength);
  } catch (const std::bad_alloc&) {
    return ABIF_ERR_FAILED;
  }
  PutBE32(transfer.length, static_cast<DWORD>(framed.size()));
  transfer.request = framed.data();

  if (const DWORD carried = carrier(transfer); carried != 0) return carried;
  return MapDeviceReplyStatus(transfer);
}
