/*
 * Turns text lines into calls on the shared Machine and gives one answer line per command. Run
 * reads stdin and passes each non-empty line to Execute, which splits it at the first space into a
 * verb and the rest and does the work at once. Standard exceptions thrown by a command become
 * "error" answers, so a failed save or load does not end the loop.
 */
#include "tools/machine-sim/ControlChannel.h"

#include <iostream>
#include <stdexcept>

namespace sim {

const char* const kControlHelp =
    "Control commands (one per line on stdin with --control; answers start with ok or error):\n"
    "  fault <spec>          inject a fault (syntax below)\n"
    "  clear-faults          drop every pending fault\n"
    "  save [<file>]         write the address book as JSON (default: the --save-to or --book file)\n"
    "  load <file>           replace the address book by a JSON file\n"
    "  dump                  answer \"ok <book as one line of JSON>\"\n"
    "  device-status <n>     status that the USB status query reports\n"
    "  quit                  end the simulator\n";

std::string ControlChannel::Execute(const std::string& line, bool& quit) {
  const std::size_t space = line.find(' ');
  const std::string verb = line.substr(0, space);
  // Everything after the first space is one argument, so file names and fault specs may hold
  // blanks: "save my book.json" gives "my book.json".
  const std::string argument = space == std::string::npos ? std::string() : line.substr(space + 1);
  try {
    if (verb == "fault") {
      std::string error;
      auto fault = ParseFault(argument, error);
      if (!fault) return "error " + error;
      m_machine.Faults().Add(std::move(*fault));
      return "ok";
    }
    if (verb == "clear-faults") {
      m_machine.Faults().Clear();
      return "ok";
    }
    if (verb == "save") {
      const std::filesystem::path path = argument.empty() ? m_savePath : std::filesystem::path(argument);
      if (path.empty()) return "error no file to save to";
      m_machine.Save(path);
      return "ok";
    }
    if (verb == "load") {
      if (argument.empty()) return "error load needs a file";
      // LoadBook runs before ReplaceBook, so when it throws the machine keeps its present book.
      m_machine.ReplaceBook(LoadBook(argument));
      return "ok";
    }
    if (verb == "dump") return "ok " + m_machine.BookText();
    if (verb == "device-status") {
      const auto status = ParseNumber(argument);
      if (!status) return "error device-status needs a number";
      m_machine.SetDeviceStatus(*status);
      return "ok";
    }
    if (verb == "quit") {
      quit = true;
      return "ok";
    }
    if (verb == "help") return "ok see --help";
  } catch (const std::exception& e) {
    return std::string("error ") + e.what();
  }
  return "error unknown command '" + verb + "'";
}

void ControlChannel::Run() {
  std::string line;
  bool quit = false;
  while (!quit && std::getline(std::cin, line)) {
    // With CR LF line ends getline leaves the '\r' in place, and "quit\r" would be an unknown
    // command.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // std::endl flushes, so a program driving the simulator through a pipe can wait for this
    // answer.
    std::cout << Execute(line, quit) << std::endl;
  }
}

}  // namespace sim
