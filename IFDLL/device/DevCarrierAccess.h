// A transport whose four transfer operations run the transfer protocol over a carrier of
// its own: the USB transport carries descriptors through the still-image library, the
// network transport through SOAP exchanges.
#pragma once

#include "IFDLL/device/DevAccess.h"
#include "IFDLL/device/DevTransfer.h"

class CDevCarrierAccess : public CDevAccess {
 public:
  DWORD Transfer(const BYTE* request, DWORD requestLength, BYTE* reply, DWORD replyCapacity) final;
  DWORD Send(const BYTE* request, DWORD requestLength) final;
  DWORD TransferEncrypted(const BYTE* request, DWORD requestLength, BYTE* reply, DWORD replyCapacity) final;
  DWORD SendEncrypted(const BYTE* request, DWORD requestLength) final;

 protected:
  // Sets the carrier of a transfer: 0, or the status a transfer returns unsent when the
  // transport cannot carry one.
  virtual DWORD GetCarrier(DevCarrier& carrier) = 0;

 private:
  // Runs `operation` over the carrier, or returns GetCarrier's refusal.
  template <typename Operation>
  DWORD OverCarrier(Operation operation);
};
