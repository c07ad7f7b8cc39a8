// The library's client of the machine's SOAP operation AioCmdBin: one process-wide object
// holding the endpoint, the generated proxy with its kept-alive connection, and the last
// reply. The network exchange uses it as a pipe of four functions: open, close, write
// (one SOAP call with the given bytes) and read (the reply's bytes, piece by piece).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

class AioCmdBinProxy;

// Results of the four functions (Windows-style failure codes).
inline constexpr DWORD AIO_E_NOINTERFACE = 0x80004002u;  // no instance
inline constexpr DWORD AIO_E_POINTER = 0x80004003u;      // missing buffer
inline constexpr DWORD AIO_E_BADREPLY = 0x80070009u;     // no usable reply attachment
inline constexpr DWORD AIO_E_OUTOFMEMORY = 0x8007000Eu;
inline constexpr DWORD AIO_E_NOTREADY = 0x80070015u;   // no endpoint, or no answer at SOAP level
inline constexpr DWORD AIO_E_HANDLEEOF = 0x80070026u;  // read past the end of the reply
inline constexpr DWORD AIO_E_NETFAULT = 0x8007003Au;   // a SOAP fault or another toolkit error
inline constexpr DWORD AIO_E_UNEXPECTED = 0x8000FFFFu;

// Service path of the machine's HTTP server.
inline constexpr std::string_view kAioServicePath = "/aio-svc/abook";
// How long one read or write of the connection may wait for the machine (connecting may
// take 10 seconds).
inline constexpr long kAioTransferTimeLimitMs = 30000;
// "Session Full" faults are retried this often, each after 1000 ms.
inline constexpr int kAioSessionFullRetries = 10;

// True for what the program's own address checks accept: a host name (letters, digits,
// hyphens and underscores, with an optional final dot), an IPv4 address (leading zeros
// allowed; the endpoint has it in plain decimal) or a bracketed IPv6 literal with an
// optional zone ("[fe80::1%eth0]"), each with an optional ":port". Only such an address
// is put into the endpoint URL.
bool IsValidMachineAddress(std::u16string_view address);

class aioNetAccess {
 public:
  aioNetAccess();
  virtual ~aioNetAccess();
  aioNetAccess(const aioNetAccess&) = delete;
  aioNetAccess& operator=(const aioNetAccess&) = delete;

  // Drops any reply, endpoint and client, then sets the endpoint
  // "http://<address>/aio-svc/abook". An address that is not valid gives 0x80070015.
  DWORD SetEndPoint(std::u16string_view address);
  // One call of AioCmdBin with `count` bytes as the request attachment.
  DWORD Call(const BYTE* data, DWORD count);
  // Up to *count bytes of the reply from the read position; *count receives the number copied.
  DWORD Read(BYTE* destination, DWORD* count);

  const std::string& EndPoint() const { return m_endpoint; }

 private:
  DWORD CallOnce(const BYTE* data, DWORD count, bool& sessionFull);
  void DropReply();

  std::vector<BYTE> m_reply;
  DWORD m_replySize = 0;
  DWORD m_readPosition = 0;
  std::string m_endpoint;
  std::unique_ptr<AioCmdBinProxy> m_client;
};

// The process-wide instance, guarded by one mutex. An open whose address is refused
// leaves no instance behind.
DWORD aioNetAccess_Open(std::u16string_view address);
// Sets the time limit of connections opened from now on (0 or less: the standard 30 s);
// tests use it to see a silent machine out quickly.
void aioNetAccess_SetTransferTimeLimit(long milliseconds);
DWORD aioNetAccess_Close();
DWORD aioNetAccess_Write(const BYTE* data, DWORD count);
DWORD aioNetAccess_Read(BYTE* destination, DWORD* count);
