// quillmate-machine-sim run by a test as a child process on a free loopback port, in a
// temporary folder of its own, with its control channel on the child's stdin/stdout.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempRoot.h"

namespace qmtest {

class MachineSimProcess {
 public:
  // Makes the temporary folder "<folderPrefix>XXXXXX". With `quitOnClose` the simulator is
  // sent "quit" before its input is closed; otherwise the end of input alone ends it.
  MachineSimProcess(const std::string& folderPrefix, bool quitOnClose);
  ~MachineSimProcess();
  MachineSimProcess(const MachineSimProcess&) = delete;
  MachineSimProcess& operator=(const MachineSimProcess&) = delete;

  // Starts the simulator with `args` after the program name and reads its start-up lines
  // up to "ready", taking the port from "port <n>".
  void Start(std::vector<std::string> args);

  bool Running() const { return m_pid > 0 && m_port > 0; }
  int Port() const { return m_port; }
  // "127.0.0.1:<port>" as the library is given it.
  std::u16string Address() const;
  const std::filesystem::path& Folder() const { return m_folder.path(); }

  // Sends one control command and returns its answer line.
  std::string Control(const std::string& command);

 private:
  std::string ReadLine();

  qm::test::TempDir m_folder;
  bool m_quitOnClose;
  pid_t m_pid = -1;
  int m_stdin = -1;
  std::FILE* m_stdout = nullptr;
  int m_port = 0;
};

}  // namespace qmtest
