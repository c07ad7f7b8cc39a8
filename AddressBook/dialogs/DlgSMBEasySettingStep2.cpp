// The account pages of the scan-folder wizard: the scan account the program proposes (and
// creates at the next machine save), or an existing account for a folder shared already.
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "AddressBook/dialogs/DlgSMBEasySettingWizard.h"
#include "AddressBook/dialogs/ShareUtils.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/UiServices.h"

namespace {

constexpr DWORD kHelpNewAccountPage = 1040;
constexpr DWORD kHelpAccountPage = 1041;
// The edits that decide on the Next button; the new-account page also locks and unlocks them
// together.
constexpr UINT kAccountEdits[] = {IDC_SCAN_LOGIN, IDC_SCAN_PASSWORD, IDC_SCAN_CONFIRM_PASSWORD};

}  // namespace

// The state is a reference into the sheet, which must outlive the page. Each derived page passes a
// state of its own, so an account typed on one does not turn up on the other.
CScanAccountPage::CScanAccountPage(CDlgSMBEasySettingWizard& sheet, UINT templateId, UINT title, UINT subtitle,
                                   DWORD help, _ACCOUNTSTATE& state)
    : CScanWizardPage(sheet, templateId, title, subtitle, help), m_state(state) {
  if (auto* edit = FindControl<wxTextCtrl>(IDC_SCAN_LOGIN)) edit->SetMaxLength(kScanLoginChars);
  for (const UINT id : {IDC_SCAN_PASSWORD, IDC_SCAN_CONFIRM_PASSWORD}) {
    if (auto* edit = FindControl<wxTextCtrl>(id)) edit->SetMaxLength(kScanPasswordChars);
  }
  for (const UINT id : kAccountEdits) {
    if (auto* edit = FindControl<wxTextCtrl>(id)) {
      // ShowAccount fills the edits one after another, and the password and its confirmation can
      // differ in between. Those events are ignored, and the callers run ApplyButtonRule once all
      // three are set.
      edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (!m_updating) ApplyButtonRule();
      });
    }
  }
}

void CScanAccountPage::OnInitDialog() {
  m_sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  ApplyButtonRule();
}

// Back stays available whatever was typed; Next depends on the three texts together.
void CScanAccountPage::ApplyButtonRule() {
  const bool next =
      AccountNextAllowed(GetText(IDC_SCAN_LOGIN), GetText(IDC_SCAN_PASSWORD), GetText(IDC_SCAN_CONFIRM_PASSWORD));
  m_sheet.SetWizardButtons(next ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
}

// The password goes into the confirmation too, so a proposed or restored account need not be typed
// again.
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

// Writes the account into the sheet's server, the result of the wizard. SaveState, in contrast,
// only remembers what the page showed, for when the user returns to it.
void CScanAccountPage::StoreAccount() {
  m_sheet.m_server->m_loginName = GetText(IDC_SCAN_LOGIN);
  m_sheet.m_server->m_password = GetText(IDC_SCAN_PASSWORD);
}

void CScanAccountPage::SaveState(int enableEdit) {
  m_state.enableEdit = enableEdit;
  m_state.loginName = GetText(IDC_SCAN_LOGIN);
  m_state.password = GetText(IDC_SCAN_PASSWORD);
}

CDlgSMBEasySettingStep21::CDlgSMBEasySettingStep21(CDlgSMBEasySettingWizard& sheet)
    : CScanAccountPage(sheet, IDD_SCAN_NEW_ACCOUNT, IDS_WIZ_NEW_ACCOUNT_TITLE, IDS_WIZ_NEW_ACCOUNT_SUBTITLE,
                       kHelpNewAccountPage, sheet.m_createAccountState) {
  if (auto* box = FindControl<wxCheckBox>(IDC_SCAN_ENABLE_EDIT)) {
    box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnEnableEdit(); });
  }
}

void CDlgSMBEasySettingStep21::OnInitDialog() { CScanAccountPage::OnInitDialog(); }

// Read-only rather than disabled: the proposed account is fixed but stays readable.
void CDlgSMBEasySettingStep21::SetEditable(bool editable) {
  for (const UINT id : kAccountEdits) SetReadOnly(id, !editable);
}

void CDlgSMBEasySettingStep21::OnSetActive() {
  m_sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  // Without a scan account yet, one is drawn for this run; it stays the proposal when
  // the user comes back to this page.
  if (m_sheet.m_proposedLogin.empty()) MakeScanUserAccount(m_sheet.m_proposedLogin, m_sheet.m_proposedPassword);
  // An account the user typed comes back from the saved state; with the box unticked, the proposal
  // is shown instead.
  if (m_state.enableEdit != 0) {
    ShowAccount(m_state.loginName, m_state.password);
  } else {
    ShowAccount(m_sheet.m_proposedLogin, m_sheet.m_proposedPassword);
  }
  SetCheck(IDC_SCAN_ENABLE_EDIT, m_state.enableEdit != 0);
  SetEditable(m_state.enableEdit != 0);
  ApplyButtonRule();
}

// Ticking starts with empty edits, not with the proposal. Unticking brings the proposal back and
// drops what was typed.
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
  // A login that exists and is not a scan service user belongs to something else, so the user is
  // asked first. Yes clears m_createAccount; any other answer keeps the page open with nothing
  // stored.
  if (UserAccountExists(login) && !IsScanServiceUser(login)) {
    if (AppMessageBox(LoadAppString(IDS_USE_EXISTING_ACCOUNT), qm::ui::MB_YESNO | qm::ui::MB_ICONQUESTION) !=
        qm::ui::IDYES) {
      return false;
    }
    m_sheet.m_createAccount = 0;
  }
  StoreAccount();
  SaveState(GetCheck(IDC_SCAN_ENABLE_EDIT) ? 1 : 0);
  // The buttons are set on leaving, ready for the page that comes next.
  m_sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  return true;
}

// Nothing is checked on the way back, so a half-typed account is kept and shown again later. The
// folder page takes Next alone, having no page before it.
bool CDlgSMBEasySettingStep21::OnWizardBack() {
  SaveState(GetCheck(IDC_SCAN_ENABLE_EDIT) ? 1 : 0);
  m_sheet.SetWizardButtons(PSWIZB_NEXT);
  return true;
}

// The page for a folder that needs no new share. It has no proposal and no box to unlock the
// edits, which is why it saves its state with enableEdit 0.
CDlgSMBEasySettingStep22::CDlgSMBEasySettingStep22(CDlgSMBEasySettingWizard& sheet)
    : CScanAccountPage(sheet, IDD_SCAN_ACCOUNT, IDS_WIZ_ACCOUNT_TITLE, IDS_WIZ_ACCOUNT_SUBTITLE, kHelpAccountPage,
                       sheet.m_userAccountState) {}

void CDlgSMBEasySettingStep22::OnSetActive() {
  m_sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  // Shows what was last saved on this page, whether the user left it by Next or by Back.
  ShowAccount(m_state.loginName, m_state.password);
  ApplyButtonRule();
}

// m_createAccount is not touched: the folder page has already set it to 0 on the way here.
bool CDlgSMBEasySettingStep22::OnWizardNext() {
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
