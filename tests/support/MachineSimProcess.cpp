/*
 * Runs the simulator as a child process with a pipe to its input and another from its output.
 * Start reads the output until the simulator reports that it is ready, noting its port on the way;
 * after that Control writes one command line and reads one answer line. The destructor ends the
 * child and waits for it.
 */
#include "MachineSimProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ChildProcess.h"

extern char** environ;

namespace qmtest {

MachineSimProcess::MachineSimProcess(const std::string& folderPrefix, bool quitOnClose)
    : m_folder(folderPrefix), m_quitOnClose(quitOnClose) {}

void MachineSimProcess::Start(std::vector<std::string> args) {
  if (Folder().empty() || m_pid > 0) return;
  args.insert(args.begin(), QM_MACHINE_SIM);
  std::vector<char*> argv;
  // These pointers refer into `args`, so it must not change from here until the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int toChild[2];
  int fromChild[2];
  // Close-on-exec leaves the child only the two duplicated ends. If it inherited toChild[1], it
  // would never see the end of its own input.
  if (pipe2(toChild, O_CLOEXEC) != 0) return;
  if (pipe2(fromChild, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
  // The parent then closes the child's ends; with fromChild[1] still open here, ReadLine would
  // wait forever after the child exits.
  posix_spawn_file_actions_destroy(&actions);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  m_stdin = toChild[1];
  m_stdout = fdopen(fromChild[0], "r");
  if (spawned != 0) {
    m_pid = -1;
    return;
  }
  // An empty line also stops the loop, which covers a child that exits before "ready". "port 4711"
  // sets m_port to 4711.
  for (std::string line = ReadLine(); !line.empty() && line != "ready"; line = ReadLine()) {
    if (line.rfind("port ", 0) == 0) m_port = std::stoi(line.substr(5));
  }
}

MachineSimProcess::~MachineSimProcess() {
  if (m_pid > 0) {
    if (m_quitOnClose) Control("quit");
    ::close(m_stdin);  // end of input ends the simulator
    // Marked closed so that the check below, which serves a failed spawn, does not close it twice.
    m_stdin = -1;
    ReapChild(m_pid);
  }
  if (m_stdin >= 0) ::close(m_stdin);
  if (m_stdout != nullptr) std::fclose(m_stdout);
}

std::u16string MachineSimProcess::Address() const {
  const std::string text = "127.0.0.1:" + std::to_string(m_port);
  return std::u16string(text.begin(), text.end());
}

std::string MachineSimProcess::ReadLine() {
  if (m_stdout == nullptr) return {};
  std::string line;
  char buffer[4096];
  // A line longer than the buffer arrives in pieces, which are joined until the newline; at end of
  // file the unfinished rest is returned.
  while (std::fgets(buffer, sizeof buffer, m_stdout) != nullptr) {
    line += buffer;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      return line;
    }
  }
  return line;
}

std::string MachineSimProcess::Control(const std::string& command) {
  if (m_stdin < 0) return {};
  const std::string line = command + "\n";
  if (::write(m_stdin, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return {};
  return ReadLine();
}

}  // namespace qmtest
