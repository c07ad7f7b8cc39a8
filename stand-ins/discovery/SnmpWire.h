// SNMP messages of the discovery library, encoded and decoded with net-snmp: one GET
// request of community-based SNMP (v1 or v2c) and the reply to it. The OIDs are those of
// MIB-II's system group.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kdr {

enum class SnmpVersion { V1, V2c };

// MIB-II system group (RFC 1213): sysObjectID.0, sysName.0, sysLocation.0.
enum class SystemObject { ObjectId, Name, Location };

struct SnmpValue {
  SystemObject object;
  // An OCTET STRING as its bytes, an OBJECT IDENTIFIER in dotted form; empty otherwise.
  std::string text;
};

struct SnmpReply {
  std::int32_t requestId = 0;
  long errorStatus = 0;
  std::vector<SnmpValue> values;  // only the variables of the system group asked for
};

// A GET request for `objects`; empty when net-snmp cannot encode it.
std::vector<std::uint8_t> BuildGetRequest(SnmpVersion version, const std::string& community, std::int32_t requestId,
                                          const std::vector<SystemObject>& objects);

// The reply in a received datagram: a GET response of community-based SNMP. Anything
// else (a request, a trap, SNMPv3, a malformed message) gives nothing.
std::optional<SnmpReply> ParseReply(const std::uint8_t* data, std::size_t length);

}  // namespace kdr
