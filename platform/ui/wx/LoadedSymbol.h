// A function of the libraries wx has loaded (GTK, GLib, Pango, fontconfig), looked up by
// name: the wx glue is built without those libraries' headers.
#pragma once

#include <dlfcn.h>

namespace qm::ui {

// The function `name` as a `Function` pointer, or null when no loaded library has it.
template <class Function>
Function LoadedSymbol(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace qm::ui
