// The facade's helpers that hold no state: the cancel answer of a message box style and
// the default extension of a file choice. Apart from UiServices.cpp, so that code which
// reaches another module's facade can use them without a facade of its own.
#include <system_error>

#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"

namespace qm::ui {

int CancelAnswer(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OK:
      return IDOK;
    case MB_YESNO:
      return IDNO;
    default:
      return IDCANCEL;
  }
}

std::filesystem::path WithDefaultExtension(const std::filesystem::path& chosen, const FileChoice& choice) {
  if (choice.defaultExtension.empty() || chosen.filename().empty() || chosen.has_extension()) return chosen;
  std::filesystem::path extended = chosen;
  extended += "." + Utf16ToUtf8(choice.defaultExtension);
  std::error_code error;
  if (!choice.save && !std::filesystem::exists(extended, error) && std::filesystem::exists(chosen, error)) {
    return chosen;
  }
  return extended;
}

}  // namespace qm::ui
