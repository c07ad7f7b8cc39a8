// The simulator's log of decoded requests: one JSON object per line, appended and flushed
// as each request is answered, so that a test can read what the machine received.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "tools/machine-sim/FaultPlan.h"
#include "tools/machine-sim/MachineProtocol.h"

namespace sim {

// One transfer as the machine received and answered it.
struct TransferRecord {
  struct Reply {
    std::uint8_t status = 0;
    std::size_t length = 0;
  };
  Channel channel = Channel::Soap;
  // The transfer header's command, flags and payload length, as sent.
  std::uint8_t command = 0;
  std::uint8_t flags = 0;
  std::uint32_t length = 0;
  std::size_t payloadBytes = 0;
  DecodedRequest request;
  std::optional<std::string> fault;      // the fault injected, as written in the fault plan
  std::optional<bool> passcodeAccepted;  // set when the command was carried out
  std::optional<Reply> reply;            // set when a reply header went back
  std::optional<std::string> wire;       // header and payload in hex, when the wire is logged
};

// One still-image operation of the USB side.
struct StiRecord {
  std::string op;
  std::string name;  // the device name the operation gave, if any
  std::optional<std::string> fault;
  std::uint32_t result = 0;
};

class RequestLog {
 public:
  RequestLog() = default;
  ~RequestLog();
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;

  // Opens `path` for appending; false when it cannot be opened.
  bool Open(const std::filesystem::path& path);
  // Writes the entry with the next sequence number; nothing happens while no file is open.
  void Write(const TransferRecord& record);
  void Write(const StiRecord& record);

 private:
  template <typename Record>
  void WriteRecord(const Record& record);

  std::mutex m_mutex;
  std::FILE* m_file = nullptr;
  unsigned long m_sequence = 0;
};

}  // namespace sim
