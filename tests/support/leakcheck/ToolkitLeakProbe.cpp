// Does what a window test's process does to GLib and GIO, after the same start: makes more
// quarks than GLib's first table holds (but fewer than twice that), so that GLib replaces
// that table once, and looks up the types and icons of files as the file chooser does. With
// the argument "leak" it also leaks a block of its own. The leak check at its end reports
// what it finds.
#include <gio/gio.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "support/ToolkitLeakCheck.h"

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
  qmtest::LoadGioMimeDatabase();
  char name[32];
  for (int i = 0; i < 3000; ++i) {
    std::snprintf(name, sizeof name, "probe-quark-%d", i);
    g_quark_from_string(name);
  }
  for (const char* file : {"book.qad", "contacts.csv", "backup.qbk", "picture.png", "notes"}) {
    char* type = g_content_type_guess(file, nullptr, 0, nullptr);
    g_object_unref(g_content_type_get_icon(type));
    g_free(g_content_type_get_description(type));
    g_free(type);
  }
  if (argc > 1 && std::strcmp(argv[1], "leak") == 0) {
    volatile void* lost = LeakABlockOfOurOwn();
    lost = nullptr;
    (void)lost;
  }
  return 0;
}
