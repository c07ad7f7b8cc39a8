// This PC's names on the network: its host name and its first IPv4 address.
#pragma once

#include <string>

namespace qm::accounts {

// The host name up to its first dot; empty on failure.
std::string LocalHostName();
// The first IPv4 address the host name resolves to, as dotted text; empty when it has none.
std::string LocalIPv4Address();

}  // namespace qm::accounts
