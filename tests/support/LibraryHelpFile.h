// The library's help file for the tests of its windows: set for a scope, with the one
// before put back when the scope ends. Header-only: it uses the library's application
// object, which only the programs that include it link.
#pragma once

#include <string>
#include <string_view>

#include "IFDLL/core/QVADBKIFApp.h"

namespace qmtest {

class ScopedHelpFile {
 public:
  // Keeps the help file as it is; the test may change it.
  ScopedHelpFile() = default;
  explicit ScopedHelpFile(std::u16string_view path) { GetLibraryApp().SetHelpFilePath(path); }
  ~ScopedHelpFile() { GetLibraryApp().SetHelpFilePath(m_saved); }
  ScopedHelpFile(const ScopedHelpFile&) = delete;
  ScopedHelpFile& operator=(const ScopedHelpFile&) = delete;

 private:
  std::u16string m_saved = GetLibraryApp().GetHelpFilePath();
};

}  // namespace qmtest
