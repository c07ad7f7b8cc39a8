// The leak check of the sanitizer build: GLib's first quark table, which GLib replaces
// without freeing once a process has made more than 2,048 quarks, and what GIO loses when it
// first reads its MIME database are not reported; a block the process itself loses still is.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLeakCheck = true;
#else
constexpr bool kLeakCheck = false;
#endif
#elif defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakCheck = true;
#else
constexpr bool kLeakCheck = false;
#endif

struct Outcome {
  int status = -1;
  std::string output;
};

// Runs the probe with leak checking on; returns its exit status and what it wrote to stderr.
Outcome RunProbe(std::vector<std::string> args) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable(*entry);
    if (variable.rfind("ASAN_OPTIONS=", 0) != 0 && variable.rfind("LSAN_OPTIONS=", 0) != 0) {
      environment.push_back(variable);
    }
  }
  environment.push_back("ASAN_OPTIONS=detect_leaks=1");
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  args.insert(args.begin(), QM_TOOLKIT_LEAK_PROBE);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int pipeEnds[2];
  Outcome outcome;
  if (pipe(pipeEnds) != 0) return outcome;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned == 0) {
    std::array<char, 4096> buffer;
    for (ssize_t n; (n = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) outcome.output.append(buffer.data(), n);
    waitpid(pid, &outcome.status, 0);
  }
  close(pipeEnds[0]);
  return outcome;
}

TEST(LeakCheckTest, WhatGLibAndGioKeepOnPurposeIsPassedOverAndOurOwnLeakIsReported) {
  if (!kLeakCheck) GTEST_SKIP() << "only the sanitizer build checks for leaks";
  const Outcome clean = RunProbe({});
  EXPECT_TRUE(WIFEXITED(clean.status) && WEXITSTATUS(clean.status) == 0) << clean.output;
  EXPECT_EQ(clean.output.find("LeakSanitizer"), std::string::npos) << clean.output;

  const Outcome leaking = RunProbe({"leak"});
  EXPECT_FALSE(WIFEXITED(leaking.status) && WEXITSTATUS(leaking.status) == 0) << leaking.output;
  EXPECT_NE(leaking.output.find("Direct leak of 77 byte(s) in 1 object(s)"), std::string::npos) << leaking.output;
  EXPECT_NE(leaking.output.find("LeakABlockOfOurOwn"), std::string::npos) << leaking.output;
  EXPECT_NE(leaking.output.find("SUMMARY: AddressSanitizer: 77 byte(s) leaked in 1 allocation(s)."), std::string::npos)
      << leaking.output;
}

}  // namespace
