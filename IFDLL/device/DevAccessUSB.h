// The USB transport: hands every request, as a whole transfer descriptor, to the maker's
// still-image library, loaded on the first operation and unloaded with the transport.
#pragma once

#include "IFDLL/device/DevAccess.h"
#include "IFDLL/device/DevTransfer.h"
#include "IFDLL/device/StiLib.h"

class CDevAccessUSB : public CDevAccess {
 public:
  DWORD Open(std::u16string_view name) override;
  DWORD Close() override;
  DWORD Lock() override;
  DWORD Unlock() override;
  DWORD GetStatus() override;
  DWORD Transfer(const BYTE* request, DWORD requestLength, BYTE* reply, DWORD replyCapacity) override;
  DWORD Send(const BYTE* request, DWORD requestLength) override;
  DWORD TransferEncrypted(const BYTE* request, DWORD requestLength, BYTE* reply, DWORD replyCapacity) override;
  DWORD SendEncrypted(const BYTE* request, DWORD requestLength) override;

 private:
  DWORD Command(DWORD command, void* argument);
  // StiCommand with STI_TRANSFER: the carrier of the four transfer operations.
  DevCarrier Carrier();

  CStiLib m_sti;
};
