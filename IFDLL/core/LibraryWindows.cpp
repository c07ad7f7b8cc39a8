#include "IFDLL/core/LibraryWindows.h"

#include <string>

#include "IFDLL/core/L10N.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "platform/ui/NoGuiUiServices.h"
#include "platform/ui/UiServices.h"

namespace {

// The companion with the calling thread's state handed over, or null.
const TolvexaWindowsApi* Prepared() {
  const TolvexaWindowsApi* windows = FindLibraryWindows();
  if (windows == nullptr) return nullptr;
  const std::u16string help = GetLibraryApp().GetHelpFilePath();
  windows->prepare(L10NGetLangId(), help.c_str());
  return windows;
}

}  // namespace

void AttachLibraryWindows() {
  const TolvexaWindowsApi* windows = Prepared();
  if (windows == nullptr) return;
  qm::ui::UiServices* services = windows->attachServices();
  // Services the caller installed stay; only the no-GUI default gives way.
  if (services != nullptr && services != &qm::ui::Services() &&
      dynamic_cast<qm::ui::NoGuiUiServices*>(&qm::ui::Services()) != nullptr) {
    qm::ui::InstallServices(services);
  }
}

void PrepareDeviceWindows() {
  if (const TolvexaWindowsApi* windows = Prepared()) windows->registerDeviceWindows();
}

void PreparePasswordWindow() {
  if (const TolvexaWindowsApi* windows = Prepared()) windows->registerPasswordPrompt();
}

bool ShowLibraryImportWizard(ImportWizardState& state) {
  const TolvexaWindowsApi* windows = Prepared();
  return windows != nullptr && windows->showImportWizard(state);
}
