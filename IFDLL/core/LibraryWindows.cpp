#include "IFDLL/core/LibraryWindows.h"

void AttachLibraryWindows() {
  if (const TolvexaWindowsApi* windows = FindLibraryWindows()) windows->attachServices();
}

void PrepareDeviceWindows() {
  if (const TolvexaWindowsApi* windows = FindLibraryWindows()) windows->registerDeviceWindows();
}

void PreparePasswordWindow() {
  if (const TolvexaWindowsApi* windows = FindLibraryWindows()) windows->registerPasswordPrompt();
}

bool ShowLibraryImportWizard(ImportWizardState& state) {
  const TolvexaWindowsApi* windows = FindLibraryWindows();
  return windows != nullptr && windows->showImportWizard(state);
}
