// The scan-folder wizard's page of the scan account the program proposes and creates at
// the next machine save; "Enable edit" lets the user name another account.
#pragma once

#include "AddressBook/dialogs/ScanAccountPage.h"

class CDlgSMBEasySettingStep21 : public CScanAccountPage {
 public:
  explicit CDlgSMBEasySettingStep21(CDlgSMBEasySettingWizard& sheet);
  void OnInitDialog() override;
  void OnSetActive() override;
  bool OnWizardNext() override;
  bool OnWizardBack() override;

 private:
  void SetEditable(bool editable);
  void OnEnableEdit();
  // The login edit with the focus and its text selected, after a refusal.
  void FocusLogin();
};
