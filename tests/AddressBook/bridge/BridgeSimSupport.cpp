/*
 * Runs the machine simulator as a child process for the lifetime of one object, with a temporary
 * folder for its address book. The constructor blocks until the child reports that it is ready or
 * its output ends; the destructor closes the child's standard input, waits for it to exit and then
 * removes the folder.
 */
#include "BridgeSimSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/base/Text.h"

extern char** environ;

namespace bridgetest {

SimulatedMachine::SimulatedMachine(const std::string& bookJson) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qmbridge-sim-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return;
  m_folder = pattern;
  std::vector<std::string> args = {QM_MACHINE_SIM, "--control", "--no-sti"};
  if (!bookJson.empty()) {
    // The temporary stream closes at the end of this statement, so the file is written out before
    // the child starts.
    std::ofstream(m_folder / "book.json") << bookJson;
    args.insert(args.end(), {"--book", (m_folder / "book.json").string()});
  }
  std::vector<char*> argv;
  // These pointers reach into the strings of args, which must not change until the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int toChild[2];
  int fromChild[2];
  // Close-on-exec keeps the parent's ends out of the child; if it held the write end of its own
  // input, it would never see end of input. The dup2 copies do not carry the flag.
  if (pipe2(toChild, O_CLOEXEC) != 0) return;
  if (pipe2(fromChild, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  m_stdin = toChild[1];
  m_stdout = fdopen(fromChild[0], "r");
  if (spawned != 0) {
    m_pid = -1;
    return;
  }
  char line[256];
  while (std::fgets(line, sizeof(line), m_stdout) != nullptr) {
    const std::string text(line);
    // "port 8080" gives 8080; stoi stops at the newline that fgets keeps.
    if (text.rfind("port ", 0) == 0) m_port = std::stoi(text.substr(5));
    if (text.rfind("ready", 0) == 0) break;
  }
}

SimulatedMachine::~SimulatedMachine() {
  if (m_stdin >= 0) ::close(m_stdin);  // end of input ends the simulator
  if (m_pid > 0) {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // WNOHANG gives 0 while the child still runs, so this polls every 10 ms and kills it after 10
    // seconds.
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  if (m_stdout != nullptr) std::fclose(m_stdout);
  std::error_code ignored;
  if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
}

std::u16string SimulatedMachine::Address() const { return qm::Utf8ToUtf16("127.0.0.1:" + std::to_string(m_port)); }

}  // namespace bridgetest
