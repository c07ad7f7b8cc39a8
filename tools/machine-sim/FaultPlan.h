// Faults the simulated machine injects, each for a number of matching requests: reply
// statuses, "Session Full" and other SOAP faults, HTTP errors, dropped connections,
// empty or mistyped attachments, raw replies, bad checksums, a wrong payload key, slow
// replies, and failures of the still-image commands on the USB side.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/machine-sim/Bytes.h"

namespace sim {

enum class Channel { Soap, Usb };

struct Fault {
  enum class Kind {
    Status,
    SessionFull,
    SoapFault,
    Http,
    Drop,
    EmptyAttachment,
    Mime,
    Raw,
    BadChecksum,
    WrongKey,
    Delay,
    Sti
  };
  Kind kind = Kind::Status;
  std::uint32_t value = 0;          // status byte, HTTP code, still-image result or delay in ms
  std::optional<std::string> text;  // fault reason or MIME type
  Bytes raw;
  int remaining = 1;    // -1: every matching request
  std::string command;  // only requests of this command (machine command, or USB operation for sti)
  std::optional<Channel> channel;
  std::uint8_t flags = 0;  // reply flags byte with a status
  std::uint8_t extClass = 0, extDetail1 = 0, extDetail2 = 0;
  std::optional<std::uint32_t> extLength;  // bytes of extended status sent with status 2
  std::string spec;                        // as given, for the request log
};

// Parses "<kind>[=<value>] [count=<k>|count=always] [cmd=<name>] [channel=soap|usb] [flags=<n>]
// [class=<n>] [detail=<n>,<n>] [extlen=<n>] [reason=<text>]"; values may be double-quoted.
std::optional<Fault> ParseFault(std::string_view spec, std::string& error);

class FaultPlan {
 public:
  void Add(Fault fault);
  void Clear();
  // The first pending fault that applies to a transfer of `command` on `channel`, used up by one.
  std::optional<Fault> TakeForTransfer(Channel channel, const std::string& command);
  // The first pending still-image fault for the USB operation `op`.
  std::optional<Fault> TakeForSti(const std::string& op);

 private:
  std::optional<Fault> Take(bool (*applies)(const Fault&, Channel), Channel channel, const std::string& command);

  std::mutex m_mutex;
  std::vector<Fault> m_faults;
};

// Help text of the fault syntax, shared by --help and the control channel.
extern const char* const kFaultHelp;

}  // namespace sim
