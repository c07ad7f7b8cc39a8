// The import wizard's run behind the import exports: the state that the wizard's pages
// share, how it is filled from the caller's arguments and handle, and how the result
// goes back into the caller's handle.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/import/ImportTypes.h"
#include "Tolvexa.h"
#include "platform/base/WinTypes.h"

struct ImportWizardState {
  // 1 when the page showing was reached by Next (and at the start), 0 when by Back.
  int m_nForward = 1;
  int m_nFileType = IMPFILE_CSV;
  // The CSV or WAB file, absolute once the first page was left.
  std::u16string m_strPath;
  // The caller's set of kinds on entry, the chosen kind after the destination page.
  int m_nDestKind = 0;
  int m_nFlags = 0;
  // Every record built from the CSV file.
  CAbifData m_dataSource;
  // One entry per record of the source store, 1 = chosen; empty until the selection was confirmed once.
  std::vector<int> m_arrSelect;
  int m_nItemCount = 0;
  // The records to import, under the caller's limits.
  CAbifData m_dataResult;
  DWORD m_dwResult = ABIF_ERR_CANCELED;
};

// Fills `state` for a run: the caller's file type, path (nullptr = empty), set of kinds
// and flags; the result store takes the caller's eight item limits (a negative limit
// becomes no limit); no items, moving forward, result "cancelled".
void PrepareImportWizard(ImportWizardState& state, int fileType, const char16_t* path, int destKinds,
                         const CAbifData& caller, int flags);

// After the run: with result 0 the caller's eight lists are emptied and take the result
// store's records; any other result leaves the caller's handle alone. Returns the result.
DWORD CompleteImportWizard(const ImportWizardState& state, CAbifData& caller);

// The source page's reading of a typed path: empty stays empty, an absolute path is kept;
// a relative one gets the source's extension (".csv", ".wab" from the string table, none
// for the others) unless it already ends with it exactly, and is put in the user's
// Desktop folder (made when missing).
std::u16string ResolveImportPath(std::u16string_view path, int fileType);

// Shows the wizard modally on `state` on the calling thread; false when no window can be
// shown (a library without windows, or no wx application in the process).
bool ShowImportWizard(ImportWizardState& state);

// The bodies of the two import exports. Without a window to show, ABIF_ERR_FAILED and
// the caller's handle unchanged. The second form writes the finally chosen source (the
// caller's value until the first page was left by Next) through `pnFileType`.
DWORD RunImportWizard(int fileType, const char16_t* path, int destKinds, CAbifData& caller, int flags);
DWORD RunImportWizardGetType(int fileType, const char16_t* path, int destKinds, CAbifData& caller, int flags,
                             int* pnFileType);
