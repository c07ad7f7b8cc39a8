// The dialog in which the user searches the configured LDAP directory and picks the
// people to import.
#pragma once

#include "IFDLL/core/AbifData.h"
#include "IFDLL/ui/L10NDialog.h"

class CImportSelLineLdapDlg : public CL10NDialog {
 public:
  explicit CImportSelLineLdapDlg(wxWindow* parent = nullptr);
  ~CImportSelLineLdapDlg() override;

  // Set by the caller before DoModal.
  int m_nKind = -1;                           // IMPKIND: 1, 2 or 12
  const CAbifData* m_pWizardStore = nullptr;  // the wizard's current records to import (not owned)
  int m_nFlags = 0;                           // caller flags (not used here)
  int m_nLimit = 0;                           // most records that may be imported

  // Read by the caller after IDOK.
  CAbifData m_dataOut;  // default item limits
  int m_nOutCount = 0;
};
