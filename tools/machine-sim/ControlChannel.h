// Line commands that steer a running simulator: faults per test, saving and loading the
// book, the device status. Read from stdin with --control; each command is answered with
// one line on stdout that starts with "ok" or "error".
#pragma once

#include <filesystem>
#include <string>

#include "tools/machine-sim/Machine.h"

namespace sim {

class ControlChannel {
 public:
  ControlChannel(Machine& machine, std::filesystem::path savePath)
      : m_machine(machine), m_savePath(std::move(savePath)) {}

  // Carries out one command and returns its answer; `quit` is set by "quit".
  std::string Execute(const std::string& line, bool& quit);
  // Answers commands from stdin until "quit" or the end of the input.
  void Run();

 private:
  Machine& m_machine;
  std::filesystem::path m_savePath;
};

extern const char* const kControlHelp;

}  // namespace sim
