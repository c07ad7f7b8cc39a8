// Debian's snmpd run by a test as a child process: an SNMP agent on a free UDP port of the
// loopback address 127.0.0.1 (and of ::1 when the computer has it), with a temporary
// configuration in a folder of its own that goes away with the object. It answers as a
// machine would: only its read-only community, with the configured sysName and
// sysLocation. Also: a loopback UDP port that swallows every request unanswered, and the
// setting that points the discovery library at a port.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/TempRoot.h"

namespace qmtest {

class SnmpdProcess {
 public:
  struct Agent {
    std::string community = "public";
    std::string sysName;
    std::string sysLocation;  // UTF-8
  };

  explicit SnmpdProcess(Agent agent);
  ~SnmpdProcess();  // stops snmpd and removes its folder
  SnmpdProcess(const SnmpdProcess&) = delete;
  SnmpdProcess& operator=(const SnmpdProcess&) = delete;

  // Whether Debian's snmpd is installed (scripts/install-deps installs it).
  static bool Installed();

  // Starts snmpd; true once it has opened its port. On false, Log() tells why.
  bool Start();
  void Stop();

  int Port() const { return m_port; }
  // Whether it also answers on [::1]:Port().
  bool HasIPv6() const { return m_ipv6; }
  std::string Log() const;

 private:
  bool WriteConfig();
  bool Launch();
  bool WaitUntilListening();
  const std::filesystem::path& Folder() const { return m_folder.path(); }

  Agent m_agent;
  qm::test::TempDir m_folder{"qm-snmpd-"};
  pid_t m_pid = -1;
  int m_port = 0;
  bool m_ipv6 = false;
};

// A UDP socket on 127.0.0.1 that reads nothing: requests sent to its port stay unanswered,
// as at an address where no agent listens, and nothing else can take the port meanwhile.
class SilentUdpPort {
 public:
  SilentUdpPort();
  ~SilentUdpPort();
  SilentUdpPort(const SilentUdpPort&) = delete;
  SilentUdpPort& operator=(const SilentUdpPort&) = delete;

  int Port() const { return m_port; }
  // True once a datagram has arrived (it is left unread), false after `limit` without one.
  bool WaitForRequest(std::chrono::milliseconds limit) const;

 private:
  int m_fd = -1;
  int m_port = 0;
};

// Points the discovery library of the current QUILLMATE_ROOT at the agents' UDP `port`
// (setting Port of section SNMP in its Discovery.INI).
void SetDiscoveryPort(int port);

}  // namespace qmtest
