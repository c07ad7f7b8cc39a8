/*
 * Lets the user enter an existing account, on wizard state of its own (`m_userAccountState`).
 * Entering the page shows the saved login and password; Next checks the input, stores the account
 * and then saves the page state, while Back only saves the state.
 */
#include "AddressBook/dialogs/DlgSMBEasySettingStep22.h"

#include "AddressBook/resources/Resource.h"

namespace {

constexpr DWORD kHelpAccountPage = 1041;

}  // namespace

CDlgSMBEasySettingStep22::CDlgSMBEasySettingStep22(CDlgSMBEasySettingWizard& sheet)
    : CScanAccountPage(sheet, IDD_SCAN_ACCOUNT, IDS_WIZ_ACCOUNT_TITLE, IDS_WIZ_ACCOUNT_SUBTITLE, kHelpAccountPage,
                       sheet.m_userAccountState) {}

void CDlgSMBEasySettingStep22::OnSetActive() {
  m_sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  ShowAccount(m_state.loginName, m_state.password);
  ApplyButtonRule();
}

bool CDlgSMBEasySettingStep22::OnWizardNext() {
  // A refusal ends here, before StoreAccount, so the page stays open and the rejected input is not
  // stored as the account.
  if (!CheckInput()) return false;
  StoreAccount();
  SaveState(0);
  m_sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  return true;
}

bool CDlgSMBEasySettingStep22::OnWizardBack() {
  SaveState(0);
  m_sheet.SetWizardButtons(PSWIZB_NEXT);
  return true;
}
