// The PC-Fax book file exports. Each checks its data handles against the live handles
// first (in argument order), then its path, then hands over to CGADUtil.
#include <filesystem>
#include <new>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/DataHandles.h"
#include "IFDLL/core/ExportGuard.h"
#include "IFDLL/core/GADFile.h"
#include "IFDLL/core/GADUtil.h"
#include "Tolvexa.h"
#include "platform/base/Text.h"

namespace {

constexpr uint32_t kFileIfVersion = 2;

std::filesystem::path PathOf(const ABIF_WCHAR* path) { return std::filesystem::path(qm::Utf16ToUtf8(path)); }

// Runs a file operation on a checked path; an exception becomes a status.
template <typename Operation>
uint32_t WithPath(const ABIF_WCHAR* path, Operation operation) {
  if (!path) return ABIF_ERR_PARAM;
  return GuardExport([&] { return operation(PathOf(path)); });
}

}  // namespace

extern "C" {

uint32_t AbifGADFile_Read(const ABIF_WCHAR* pszPath, CAbifData* hData, uint32_t /*dwReserved*/) {
  if (!IsDataHandle(hData)) return ABIF_ERR_HANDLE;
  return WithPath(pszPath, [&](const std::filesystem::path& path) { return CGADUtil().Read(path, *hData); });
}

uint32_t AbifGADFile_Write(const ABIF_WCHAR* pszPath, CAbifData* hData, uint32_t /*dwReserved*/) {
  if (!IsDataHandle(hData)) return ABIF_ERR_HANDLE;
  return WithPath(pszPath, [&](const std::filesystem::path& path) { return CGADUtil().Write(path, *hData); });
}

uint32_t AbifGADFile_Update(const ABIF_WCHAR* pszPath, CAbifData* hExpected, CAbifData* hNew, CAbifData* hOut,
                            uint32_t dwFlags) {
  if (!IsDataHandle(hExpected) || !IsDataHandle(hNew) || !IsDataHandle(hOut)) return ABIF_ERR_HANDLE;
  return WithPath(pszPath, [&](const std::filesystem::path& path) {
    return CGADUtil().Update(path, *hExpected, *hNew, *hOut, dwFlags);
  });
}

uint32_t AbifGADFile_Add(const ABIF_WCHAR* pszPath, CAbifData* hData, uint32_t /*dwReserved*/) {
  if (!IsDataHandle(hData)) return ABIF_ERR_HANDLE;
  return WithPath(pszPath, [&](const std::filesystem::path& path) { return CGADUtil().Add(path, *hData); });
}

void* AbifGADFile_Lock(const ABIF_WCHAR* pszPath) {
  if (!pszPath) return nullptr;
  return GuardPointerExport([&]() -> void* { return CGADUtil::Lock(PathOf(pszPath)); });
}

void AbifGADFile_Unlock(void* hLock) { CGADUtil::Unlock(hLock); }

uint32_t AbifGADFile_SetIfVersion(uint32_t dwVersion) { return dwVersion == kFileIfVersion ? ABIF_OK : ABIF_ERR_PARAM; }

}  // extern "C"
