// Runs a system tool as an argument vector, never through a shell: the program by its
// full path, its arguments as given, a fixed plain environment, optional text on standard
// input (the only way a password reaches a tool) and its standard output collected.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm::accounts {

struct CommandResult {
  // The tool's exit code; -1 when it could not be started or ended by a signal.
  int exitCode = -1;
  std::string output;
};

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // argv[0] is the tool's full path. `input` is written to its standard input, which is
  // then closed.
  virtual CommandResult Run(const std::vector<std::string>& argv, std::string_view input = {}) = 0;
};

// Starts real processes with posix_spawn; their standard error goes to /dev/null.
class ProcessCommandRunner : public CommandRunner {
 public:
  CommandResult Run(const std::vector<std::string>& argv, std::string_view input = {}) override;
};

}  // namespace qm::accounts
