/*
 * Runs one import in a fixed order: the arguments are copied into a fresh state, the modal wizard
 * works on that state, and the result store then replaces the caller's lists. Until that last step
 * the caller's handle is only read, for its limits, so a cancelled run loses no records. Both
 * public run functions share one helper and differ only in whether the source type is reported
 * back.
 */
#include "IFDLL/import/ImportWizardRun.h"

#include <filesystem>
#include <system_error>

#include "IFDLL/core/L10N.h"
#include "IFDLL/core/LibraryWindows.h"
#include "IFDLL/resources/ImportResource.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"

namespace {

DWORD RunWizard(int fileType, const char16_t* path, int destKinds, CAbifData& caller, int flags, int* pnFileType) {
  ImportWizardState state;
  PrepareImportWizard(state, fileType, path, destKinds, caller, flags);
  if (!ShowLibraryImportWizard(state)) {
    if (pnFileType) *pnFileType = fileType;
    return ABIF_ERR_FAILED;
  }
  // Written before the result is looked at, so a cancelled run reports its source type too.
  if (pnFileType) *pnFileType = state.m_nFileType;
  return CompleteImportWizard(state, caller);
}

}  // namespace

void PrepareImportWizard(ImportWizardState& state, int fileType, const char16_t* path, int destKinds,
                         const CAbifData& caller, int flags) {
  state.m_nFileType = fileType;
  state.m_strPath = path ? std::u16string(path) : std::u16string();
  state.m_nDestKind = destKinds;
  state.m_nFlags = flags;
  state.m_dataResult.TakeLimits(caller);
  state.m_nItemCount = 0;
  state.m_nForward = 1;
  // Stays in force unless the run sets another result, so CompleteImportWizard then keeps the
  // caller's records.
  state.m_dwResult = ABIF_ERR_CANCELED;
}

DWORD CompleteImportWizard(const ImportWizardState& state, CAbifData& caller) {
  if (state.m_dwResult != ABIF_OK) return state.m_dwResult;
  caller.RemoveAll();
  // The result store holds no more than the caller's limits, so the appends are not checked.
  CAbifData::ForEachListPair(caller, state.m_dataResult,
                             [](auto& target, const auto& source) { target.Append(source); });
  return ABIF_OK;
}

std::u16string ResolveImportPath(std::u16string_view path, int fileType) {
  if (path.empty()) return std::u16string();
  if (std::filesystem::path(qm::Utf16ToUtf8(path)).is_absolute()) return std::u16string(path);
  // Stays empty for the other sources; every name ends with an empty string, so nothing is
  // appended to theirs.
  std::u16string extension;
  if (fileType == IMPFILE_CSV || fileType == IMPFILE_WAB) {
    extension = u".";
    extension += L10NString(fileType == IMPFILE_CSV ? IDS_IMP_CSV_EXT : IDS_IMP_WAB_EXT, L10NGetLangId());
  }
  std::u16string name(path);
  // The match is case-sensitive: with ".csv", "list.csv" stays as it is and "list.CSV" becomes
  // "list.CSV.csv".
  if (!name.ends_with(extension)) name += extension;
  const std::filesystem::path desktop = qm::DesktopFolder();
  std::error_code error;
  // The error is ignored: without the folder the path is still built and returned.
  std::filesystem::create_directories(desktop, error);
  std::u16string resolved = qm::Utf8ToUtf16(desktop.string());
  if (!resolved.ends_with(u'/')) resolved += u'/';
  return resolved + name;
}

DWORD RunImportWizard(int fileType, const char16_t* path, int destKinds, CAbifData& caller, int flags) {
  return RunWizard(fileType, path, destKinds, caller, flags, nullptr);
}

DWORD RunImportWizardGetType(int fileType, const char16_t* path, int destKinds, CAbifData& caller, int flags,
                             int* pnFileType) {
  return RunWizard(fileType, path, destKinds, caller, flags, pnFileType);
}
