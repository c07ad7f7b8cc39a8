#include "IFDLL/device/DevAccessNet.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "IFDLL/device/AioNetAccess.h"
#include "IFDLL/device/DeviceSleep.h"
#include "Tolvexa.h"

namespace {

constexpr DWORD kBusyWaitMs = 1000;

bool Failed(DWORD result) { return static_cast<LONG>(result) < 0; }

// Marks a transport failure unless the machine's own extended status already carries
// one, so that the transfer operations report status 2.
bool Fail(_DEVTRANSFER& transfer) {
  BYTE* ext = transfer.extStatus;
  if (ext[kDevExtClass] == 0 && ext[kDevExtDetail1] == 0 && ext[kDevExtDetail2] == 0) {
    transfer.status = DEVSTATUS_EXTENDED;
    transfer.flags = 0;
    ext[kDevExtClass] = 1;
    ext[kDevExtDetail1] = 4;
    ext[kDevExtDetail2] = 0;
  }
  return false;
}

// A reply header that cannot be trusted ends the transfer as a failure whatever its
// status byte says; bytes 12-14 of the descriptor tell it apart from other failures.
bool FailInvalidHeader(_DEVTRANSFER& transfer) {
  BYTE* ext = transfer.extStatus;
  ext[kDevExtClass] = 0xFF;
  ext[kDevExtDetail1] = 0xFF;
  ext[kDevExtDetail2] = 0xFF;
  transfer.status = DEVSTATUS_EXTENDED;
  transfer.flags = 0;
  return false;
}

// One read of `want` bytes; reads that deliver nothing are made again, up to the limit.
bool ReadPiece(BYTE* destination, DWORD want, DWORD& got) {
  got = 0;
  for (int attempt = 0; attempt < CDevAccessNet::kMaxEmptyReads; ++attempt) {
    DWORD count = want;
    if (Failed(aioNetAccess_Read(destination, &count))) return false;
    got = count;
    if (count != 0) break;
  }
  return true;
}

// Reads and drops `remaining` bytes so that nothing of an oversized reply is left behind.
void Discard(DWORD remaining) {
  std::vector<BYTE> scratch(std::min(remaining, CDevAccessNet::kDiscardPiece));
  while (remaining != 0) {
    DWORD count = std::min(remaining, CDevAccessNet::kDiscardPiece);
    if (Failed(aioNetAccess_Read(scratch.data(), &count)) || count == 0) return;
    remaining -= count;
  }
}

// The 32-byte extended status of a status-2 reply of `length` bytes. Good only when
// exactly 32 bytes arrive and their class byte is 0; the block is stored in any case.
bool ReadExtendedStatus(_DEVTRANSFER& transfer, DWORD length) {
  if (length == 0) return false;
  BYTE block[kDevExtStatusSize] = {};
  const DWORD want = std::min<DWORD>(length, kDevExtStatusSize);
  DWORD got = 0;
  bool good = ReadPiece(block, want, got) && got == want && length == kDevExtStatusSize;
  if (length > kDevExtStatusSize && got == want) Discard(length - kDevExtStatusSize);
  if (good && block[kDevExtClass] != 0) good = false;
  std::memcpy(transfer.extStatus, block, sizeof block);
  return good;
}

void RestoreRequestHeader(_DEVTRANSFER& transfer, const BYTE (&header)[kDevHeaderSize]) {
  transfer.reserved = header[0];
  transfer.command = header[1];
  std::memcpy(transfer.length, header + 4, 4);
}

bool DataPhase(_DEVTRANSFER& transfer) {
  if (transfer.mode == DEVMODE_SEND) return true;
  const DWORD length = GetBE32(transfer.length);
  const DWORD capacity = GetBE32(transfer.capacity);
  const DWORD want = std::min(length, capacity);
  DWORD got = 0;
  if (!ReadPiece(transfer.reply, want, got) || got != want) return Fail(transfer);
  if (length > capacity) {
    Discard(length - capacity);
    return Fail(transfer);
  }
  return true;
}

}  // namespace

bool CDevAccessNet::Exchange(_DEVTRANSFER& transfer) {
  BYTE header[kDevHeaderSize];
  std::memcpy(header, &transfer, sizeof header);
  int budget = kBusyResends;

  while (true) {
    transfer.status = header[2];
    transfer.flags = header[3];
    std::memset(transfer.extStatus, 0, sizeof transfer.extStatus);

    std::vector<BYTE> message(header, header + kDevHeaderSize);
    if (transfer.mode == DEVMODE_SEND || transfer.mode == DEVMODE_SEND_RECEIVE) {
      const DWORD length = GetBE32(header + 4);
      if (length != 0 && transfer.request == nullptr) return Fail(transfer);
      message.insert(message.end(), transfer.request, transfer.request + length);
    }
    if (Failed(aioNetAccess_Write(message.data(), static_cast<DWORD>(message.size())))) return Fail(transfer);

    DWORD got = 0;
    if (!ReadPiece(reinterpret_cast<BYTE*>(&transfer), kDevHeaderSize, got)) return Fail(transfer);
    if (got != kDevHeaderSize || transfer.reserved != 0 || transfer.command != header[1]) {
      return FailInvalidHeader(transfer);
    }

    switch (transfer.status) {
      case DEVSTATUS_OK:
        return DataPhase(transfer);
      case DEVSTATUS_EXTENDED: {
        const bool good = ReadExtendedStatus(transfer, GetBE32(transfer.length));
        RestoreRequestHeader(transfer, header);
        return good ? DataPhase(transfer) : Fail(transfer);
      }
      case DEVSTATUS_BUSY:
      case DEVSTATUS_NOTREADY:
        if (--budget < 0) return Fail(transfer);
        DeviceSleep(kBusyWaitMs);
        RestoreRequestHeader(transfer, header);
        continue;
      case DEVSTATUS_LOCKED:
        return Fail(transfer);
      default:
        return true;
    }
  }
}

DWORD CDevAccessNet::GetCarrier(DevCarrier& carrier) {
  // The exchange's own result is not used: the descriptor tells the outcome.
  carrier = [](_DEVTRANSFER& transfer) -> DWORD {
    Exchange(transfer);
    return 0;
  };
  return 0;
}

DWORD CDevAccessNet::Open(std::u16string_view address) {
  const DWORD result = aioNetAccess_Open(address);
  if (!Failed(result)) m_opened = 1;
  return result;
}

DWORD CDevAccessNet::Close() {
  const DWORD result = aioNetAccess_Close();
  m_opened = 0;
  return result;
}

DWORD CDevAccessNet::Lock() { return 0; }

DWORD CDevAccessNet::Unlock() { return 0; }

DWORD CDevAccessNet::GetStatus() { return ABIF_DEVICE_READY | 1u; }
