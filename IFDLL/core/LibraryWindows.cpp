/*
 * Forwards window requests to the companion's function table, asked for again at each call, and
 * the service calls to the facade in qm::ui. Without a table the registration calls return
 * silently.
 */
#include "IFDLL/core/LibraryWindows.h"

#include "platform/ui/UiServices.h"

qm::ui::UiServices& TolvexaInternal_Services() { return qm::ui::Services(); }

qm::ui::UiServices* TolvexaInternal_InstallServices(qm::ui::UiServices* services) {
  return qm::ui::InstallServices(services);
}

void AttachLibraryWindows() {
  if (const TolvexaWindowsApi* windows = FindLibraryWindows()) windows->attachServices();
}

void PrepareDeviceWindows() {
  if (const TolvexaWindowsApi* windows = FindLibraryWindows()) windows->registerDeviceWindows();
}

void PreparePasswordWindow() {
  if (const TolvexaWindowsApi* windows = FindLibraryWindows()) windows->registerPasswordPrompt();
}

// False means either that there is no companion or that its wizard was not shown; the caller
// cannot tell which.
bool ShowLibraryImportWizard(ImportWizardState& state) {
  const TolvexaWindowsApi* windows = FindLibraryWindows();
  return windows != nullptr && windows->showImportWizard(state);
}
