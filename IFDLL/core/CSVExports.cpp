// The export that writes a list of a data handle as a CSV file.
#include "IFDLL/core/CSVExport.h"
#include "IFDLL/core/DataHandles.h"
#include "IFDLL/core/ExportGuard.h"
#include "Tolvexa.h"
#include "platform/base/Text.h"

extern "C" {

uint32_t Abif_Export(const ABIF_WCHAR* pszPath, int32_t nKind, CAbifData* hData, uint32_t dwReserved) {
  if (!IsDataHandle(hData)) return ABIF_ERR_HANDLE;
  if (!pszPath) return ABIF_ERR_PARAM;
  return GuardExport(
      [&] { return Export(std::filesystem::path(qm::Utf16ToUtf8(pszPath)), nKind, *hData, dwReserved); });
}

}  // extern "C"
