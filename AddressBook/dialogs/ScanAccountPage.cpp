/*
 * Holds what wizard pages with a login, a password and its confirmation have in common. An edit in
 * one of the three fields runs ApplyButtonRule, which offers Next only when AccountNextAllowed
 * accepts their texts. CheckInput reports errors, StoreAccount writes to the sheet's server and
 * SaveState to the shared m_state.
 */
#include "AddressBook/dialogs/ScanAccountPage.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "AddressBook/resources/Resource.h"

namespace {

constexpr UINT kAccountEdits[] = {IDC_SCAN_LOGIN, IDC_SCAN_PASSWORD, IDC_SCAN_CONFIRM_PASSWORD};

}  // namespace

CScanAccountPage::CScanAccountPage(CDlgSMBEasySettingWizard& sheet, UINT templateId, UINT title, UINT subtitle,
                                   DWORD help, _ACCOUNTSTATE& state)
    : CScanWizardPage(sheet, templateId, title, subtitle, help), m_state(state) {
  if (auto* edit = FindControl<wxTextCtrl>(IDC_SCAN_LOGIN)) edit->SetMaxLength(kScanLoginChars);
  for (const UINT id : {IDC_SCAN_PASSWORD, IDC_SCAN_CONFIRM_PASSWORD}) {
    if (auto* edit = FindControl<wxTextCtrl>(id)) edit->SetMaxLength(kScanPasswordChars);
  }
  for (const UINT id : kAccountEdits) {
    if (auto* edit = FindControl<wxTextCtrl>(id)) {
      edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        // ShowAccount fills the fields one by one, and the rule would otherwise judge half-filled
        // states, such as a new password beside the old confirmation.
        if (!m_updating) ApplyButtonRule();
      });
    }
  }
}

void CScanAccountPage::OnInitDialog() {
  m_sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  ApplyButtonRule();
}

void CScanAccountPage::ApplyButtonRule() {
  const bool next =
      AccountNextAllowed(GetText(IDC_SCAN_LOGIN), GetText(IDC_SCAN_PASSWORD), GetText(IDC_SCAN_CONFIRM_PASSWORD));
  m_sheet.SetWizardButtons(next ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
}

// The Next button is not updated here; that waits for the next edit or an ApplyButtonRule call.
void CScanAccountPage::ShowAccount(const std::u16string& login, const std::u16string& password) {
  m_updating = true;
  SetText(IDC_SCAN_LOGIN, login);
  SetText(IDC_SCAN_PASSWORD, password);
  SetText(IDC_SCAN_CONFIRM_PASSWORD, password);
  m_updating = false;
}

bool CScanAccountPage::CheckInput() {
  const AccountInputError error =
      CheckAccountInput(GetText(IDC_SCAN_LOGIN), GetText(IDC_SCAN_PASSWORD), GetText(IDC_SCAN_CONFIRM_PASSWORD));
  ShowAccountInputError(error);
  return error == AccountInputError::None;
}

// Stores the texts unchecked, so CheckInput has to come first where only valid input may be kept.
void CScanAccountPage::StoreAccount() {
  m_sheet.m_server->m_loginName = GetText(IDC_SCAN_LOGIN);
  m_sheet.m_server->m_password = GetText(IDC_SCAN_PASSWORD);
}

// The confirmation is not saved; ShowAccount can fill both password fields from the one password.
void CScanAccountPage::SaveState(int enableEdit) {
  m_state.enableEdit = enableEdit;
  m_state.loginName = GetText(IDC_SCAN_LOGIN);
  m_state.password = GetText(IDC_SCAN_PASSWORD);
}
