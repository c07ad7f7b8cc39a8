// The simulated machine behind both front ends: takes one transfer (8-byte header and
// payload), deciphers and decodes the request, applies injected faults, carries the
// command out on the book and builds the reply header and payload.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "tools/machine-sim/Bytes.h"
#include "tools/machine-sim/FaultPlan.h"
#include "tools/machine-sim/MachineBook.h"
#include "tools/machine-sim/MachineProtocol.h"
#include "tools/machine-sim/PayloadCipher.h"
#include "tools/machine-sim/RequestLog.h"

namespace sim {

inline constexpr std::uint8_t kCommandTransfer = 0xD0;
inline constexpr std::uint8_t kCommandSend = 0xD1;
inline constexpr std::size_t kWireHeaderSize = 8;
inline constexpr std::size_t kExtStatusSize = 32;

// What a front end sends back for one transfer.
struct TransferReply {
  enum class Kind { Reply, SoapFault, Http, Drop, Raw, EmptyAttachment };
  Kind kind = Kind::Reply;
  std::array<std::uint8_t, kWireHeaderSize> header{};
  Bytes payload;  // reply payload; with status 2 the extended status
  std::string mimeType = "application/octet-stream";
  std::optional<std::string> faultReason;
  int httpStatus = 0;
  Bytes raw;
};

class Machine {
 public:
  Machine(MachineBook book, PayloadCipher cipher, ReplyFormat format, RequestLog& log);

  TransferReply HandleTransfer(Channel channel, const std::uint8_t* header, const Bytes& payload);
  // Still-image operations of the USB side: the result the stand-in returns (0 = done).
  std::uint32_t HandleStiOperation(const std::string& op, const std::string& detail);
  std::uint32_t DeviceStatus();

  FaultPlan& Faults() { return m_faults; }
  // With `on`, each request's log entry also carries the transfer as it arrived ("wire":
  // header and payload in hexadecimal), so that a client can send the same bytes again.
  void SetLogWire(bool on) { m_logWire = on; }
  void SetDeviceStatus(std::uint32_t status);
  void ReplaceBook(MachineBook book);
  // The book as one line of JSON.
  std::string BookText();
  void Save(const std::filesystem::path& path);

 private:
  TransferReply Answer(const std::uint8_t* header, bool encrypted, const std::optional<Fault>& fault,
                       TransferRecord& record);

  std::mutex m_mutex;
  MachineBook m_book;
  PayloadCipher m_cipher;
  ReplyFormat m_format;
  RequestLog& m_log;
  FaultPlan m_faults;
  bool m_logWire = false;
};

}  // namespace sim
