// Helpers of the bridge's tests: fixtures that give each test its own QUILLMATE_ROOT and
// check that no library handle outlives the bridges it made, and the machine simulator
// run as a child process on a free loopback port, which ends when the object closes its
// control input.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "AddressBook/model/AbifHandle.h"
#include "platform/ui/ScriptedUiServices.h"
#include "support/MachineSimProcess.h"
#include "support/TempRoot.h"

namespace bridgetest {

// The destination kind of a machine reached over the network.
inline constexpr WORD kNetwork = 1;

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { m_handlesBefore = CAbifHandle::LiveCount(); }
  void TearDown() override { EXPECT_EQ(CAbifHandle::LiveCount(), m_handlesBefore); }

  qm::test::TempRoot m_root;
  int m_handlesBefore = 0;
};

// A bridge test whose program-side questions and file choices are answered from a script.
class ScriptedBridgeTest : public BridgeTest {
 protected:
  qm::ui::ScriptedUiServices m_ui;
  qm::ui::ScopedServices m_scoped{m_ui};
};

class SimulatedMachine : public qmtest::MachineSimProcess {
 public:
  // Starts the simulator with the JSON book `bookJson` (empty: an empty book).
  explicit SimulatedMachine(const std::string& bookJson = {});
};

}  // namespace bridgetest
