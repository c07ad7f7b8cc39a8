/*
 * Wraps one dlopen handle: opening, closing and moving keep handle_ either null or owned by
 * exactly one object, so each successful dlopen gets one dlclose. Failures leave their text in
 * error_.
 */
#include "platform/base/DynLib.h"

#include <dlfcn.h>

#include <utility>

namespace qm {

DynLib::~DynLib() { Close(); }

DynLib::DynLib(DynLib&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)) {}

DynLib& DynLib::operator=(DynLib&& other) noexcept {
  // Without this check a self-move would close the library and lose its handle.
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, nullptr);
    error_ = std::move(other.error_);
  }
  return *this;
}

bool DynLib::Open(const std::string& path, bool keepLoaded) {
  Close();
  error_.clear();
  // RTLD_LOCAL keeps each library's symbols to itself, like separate Windows modules.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | (keepLoaded ? RTLD_NODELETE : 0));
  if (!handle_) {
    const char* why = dlerror();
    error_ = why ? why : "cannot load " + path;
    return false;
  }
  return true;
}

void DynLib::Close() {
  if (handle_) {
    dlclose(handle_);
    handle_ = nullptr;
  }
}

void* DynLib::Symbol(const std::string& name) {
  if (!handle_) {
    error_ = "no library is loaded";
    return nullptr;
  }
  // Discards any older error, so that the text read after a failed dlsym belongs to this lookup.
  dlerror();
  void* address = dlsym(handle_, name.c_str());
  if (!address) {
    const char* why = dlerror();
    error_ = why ? why : "symbol " + name + " is null";
  }
  return address;
}

}  // namespace qm
