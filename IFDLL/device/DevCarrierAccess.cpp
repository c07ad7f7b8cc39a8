#include "IFDLL/device/DevCarrierAccess.h"

DWORD CDevCarrierAccess::Transfer(const BYTE* request, DWORD requestLength, BYTE* reply, DWORD replyCapacity) {
  DevCarrier carrier;
  if (const DWORD status = GetCarrier(carrier); status != 0) return status;
  return DevTransferPlain(carrier, request, requestLength, reply, replyCapacity);
}

DWORD CDevCarrierAccess::Send(const BYTE* request, DWORD requestLength) {
  DevCarrier carrier;
  if (const DWORD status = GetCarrier(carrier); status != 0) return status;
  return DevSendPlain(carrier, request, requestLength);
}

DWORD CDevCarrierAccess::TransferEncrypted(const BYTE* request, DWORD requestLength, BYTE* reply, DWORD replyCapacity) {
  DevCarrier carrier;
  if (const DWORD status = GetCarrier(carrier); status != 0) return status;
  return DevTransferEncrypted(carrier, request, requestLength, reply, replyCapacity);
}

DWORD CDevCarrierAccess::SendEncrypted(const BYTE* request, DWORD requestLength) {
  DevCarrier carrier;
  if (const DWORD status = GetCarrier(carrier); status != 0) return status;
  return DevSendEncrypted(carrier, request, requestLength);
}
