/*
 * Runs the four transfer operations in one way: the derived transport supplies its carrier, and
 * the matching protocol function gets that carrier with the caller's buffers. The carrier is
 * fetched anew for each operation and lives only for that call.
 */
#include "IFDLL/device/DevCarrierAccess.h"

// The lambdas capture their arguments by reference, which holds because the operation runs before
// this function returns.
template <typename Operation>
DWORD CDevCarrierAccess::OverCarrier(Operation operation) {
  DevCarrier carrier;
  if (const DWORD status = GetCarrier(carrier); status != 0) return status;
  return operation(carrier);
}

DWORD CDevCarrierAccess::Transfer(const BYTE* request, DWORD requestLength, BYTE* reply, DWORD replyCapacity) {
  return OverCarrier([&](const DevCarrier& carrier) {
    return DevTransferPlain(carrier, request, requestLength, reply, replyCapacity);
  });
}

DWORD CDevCarrierAccess::Send(const BYTE* request, DWORD requestLength) {
  return OverCarrier([&](const DevCarrier& carrier) { return DevSendPlain(carrier, request, requestLength); });
}

DWORD CDevCarrierAccess::TransferEncrypted(const BYTE* request, DWORD requestLength, BYTE* reply, DWORD replyCapacity) {
  return OverCarrier([&](const DevCarrier& carrier) {
    return DevTransferEncrypted(carrier, request, requestLength, reply, replyCapacity);
  });
}

DWORD CDevCarrierAccess::SendEncrypted(const BYTE* request, DWORD requestLength) {
  return OverCarrier([&](const DevCarrier& carrier) { return DevSendEncrypted(carrier, request, requestLength); });
}
