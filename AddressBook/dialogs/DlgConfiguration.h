// "Environmental Settings": how new speed-dial numbers are chosen, whether the search bar
// searches while typing, and a reset of the choice not to show a notice again. The caller
// fills the members before the run and reads them after OK.
#pragma once

#include "AddressBook/dialogs/AppDialog.h"

class CDlgConfiguration : public CAppDialog {
 public:
  explicit CDlgConfiguration(wxWindow* parent);

  int m_machineAccess = 1;  // carried through unchanged
  int m_resetRequested = 0;
  int m_speedDialRule = 1;  // 1 from the smallest free number, 2 from the largest
  int m_doNotShow = 0;
  int m_realTimeSearch = 1;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void OnReset();
};
