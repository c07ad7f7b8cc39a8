// Helpers of the device tests: hexadecimal text, a sleeper that records the device
// layer's waits instead of sleeping, and the machine simulator run as a child process on
// a free loopback port, steered through its control channel.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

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
class MachineSim {
 public:
  struct Options {
    bool usb = false;
    std::vector<std::string> extraArgs;
  };
  MachineSim() : MachineSim(Options{}) {}
  explicit MachineSim(const Options& options);
  ~MachineSim();
  MachineSim(const MachineSim&) = delete;
  MachineSim& operator=(const MachineSim&) = delete;

  bool Running() const { return m_pid > 0 && m_port > 0; }
  int Port() const { return m_port; }
  // "127.0.0.1:<port>" as the library is given it.
  std::u16string Address() const;
  const std::filesystem::path& Folder() const { return m_folder; }
  const std::filesystem::path& StiSocket() const { return m_stiSocket; }

  // Sends one control command and returns its answer line.
  std::string Control(const std::string& command);
  // Every entry of the request log so far.
  std::vector<nlohmann::json> Requests() const;
  // The machine's book as JSON.
  nlohmann::json Book();

 private:
  std::string ReadLine();

  std::filesystem::path m_folder;
  std::filesystem::path m_stiSocket;
  pid_t m_pid = -1;
  int m_stdin = -1;
  std::FILE* m_stdout = nullptr;
  int m_port = 0;
};

}  // namespace devtest
