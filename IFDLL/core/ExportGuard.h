// What every export does with an exception from the work it hands over, so that none
// crosses the library's C boundary: running out of memory becomes ABIF_ERR_MEMORY, any
// other exception (a settings error, a failure deep in a toolkit) ABIF_ERR_FAILED.
#pragma once

#include <new>

#include "Tolvexa.h"

template <typename Work>
uint32_t GuardExport(Work work) noexcept {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return ABIF_ERR_MEMORY;
  } catch (...) {
    return ABIF_ERR_FAILED;
  }
}

// The same for an export that hands out a pointer: null on any exception.
template <typename Work>
auto GuardPointerExport(Work work) noexcept -> decltype(work()) {
  try {
    return work();
  } catch (...) {
    return nullptr;
  }
}
