/*
 * Works out which UDP endpoints to ask, sends them an SNMP GET and matches the replies. A find
 * pass sends one request to each endpoint from IPv4Targets or IPv6Targets and collects senders
 * until the deadline, since it cannot know how many will answer; QueryAgent asks one agent and
 * returns on its first matching reply. Both recognise their replies by a random request id and
 * wait in WaitReadable, which watches the socket together with the caller's CancelSignal. Sockets
 * are opened per call, so replies to an earlier call do not reach a later one's socket by design
 * of the id check as well.
 */
#include "stand-ins/discovery/SnmpFinder.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>

namespace kdr {

namespace {

using Clock = std::chrono::steady_clock;

// No UDP payload is longer than this, so a received datagram is not cut short.
constexpr std::size_t kMaxDatagram = 65535;
// Without a cancel descriptor a wait still looks at the flag this often.
constexpr int kFlagPollMs = 50;

// Owns the descriptor and closes it on every way out of a pass. Copying is disabled because two
// owners would close it twice. Fd() is negative when the socket could not be opened.
class Socket {
 public:
  explicit Socket(int family) : m_fd(socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (m_fd >= 0) close(m_fd);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int Fd() const { return m_fd; }

 private:
  int m_fd;
};

struct IfAddrsDeleter {
  void operator()(ifaddrs* list) const { freeifaddrs(list); }
};
using IfAddrsPtr = std::unique_ptr<ifaddrs, IfAddrsDeleter>;

// Null when the list cannot be read. The callers then treat it like a host without interfaces,
// since their loops simply do not run.
IfAddrsPtr LocalAddresses() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return nullptr;
  return IfAddrsPtr(list);
}

// Masked to 31 bits so the id is not negative. The generator is per thread, so concurrent searches
// need no lock for it.
std::int32_t NewRequestId() {
  static thread_local std::mt19937 random{std::random_device{}()};
  return static_cast<std::int32_t>(random() & 0x7FFFFFFF);
}

Endpoint IPv4Endpoint(in_addr address, std::uint16_t port) {
  Endpoint endpoint;
  auto* in = reinterpret_cast<sockaddr_in*>(&endpoint.address);
  in->sin_family = AF_INET;
  in->sin_port = htons(port);
  in->sin_addr = address;
  endpoint.length = sizeof(sockaddr_in);
  return endpoint;
}

// Compares family, port and address field by field, because the structures also hold parts that do
// not identify the sender, such as padding. For IPv6 the scope id and flow label are left out of
// the comparison.
bool SameEndpoint(const Endpoint& a, const sockaddr_storage& b, socklen_t length) {
  if (a.length != length || a.address.ss_family != b.ss_family) return false;
  if (b.ss_family == AF_INET) {
    const auto& x = reinterpret_cast<const sockaddr_in&>(a.address);
    const auto& y = reinterpret_cast<const sockaddr_in&>(b);
    return x.sin_port == y.sin_port && x.sin_addr.s_addr == y.sin_addr.s_addr;
  }
  const auto& x = reinterpret_cast<const sockaddr_in6&>(a.address);
  const auto& y = reinterpret_cast<const sockaddr_in6&>(b);
  return x.sin6_port == y.sin6_port && std::memcmp(&x.sin6_addr, &y.sin6_addr, sizeof x.sin6_addr) == 0;
}

// Empty for a family other than IPv4 and IPv6. An IPv6 scope is not part of the text.
std::string NumericAddress(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
  } else if (address.ss_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
  }
  return text;
}

// Waits until the socket is readable, the deadline passes or the search is cancelled.
enum class Readiness { Readable, Timeout, Cancelled };
Readiness WaitReadable(int fd, Clock::time_point deadline, const CancelSignal& cancel) {
  while (true) {
    // Checked first on each round, so a cancel wins over both a waiting datagram and an expired
    // deadline.
    if (cancel.Raised()) return Readiness::Cancelled;
    // Rounded up: with 0.3 ms left, rounding down would give 0 and report the timeout early. The
    // time left is worked out anew each round, so interrupted waits do not extend the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return Readiness::Timeout;
    std::array<pollfd, 2> fds{pollfd{fd, POLLIN, 0}, pollfd{cancel.Fd(), POLLIN, 0}};
    const nfds_t count = cancel.Fd() >= 0 ? 2 : 1;
    const int wait =
        cancel.Fd() >= 0 ? static_cast<int>(left) : static_cast<int>(std::min<long long>(left, kFlagPollMs));
    const int ready = poll(fds.data(), count, wait);
    // An interrupted poll goes round again; any other failure ends the wait as a timeout.
    if (ready < 0 && errno != EINTR) return Readiness::Timeout;
    // A wake-up from the cancel descriptor alone falls through to the next round, where the flag
    // is found set.
    if (ready > 0 && (fds[0].revents & POLLIN)) return Readiness::Readable;
  }
}

// False when the datagram was not sent whole. Callers here ignore the result: a target that cannot
// be reached then looks like one that does not answer.
bool Send(int fd, const std::vector<std::uint8_t>& message, const Endpoint& to) {
  return sendto(fd, message.data(), message.size(), 0, reinterpret_cast<const sockaddr*>(&to.address), to.length) ==
         static_cast<ssize_t>(message.size());
}

// Empty when the agent left the object out of its reply, so a missing value and an empty one look
// alike to the caller.
std::string ValueOf(const SnmpReply& reply, SystemObject object) {
  for (const SnmpValue& value : reply.values) {
    if (value.object == object) return value.text;
  }
  return {};
}

// The local IPv4 network holding `address`, as (network, mask), when there is one.
std::optional<std::pair<in_addr_t, in_addr_t>> LocalNetworkOf(in_addr_t address, const ifaddrs* list) {
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_netmask == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    const in_addr_t local = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr;
    const in_addr_t mask = reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask)->sin_addr.s_addr;
    // Address and mask are both in network byte order, so they can be combined without conversion.
    // The first matching interface wins.
    if ((local & mask) == (address & mask)) return std::make_pair(local & mask, mask);
  }
  return std::nullopt;
}

}  // namespace

// If no eventfd can be had, m_fd is negative and the signal still works through its flag, which
// WaitReadable then polls.
CancelSignal::CancelSignal() : m_fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CancelSignal::~CancelSignal() {
  if (m_fd >= 0) close(m_fd);
}

void CancelSignal::Raise() {
  // The flag is set before the descriptor is written. In the other order a waiter could wake, find
  // the flag still clear and go back to waiting. Nothing in the wait reads the eventfd, so it
  // stays readable for later waits.
  m_raised.store(true);
  if (m_fd >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(m_fd, &one, sizeof one);
  }
}

std::optional<std::vector<Endpoint>> IPv4Targets(const char* subnet, std::uint16_t port) {
  std::vector<Endpoint> targets;
  const IfAddrsPtr local = LocalAddresses();
  // No subnet means each local network: one broadcast endpoint per interface that is up, can
  // broadcast and is not loopback.
  if (subnet == nullptr || *subnet == '\0') {
    for (const ifaddrs* entry = local.get(); entry; entry = entry->ifa_next) {
      if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
      if (!(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK) || !(entry->ifa_flags & IFF_BROADCAST) ||
          entry->ifa_broadaddr == nullptr) {
        continue;
      }
      const in_addr broadcast = reinterpret_cast<const sockaddr_in*>(entry->ifa_broadaddr)->sin_addr;
      // Two interfaces or addresses on the same network share a broadcast address, and asking it
      // twice would only bring duplicate replies.
      const bool known = std::any_of(targets.begin(), targets.end(), [&](const Endpoint& target) {
        return reinterpret_cast<const sockaddr_in&>(target.address).sin_addr.s_addr == broadcast.s_addr;
      });
      if (!known) targets.push_back(IPv4Endpoint(broadcast, port));
    }
    return targets;
  }
  in_addr address{};
  if (inet_pton(AF_INET, subnet, &address) != 1) return std::nullopt;
  in_addr target = address;
  if (const auto network = LocalNetworkOf(address.s_addr, local.get())) {
    const auto [base, mask] = *network;
    // The network's own address stands for the whole network and becomes its broadcast address;
    // with a 24-bit mask a final 0 turns into 255. Any other address on a local network is asked
    // as a single host, even one ending in 0 under a shorter mask. A full mask describes one host
    // and has nothing to widen.
    if (address.s_addr == base && mask != INADDR_BROADCAST) target.s_addr = base | ~mask;
  } else if ((ntohl(address.s_addr) & 0xFF) == 0) {
    target.s_addr = htonl(ntohl(address.s_addr) | 0xFF);
  }
  targets.push_back(IPv4Endpoint(target, port));
  return targets;
}

std::optional<std::vector<Endpoint>> IPv6Targets(const char* subnet, std::uint16_t port) {
  std::vector<Endpoint> targets;
  if (subnet == nullptr || *subnet == '\0') {
    const IfAddrsPtr local = LocalAddresses();
    std::vector<unsigned> interfaces;
    for (const ifaddrs* entry = local.get(); entry; entry = entry->ifa_next) {
      if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET6) continue;
      if (!(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK) || !(entry->ifa_flags & IFF_MULTICAST)) {
        continue;
      }
      const unsigned index = if_nametoindex(entry->ifa_name);
      // An interface is listed once for each of its IPv6 addresses, typically a link-local and a
      // global one; the index check keeps one target per interface.
      if (index == 0 || std::find(interfaces.begin(), interfaces.end(), index) != interfaces.end()) continue;
      interfaces.push_back(index);
      Endpoint endpoint;
      auto* in6 = reinterpret_cast<sockaddr_in6*>(&endpoint.address);
      in6->sin6_family = AF_INET6;
      in6->sin6_port = htons(port);
      // IPv6 has no broadcast, so the link-local all-nodes group takes its place. The group exists
      // on every link, and the scope id tells the kernel which interface to send through.
      inet_pton(AF_INET6, "ff02::1", &in6->sin6_addr);
      in6->sin6_scope_id = index;
      endpoint.length = sizeof(sockaddr_in6);
      targets.push_back(endpoint);
    }
    return targets;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET6;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  // Unlike inet_pton, getaddrinfo also accepts a scope suffix such as "%eth0", which link-local
  // addresses need. The numeric flags rule out a name lookup.
  if (getaddrinfo(subnet, std::to_string(port).c_str(), &hints, &found) != 0 || found == nullptr) return std::nullopt;
  Endpoint endpoint;
  std::memcpy(&endpoint.address, found->ai_addr, found->ai_addrlen);
  endpoint.length = static_cast<socklen_t>(found->ai_addrlen);
  freeaddrinfo(found);
  targets.push_back(endpoint);
  return targets;
}

PassResult FindAgents(int family, const std::vector<Endpoint>& targets, SnmpVersion version,
                      const std::string& community, std::uint32_t timeoutMs, const CancelSignal& cancel,
                      std::vector<FoundAgent>& found) {
  found.clear();
  Socket socket(family);
  if (socket.Fd() < 0) return PassResult::NoSocket;
  if (family == AF_INET) {
    const int on = 1;
    // Without this option the kernel refuses to send to a broadcast address.
    setsockopt(socket.Fd(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  }
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  const std::int32_t requestId = NewRequestId();
  const std::vector<std::uint8_t> request = BuildGetRequest(version, community, requestId, {SystemObject::ObjectId});
  if (request.empty()) return PassResult::Done;
  for (const Endpoint& target : targets) Send(socket.Fd(), request, target);

  std::vector<std::uint8_t> datagram(kMaxDatagram);
  // Ends at the deadline or when the list is full; replies do not shorten the pass.
  while (found.size() < kMaxAgentsPerPass) {
    const Readiness readiness = WaitReadable(socket.Fd(), deadline, cancel);
    if (readiness == Readiness::Cancelled) return PassResult::Cancelled;
    if (readiness == Readiness::Timeout) break;
    sockaddr_storage from{};
    socklen_t fromLength = sizeof from;
    // A datagram that poll announced can still be dropped, for instance for a bad checksum. A
    // blocking read would then wait past the deadline and miss a cancel.
    const ssize_t received = recvfrom(socket.Fd(), datagram.data(), datagram.size(), MSG_DONTWAIT,
                                      reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (received <= 0) continue;
    const std::optional<SnmpReply> reply = ParseReply(datagram.data(), static_cast<std::size_t>(received));
    // The sender is not compared with the targets, because a reply to a broadcast comes from the
    // agent's own address. The request id alone ties it to this pass.
    if (!reply || reply->requestId != requestId) continue;
    const std::string address = NumericAddress(from);
    if (address.empty()) continue;
    // An agent reached through more than one target may answer more than once; its first reply is
    // kept.
    const bool known =
        std::any_of(found.begin(), found.end(), [&](const FoundAgent& agent) { return agent.address == address; });
    if (known) continue;
    found.push_back(
        {address, ValueOf(*reply, SystemObject::ObjectId), version == SnmpVersion::V1 ? "SNMPv1" : "SNMPv2c"});
  }
  return PassResult::Done;
}

// Asks one agent for its name and location, both left empty unless the result is Answered. With
// AF_UNSPEC either kind of address is accepted; with a fixed family, an address of the other kind
// is BadAddress.
QueryResult QueryAgent(const std::string& address, int family, std::uint16_t port, SnmpVersion version,
                       const std::string& community, std::uint32_t timeoutMs, const CancelSignal& cancel,
                       std::string& name, std::string& location) {
  name.clear();
  location.clear();
  addrinfo hints{};
  hints.ai_family = family;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (address.empty() || getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 ||
      found == nullptr) {
    return QueryResult::BadAddress;
  }
  Endpoint agent;
  std::memcpy(&agent.address, found->ai_addr, found->ai_addrlen);
  agent.length = static_cast<socklen_t>(found->ai_addrlen);
  freeaddrinfo(found);

  Socket socket(agent.address.ss_family);
  if (socket.Fd() < 0) return QueryResult::NoAnswer;
  const std::int32_t requestId = NewRequestId();
  const std::vector<std::uint8_t> request =
      BuildGetRequest(version, community, requestId, {SystemObject::Name, SystemObject::Location});
  if (request.empty()) return QueryResult::NoAnswer;

  // One repeat halfway, for a request or reply lost on the way.
  const auto start = Clock::now();
  const auto deadline = start + std::chrono::milliseconds(timeoutMs);
  // With a timeout of 5000 ms the request goes out at 0 and again at 2500, and the wait ends at
  // 5000. Both carry the same id, so a late reply to the first still counts after the repeat.
  const auto repeatAt = start + std::chrono::milliseconds(timeoutMs / 2);
  bool repeated = false;
  Send(socket.Fd(), request, agent);
  std::vector<std::uint8_t> datagram(kMaxDatagram);
  while (true) {
    const Readiness readiness = WaitReadable(socket.Fd(), repeated ? deadline : repeatAt, cancel);
    if (readiness == Readiness::Cancelled) return QueryResult::Cancelled;
    if (readiness == Readiness::Timeout) {
      if (repeated) return QueryResult::NoAnswer;
      repeated = true;
      Send(socket.Fd(), request, agent);
      continue;
    }
    sockaddr_storage from{};
    socklen_t fromLength = sizeof from;
    const ssize_t received = recvfrom(socket.Fd(), datagram.data(), datagram.size(), MSG_DONTWAIT,
                                      reinterpret_cast<sockaddr*>(&from), &fromLength);
    // Here the sender is known, so datagrams from any other address or port are passed over. Both
    // time limits are fixed points, so stray traffic does not lengthen the wait.
    if (received <= 0 || !SameEndpoint(agent, from, fromLength)) continue;
    const std::optional<SnmpReply> reply = ParseReply(datagram.data(), static_cast<std::size_t>(received));
    if (!reply || reply->requestId != requestId) continue;
    name = ValueOf(*reply, SystemObject::Name);
    location = ValueOf(*reply, SystemObject::Location);
    return QueryResult::Answered;
  }
}

}  // namespace kdr
