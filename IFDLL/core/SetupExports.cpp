// Set-up of the library for its caller: the calling thread's language and the help file.
#include "IFDLL/core/ExportGuard.h"
#include "IFDLL/core/L10N.h"
#include "IFDLL/core/LibraryWindows.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "Tolvexa.h"

extern "C" {

// The language holds for the calling thread only. Inside a wx application the first
// call also lets the library show its boxes and prompts as wx windows.
uint32_t Abif_Initialize(uint16_t wLangId) {
  return GuardExport([&] {
    L10NSetLangId(wLangId);
    AttachLibraryWindows();
    return ABIF_OK;
  });
}

// One help file for all threads; "DMY" means the library has no help. A NULL path
// changes nothing.
uint32_t Abif_SetHelpFileName(const ABIF_WCHAR* pszPath) {
  if (pszPath == nullptr) return ABIF_ERR_PARAM;
  return GuardExport([&] {
    GetLibraryApp().SetHelpFilePath(pszPath);
    return ABIF_OK;
  });
}

}  // extern "C"
