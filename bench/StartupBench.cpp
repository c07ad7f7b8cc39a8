// Start-up of the program to its first painted main window, against a minimal wx frame
// program (the floor), both as whole processes in the same run. The program starts
// offline from a prepared profile in a temporary root, so that no dialog and no machine
// take part; QUILLMATE_BENCH_EXIT_ON_PAINT makes it end once its window was painted.
//
//   build/bench/bench_startup --benchmark_repetitions=5
//
// The ratio of the two mean times is the start-up cost over the floor.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "AddressBook/shell/UserInfo.h"

extern char** environ;

namespace {

bool RunToExit(const char* program) {
  char* const argv[] = {const_cast<char*>(program), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void PrepareOfflineProfile() {
  static const std::string root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qmbench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
  }();
  setenv("QUILLMATE_ROOT", root.c_str(), 1);
  setenv("QUILLMATE_BENCH_EXIT_ON_PAINT", "1", 1);
  CUserInfo settings;
  settings.SetDestType(CONNECTION_OFFLINE);
  settings.SetConTypeSave(TRUE);
}

void Run(benchmark::State& state, const char* program) {
  PrepareOfflineProfile();
  for (auto _ : state) {
    if (!RunToExit(program)) {
      state.SkipWithError("the program did not start and end cleanly");
      return;
    }
  }
}

void BM_MinimalFrame(benchmark::State& state) { Run(state, QM_MINIMAL_FRAME); }
void BM_Quillmate(benchmark::State& state) { Run(state, QM_PROGRAM); }

BENCHMARK(BM_MinimalFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_Quillmate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
