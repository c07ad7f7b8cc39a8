// The machine simulator run as a child process on a free loopback port for the bridge's
// machine tests; it ends when the object closes its control input.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace bridgetest {

class SimulatedMachine {
 public:
  // Starts the simulator with the JSON book `bookJson` (empty: an empty book).
  explicit SimulatedMachine(const std::string& bookJson = {});
  ~SimulatedMachine();
  SimulatedMachine(const SimulatedMachine&) = delete;
  SimulatedMachine& operator=(const SimulatedMachine&) = delete;

  bool Running() const { return m_pid > 0 && m_port > 0; }
  // "127.0.0.1:<port>".
  std::u16string Address() const;

 private:
  std::filesystem::path m_folder;
  pid_t m_pid = -1;
  int m_stdin = -1;
  std::FILE* m_stdout = nullptr;
  int m_port = 0;
};

}  // namespace bridgetest
