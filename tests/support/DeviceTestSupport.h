// Helpers of the device tests: hexadecimal text, a sleeper that records the device
// layer's waits instead of sleeping, and the machine simulator run as a child process on
// a free loopback port, steered through its control channel.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "support/MachineSimProcess.h"

namespace devtest {

std::string Hex(const std::vector<BYTE>& bytes);
std::vector<BYTE> FromHex(const std::string& hex);

// Installs itself as the device sleeper for its lifetime and records every wait.
class RecordingSleeper {
 public:
  RecordingSleeper();
  ~RecordingSleeper();
  RecordingSleeper(const RecordingSleeper&) = delete;
  RecordingSleeper& operator=(const RecordingSleeper&) = delete;

  const std::vector<DWORD>& Waits() const { return m_waits; }

 private:
  std::vector<DWORD> m_waits;
};

// quillmate-machine-sim in a temporary folder, with its control channel on stdin/stdout,
// a request log, and optionally its USB socket.
class MachineSim : public qmtest::MachineSimProcess {
 public:
  struct Options {
    bool usb = false;
    std::vector<std::string> extraArgs;
  };
  MachineSim() : MachineSim(Options{}) {}
  explicit MachineSim(const Options& options);

  const std::filesystem::path& StiSocket() const { return m_stiSocket; }

  // Every entry of the request log so far.
  std::vector<nlohmann::json> Requests() const;
  // The machine's book as JSON.
  nlohmann::json Book();

 private:
  std::filesystem::path m_stiSocket;
};

}  // namespace devtest
