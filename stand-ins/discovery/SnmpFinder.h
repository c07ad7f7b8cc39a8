// The network side of the discovery library: where a find pass sends its requests, the
// pass itself (one GET of sysObjectID.0 to every target, then every agent that answers
// within the time-out), and the GET of one agent's sysName.0 and sysLocation.0. Every wait
// ends early when the search's cancel signal is raised.
#pragma once

#include <sys/socket.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stand-ins/discovery/SnmpWire.h"

namespace kdr {

// Raised from any thread; wakes the waits of the search that owns it.
class CancelSignal {
 public:
  CancelSignal();
  ~CancelSignal();
  CancelSignal(const CancelSignal&) = delete;
  CancelSignal& operator=(const CancelSignal&) = delete;

  void Raise();
  bool Raised() const { return m_raised.load(); }
  // Readable once raised; -1 when no descriptor could be made (waits then poll the flag).
  int Fd() const { return m_fd; }

 private:
  std::atomic<bool> m_raised{false};
  int m_fd = -1;
};

struct Endpoint {
  sockaddr_storage address{};
  socklen_t length = 0;
};

struct FoundAgent {
  std::string address;   // numeric, as inet_ntop writes it (no IPv6 zone)
  std::string objectId;  // sysObjectID in dotted form, when the agent sent one
  std::string version;   // "SNMPv1" or "SNMPv2c": the version it answered
};

// Where an IPv4 pass sends: with no subnet, the broadcast address of every local IPv4
// network that has one; else the subnet address, taken as the broadcast of a local
// network when it is that network's own address, as x.y.z.255 when it ends in .0 and no
// local network holds it, and as one agent's address otherwise. Nothing for a text that
// is not a dotted IPv4 address.
std::optional<std::vector<Endpoint>> IPv4Targets(const char* subnet, std::uint16_t port);
// Where an IPv6 pass sends: with no subnet, the link-local all-nodes group ff02::1 on
// every local interface that is up and not loopback; else the given address (a zone
// after '%' picks the interface). Nothing for a text that is not an IPv6 literal.
std::optional<std::vector<Endpoint>> IPv6Targets(const char* subnet, std::uint16_t port);

enum class PassResult { Done, NoSocket, Cancelled };

// One find pass: sends the request to every target, then collects distinct answering
// agents until `timeoutMs` has passed (at most `maxAgents`).
PassResult FindAgents(int family, const std::vector<Endpoint>& targets, SnmpVersion version,
                      const std::string& community, std::uint32_t timeoutMs, const CancelSignal& cancel,
                      std::vector<FoundAgent>& found);

enum class QueryResult { Answered, NoAnswer, BadAddress, Cancelled };

// Asks the agent at the numeric `address` (family AF_INET or AF_INET6, AF_UNSPEC for
// either) for sysName.0 and sysLocation.0 and waits up to `timeoutMs` for its reply.
QueryResult QueryAgent(const std::string& address, int family, std::uint16_t port, SnmpVersion version,
                       const std::string& community, std::uint32_t timeoutMs, const CancelSignal& cancel,
                       std::string& name, std::string& location);

inline constexpr std::size_t kMaxAgentsPerPass = 1024;

}  // namespace kdr
