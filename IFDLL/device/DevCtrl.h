// The command layer of one device operation: owns one transport, opens and locks it, runs
// each command of the machine's address-book protocol as one enciphered transfer (request
// built and reply parsed by the codec), and unlocks and closes it again. Every step writes
// a start and an end line to the library log. Used on one worker thread only; the lock
// kind, passcode and capacities are the caller's and passed to every command.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/DumpLog.h"
#include "IFDLL/device/DevAccess.h"
#include "IFDLL/device/DevCodec.h"
#include "platform/base/WinTypes.h"

class CDevCtrl {
 public:
  // Makes the transport: the network one when `network` is true, else the USB one; may
  // give nothing when it cannot be made.
  using TransportFactory = std::function<std::unique_ptr<CDevAccess>(bool network)>;
  // The transports of the library.
  static std::unique_ptr<CDevAccess> CreateTransport(bool network);

  // Lines go to `log`; transports come from `factory` (tests hand in their own).
  explicit CDevCtrl(CDumpLog& log = GetDumpLog(), TransportFactory factory = CreateTransport);
  // Unlocks when locked and closes when opened, with the usual log lines.
  virtual ~CDevCtrl();
  CDevCtrl(const CDevCtrl&) = delete;
  CDevCtrl& operator=(const CDevCtrl&) = delete;

  // ---- Connection steps ----
  // Network transport when `useNetwork` is set and the address is not empty (opened with
  // the address), else USB (opened with the device name).
  DWORD Initialize(BOOL useNetwork, std::u16string_view address, std::u16string_view deviceName);
  DWORD Lock();
  // The transport's status value (ABIF_DEVICE_READY and above when ready) or an error.
  DWORD GetStatus();
  // Only when opened and locked; clears the lock state whatever the transport answers.
  DWORD Unlock();
  // Only when opened; closes and deletes the transport whatever its close answers.
  DWORD Dispose();

  // ---- Commands ----
  // `lockKindAsked` is LOCK_PANEL or LOCK_SCANFAX; *lockKindInUse is LOCK_NONE when that
  // lock has no password set.
  DWORD CheckPasswordLock(WORD lockKindAsked, WORD* lockKindInUse);
  // ABIF_ERR_PASSWORD when the machine refuses the passcode.
  DWORD CheckPassword(WORD passcode, WORD lockKind);
  // The capacities come back bounded by the record limits (BoundCapacities).
  DWORD ReadSpec(_DEVSPEC* spec, WORD passcode, WORD lockKind);
  // Reads append every entry of one kind to `data`.
  DWORD ReadContact(const _DEVSPEC& spec, CAbifData& data, WORD passcode, WORD lockKind);
  DWORD ReadEMail(const _DEVSPEC& spec, CAbifData& data, WORD passcode, WORD lockKind);
  DWORD ReadFax(const _DEVSPEC& spec, CAbifData& data, WORD passcode, WORD lockKind);
  DWORD ReadServerAddress(const _DEVSPEC& spec, CAbifData& data, WORD passcode, WORD lockKind);
  DWORD ReadEMailSubject(const _DEVSPEC& spec, CAbifData& data, WORD passcode, WORD lockKind);
  DWORD ReadEMailBody(const _DEVSPEC& spec, CAbifData& data, WORD passcode, WORD lockKind);
  // Writes send every record of one kind of `data`; nothing comes back but the status.
  DWORD WriteServerAddress(const CAbifData& data, WORD passcode, WORD lockKind);
  DWORD WriteEMailSubject(const CAbifData& data, WORD passcode, WORD lockKind);
  DWORD WriteEMailBody(const CAbifData& data, WORD passcode, WORD lockKind);
  // Deletes every server number up to the capacity that `data` does not use.
  DWORD DeleteServerAddress(const CAbifData& data, const _DEVSPEC& spec, WORD passcode, WORD lockKind);
  // Delete of the unused numbers and write of every record of one kind, in one message.
  DWORD DeleteWriteContact(const CAbifData& data, const _DEVSPEC& spec, WORD passcode, WORD lockKind);
  DWORD DeleteWriteEmail(const CAbifData& data, const _DEVSPEC& spec, WORD passcode, WORD lockKind);
  DWORD DeleteFax(const CAbifData& data, const _DEVSPEC& spec, WORD passcode, WORD lockKind);

  bool IsOpened() const { return m_opened != 0; }
  bool IsLocked() const { return m_locked != 0; }
  // 1 (the default): the commands use the enciphered transfers; 0: the plain ones.
  void SetEncrypted(bool encrypted) { m_encrypted = encrypted ? 1 : 0; }

 private:
  DWORD Exchange(const BYTE* request, DWORD requestLength, BYTE* reply, DWORD replyCapacity);
  DWORD SendOnly(const BYTE* request, DWORD requestLength);
  template <typename Build, typename Parse>
  DWORD RunWithReply(const char16_t* start, const char16_t* end, DWORD requestLength, DWORD replyCapacity, Build build,
                     Parse parse);
  template <typename Build>
  DWORD RunSendOnly(const char16_t* start, const char16_t* end, DWORD requestLength, Build build);

  CDumpLog& m_log;
  TransportFactory m_factory;
  std::unique_ptr<CDevAccess> m_transport;
  INT m_opened = 0;
  INT m_locked = 0;
  std::int16_t m_encrypted = 1;
};
