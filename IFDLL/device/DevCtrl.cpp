/*
 * Drives an address-book conversation with one machine over a USB or network transport, and hands
 * the building and parsing of messages to the codec functions. A caller opens the connection with
 * Initialize, takes the lock, runs commands, then unlocks and disposes; the m_opened and m_locked
 * flags let the destructor finish whatever was left open. ReadSpec comes before the commands that
 * take a _DEVSPEC, because their limits and buffer sizes come from it. Commands go through one of
 * two templates, one that exchanges a request for a reply and one that only sends, and a failing
 * step ends the command with its own status.
 */
#include "IFDLL/device/DevCtrl.h"

#include <string.h>

#include <new>
#include <vector>

#include "IFDLL/device/DevAccessNet.h"
#include "IFDLL/device/DevAccessUSB.h"
#include "Tolvexa.h"

namespace {

constexpr int kDev = CDumpLog::kCategoryDevice;

// The network transport's ready answer: the only status value logged as success.
constexpr DWORD kNetworkReady = ABIF_DEVICE_READY | 1u;

// A message buffer. Requests carry the passcode and replies and writes the servers'
// passwords, so the bytes are wiped before the memory goes back.
struct MessageBuffer {
  // The destructor wipes only the block held at the end. Growing a filled vector would free its
  // old block unwiped, so size each buffer once, through Allocate, before anything is written to
  // it.
  std::vector<BYTE> bytes;
  // A plain memset just before the memory is freed may be removed by the compiler as a dead store;
  // explicit_bzero is not.
  ~MessageBuffer() { explicit_bzero(bytes.data(), bytes.size()); }
};

// A zero-filled buffer, or nothing when memory runs out.
bool Allocate(MessageBuffer& buffer, DWORD size) {
  try {
    // The zeros matter for replies: the parser is given the whole buffer, so bytes the transport
    // leaves untouched read as zero and not as old heap contents.
    buffer.bytes.assign(size, 0);
    return true;
  } catch (const std::bad_alloc&) {
    // Both exceptions become a false return, so callers report ABIF_ERR_MEMORY; length_error is
    // what assign throws for a size above the vector's maximum.
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

}  // namespace

// The non-throwing new gives an empty pointer when memory runs out, which Initialize reports as
// ABIF_ERR_MEMORY.
std::unique_ptr<CDevAccess> CDevCtrl::CreateTransport(bool network) {
  if (network) return std::unique_ptr<CDevAccess>(new (std::nothrow) CDevAccessNet);
  return std::unique_ptr<CDevAccess>(new (std::nothrow) CDevAccessUSB);
}

// An empty factory is accepted here, but Initialize then fails with ABIF_ERR_MEMORY; there is no
// fallback to CreateTransport.
CDevCtrl::CDevCtrl(CDumpLog& log, TransportFactory factory) : m_log(log), m_factory(std::move(factory)) {}

CDevCtrl::~CDevCtrl() {
  // Unlock has to come first, since Dispose drops the transport and clears m_opened, after which
  // Unlock does nothing. The statuses of both calls are discarded here.
  if (m_opened != 0 && m_locked != 0) Unlock();
  if (m_opened != 0) Dispose();
}

// ---- Connection steps ----

DWORD CDevCtrl::Initialize(BOOL useNetwork, std::u16string_view address, std::u16string_view deviceName) {
  m_log.Info(kDev, u"    Initialize: Start\n");
  // Stays the result when there is no factory or the factory returns no transport.
  DWORD result = ABIF_ERR_MEMORY;
  // Both conditions are needed: the flag set with an empty address gives false, and so does an
  // address with the flag clear.
  const bool network = useNetwork != 0 && !address.empty();
  m_transport = m_factory ? m_factory(network) : nullptr;
  if (m_transport) {
    // With the network flag and no address the USB transport gets the device name.
    result = m_transport->Open(network ? address : deviceName);
    if (result == ABIF_OK) {
      m_opened = 1;
    } else {
      // A transport that failed to open is dropped without Close, so later calls find no transport
      // and m_opened is not set.
      m_transport.reset();
    }
  }
  m_log.Result(result == ABIF_OK, kDev, u"    Initialize: End(0x%x)\n", result);
  return result;
}

DWORD CDevCtrl::Lock() {
  m_log.Info(kDev, u"    Lock: Start\n");
  const DWORD result = m_transport ? m_transport->Lock() : ABIF_ERR_MEMORY;
  // Set only on success, so after a first Lock that fails, Unlock returns ABIF_OK without
  // contacting the machine.
  if (result == ABIF_OK) m_locked = 1;
  m_log.Result(result == ABIF_OK, kDev, u"    Lock: End(0x%x)\n", result);
  return result;
}

DWORD CDevCtrl::GetStatus() {
  m_log.Info(kDev, u"    GetStatus: Start\n");
  const DWORD result = m_transport ? m_transport->GetStatus() : ABIF_ERR_MEMORY;
  // The comparison affects only the log line. The caller gets the transport's status unchanged and
  // must interpret it itself, as ABIF_OK is not the value tested for here.
  m_log.Result(result == kNetworkReady, kDev, u"    GetStatus: End(0x%x)\n", result);
  return result;
}

DWORD CDevCtrl::Unlock() {
  // With nothing to release this is a success and writes no log lines, so calling it twice is
  // harmless.
  if (m_opened == 0 || m_locked == 0) return ABIF_OK;
  m_log.Info(kDev, u"    Unlock: Start\n");
  const DWORD result = m_transport ? m_transport->Unlock() : ABIF_ERR_MEMORY;
  // Cleared even when the transport reports a failure, so neither a second call nor the destructor
  // tries again.
  m_locked = 0;
  m_log.Result(result == ABIF_OK, kDev, u"    Unlock: End(0x%x)\n", result);
  return result;
}

DWORD CDevCtrl::Dispose() {
  // Call Unlock before this while a lock is held; once m_opened is 0, Unlock returns early and
  // sends nothing.
  if (m_opened == 0) return ABIF_OK;
  m_log.Info(kDev, u"    Dispose: Start\n");
  const DWORD result = m_transport ? m_transport->Close() : ABIF_ERR_MEMORY;
  // The transport goes away whatever Close returned, so a failed close is reported once and cannot
  // be retried.
  m_transport.reset();
  m_opened = 0;
  m_log.Result(result == ABIF_OK, kDev, u"    Dispose: End(0x%x)\n", result);
  return result;
}

// ---- Transfers ----

DWORD CDevCtrl::Exchange(const BYTE* request, DWORD requestLength, BYTE* reply, DWORD replyCapacity) {
  // ABIF_ERR_MEMORY also stands for "no transport", as before Initialize or after Dispose, not
  // just for a failed allocation.
  if (!m_transport) return ABIF_ERR_MEMORY;
  // m_encrypted is read on each transfer, so a change applies from the next command on. Only a
  // status comes back, not the number of bytes received.
  return m_encrypted != 0 ? m_transport->TransferEncrypted(request, requestLength, reply, replyCapacity)
                          : m_transport->Transfer(request, requestLength, reply, replyCapacity);
}

DWORD CDevCtrl::SendOnly(const BYTE* request, DWORD requestLength) {
  if (!m_transport) return ABIF_ERR_MEMORY;
  // Makes the same choice as Exchange, but no reply buffer is involved, so the result is just what
  // the transport says about sending.
  return m_encrypted != 0 ? m_transport->SendEncrypted(request, requestLength)
                          : m_transport->Send(request, requestLength);
}

// One command with a reply: build, transfer, parse, with its start and end lines.
template <typename Build, typename Parse>
DWORD CDevCtrl::RunWithReply(const char16_t* start, const char16_t* end, DWORD requestLength, DWORD replyCapacity,
                             Build build, Parse parse) {
  // The caller's length functions have already run by now, as they are arguments of this call.
  m_log.Info(kDev, start);
  MessageBuffer request;
  MessageBuffer reply;
  DWORD result = ABIF_ERR_MEMORY;
  // If the second allocation fails, the first buffer is still wiped and freed by its destructor,
  // and the end line is still logged.
  if (Allocate(request, requestLength) && Allocate(reply, replyCapacity)) {
    result = build(std::span<BYTE>(request.bytes));
    // A request the builder refuses is never sent, and a failed transfer is never parsed.
    if (result == ABIF_OK) result = Exchange(request.bytes.data(), requestLength, reply.bytes.data(), replyCapacity);
    // The span covers the full reply capacity, not the length the machine sent.
    if (result == ABIF_OK) result = parse(std::span<const BYTE>(reply.bytes));
  }
  m_log.Result(result == ABIF_OK, kDev, end, result);
  return result;
}

// One send-only command; a failed allocation returns without an end line.
template <typename Build>
DWORD CDevCtrl::RunSendOnly(const char16_t* start, const char16_t* end, DWORD requestLength, Build build) {
  m_log.Info(kDev, start);
  MessageBuffer request;
  if (!Allocate(request, requestLength)) return ABIF_ERR_MEMORY;
  // The builder needs at least the length computed by the caller, so both must use the same data
  // and spec. With 33 servers against a capacity of 32 it returns ABIF_ERR_LIMIT and nothing is
  // sent.
  DWORD result = build(std::span<BYTE>(request.bytes));
  if (result == ABIF_OK) result = SendOnly(request.bytes.data(), requestLength);
  m_log.Result(result == ABIF_OK, kDev, end, result);
  return result;
}

// ---- Commands with a reply ----

DWORD CDevCtrl::CheckPasswordLock(WORD lockKindAsked, WORD* lockKindInUse) {
  // The request carries neither a passcode nor the lock kind asked about; lockKindAsked is applied
  // only when the reply is parsed.
  return RunWithReply(
      u"    CheckPasswordLock: Start\n", u"    CheckPasswordLock: End(0x%x)\n", kCheckPasswordRequestLength,
      kCheckPasswordReplyCapacity, [](std::span<BYTE> out) { return MakeCheckPasswordLockRequest(out); },
      [&](std::span<const BYTE> reply) { return ParseCheckPasswordLockReply(lockKindAsked, reply, lockKindInUse); });
}

DWORD CDevCtrl::CheckPassword(WORD passcode, WORD lockKind) {
  return RunWithReply(
      u"    CheckPassword: Start\n", u"    CheckPassword: End(0x%x)\n", kCheckPasswordRequestLength,
      kCheckPasswordReplyCapacity,
      [&](std::span<BYTE> out) { return MakeCheckPasswordRequest(passcode, lockKind, out); },
      [](std::span<const BYTE> reply) { return ParseCheckPasswordReply(reply); });
}

DWORD CDevCtrl::ReadSpec(_DEVSPEC* spec, WORD passcode, WORD lockKind) {
  return RunWithReply(
      u"    ReadSpec: Start\n", u"    ReadSpec: End(0x%x)\n", kReadSpecRequestLength, kReadSpecReplyCapacity,
      [&](std::span<BYTE> out) { return MakeReadSpecRequest(passcode, lockKind, out); },
      [&](std::span<const BYTE> reply) {
        // When parsing fails the bounding is skipped, so a caller must not size anything from
        // *spec after an error.
        const DWORD result = ParseReadSpecReply(reply, spec);
        // Everything sized from the capacities is sized from bounded ones.
        if (result == ABIF_OK) BoundCapacities(*spec);
        return result;
      });
}

DWORD CDevCtrl::ReadContact(const _DEVSPEC& spec, CAbifData& data, WORD passcode, WORD lockKind) {
  // With the bounded maximum of 120 contacts, the entries alone take 120 * 212 = 25440 bytes of
  // the reply. On an error, data may already hold some of the contacts.
  return RunWithReply(
      u"    ReadContact: Start\n", u"    ReadContact: End(0x%x)\n", kReadNumberedRequestLength,
      ReadContactReplyCapacity(spec),
      [&](std::span<BYTE> out) { return MakeReadContactRequest(spec, passcode, lockKind, out); },
      [&](std::span<const BYTE> reply) { return ParseReadContactReply(data, reply); });
}

DWORD CDevCtrl::ReadEMail(const _DEVSPEC& spec, CAbifData& data, WORD passcode, WORD lockKind) {
  return RunWithReply(
      u"    ReadEMail: Start\n", u"    ReadEMail: End(0x%x)\n", kReadNumberedRequestLength,
      ReadEMailReplyCapacity(spec),
      [&](std::span<BYTE> out) { return MakeReadEMailRequest(spec, passcode, lockKind, out); },
      [&](std::span<const BYTE> reply) { return ParseReadEMailReply(data, reply); });
}

DWORD CDevCtrl::ReadFax(const _DEVSPEC& spec, CAbifData& data, WORD passcode, WORD lockKind) {
  return RunWithReply(
      u"    ReadFax: Start\n", u"    ReadFax: End(0x%x)\n", kReadNumberedRequestLength, ReadFaxReplyCapacity(spec),
      [&](std::span<BYTE> out) { return MakeReadFaxRequest(spec, passcode, lockKind, out); },
      [&](std::span<const BYTE> reply) { return ParseReadFaxReply(data, reply); });
}

DWORD CDevCtrl::ReadServerAddress(const _DEVSPEC& spec, CAbifData& data, WORD passcode, WORD lockKind) {
  return RunWithReply(
      u"    ReadServerAddress: Start\n", u"    ReadServerAddress: End(0x%x)\n", kReadSingleRequestLength,
      ReadServerAddressReplyCapacity(spec),
      [&](std::span<BYTE> out) { return MakeReadServerAddressRequest(spec, passcode, lockKind, out); },
      [&](std::span<const BYTE> reply) { return ParseReadServerAddressReply(data, reply); });
}

DWORD CDevCtrl::ReadEMailSubject(const _DEVSPEC& spec, CAbifData& data, WORD passcode, WORD lockKind) {
  // The reply size is fixed, as there is a single subject: 14 header + 6 section + 52 entry bytes
  // = 72.
  return RunWithReply(
      u"    ReadEMailSubject: Start\n", u"    ReadEMailSubject: End(0x%x)\n", kReadSingleRequestLength,
      kReadEMailSubjectReplyCapacity,
      [&](std::span<BYTE> out) { return MakeReadEMailSubjectRequest(spec, passcode, lockKind, out); },
      [&](std::span<const BYTE> reply) { return ParseReadEMailSubjectReply(data, reply); });
}

DWORD CDevCtrl::ReadEMailBody(const _DEVSPEC& spec, CAbifData& data, WORD passcode, WORD lockKind) {
  // Sized like the subject reply, with a 202-byte entry: 14 + 6 + 202 = 222.
  return RunWithReply(
      u"    ReadEMailBody: Start\n", u"    ReadEMailBody: End(0x%x)\n", kReadSingleRequestLength,
      kReadEMailBodyReplyCapacity,
      [&](std::span<BYTE> out) { return MakeReadEMailBodyRequest(spec, passcode, lockKind, out); },
      [&](std::span<const BYTE> reply) { return ParseReadEMailBodyReply(data, reply); });
}

// ---- Send-only commands ----

DWORD CDevCtrl::WriteServerAddress(const CAbifData& data, WORD passcode, WORD lockKind) {
  // No reply is read for this or the commands below, so ABIF_OK means the transport reported a
  // successful send, not that the machine confirmed the change.
  return RunSendOnly(u"    WriteServerAddress: Start\n", u"    WriteServerAddress: End(0x%x)\n",
                     WriteServerAddressRequestLength(data),
                     [&](std::span<BYTE> out) { return MakeWriteServerAddressRequest(data, passcode, lockKind, out); });
}

DWORD CDevCtrl::WriteEMailSubject(const CAbifData& data, WORD passcode, WORD lockKind) {
  return RunSendOnly(u"    WriteEMailSubject: Start\n", u"    WriteEMailSubject: End(0x%x)\n",
                     WriteEMailSubjectRequestLength(data),
                     [&](std::span<BYTE> out) { return MakeWriteEMailSubjectRequest(data, passcode, lockKind, out); });
}

DWORD CDevCtrl::WriteEMailBody(const CAbifData& data, WORD passcode, WORD lockKind) {
  return RunSendOnly(u"    WriteEMailBody: Start\n", u"    WriteEMailBody: End(0x%x)\n",
                     WriteEMailBodyRequestLength(data),
                     [&](std::span<BYTE> out) { return MakeWriteEMailBodyRequest(data, passcode, lockKind, out); });
}

DWORD CDevCtrl::DeleteServerAddress(const CAbifData& data, const _DEVSPEC& spec, WORD passcode, WORD lockKind) {
  return RunSendOnly(u"    DeleteServerAddress: Start\n", u"    DeleteServerAddress: End(0x%x)\n",
                     DeleteServerAddressRequestLength(data, spec), [&](std::span<BYTE> out) {
                       // Unlike the plain write, the builder also gets the spec, so data with more
                       // servers than the machine holds is refused before sending.
                       return MakeDeleteServerAddressRequest(data, spec, passcode, lockKind, out);
                     });
}

DWORD CDevCtrl::DeleteWriteContact(const CAbifData& data, const _DEVSPEC& spec, WORD passcode, WORD lockKind) {
  return RunSendOnly(u"    DeleteWriteContact: Start\n", u"    DeleteWriteContact: End(0x%x)\n",
                     DeleteWriteContactRequestLength(data, spec), [&](std::span<BYTE> out) {
                       return MakeDeleteWriteContactRequest(data, spec, passcode, lockKind, out);
                     });
}

DWORD CDevCtrl::DeleteWriteEmail(const CAbifData& data, const _DEVSPEC& spec, WORD passcode, WORD lockKind) {
  return RunSendOnly(
      u"    DeleteWriteEmail: Start\n", u"    DeleteWriteEmail: End(0x%x)\n", DeleteWriteEmailRequestLength(data, spec),
      [&](std::span<BYTE> out) { return MakeDeleteWriteEmailRequest(data, spec, passcode, lockKind, out); });
}

// The fax groups' end line names the command "DeleteWriteFax", as the log has always read.
DWORD CDevCtrl::DeleteFax(const CAbifData& data, const _DEVSPEC& spec, WORD passcode, WORD lockKind) {
  // A log search for this command's result has to look for "DeleteWriteFax", since the start and
  // end lines differ.
  return RunSendOnly(u"    DeleteFax: Start\n", u"    DeleteWriteFax: End(0x%x)\n", DeleteFaxRequestLength(data, spec),
                     [&](std::span<BYTE> out) { return MakeDeleteFaxRequest(data, spec, passcode, lockKind, out); });
}
