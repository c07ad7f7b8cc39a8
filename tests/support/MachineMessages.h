// Machine messages written out by hand for the transport tests: the 14-byte header, a
// section, and the few commands these tests send.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "IFDLL/device/DevTransfer.h"

namespace devtest::msg {

using Bytes = std::vector<BYTE>;

inline Bytes Header(WORD messageClass, WORD lockKind = 0, WORD passcode = 0) {
  Bytes h(14, 0);
  PutBE16(h.data(), messageClass);
  h[2] = 2;
  PutBE16(h.data() + 4, lockKind);
  PutBE32(h.data() + 6, passcode);
  return h;
}

inline void AddSection(Bytes& m, BYTE op, BYTE kind, WORD start, WORD count) {
  const std::size_t at = m.size();
  m.resize(at + 6, 0);
  m[at] = op;
  m[at + 1] = kind;
  PutBE16(m.data() + at + 2, start);
  PutBE16(m.data() + at + 4, count);
}

inline Bytes LockStateRequest(WORD lockKind = 0, WORD passcode = 0) {
  Bytes m = Header(1, lockKind, passcode);
  AddSection(m, 1, 6, 0, 0);
  return m;
}

inline Bytes ReadSubjectRequest() {
  Bytes m = Header(1);
  AddSection(m, 1, 4, 0, 1);
  return m;
}

inline Bytes WriteSubjectRequest(const std::string& subject, WORD lockKind = 0, WORD passcode = 0) {
  Bytes m = Header(1, lockKind, passcode);
  AddSection(m, 1, 4, 0, 1);
  const std::size_t at = m.size();
  m.resize(at + 52, 0);
  std::memcpy(m.data() + at, subject.data(), subject.size());
  return m;
}

// A whole enciphered lock-state transfer as it travels in one attachment.
inline Bytes LockStateTransfer() {
  const Bytes message = LockStateRequest();
  Bytes payload;
  EncryptDevicePayload(message.data(), static_cast<DWORD>(message.size()), payload);
  Bytes transfer = {0, DEVCMD_TRANSFER, 0, 1, 0, 0, 0, 0};
  PutBE32(transfer.data() + 4, static_cast<DWORD>(payload.size()));
  transfer.insert(transfer.end(), payload.begin(), payload.end());
  return transfer;
}

}  // namespace devtest::msg
