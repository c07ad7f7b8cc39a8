// A dynamically loaded library (dlopen/dlsym/dlclose). Move-only; closes on destruction.
#pragma once

#include <string>

namespace qm {

class DynLib {
 public:
  DynLib() = default;
  ~DynLib();
  DynLib(const DynLib&) = delete;
  DynLib& operator=(const DynLib&) = delete;
  DynLib(DynLib&& other) noexcept;
  DynLib& operator=(DynLib&& other) noexcept;

  // Loads the library at `path` (closing any library already held). False on failure;
  // Error() then tells why. With `keepLoaded` the library stays mapped after it is closed
  // (for libraries whose process-wide state is never freed, so that loading them again
  // reuses it instead of losing it).
  bool Open(const std::string& path, bool keepLoaded = false);
  void Close();
  bool IsOpen() const { return handle_ != nullptr; }

  // Address of an exported symbol, or nullptr (with Error() set) when absent.
  void* Symbol(const std::string& name);
  template <typename Fn>
  Fn Function(const std::string& name) {
    return reinterpret_cast<Fn>(Symbol(name));
  }

  const std::string& Error() const { return error_; }

 private:
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace qm
