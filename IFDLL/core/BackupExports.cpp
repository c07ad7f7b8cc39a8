// The exports that back up the machine's address book of a data handle to a
// password-protected file and restore it.
#include "IFDLL/core/DataHandles.h"
#include "IFDLL/core/ExportGuard.h"
#include "IFDLL/core/GBKUtil.h"
#include "IFDLL/core/LibraryWindows.h"
#include "Tolvexa.h"
#include "platform/base/Text.h"

extern "C" {

uint32_t Abif_Backup(const ABIF_WCHAR* pszPath, CAbifData* hData, uint32_t dwFlags, ABIF_WCHAR* pszPassword) {
  if (!IsDataHandle(hData)) return ABIF_ERR_HANDLE;
  if (!pszPath || !pszPassword) return ABIF_ERR_PARAM;
  return GuardExport([&] {
    PreparePasswordWindow();
    return CGBKUtil().Backup(std::filesystem::path(qm::Utf16ToUtf8(pszPath)), *hData, dwFlags, pszPassword);
  });
}

uint32_t Abif_Restore(const ABIF_WCHAR* pszPath, CAbifData* hData, uint32_t dwFlags, ABIF_WCHAR* pszPassword) {
  if (!IsDataHandle(hData)) return ABIF_ERR_HANDLE;
  if (!pszPath || !pszPassword) return ABIF_ERR_PARAM;
  return GuardExport([&] {
    PreparePasswordWindow();
    return CGBKUtil().Restore(std::filesystem::path(qm::Utf16ToUtf8(pszPath)), *hData, dwFlags, pszPassword);
  });
}

}  // extern "C"
