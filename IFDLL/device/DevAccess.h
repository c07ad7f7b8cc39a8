// The transport interface of the command layer: one object per device operation, opened,
// locked, used for transfers, unlocked, closed and deleted through this interface.
#pragma once

#include <string_view>

#include "platform/base/WinTypes.h"

class CDevAccess {
 public:
  virtual ~CDevAccess() = default;

  // The device name (USB) or the machine's network address.
  virtual DWORD Open(std::u16string_view name) = 0;
  virtual DWORD Close() = 0;
  virtual DWORD Lock() = 0;
  virtual DWORD Unlock() = 0;
  // ABIF_DEVICE_READY ORed with the machine's status bits, or an error.
  virtual DWORD GetStatus() = 0;
  // Plain request with a reply, and without one.
  virtual DWORD Transfer(const BYTE* request, DWORD requestLength, BYTE* reply, DWORD replyCapacity) = 0;
  virtual DWORD Send(const BYTE* request, DWORD requestLength) = 0;
  // Enciphered request with a reply, and without one.
  virtual DWORD TransferEncrypted(const BYTE* request, DWORD requestLength, BYTE* reply, DWORD replyCapacity) = 0;
  virtual DWORD SendEncrypted(const BYTE* request, DWORD requestLength) = 0;
};
