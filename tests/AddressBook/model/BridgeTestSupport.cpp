/*
 * Starts the machine simulator as a child process and hands it the JSON book through a file in its
 * folder.
 */
#include "BridgeTestSupport.h"

#include <fstream>
#include <utility>
#include <vector>

namespace bridgetest {

SimulatedMachine::SimulatedMachine(const std::string& bookJson)
    : MachineSimProcess("qmbridge-sim-", /*quitOnClose=*/false) {
  if (Folder().empty()) return;
  std::vector<std::string> args = {"--control", "--no-sti"};
  if (!bookJson.empty()) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // simulator starts.
    std::ofstream(Folder() / "book.json") << bookJson;
    args.insert(args.end(), {"--book", (Folder() / "book.json").string()});
  }
  Start(std::move(args));
}

}  // namespace bridgetest
