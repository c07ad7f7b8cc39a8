// The import exports: the import wizard on the caller's thread, whose chosen records
// replace the contents of the caller's data handle.
#include <new>

#include "IFDLL/core/DataHandles.h"
#include "IFDLL/core/ExportGuard.h"
#include "IFDLL/core/LibraryWindows.h"
#include "IFDLL/import/ImportWizardRun.h"
#include "Tolvexa.h"

extern "C" {

uint32_t Abif_Import(int32_t nFileType, const ABIF_WCHAR* pszPath, int32_t nDestKinds, CAbifData* hData,
                     int32_t nFlags) {
  if (!IsDataHandle(hData)) return ABIF_ERR_HANDLE;
  return GuardExport([&] {
    AttachLibraryWindows();  // inside a wx application the wizard's questions use wx windows
    return RunImportWizard(nFileType, pszPath, nDestKinds, *hData, nFlags);
  });
}

uint32_t Abif_Import_AdditionImportedFileType(int32_t nFileType, const ABIF_WCHAR* pszPath, int32_t nDestKinds,
                                              CAbifData* hData, int32_t nFlags, int32_t* pnImportedFileType) {
  if (!IsDataHandle(hData)) return ABIF_ERR_HANDLE;
  if (!pnImportedFileType) return ABIF_ERR_PARAM;
  return GuardExport([&] {
    AttachLibraryWindows();
    int fileType = nFileType;
    const DWORD result = RunImportWizardGetType(nFileType, pszPath, nDestKinds, *hData, nFlags, &fileType);
    *pnImportedFileType = fileType;
    return result;
  });
}

}  // extern "C"
