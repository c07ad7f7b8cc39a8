// Start-up of the program to its first painted main window, against a minimal wx frame
// program (the floor: a frame with a toolbar, a status bar and a pane), all as whole
// processes in the same run, under a display:
//
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/bench/bench_startup [rounds]
//
// - offline: the program starts from a prepared offline profile, so that no dialog and no
//   machine take part;
// - with a machine: the start a person makes with the connection kept in the profile and
//   the machine simulator on loopback holding a full-capacity book (120 contacts, 6 fax
//   groups of 120 members, 10 e-mail groups, 32 server destinations, every text at its
//   longest): the status query and the read, each with its progress window, until every
//   row of the book is listed and painted.
//
// The program keeps GDK from setting up OpenGL while it starts, which the floor does as any
// wx program does; for comparison the floor also runs with GDK_GL=disable, the same saving,
// and the program's figures are shown against that as well.
//
// QUILLMATE_BENCH_EXIT_ON_PAINT makes a program say "painted <rows>" on its standard output
// once its window was painted and then end. A start is timed from the spawn to that line;
// the whole process, to its end, is shown beside it. Each round runs the three starts in a
// random order; the medians over the rounds (15 unless given) and the ratios of the medians
// to the floor's are printed. Then a few more starts with a machine run with the library's
// time-stamped log on, which shows where the time of such a start goes: up to the status
// query, the status query (its progress window built and shown, then the query), the read
// (the same), and from the read to the painted window.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "AddressBook/settings/UserInfo.h"
#include "bench/MachineSimulator.h"
#include "platform/base/Paths.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFullBookRows = 120 + 6 + 10 + 32;  // contacts, fax groups, e-mail groups, servers

double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Start {
  bool ok = false;
  int rows = -1;
  double spawnedAt = 0;  // steady clock, ms
  double painted = 0;    // ms from the spawn
  double ended = 0;      // ms from the spawn
};

// Runs `argv` with the environment given, until it ends; times its "painted" line.
Start RunOnce(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
  Start start;
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return start;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  pid_t pid = -1;
  start.spawnedAt = NowMs();
  const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  char buffer[256];
  bool painted = false;
  while (spawned) {
    const ssize_t got = ::read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    const std::size_t line = text.find("painted ");
    if (!painted && line != std::string::npos && text.find('\n', line) != std::string::npos) {
      start.painted = NowMs() - start.spawnedAt;
      start.rows = std::atoi(text.c_str() + line + 8);
      painted = true;
    }
  }
  ::close(out[0]);
  int status = 0;
  const bool exited = spawned && waitpid(pid, &status, 0) == pid;
  start.ended = NowMs() - start.spawnedAt;
  start.ok = painted && exited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return start;
}

// A profile folder with the connection kept, as a person's after the first start.
std::string PrepareProfile(const fs::path& root, ConnectionType type, const std::string& address) {
  fs::create_directories(root);
  setenv("QUILLMATE_ROOT", root.c_str(), 1);
  CUserInfo settings;
  settings.SetDestType(type);
  if (!address.empty()) settings.SetDeviceURI(std::u16string(address.begin(), address.end()));
  settings.SetConTypeSave(TRUE);
  return "QUILLMATE_ROOT=" + root.string();
}

std::vector<std::string> Environment(const std::string& root, bool withoutGl = false) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "QUILLMATE_ROOT=", 15) != 0 && std::strncmp(*entry, "GDK_GL=", 7) != 0) {
      environment.emplace_back(*entry);
    }
  }
  environment.push_back(root);
  environment.emplace_back("QUILLMATE_BENCH_EXIT_ON_PAINT=1");
  if (withoutGl) environment.emplace_back("GDK_GL=disable");
  return environment;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The library log's lines with their time stamps (ms of the steady clock) in order.
std::vector<std::pair<double, std::string>> LogLines(const fs::path& log) {
  std::vector<std::pair<double, std::string>> lines;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    const std::size_t open = line.find('(');
    const std::size_t close = line.find(") ", open);
    if (open == std::string::npos || close == std::string::npos) continue;
    lines.emplace_back(std::strtod(line.c_str() + open + 1, nullptr), line.substr(close + 2));
  }
  return lines;
}

struct Phases {
  double beforeStatus, statusWindow, status, readWindow, read, toPainted;
};

// Splits a start with a machine by the library's log: each device call logs its start,
// its worker's start (the progress window is up) and its end.
std::optional<Phases> SplitStart(const Start& start, const fs::path& log) {
  std::vector<double> callStart, workerStart, callEnd;
  for (const auto& [time, text] : LogLines(log)) {
    if (text.find("CProgressDlg::DoModal: Start") != std::string::npos) callStart.push_back(time);
    if (text.find("CProgressDlg::ThreadFunc: Start") != std::string::npos) workerStart.push_back(time);
    if (text.find("CProgressDlg::DoModal: End") != std::string::npos) callEnd.push_back(time);
  }
  if (callStart.size() != 2 || workerStart.size() != 2 || callEnd.size() != 2) return std::nullopt;
  // The log's stamps are whole milliseconds of the same clock, wrapped to 32 bits.
  const double base = std::fmod(start.spawnedAt, 4294967296.0);
  auto since = [base](double stamp) {
    double ms = stamp < 0 ? stamp + 4294967296.0 : stamp;
    return ms - base;
  };
  Phases phases{};
  phases.beforeStatus = since(callStart[0]);
  phases.statusWindow = workerStart[0] - callStart[0];
  phases.status = callEnd[0] - callStart[0];
  phases.readWindow = workerStart[1] - callStart[1];
  phases.read = callEnd[1] - callStart[1];
  phases.toPainted = start.painted - since(callEnd[1]);
  return phases;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  std::string pattern = (fs::temp_directory_path() / "qmbench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path folder = pattern;

  const fs::path book = folder / "machine.json";
  std::ofstream(book) << qm::bench::FullMachineBook().dump();
  qm::bench::Simulator simulator(QM_MACHINE_SIM, book, fs::path());
  if (!simulator.Running()) {
    std::fprintf(stderr, "the machine simulator did not start\n");
    return 1;
  }
  const std::string offlineRoot = PrepareProfile(folder / "offline", CONNECTION_OFFLINE, "");
  const std::string machineRoot = PrepareProfile(folder / "machine", CONNECTION_NET, simulator.Address());
  // The same start with the library's log on, time-stamped, device lines only.
  const std::string profiledRoot = PrepareProfile(folder / "profiled", CONNECTION_NET, simulator.Address());
  const fs::path libraryLog = qm::AppStateFolder() / "Tolvexa.Log";
  fs::create_directories(qm::AppConfigFolder());
  std::ofstream(qm::AppConfigFolder() / "Tolvexa.INI") << "[DumpLog]\nLevel=4\nCategory=2\nTimeStamp=1\n";

  struct Kind {
    const char* label;
    std::vector<std::string> args;
    std::vector<std::string> environment;
    int rows;  // the rows the list must show; -1: not checked
    std::vector<double> painted, ended;
  };
  std::vector<Kind> kinds = {
      {"minimal frame (floor)", {QM_MINIMAL_FRAME}, Environment(offlineRoot), -1, {}, {}},
      {"offline start", {QM_PROGRAM}, Environment(offlineRoot), -1, {}, {}},
      {"start with a machine", {QM_PROGRAM}, Environment(machineRoot), kFullBookRows, {}, {}},
      {"floor without GL", {QM_MINIMAL_FRAME}, Environment(offlineRoot, true), -1, {}, {}},
  };
  // A first start of each, untimed: the files it reads are in the cache, the profile complete.
  for (Kind& kind : kinds) RunOnce(kind.args, kind.environment);

  std::mt19937 random(std::random_device{}());
  std::vector<std::size_t> order = {0, 1, 2, 3};
  for (int round = 0; round < rounds; ++round) {
    std::shuffle(order.begin(), order.end(), random);
    for (std::size_t index : order) {
      Kind& kind = kinds[index];
      const Start start = RunOnce(kind.args, kind.environment);
      if (!start.ok || (kind.rows >= 0 && start.rows < kind.rows)) {
        std::fprintf(stderr, "%s: the program did not start, list %d rows and end cleanly (%d rows)\n", kind.label,
                     kind.rows, start.rows);
        return 1;
      }
      kind.painted.push_back(start.painted);
      kind.ended.push_back(start.ended);
    }
  }

  std::printf("%d rounds, each start once per round in a random order; medians:\n", rounds);
  const double floorPainted = Median(kinds[0].painted);
  const double floorEnded = Median(kinds[0].ended);
  std::printf("%-22s painted %7.1f ms   whole process %7.1f ms\n", kinds[0].label, floorPainted, floorEnded);
  for (std::size_t i = 1; i <= 2; ++i) {
    const double painted = Median(kinds[i].painted);
    const double ended = Median(kinds[i].ended);
    std::printf("%-22s painted %7.1f ms / floor %7.1f ms = %.2f (goal <= 1.3)   whole process %7.1f ms / %7.1f ms = %.2f\n",
                kinds[i].label, painted, floorPainted, painted / floorPainted, ended, floorEnded, ended / floorEnded);
  }
  const double plainPainted = Median(kinds[3].painted);
  std::printf("%-22s painted %7.1f ms   whole process %7.1f ms; against it: offline %.2f, with a machine %.2f\n",
              kinds[3].label, plainPainted, Median(kinds[3].ended), Median(kinds[1].painted) / plainPainted,
              Median(kinds[2].painted) / plainPainted);

  // Where the time of a start with a machine goes.
  const std::vector<std::string> profiled = Environment(profiledRoot);
  std::vector<double> columns[6];
  for (int run = 0; run < 7; ++run) {
    fs::remove(libraryLog);
    const Start start = RunOnce({QM_PROGRAM}, profiled);
    const std::optional<Phases> phases = start.ok ? SplitStart(start, libraryLog) : std::nullopt;
    if (!phases) continue;
    const double values[6] = {phases->beforeStatus, phases->statusWindow, phases->status,
                              phases->readWindow,   phases->read,         phases->toPainted};
    for (int c = 0; c < 6; ++c) columns[c].push_back(values[c]);
  }
  if (columns[0].empty()) {
    std::printf("\nthe library's log did not show the two device calls\n");
  } else {
    std::printf("\nstart with a machine, library log on (%zu starts, medians, ms; whole ms stamps):\n",
                columns[0].size());
    std::printf("  spawn to status query       %7.1f\n", Median(columns[0]));
    std::printf("  status query                %7.1f  (progress window built and shown: %.1f)\n", Median(columns[2]),
                Median(columns[1]));
    std::printf("  machine read                %7.1f  (progress window built and shown: %.1f)\n", Median(columns[4]),
                Median(columns[3]));
    std::printf("  read to painted list        %7.1f\n", Median(columns[5]));
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
