// The machine simulator run as a child process on a free loopback port for the bridge's
// machine tests; it ends when the object closes its control input.
#pragma once

#include <string>

#include "support/MachineSimProcess.h"

namespace bridgetest {

class SimulatedMachine : public qmtest::MachineSimProcess {
 public:
  // Starts the simulator with the JSON book `bookJson` (empty: an empty book).
  explicit SimulatedMachine(const std::string& bookJson = {});
};

}  // namespace bridgetest
