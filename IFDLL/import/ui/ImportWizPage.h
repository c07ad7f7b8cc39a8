// What the four import wizard pages share: their wizard, the bold title line, the
// wizard buttons on activation, the forward flag on Next and Back, and help by context.
#pragma once

#include "IFDLL/import/ui/ImportWizard.h"
#include "IFDLL/ui/L10NPropPage.h"

class CImportWizPage : public CL10NPropPage {
 public:
  CImportWizPage(UINT templateId, CImportWizard& sheet, DWORD helpContext);

  bool OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  LRESULT OnWizardNext() override;
  void OnHelp() override;

 protected:
  CImportWizard& m_sheet;

 private:
  DWORD m_dwHelpContext;
};
