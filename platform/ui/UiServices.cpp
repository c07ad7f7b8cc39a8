#include "platform/ui/UiServices.h"

#include <atomic>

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

}  // namespace qm::ui
