// Makes more quarks than GLib's first table holds (but fewer than twice that), so that GLib
// replaces that table once, after passing it over as the window tests do; with the argument
// "leak" it also leaks a block of its own. The leak check at its end reports what it finds.
#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/GLibQuarkTable.h"

namespace {

// The block that leaks: its function's name shows in the report.
void* LeakABlockOfOurOwn() {
  void* block = std::malloc(77);
  std::memset(block, 1, 77);
  return block;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qmtest::KeepGLibQuarkTable()) {
    std::fprintf(stderr, "GLib's first quark table was not found\n");
    return 2;
  }
  char name[32];
  for (int i = 0; i < 3000; ++i) {
    std::snprintf(name, sizeof name, "probe-quark-%d", i);
    g_quark_from_string(name);
  }
  if (argc > 1 && std::strcmp(argv[1], "leak") == 0) {
    volatile void* lost = LeakABlockOfOurOwn();
    lost = nullptr;
    (void)lost;
  }
  return 0;
}
