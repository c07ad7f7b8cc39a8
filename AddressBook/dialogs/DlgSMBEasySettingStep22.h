// The scan-folder wizard's page of an existing account, for a folder that is shared already.
#pragma once

#include "AddressBook/dialogs/ScanAccountPage.h"

class CDlgSMBEasySettingStep22 : public CScanAccountPage {
 public:
  explicit CDlgSMBEasySettingStep22(CDlgSMBEasySettingWizard& sheet);
  void OnSetActive() override;
  bool OnWizardNext() override;
  bool OnWizardBack() override;
};
