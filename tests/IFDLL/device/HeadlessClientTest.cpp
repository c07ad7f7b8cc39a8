// A plain C program using the library's exports in a process without a window system (no
// DISPLAY, no WAYLAND_DISPLAY): it reads a machine's book from the simulator on loopback
// and writes and reads a PC-Fax book.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/DeviceTestSupport.h"

extern char** environ;

namespace {

using json = nlohmann::json;

// What one client run left behind. exitCode stays -1 if the pipe or the spawn failed or a signal
// ended the client, so comparing it with 0 catches those cases too.
struct Outcome {
  int exitCode = -1;
  std::string output;
};

// Runs the client with `args` in this process's environment less the window system's.
Outcome RunHeadless(std::vector<std::string> args) {
  args.insert(args.begin(), QM_HEADLESS_CLIENT);
  // argv and env hold bare pointers into args and environ, so neither may change until posix_spawn
  // has returned. Both lists must end in a null pointer.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "DISPLAY=", 8) != 0 && std::strncmp(*entry, "WAYLAND_DISPLAY=", 16) != 0) {
      env.push_back(*entry);
    }
  }
  env.push_back(nullptr);

  Outcome outcome;
  int out[2];
  // Close-on-exec keeps the pipe's own descriptors out of the client; the stdout copy made by dup2
  // stays open there.
  if (pipe2(out, O_CLOEXEC) != 0) return outcome;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned == 0) {
    char buffer[512];
    // The pipe is drained before waitpid, since a client blocked on a full pipe would never exit.
    // The loop ends when the last write end closes, so the parent has to close its own first.
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) outcome.output.append(buffer, got);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  }
  ::close(out[0]);
  return outcome;
}

TEST(HeadlessClientTest, ReadsMachineAndPcFaxBooksWithoutAWindowSystem) {
  devtest::MachineSim sim;
  ASSERT_TRUE(sim.Running());
  const json book = {
      {"contacts", {{{"no", 1}, {"name", "Ann"}, {"fax", "111"}}, {{"no", 5}, {"name", "Bob"}, {"fax", "555"}}}},
      {"faxGroups", {{{"no", 2}, {"name", "Fax"}, {"members", {1, 5}}}}},
      {"servers", {{{"no", 3}, {"type", 1}, {"name", "Share"}, {"host", "pc1"}, {"port", 445}}}}};
  const auto bookPath = sim.Folder() / "headless.json";
  std::ofstream(bookPath) << book.dump();
  // The temporary ofstream closes at the end of its statement, so the file is complete before the
  // simulator loads it.
  ASSERT_EQ(sim.Control("load " + bookPath.string()), "ok");
  const std::string address = "127.0.0.1:" + std::to_string(sim.Port());
  const std::string pcfax = (sim.Folder() / "headless.qad").string();

  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> lines;  // each must appear in the output
  };
  // The order matters: pcfax-open reads the file that pcfax-write made with 3 entries and 2
  // groups. Counts are matched with their line end, so 2 cannot pass for 20; of peak-kb only the
  // label is checked.
  const Case cases[] = {
      {{"machine", address}, {"contacts 2\n", "fax-groups 1\n", "email-groups 0\n", "servers 1\n"}},
      {{"pcfax-write", pcfax, "3", "2"}, {"peak-kb "}},
      {{"pcfax-open", pcfax}, {"pcfax-entries 3\n", "pcfax-groups 2\n", "peak-kb "}},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunHeadless(c.args);
    EXPECT_EQ(outcome.exitCode, 0) << c.args[0];
    for (const std::string& line : c.lines) EXPECT_NE(outcome.output.find(line), std::string::npos) << c.args[0] << ": " << line;
  }
}

}  // namespace
