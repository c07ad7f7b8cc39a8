// The facade's state: the installed services and the no-GUI default. The window-free
// helpers of the facade are in UiServicesHelpers.cpp.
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

UiServices& Services() {
  UiServices* services = installed.load(std::memory_order_acquire);
  return services ? *services : DefaultServices();
}

UiServices* InstallServices(UiServices* services) { return installed.exchange(services, std::memory_order_acq_rel); }

}  // namespace qm::ui
