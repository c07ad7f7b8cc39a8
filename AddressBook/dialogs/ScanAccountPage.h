// The account pages: a new scan account proposed by the program, or an existing account.
#pragma once

#include "AddressBook/dialogs/DlgSMBEasySettingWizard.h"
#include "AddressBook/dialogs/ScanWizardPage.h"

class CScanAccountPage : public CScanWizardPage {
 public:
  CScanAccountPage(CDlgSMBEasySettingWizard& sheet, UINT templateId, UINT title, UINT subtitle, DWORD help,
                   _ACCOUNTSTATE& state);
  void OnInitDialog() override;

 protected:
  void ApplyButtonRule();
  void ShowAccount(const std::u16string& login, const std::u16string& password);
  // The account checks of Next; false after their message.
  bool CheckInput();
  // Writes login and password into the sheet's server entry.
  void StoreAccount();
  void SaveState(int enableEdit);

  _ACCOUNTSTATE& m_state;
  bool m_updating = false;
};
