// The companion library's entry: what libTolvexa.so finds by name after loading it.
#include "IFDLL/core/LibraryWindows.h"
#include "IFDLL/import/ImportWizardRun.h"
#include "IFDLL/ui/LibraryWxServices.h"
#include "IFDLL/ui/PasscodeDlg.h"
#include "IFDLL/ui/PasswordDlg.h"
#include "IFDLL/ui/ProgressDlg.h"

namespace {

// Both calls do nothing unless wx services are already installed, so AttachLibraryWxServices has
// to come first.
void RegisterDeviceWindows() {
  CProgressDlg::RegisterWithServices();
  CPasscodeDlg::RegisterWithServices();
}

void RegisterPasswordPrompt() { CPasswordDlg::RegisterWithServices(); }

// The values follow the field order of TolvexaWindowsApi. LoadCompanion compares the version and
// rejects the whole table when it differs.
constexpr TolvexaWindowsApi kApi = {kTolvexaWindowsApiVersion, AttachLibraryWxServices, RegisterDeviceWindows,
                                    RegisterPasswordPrompt, ShowImportWizard};

}  // namespace

// C linkage keeps the name unmangled, so dlsym can find it.
extern "C" __attribute__((visibility("default"))) const TolvexaWindowsApi* TolvexaWindows_Api() { return &kApi; }
