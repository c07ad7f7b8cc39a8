// The machine's replies as a hostile or broken machine may send them: the first byte picks
// the reader, the rest is the reply. Every reply parser of the command layer, the sizes the
// capacity query leads to, and the transfer layer's decipherment and checksum check.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/device/DevCodec.h"
#include "IFDLL/device/DevTransfer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const BYTE> reply(data + 1, size - 1);
  CAbifData store;
  WORD lockKind = 0;
  _DEVSPEC spec{};
  switch (data[0] % 11) {
    case 0:
      ParseCheckPasswordLockReply(data[0] & 0x80 ? LOCK_PANEL : LOCK_SCANFAX, reply, &lockKind);
      break;
    case 1:
      ParseCheckPasswordReply(reply);
      break;
    case 2:
      if (ParseReadSpecReply(reply, &spec) == ABIF_OK) {
        BoundCapacities(spec);
        ReadContactReplyCapacity(spec);
        ReadEMailReplyCapacity(spec);
        ReadFaxReplyCapacity(spec);
        ReadServerAddressReplyCapacity(spec);
      }
      break;
    case 3:
      ParseReadContactReply(store, reply);
      break;
    case 4:
      ParseReadEMailReply(store, reply);
      break;
    case 5:
      ParseReadFaxReply(store, reply);
      break;
    case 6:
      ParseReadServerAddressReply(store, reply);
      break;
    case 7:
      ParseReadEMailSubjectReply(store, reply);
      break;
    case 8:
      ParseReadEMailBodyReply(store, reply);
      break;
    case 9: {
      // A received payload in a buffer of the size the transfer layer allocates for it.
      std::vector<BYTE> buffer(reply.begin(), reply.end());
      buffer.resize((buffer.size() + 11) & ~std::size_t{7}, 0);
      std::vector<BYTE> out(256, 0);
      DWORD messageLength = 0;
      DecryptDevicePayload(buffer.data(), static_cast<DWORD>(reply.size()), static_cast<DWORD>(buffer.size()),
                           out.data(), static_cast<DWORD>(out.size()), &messageLength);
      break;
    }
    default:
      VerifyReplyChecksum(reply.data(), static_cast<DWORD>(reply.size()));
      break;
  }
  return 0;
}
