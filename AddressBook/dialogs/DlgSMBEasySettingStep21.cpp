#include "AddressBook/dialogs/DlgSMBEasySettingStep21.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/services/ShareUtils.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"

namespace {

constexpr DWORD kHelpNewAccountPage = 1040;
constexpr UINT kAccountEdits[] = {IDC_SCAN_LOGIN, IDC_SCAN_PASSWORD, IDC_SCAN_CONFIRM_PASSWORD};

}  // namespace

CDlgSMBEasySettingStep21::CDlgSMBEasySettingStep21(CDlgSMBEasySettingWizard& sheet)
    : CScanAccountPage(sheet, IDD_SCAN_NEW_ACCOUNT, IDS_WIZ_NEW_ACCOUNT_TITLE, IDS_WIZ_NEW_ACCOUNT_SUBTITLE,
                       kHelpNewAccountPage, sheet.m_createAccountState) {
  if (auto* box = FindControl<wxCheckBox>(IDC_SCAN_ENABLE_EDIT)) {
    box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnEnableEdit(); });
  }
}

void CDlgSMBEasySettingStep21::OnInitDialog() { CScanAccountPage::OnInitDialog(); }

void CDlgSMBEasySettingStep21::SetEditable(bool editable) {
  for (const UINT id : kAccountEdits) SetReadOnly(id, !editable);
}

void CDlgSMBEasySettingStep21::OnSetActive() {
  m_sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  // Without a scan account yet, one is drawn for this run; it stays the proposal when
  // the user comes back to this page.
  if (m_sheet.m_proposedLogin.empty()) MakeScanUserAccount(m_sheet.m_proposedLogin, m_sheet.m_proposedPassword);
  if (m_state.enableEdit != 0) {
    ShowAccount(m_state.loginName, m_state.password);
  } else {
    ShowAccount(m_sheet.m_proposedLogin, m_sheet.m_proposedPassword);
  }
  SetCheck(IDC_SCAN_ENABLE_EDIT, m_state.enableEdit != 0);
  SetEditable(m_state.enableEdit != 0);
  ApplyButtonRule();
}

void CDlgSMBEasySettingStep21::OnEnableEdit() {
  if (GetCheck(IDC_SCAN_ENABLE_EDIT)) {
    ShowAccount({}, {});
    SetEditable(true);
  } else {
    ShowAccount(m_sheet.m_proposedLogin, m_sheet.m_proposedPassword);
    SetEditable(false);
  }
  ApplyButtonRule();
}

bool CDlgSMBEasySettingStep21::OnWizardNext() {
  if (!CheckInput()) return false;
  const std::u16string login = GetText(IDC_SCAN_LOGIN);
  // What the set-up helper would refuse at save time is refused here, with the reason.
  switch (RefusedScanLogin(login)) {
    case ScanLoginRefusal::NameForm:
      AppMessageBox(LoadAppString(IDS_SCAN_LOGIN_NAME_FORM), qm::ui::MB_OK | qm::ui::MB_ICONWARNING);
      FocusLogin();
      return false;
    case ScanLoginRefusal::OwnAccount:
      AppMessageBox(LoadAppString(IDS_SCAN_LOGIN_OWN_ACCOUNT), qm::ui::MB_OK | qm::ui::MB_ICONWARNING);
      FocusLogin();
      return false;
    case ScanLoginRefusal::SystemAccount:
      AppMessageBox(qm::Format(LoadAppString(IDS_SCAN_LOGIN_SYSTEM_ACCOUNT), login),
                    qm::ui::MB_OK | qm::ui::MB_ICONWARNING);
      FocusLogin();
      return false;
    case ScanLoginRefusal::None:
      break;
  }
  // A new account is made unless the person chooses an existing one below (again after
  // going back and typing another name).
  m_sheet.m_createAccount = 1;
  if (UserAccountExists(login) && !IsScanServiceUser(login)) {
    if (AppMessageBox(LoadAppString(IDS_USE_EXISTING_ACCOUNT), qm::ui::MB_YESNO | qm::ui::MB_ICONQUESTION) !=
        qm::ui::IDYES) {
      return false;
    }
    m_sheet.m_createAccount = 0;
    // The helper gives an existing account no share password: say what it needs.
    AppMessageBox(qm::Format(LoadAppString(IDS_SCAN_EXISTING_ACCOUNT_PASSWORD), login, login, login),
                  qm::ui::MB_OK | qm::ui::MB_ICONINFORMATION);
  } else if (UserAccountExists(login) && (login != m_sheet.m_proposedLogin ||
                                          GetText(IDC_SCAN_PASSWORD) != m_sheet.m_proposedPassword)) {
    // The program's account exists already: it is not made again, so a password typed
    // for it is not set either. Say so plainly.
    AppMessageBox(qm::Format(LoadAppString(IDS_SCAN_EXISTING_ACCOUNT_PASSWORD), login, login, login),
                  qm::ui::MB_OK | qm::ui::MB_ICONINFORMATION);
  }
  // The helper makes no account without a password.
  if (m_sheet.m_createAccount != 0 && !UserAccountExists(login) && GetText(IDC_SCAN_PASSWORD).empty()) {
    AppMessageBox(LoadAppString(IDS_SCAN_PASSWORD_EMPTY), qm::ui::MB_OK | qm::ui::MB_ICONWARNING);
    if (auto* edit = FindControl<wxTextCtrl>(IDC_SCAN_PASSWORD)) edit->SetFocus();
    return false;
  }
  StoreAccount();
  SaveState(GetCheck(IDC_SCAN_ENABLE_EDIT) ? 1 : 0);
  m_sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  return true;
}

void CDlgSMBEasySettingStep21::FocusLogin() {
  if (auto* edit = FindControl<wxTextCtrl>(IDC_SCAN_LOGIN)) {
    edit->SetFocus();
    edit->SelectAll();
  }
}

bool CDlgSMBEasySettingStep21::OnWizardBack() {
  SaveState(GetCheck(IDC_SCAN_ENABLE_EDIT) ? 1 : 0);
  m_sheet.SetWizardButtons(PSWIZB_NEXT);
  return true;
}
