// The machine's USB side as the still-image stand-in reaches it: a Unix socket on which
// each connection is one session (open, lock, transfers, unlock, close).
#pragma once

#include <filesystem>
#include <string>

#include "tools/machine-sim/Machine.h"

namespace sim {

class StiFrontEnd {
 public:
  explicit StiFrontEnd(Machine& machine) : m_machine(machine) {}
  ~StiFrontEnd();
  StiFrontEnd(const StiFrontEnd&) = delete;
  StiFrontEnd& operator=(const StiFrontEnd&) = delete;

  // Creates the socket at `path`, replacing a stale socket file; false with `error` set.
  bool Listen(const std::filesystem::path& path, std::string& error);
  void Start();

 private:
  void AcceptLoop();
  void Serve(int fd);
  Bytes Handle(const Bytes& request);

  Machine& m_machine;
  std::filesystem::path m_path;
  int m_listener = -1;
};

}  // namespace sim
