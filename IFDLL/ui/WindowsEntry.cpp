// The companion library's entry: what libTolvexa.so finds by name after loading it.
#include <wx/app.h>

#include "IFDLL/core/L10N.h"
#include "IFDLL/core/LibraryWindows.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/import/ImportWizardRun.h"
#include "IFDLL/ui/LibraryWxServices.h"
#include "IFDLL/ui/PasscodeDlg.h"
#include "IFDLL/ui/PasswordDlg.h"
#include "IFDLL/ui/ProgressDlg.h"
#include "platform/ui/wx/WxUiServices.h"

namespace {

void Prepare(LANGID language, const char16_t* helpFile) {
  L10NSetLangId(language);
  if (GetLibraryApp().GetHelpFilePath() != helpFile) GetLibraryApp().SetHelpFilePath(helpFile);
}

qm::ui::UiServices* AttachServices() {
  AttachLibraryWxServices();
  return dynamic_cast<qm::ui::WxUiServices*>(&qm::ui::Services());
}

void RegisterDeviceWindows() {
  CProgressDlg::RegisterWithServices();
  CPasscodeDlg::RegisterWithServices();
}

void RegisterPasswordPrompt() { CPasswordDlg::RegisterWithServices(); }

constexpr TolvexaWindowsApi kApi = {kTolvexaWindowsApiVersion, Prepare, AttachServices, RegisterDeviceWindows,
                                    RegisterPasswordPrompt, ShowImportWizard};

}  // namespace

extern "C" __attribute__((visibility("default"))) const TolvexaWindowsApi* TolvexaWindows_Api() { return &kApi; }
