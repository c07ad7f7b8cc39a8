// One transfer to the machine: the 64-byte transfer descriptor whose first 8 bytes are the
// wire header, the framing and Blowfish encipherment of payloads, the reply checks, and the
// four transfer operations that every transport runs over its own carrier.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

inline constexpr BYTE DEVCMD_TRANSFER = 0xD0;  // request with reply
inline constexpr BYTE DEVCMD_SEND = 0xD1;      // request only

inline constexpr BYTE DEVSTATUS_OK = 0;
inline constexpr BYTE DEVSTATUS_EXTENDED = 2;
inline constexpr BYTE DEVSTATUS_BUSY = 8;
inline constexpr BYTE DEVSTATUS_NOTREADY = 9;
inline constexpr BYTE DEVSTATUS_LOCKED = 24;
inline constexpr BYTE DEVSTATUS_AUTH = 0x81;
inline constexpr BYTE DEVSTATUS_INUSE = 0x83;
inline constexpr BYTE DEVSTATUS_BADDATA = 0x86;
inline constexpr BYTE DEVSTATUS_DELAYED = 0x87;

inline constexpr DWORD DEVMODE_SEND = 1;
inline constexpr DWORD DEVMODE_RECEIVE = 2;
inline constexpr DWORD DEVMODE_SEND_RECEIVE = 4;

inline constexpr BYTE DEVFLAG_ENCRYPTED = 1;

inline constexpr std::size_t kDevHeaderSize = 8;
inline constexpr std::size_t kDevExtStatusSize = 32;
// Offsets inside the extended status: the class byte and the two detail bytes.
inline constexpr std::size_t kDevExtClass = 4;
inline constexpr std::size_t kDevExtDetail1 = 5;
inline constexpr std::size_t kDevExtDetail2 = 6;

#pragma pack(push, 1)
// The transfer descriptor, handed whole to the still-image library on USB; over the
// network only its first 8 bytes travel. Multi-byte header fields are big-endian.
struct _DEVTRANSFER {
  BYTE reserved;
  BYTE command;
  BYTE status;
  BYTE flags;
  BYTE length[4];  // BE32 payload bytes following the header on the wire
  BYTE extStatus[kDevExtStatusSize];
  DWORD mode;  // host order
  BYTE* request;
  BYTE* reply;
  BYTE capacity[4];  // BE32 size of the reply buffer
};
#pragma pack(pop)

static_assert(sizeof(_DEVTRANSFER) == 64);
static_assert(offsetof(_DEVTRANSFER, length) == 4);
static_assert(offsetof(_DEVTRANSFER, extStatus) == 8);
static_assert(offsetof(_DEVTRANSFER, mode) == 40);
static_assert(offsetof(_DEVTRANSFER, request) == 44);
static_assert(offsetof(_DEVTRANSFER, reply) == 52);
static_assert(offsetof(_DEVTRANSFER, capacity) == 60);

inline DWORD GetBE32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) << 24 | static_cast<DWORD>(p[1]) << 16 | static_cast<DWORD>(p[2]) << 8 | p[3];
}
inline void PutBE32(BYTE* p, DWORD v) {
  p[0] = static_cast<BYTE>(v >> 24);
  p[1] = static_cast<BYTE>(v >> 16);
  p[2] = static_cast<BYTE>(v >> 8);
  p[3] = static_cast<BYTE>(v);
}
inline WORD GetBE16(const BYTE* p) { return static_cast<WORD>(p[0] << 8 | p[1]); }
inline void PutBE16(BYTE* p, WORD v) {
  p[0] = static_cast<BYTE>(v >> 8);
  p[1] = static_cast<BYTE>(v);
}

// The Blowfish key of device payloads: setting "DevicePayload" of section "Keys" in the
// library INI, default 3FA25D81E6471C. Read once per machine operation (see
// CDeviceKeyScope), else for every transfer; the key schedule is made once per key value.
inline constexpr std::string_view kDevicePayloadKeyName = "DevicePayload";
inline constexpr BYTE kDefaultDevicePayloadKey[] = {0x3F, 0xA2, 0x5D, 0x81, 0xE6, 0x47, 0x1C};
std::vector<BYTE> GetDevicePayloadKey();

// For its lifetime, the transfers use the device payload key as read when the first live
// scope began, instead of reading the settings for each of them: one machine operation.
class CDeviceKeyScope {
 public:
  CDeviceKeyScope();
  ~CDeviceKeyScope();
  CDeviceKeyScope(const CDeviceKeyScope&) = delete;
  CDeviceKeyScope& operator=(const CDeviceKeyScope&) = delete;
};

// Size of the enciphered framing of an n-byte message: (n + 11) & ~7.
DWORD EncryptedPayloadSize(DWORD n);

// Frames n bytes as BE32 n + data and enciphers the framing with the device payload key.
// False (output untouched) when data is missing (n > 0) or the encipherment does not give exactly
// EncryptedPayloadSize(n) bytes.
bool EncryptDevicePayload(const BYTE* data, DWORD n, std::vector<BYTE>& out);
// Deciphers `length` received bytes of `buffer` (of `bufferSize` bytes) in place and copies
// `capacity` bytes following the length prefix into `out`. `messageLength` receives the
// deciphered BE32 length whenever the decipherment ran, even when it then fails on it.
bool DecryptDevicePayload(BYTE* buffer, DWORD length, DWORD bufferSize, BYTE* out, DWORD capacity,
                          DWORD* messageLength);
// The reply message check: an odd length fails; no checksum flag (byte 3, none in a message
// of fewer than 4 bytes, which is never read past its length) passes; else the
// BE32 at bytes 10-13 must equal the wrapping sum of the BE16 words from byte 14 on.
bool VerifyReplyChecksum(const BYTE* message, DWORD length);

// Result of a reply header status: 0 continues; 0x81 is a refused passcode; any other
// status becomes ABIF_DEVICE_ERROR with the extended-status class and the flags byte.
DWORD MapDeviceReplyStatus(const _DEVTRANSFER& transfer);

// A transport's carrier: moves the filled descriptor to the machine and leaves the reply
// in it. A nonzero result means the transfer did not happen and is returned unchanged.
using DevCarrier = std::function<DWORD(_DEVTRANSFER&)>;

// The four transfer operations, each returning an ABIF_* status or the carrier's code.
DWORD DevTransferEncrypted(const DevCarrier& carrier, const BYTE* request, DWORD requestLength, BYTE* reply,
                           DWORD replyCapacity);
DWORD DevSendEncrypted(const DevCarrier& carrier, const BYTE* request, DWORD requestLength);
DWORD DevTransferPlain(const DevCarrier& carrier, const BYTE* request, DWORD requestLength, BYTE* reply,
                       DWORD replyCapacity);
DWORD DevSendPlain(const DevCarrier& carrier, const BYTE* request, DWORD requestLength);
