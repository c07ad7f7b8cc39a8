#include "support/ToolkitLeakCheck.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QM_TEST_ASAN 1
#endif

#include <gio/gio.h>
#include <glib.h>

#ifdef QM_TEST_ASAN
#include <link.h>
#include <sanitizer/allocator_interface.h>
#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstring>
#endif

namespace qmtest {

#ifdef QM_TEST_ASAN

namespace {

// GLib's block of quark names: QUARK_BLOCK_SIZE in its source.
constexpr std::size_t kFirstTableEntries = 2048;

// A name of our own, made a quark: GLib keeps a static name's own pointer in the table.
constexpr char kProbeName[] = "qmtest-quark-table-probe";

struct Search {
  GQuark probe = 0;
  const void* table = nullptr;
};

// Whether `candidate` is the start of a block of the allocator shaped as GLib's first quark
// table: 2,048 pointers, the first null, and the probe's entry our name's own pointer.
bool IsFirstQuarkTable(const void* candidate, GQuark probe) {
  if (candidate == nullptr || !__sanitizer_get_ownership(candidate) ||
      __sanitizer_get_allocated_size(candidate) != kFirstTableEntries * sizeof(char*)) {
    return false;
  }
  const auto* const* entries = static_cast<const char* const*>(candidate);
  return entries[0] == nullptr && entries[probe] == kProbeName;
}

int FindInGLib(dl_phdr_info* info, size_t, void* data) {
  auto* search = static_cast<Search*>(data);
  if (info->dlpi_name == nullptr || std::strstr(info->dlpi_name, "/libglib-2.0.so") == nullptr) return 0;
  for (int i = 0; i < info->dlpi_phnum && search->table == nullptr; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) == 0) continue;
    auto address = info->dlpi_addr + segment.p_vaddr;
    address = (address + alignof(void*) - 1) & ~static_cast<ElfW(Addr)>(alignof(void*) - 1);
    const auto end = info->dlpi_addr + segment.p_vaddr + segment.p_memsz;
    for (; address + sizeof(void*) <= end; address += sizeof(void*)) {
      const void* value = *reinterpret_cast<const void* const*>(address);
      if (IsFirstQuarkTable(value, search->probe)) {
        search->table = value;
        break;
      }
    }
  }
  return 1;
}

}  // namespace

bool KeepGLibQuarkTable() {
  Search search;
  search.probe = g_quark_from_static_string(kProbeName);
  // Past the first table's end the first table has already been replaced: too late.
  if (search.probe == 0 || search.probe >= kFirstTableEntries) return false;
  dl_iterate_phdr(FindInGLib, &search);
  if (search.table == nullptr) return false;
  __lsan_ignore_object(search.table);
  return true;
}

#else

bool KeepGLibQuarkTable() { return true; }

#endif

void LoadGioMimeDatabase() {
#ifdef QM_TEST_ASAN
  __lsan_disable();
#endif
  g_free(g_content_type_guess("first.txt", nullptr, 0, nullptr));
#ifdef QM_TEST_ASAN
  __lsan_enable();
#endif
}

}  // namespace qmtest
