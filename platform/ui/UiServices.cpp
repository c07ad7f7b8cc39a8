#include "platform/ui/UiServices.h"

#include <atomic>
#include <system_error>

#include "platform/base/Text.h"
#include "platform/ui/NoGuiUiServices.h"

namespace qm::ui {

namespace {

NoGuiUiServices& DefaultServices() {
  static NoGuiUiServices services;
  return services;
}

std::atomic<UiServices*> installed{nullptr};

}  // namespace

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

UiServices& Services() {
  UiServices* services = installed.load(std::memory_order_acquire);
  return services ? *services : DefaultServices();
}

UiServices* InstallServices(UiServices* services) { return installed.exchange(services, std::memory_order_acq_rel); }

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
