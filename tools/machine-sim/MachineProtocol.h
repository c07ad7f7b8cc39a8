// The machine's side of the address-book messages: decodes a request message (14-byte
// header, sections, entries and numbers), names its command, and carries it out on the
// book, building the reply message with the machine's header and checksum.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/machine-sim/Bytes.h"
#include "tools/machine-sim/MachineBook.h"

namespace sim {

// Reply statuses of the machine.
inline constexpr std::uint8_t kStatusOk = 0;
inline constexpr std::uint8_t kStatusExtended = 2;
inline constexpr std::uint8_t kStatusAuth = 0x81;
inline constexpr std::uint8_t kStatusBadData = 0x86;
inline constexpr std::uint8_t kStatusDelayed = 0x87;

// Section kinds and operations.
inline constexpr std::uint8_t kKindContact = 0, kKindEmailGroup = 1, kKindServer = 2, kKindFaxGroup = 3,
                              kKindSubject = 4, kKindBody = 5, kKindLock = 6;
inline constexpr std::uint8_t kOpSpec = 0, kOpData = 1, kOpDelete = 2;
// Locks a request may name; with none named it carries no passcode.
inline constexpr std::uint16_t kLockNone = 0, kLockPanel = 1, kLockScanFax = 2;

struct RequestSection {
  std::uint8_t op = 0;
  std::uint8_t kind = 0;
  std::uint16_t start = 0;
  std::uint16_t count = 0;
  bool write = false;
  std::vector<std::uint16_t> numbers;
  std::vector<std::pair<std::uint16_t, Contact>> contacts;
  std::vector<std::pair<std::uint16_t, Group>> groups;
  std::vector<std::pair<std::uint16_t, Server>> servers;
  std::vector<std::string> texts;
};

struct DecodedRequest {
  bool valid = false;
  std::string error;
  std::string command = "invalid";
  std::uint16_t messageClass = 0;
  std::uint16_t lockKind = 0;
  std::uint16_t passcode = 0;
  std::vector<RequestSection> sections;
};

// How the machine writes its reply header: 14 bytes with a checksum, or the short 10-byte
// form without one.
struct ReplyFormat {
  bool shortHeader = false;
  bool checksum = true;
};

struct ExecuteResult {
  std::uint8_t status = kStatusOk;
  Bytes reply;  // the reply message when status is 0
  bool passcodeAccepted = true;
};

DecodedRequest DecodeRequest(const Bytes& message);
ExecuteResult ExecuteRequest(MachineBook& book, const DecodedRequest& request, const ReplyFormat& format);

// The wrapping sum of the BE16 words from byte 14 on, as the reply checksum.
std::uint32_t MessageChecksum(const Bytes& message);

}  // namespace sim
