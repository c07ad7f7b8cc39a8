/*
 * Finds the agents' UDP port by scanning the INI file from the top on each call, keeping nothing
 * in memory between calls. The first Port key inside an SNMP section decides, even when its value
 * is unusable; without one, or without the file, kSnmpPort is the answer.
 */
#include "stand-ins/discovery/DiscoverySettings.h"

#include <fstream>
#include <string>
#include <string_view>

#include "platform/base/Paths.h"

namespace kdr {

namespace {

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::filesystem::path SettingsPath() { return qm::AppConfigFolder() / "Discovery.INI"; }

std::uint16_t AgentPort() {
  std::ifstream in(SettingsPath());
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() == ';') continue;
    if (text.front() == '[') {
      // The whole trimmed line is compared, so "[snmp]" matches but "[ SNMP ]" does not. Any other
      // header ends the section.
      inSection = EqualsIgnoringCase(text, "[SNMP]");
      continue;
    }
    const std::size_t equals = text.find('=');
    if (!inSection || equals == std::string_view::npos || !EqualsIgnoringCase(Trim(text.substr(0, equals)), "Port")) {
      continue;
    }
    const std::string_view value = Trim(text.substr(equals + 1));
    // Five digits are enough for 65535 and bound the sum below at 99999, which the range check
    // then turns into kSnmpPort.
    if (value.empty() || value.size() > 5) return kSnmpPort;
    unsigned port = 0;
    for (char c : value) {
      if (c < '0' || c > '9') return kSnmpPort;
      port = port * 10 + static_cast<unsigned>(c - '0');
    }
    return port >= 1 && port <= 65535 ? static_cast<std::uint16_t>(port) : kSnmpPort;
  }
  return kSnmpPort;
}

}  // namespace kdr
