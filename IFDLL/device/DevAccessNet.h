// The network transport: each transfer is one SOAP call whose request attachment carries
// the 8-byte header and the payload, and whose reply attachment carries the machine's
// reply header and payload. The exchange validates the reply header, waits and resends
// while the machine is busy, reads an extended status and bounds the reply payload,
// marking every failure in the descriptor, from which the transfer operations judge.
#pragma once

#include "IFDLL/device/DevCarrierAccess.h"

class CDevAccessNet : public CDevCarrierAccess {
 public:
  // Busy and not-ready replies are resent this often, each after a wait of 1000 ms.
  static constexpr int kBusyResends = 40;
  // Reads that deliver nothing are repeated up to this many reads in all.
  static constexpr int kMaxEmptyReads = 14;
  // Surplus reply bytes are discarded in pieces of at most this size.
  static constexpr DWORD kDiscardPiece = 0x80000;

  DWORD Open(std::u16string_view address) override;
  DWORD Close() override;
  DWORD Lock() override;
  DWORD Unlock() override;
  DWORD GetStatus() override;

  // One exchange of a filled descriptor; false when it failed (the failure is marked in
  // the descriptor). The transfer operations read only the descriptor.
  static bool Exchange(_DEVTRANSFER& transfer);

  bool IsOpened() const { return m_opened != 0; }

 private:
  // One exchange per transfer.
  DWORD GetCarrier(DevCarrier& carrier) override;

  int m_opened = 0;
};
