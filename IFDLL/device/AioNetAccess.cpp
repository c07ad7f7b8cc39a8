#include "IFDLL/device/AioNetAccess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <new>
#include <optional>
#include <utility>

#include "IFDLL/device/DeviceSleep.h"
#include "common/IpAddress.h"
#include "platform/base/Text.h"
#include "soapAioCmdBinProxy.h"

namespace {

constexpr std::size_t kMaxUrl = 260;
constexpr std::size_t kMaxHostName = 253;
constexpr std::size_t kMaxLabel = 63;
constexpr DWORD kSessionFullWaitMs = 1000;
constexpr char kSessionFull[] = "Session Full";
char kContentType[] = "application/octet-stream";

std::mutex g_instanceMutex;
aioNetAccess* g_instance = nullptr;

constexpr int kConnectTimeoutSeconds = 10;
std::atomic<long> g_transferTimeLimitMs{kAioTransferTimeLimitMs};

// The connection's reads and writes are limited in time by the socket itself: it is kept
// blocking with a receive and a send time limit, so each read or write of the toolkit is
// one system call, not a select followed by the call. The toolkit's own connect, with its
// time limit, opens the socket.
using OpenFunction = SOAP_SOCKET (*)(struct soap*, const char*, const char*, int);

// The toolkit's own connect, as a new context has it.
OpenFunction ToolkitOpen() {
  static const OpenFunction open = [] {
    const struct soap fresh;
    return fresh.fopen;
  }();
  return open;
}

SOAP_SOCKET OpenWithTimeLimits(struct soap* soap, const char* endpoint, const char* host, int port) {
  const SOAP_SOCKET socket = ToolkitOpen()(soap, endpoint, host, port);
  if (!soap_valid_socket(socket)) return socket;
  const long limitMs = g_transferTimeLimitMs.load();
  timeval limit{};
  limit.tv_sec = limitMs / 1000;
  limit.tv_usec = (limitMs % 1000) * 1000;
  const int flags = ::fcntl(socket, F_GETFL);
  if (flags < 0 || ((flags & O_NONBLOCK) != 0 && ::fcntl(socket, F_SETFL, flags & ~O_NONBLOCK) != 0) ||
      ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) != 0 ||
      ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) != 0) {
    // Without its time limits the connection could wait for ever; it is not used.
    soap->errnum = errno;
    soap->fclosesocket(soap, socket);
    soap->socket = SOAP_INVALID_SOCKET;
    soap->error = SOAP_TCP_ERROR;
    return SOAP_INVALID_SOCKET;
  }
  return socket;
}

// One read: what has arrived, up to `size` bytes; 0 at the end of the connection, on an
// error or when nothing came within the time limit.
size_t ReceiveWithTimeLimit(struct soap* soap, char* buffer, size_t size) {
  if (!soap_valid_socket(soap->socket)) return 0;
  for (;;) {
    const ssize_t got = ::recv(soap->socket, buffer, size, 0);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) {
      soap->errnum = errno;
      return 0;
    }
  }
}

// Writes all `size` bytes. A machine that has closed the connection gives an error, not a
// signal that would end the calling program.
int SendWithTimeLimit(struct soap* soap, const char* data, size_t size) {
  if (!soap_valid_socket(soap->socket)) return SOAP_EOF;
  while (size > 0) {
    const ssize_t put = ::send(soap->socket, data, size, MSG_NOSIGNAL);
    if (put > 0) {
      data += put;
      size -= static_cast<size_t>(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    soap->errnum = put < 0 ? errno : 0;
    return SOAP_EOF;
  }
  return SOAP_OK;
}

void UseSocketTimeLimits(struct soap& soap) {
  soap.connect_timeout = kConnectTimeoutSeconds;
  soap.send_timeout = 0;
  soap.recv_timeout = 0;
  soap.fopen = OpenWithTimeLimits;
  soap.frecv = ReceiveWithTimeLimit;
  soap.fsend = SendWithTimeLimit;
}

void DebugOutput(const char* text) { std::fputs(text, stderr); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// 1 to 5 digits, 1 to 65535.
bool IsPort(std::string_view text) {
  if (text.empty() || text.size() > 5) return false;
  unsigned value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value >= 1 && value <= 65535;
}

// An IPv4 address as the program's own check takes it (leading zeros allowed), written in
// plain decimal: a resolver would read a leading zero as octal.
std::optional<std::string> DecimalIPv4(std::string_view text) {
  if (!IsIPv4Address(qm::Utf8ToUtf16(text))) return std::nullopt;
  std::string decimal;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view part =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    unsigned value = 0;
    for (char c : part) value = value * 10 + static_cast<unsigned>(c - '0');
    if (!decimal.empty()) decimal += '.';
    decimal += std::to_string(value);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return decimal;
}

// Labels of letters, digits, hyphens and underscores (no hyphen at either end), with an
// optional final dot; a name made only of digits and dots must be an IPv4 address instead.
bool IsHostName(std::string_view text) {
  if (text.size() > 1 && text.back() == '.') text.remove_suffix(1);
  if (text.empty() || text.size() > kMaxHostName) return false;
  bool onlyDigitsAndDots = true;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view label =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (label.empty() || label.size() > kMaxLabel || label.front() == '-' || label.back() == '-') return false;
    for (char c : label) {
      if (!IsAlnum(c) && c != '-' && c != '_') return false;
      if (!IsDigit(c)) onlyDigitsAndDots = false;
    }
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return !onlyDigitsAndDots;
}

// Characters a zone of an IPv6 literal may hold in a URL: the unreserved ones.
bool IsZoneChar(char c) { return IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// "[literal]" or "[literal%zone]" with a non-empty zone of interface-name characters.
bool IsBracketedIPv6(std::string_view text) {
  if (text.size() < 4 || text.front() != '[' || text.back() != ']') return false;
  std::string_view inner = text.substr(1, text.size() - 2);
  if (const std::size_t percent = inner.find('%'); percent != std::string_view::npos) {
    const std::string_view zone = inner.substr(percent + 1);
    if (zone.empty()) return false;
    for (char c : zone) {
      if (!IsZoneChar(c)) return false;
    }
    inner = inner.substr(0, percent);
  }
  return !inner.empty() && IsIPv6Address(qm::Utf8ToUtf16(inner));
}

// Printable ASCII only; anything else cannot be part of a valid address.
std::optional<std::string> ToAscii(std::u16string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (char16_t c : text) {
    if (c <= 0x20 || c >= 0x7F) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  return ascii;
}

// The address as the endpoint's URL takes it, or nothing when it is no valid machine
// address: a host name, an IPv4 address or a bracketed IPv6 literal (with a zone or not),
// each with an optional ":port".
std::optional<std::string> EndpointAuthority(std::u16string_view address) {
  const std::optional<std::string> ascii = ToAscii(address);
  if (!ascii) return std::nullopt;
  std::string_view host = *ascii;
  if (!host.empty() && host.front() == '[') {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view rest = host.substr(close + 1);
    if (!rest.empty() && (rest.front() != ':' || !IsPort(rest.substr(1)))) return std::nullopt;
    if (!IsBracketedIPv6(host.substr(0, close + 1))) return std::nullopt;
    return *ascii;
  }
  std::string_view port;
  if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
    port = host.substr(colon);
    if (!IsPort(port.substr(1))) return std::nullopt;
    host = host.substr(0, colon);
  }
  if (std::optional<std::string> ipv4 = DecimalIPv4(host)) return *ipv4 + std::string(port);
  if (IsHostName(host)) return std::string(host) + std::string(port);
  return std::nullopt;
}

bool IsConnectionError(int error) {
  return error == SOAP_EOF || (error >= SOAP_NO_DATA && error <= SOAP_HTTP_METHOD) || error == SOAP_TCP_ERROR ||
         error == SOAP_HTTP_ERROR || (error >= 100 && error <= 599);
}

bool IsFault(int error) { return error == SOAP_CLI_FAULT || error == SOAP_SVR_FAULT || error == SOAP_FAULT; }

}  // namespace

bool IsValidMachineAddress(std::u16string_view address) { return EndpointAuthority(address).has_value(); }

aioNetAccess::aioNetAccess() = default;

aioNetAccess::~aioNetAccess() = default;

void aioNetAccess::DropReply() {
  m_reply.clear();
  m_reply.shrink_to_fit();
  m_replySize = 0;
  m_readPosition = 0;
}

DWORD aioNetAccess::SetEndPoint(std::u16string_view address) {
  DropReply();
  m_endpoint.clear();
  m_client.reset();
  const std::optional<std::string> authority = EndpointAuthority(address);
  if (!authority) return AIO_E_NOTREADY;
  std::string url = "http://" + *authority + "/";
  if (url.size() > kMaxUrl) return AIO_E_NOTREADY;
  url.pop_back();
  url += kAioServicePath;
  m_endpoint = std::move(url);
  return 0;
}

DWORD aioNetAccess::Call(const BYTE* data, DWORD count) {
  DropReply();
  if (data == nullptr) return AIO_E_POINTER;
  if (count > static_cast<DWORD>(INT_MAX)) return AIO_E_NETFAULT;
  if (!m_client) {
    if (m_endpoint.empty()) return AIO_E_NOTREADY;
    // MTOM on both directions: without it the toolkit would fall back to DIME.
    m_client = std::make_unique<AioCmdBinProxy>(m_endpoint.c_str(), SOAP_IO_KEEPALIVE | SOAP_ENC_MTOM);
    UseSocketTimeLimits(*m_client);
  }
  for (int retries = 0;; ++retries) {
    bool sessionFull = false;
    const DWORD result = CallOnce(data, count, sessionFull);
    if (!sessionFull || retries == kAioSessionFullRetries) return result;
    DeviceSleep(kSessionFullWaitMs);
  }
}

DWORD aioNetAccess::CallOnce(const BYTE* data, DWORD count, bool& sessionFull) {
  sessionFull = false;
  DWORD result = 0;
  try {
    ns1__DataType block;
    block.xop__Include.__ptr = const_cast<BYTE*>(data);
    block.xop__Include.__size = static_cast<int>(count);
    block.xop__Include.id = nullptr;
    block.xop__Include.type = kContentType;
    block.xop__Include.options = nullptr;
    block.xmime4__contentType = kContentType;
    _ns1__AioCmdBin request;
    request.Data = &block;
    _ns1__AioCmdBinResponse response;

    const int error = m_client->AioCmdBin(m_endpoint.c_str(), nullptr, &request, &response);
    if (error == SOAP_OK) {
      const ns1__DataType* reply = response.Data;
      if (reply != nullptr && reply->xop__Include.__ptr != nullptr && reply->xop__Include.__size > 0 &&
          reply->xop__Include.type != nullptr && strcasecmp(reply->xop__Include.type, kContentType) == 0) {
        const auto size = static_cast<DWORD>(reply->xop__Include.__size);
        m_reply.assign(reply->xop__Include.__ptr, reply->xop__Include.__ptr + size);
        m_replySize = size;
      } else {
        result = AIO_E_BADREPLY;
      }
    } else if (IsFault(error)) {
      const char* reason = m_client->soap_fault_string();
      sessionFull = reason != nullptr && strcasecmp(reason, kSessionFull) == 0;
      result = AIO_E_NETFAULT;
    } else if (IsConnectionError(error)) {
      result = AIO_E_NOTREADY;
    } else if (error == SOAP_EOM) {
      DebugOutput("AIO-SOAP: Bad alloc\n");
      result = AIO_E_OUTOFMEMORY;
    } else {
      result = AIO_E_NETFAULT;
    }
  } catch (const std::bad_alloc&) {
    DebugOutput("AIO-SOAP: Bad alloc\n");
    DropReply();
    result = AIO_E_OUTOFMEMORY;
  }
  // Release what the toolkit built for this call; the connection stays open.
  m_client->destroy();
  return result;
}

DWORD aioNetAccess::Read(BYTE* destination, DWORD* count) {
  if (count == nullptr) return AIO_E_POINTER;
  if (destination == nullptr) {
    *count = 0;
    return AIO_E_POINTER;
  }
  if (m_readPosition >= m_replySize) {
    *count = 0;
    return AIO_E_HANDLEEOF;
  }
  const DWORD take = std::min(*count, m_replySize - m_readPosition);
  std::copy_n(m_reply.data() + m_readPosition, take, destination);
  m_readPosition += take;
  *count = take;
  return 0;
}

void aioNetAccess_SetTransferTimeLimit(long milliseconds) {
  g_transferTimeLimitMs.store(milliseconds > 0 ? milliseconds : kAioTransferTimeLimitMs);
}

DWORD aioNetAccess_Open(std::u16string_view address) {
  std::lock_guard lock(g_instanceMutex);
  try {
    if (g_instance != nullptr) return 0;
    // An instance is kept only with an endpoint: one left without would take the next
    // operation's open as done and fail its every call.
    auto instance = std::make_unique<aioNetAccess>();
    const DWORD result = instance->SetEndPoint(address);
    if (result == 0) g_instance = instance.release();
    return result;
  } catch (const std::bad_alloc&) {
    return AIO_E_OUTOFMEMORY;
  } catch (...) {
    return AIO_E_UNEXPECTED;
  }
}

DWORD aioNetAccess_Close() {
  std::lock_guard lock(g_instanceMutex);
  try {
    delete std::exchange(g_instance, nullptr);
    return 0;
  } catch (...) {
    return AIO_E_UNEXPECTED;
  }
}

DWORD aioNetAccess_Write(const BYTE* data, DWORD count) {
  std::lock_guard lock(g_instanceMutex);
  try {
    if (g_instance == nullptr) return AIO_E_NOINTERFACE;
    return g_instance->Call(data, count);
  } catch (const std::bad_alloc&) {
    return AIO_E_OUTOFMEMORY;
  } catch (...) {
    return AIO_E_UNEXPECTED;
  }
}

DWORD aioNetAccess_Read(BYTE* destination, DWORD* count) {
  std::lock_guard lock(g_instanceMutex);
  try {
    if (g_instance == nullptr) {
      if (count != nullptr) *count = 0;
      return AIO_E_NOINTERFACE;
    }
    return g_instance->Read(destination, count);
  } catch (...) {
    return AIO_E_UNEXPECTED;
  }
}
