// The machine simulator as a child process of a benchmark, and the full-capacity machine
// book that the benchmarks give it.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace qm::bench {

namespace fs = std::filesystem;
using json = nlohmann::json;

class Simulator {
 public:
  // Starts it on a free loopback port with `book`; with `logPath` every request is logged
  // with its transfer bytes.
  Simulator(const char* program, const fs::path& book, const fs::path& logPath) {
    std::vector<std::string> args = {program, "--port", "0", "--no-sti", "--control", "--book", book.string()};
    if (!logPath.empty()) args.insert(args.end(), {"--log", logPath.string(), "--log-wire"});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    m_stdin = toChild[1];
    std::FILE* out = fdopen(fromChild[0], "r");
    char line[256];
    while (m_pid > 0 && std::fgets(line, sizeof line, out) != nullptr) {
      if (std::strncmp(line, "port ", 5) == 0) m_port = std::atoi(line + 5);
      if (std::strncmp(line, "ready", 5) == 0) break;
    }
    std::fclose(out);
  }
  ~Simulator() {
    ::close(m_stdin);  // the end of its input ends the simulator
    if (m_pid > 0) waitpid(m_pid, nullptr, 0);
  }
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  bool Running() const { return m_pid > 0 && m_port > 0; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(m_port); }
  std::string Endpoint() const { return "http://" + Address() + "/aio-svc/abook"; }

 private:
  pid_t m_pid = -1;
  int m_stdin = -1;
  int m_port = 0;
};

// Every table full and every text at its longest. The variant differs from the plain book
// in the last character of every text, so that a save between the two changes every kind.
inline std::string BookText(char fill, std::size_t length, bool variant) {
  std::string text(length, fill);
  if (variant && length > 0) text.back() = fill == 'z' ? 'y' : 'z';
  return text;
}

inline json FullMachineBook(bool variant = false) {
  auto Text = [variant](char fill, std::size_t length) { return BookText(fill, length, variant); };
  json contacts = json::array();
  for (int no = 1; no <= 120; ++no) {
    contacts.push_back({{"no", no},
                        {"name", Text('N', 64)},
                        {"indexKey", Text('I', 20)},
                        {"email", Text('e', 50) + "@example.com"},
                        {"fax", Text('5', 50)}});
  }
  auto groups = [&Text](int count, int members) {
    json list = json::array();
    for (int no = 1; no <= count; ++no) {
      std::vector<int> numbers;
      for (int m = 1; m <= members; ++m) numbers.push_back(m);
      list.push_back({{"no", no}, {"name", Text('G', 64)}, {"indexKey", Text('K', 20)}, {"members", numbers}});
    }
    return list;
  };
  json servers = json::array();
  for (int no = 1; no <= 32; ++no) {
    servers.push_back({{"no", no},
                       {"type", no % 2},
                       {"name", Text('S', 64)},
                       {"host", Text('h', 64)},
                       {"port", 445},
                       {"login", Text('l', 97)},
                       {"password", Text('p', 32)},
                       {"path", Text('d', 96)},
                       {"share", Text('s', 32)}});
  }
  return {{"capacity", {{"contacts", 120}, {"emailGroups", 10}, {"servers", 32}, {"faxGroups", 6}}},
          {"contacts", contacts},
          {"faxGroups", groups(6, 120)},
          {"emailGroups", groups(10, 10)},
          {"servers", servers},
          {"subject", Text('j', 50)},
          {"body", Text('b', 200)}};
}

}  // namespace qm::bench
