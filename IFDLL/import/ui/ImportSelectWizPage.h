// The import wizard's destination page: the records become PC-Fax book entries or
// machine contacts.
#pragma once

#include "IFDLL/import/ui/ImportWizPage.h"

class CImportSelectWizPage : public CImportWizPage {
 public:
  explicit CImportSelectWizPage(CImportWizard& sheet);

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

  // The caller's set of destination kinds, remembered on the first activation (0 before).
  int m_nKindSet = 0;

 private:
  bool m_bActivated = false;
  // The radio the user or the page checked; 0 for none. A toolkit radio group always
  // shows one button on, so "none checked" is kept here.
  UINT m_nCheckedId = 0;
  bool OnInitDialog() override;
  void Check(UINT id);
  void OnClickedRadio(wxCommandEvent& event);
};
