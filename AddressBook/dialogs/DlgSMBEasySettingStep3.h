// The scan-folder wizard's confirmation page; its Finish records the share request.
#pragma once

#include "AddressBook/dialogs/ScanWizardPage.h"

class CDlgSMBEasySettingStep3 : public CScanWizardPage {
 public:
  explicit CDlgSMBEasySettingStep3(CDlgSMBEasySettingWizard& sheet);
  void OnInitDialog() override;
  void OnSetActive() override;
  bool OnWizardFinish() override;

 private:
  void FillRows();
};
