/*
 * Both functions start from gethostname, then either cut the name at its first dot or resolve it
 * to IPv4, and give an empty string when a call fails.
 */
#include "platform/accounts/LocalHost.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

namespace qm::accounts {

std::string LocalHostName() {
  // The zeroed last byte stays out of the call's reach, so even a cut-off name ends in a null.
  char name[256] = {};
  if (gethostname(name, sizeof(name) - 1) != 0) return {};
  const std::string host(name);
  return host.substr(0, host.find('.'));
}

std::string LocalIPv4Address() {
  char name[256] = {};
  if (gethostname(name, sizeof(name) - 1) != 0) return {};
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &found) != 0 || found == nullptr) return {};
  char text[INET_ADDRSTRLEN] = {};
  const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  const bool ok = inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text)) != nullptr;
  freeaddrinfo(found);
  return ok ? text : std::string();
}

}  // namespace qm::accounts
