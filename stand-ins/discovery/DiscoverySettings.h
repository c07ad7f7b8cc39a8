// Settings of the discovery library, in its own INI file beside the library settings:
// $XDG_CONFIG_HOME/quillmate/Discovery.INI. Section "SNMP", key "Port": the UDP port of the
// agents it asks (161 when missing or not 1 to 65535), so that tests point the library at
// an agent on a loopback port of their own.
#pragma once

#include <cstdint>
#include <filesystem>

namespace kdr {

inline constexpr std::uint16_t kSnmpPort = 161;

std::filesystem::path SettingsPath();
// The port, read at each call.
std::uint16_t AgentPort();

}  // namespace kdr
