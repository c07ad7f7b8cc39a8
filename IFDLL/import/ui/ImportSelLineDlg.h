// The dialog in which the user picks which records of a CSV file are imported.
#pragma once

#include <vector>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/ui/L10NDialog.h"

class CImportSelLineDlg : public CL10NDialog {
 public:
  explicit CImportSelLineDlg(wxWindow* parent = nullptr);
  ~CImportSelLineDlg() override;

  // Set by the caller before DoModal.
  int m_nKind = -1;                // IMPKIND: 1, 2 or 12
  CAbifData* m_pSource = nullptr;  // every record built from the file (not owned)
  int m_nFlags = 0;                // caller flags (IMPFLAG_SELECT_ALL)
  int m_nLimit = 0;                // most records that may be chosen
  std::vector<int> m_arrSelect;    // one flag per source record of the kind; 1 = chosen (also read back)

  // Read by the caller after IDOK.
  CAbifData m_dataOut;  // default item limits
  int m_nOutCount = 0;
};
