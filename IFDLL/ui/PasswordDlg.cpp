/*
 * Asks for a backup password in a modal dialog and returns it through UiServices. Prompt, once
 * registered for password requests, derives the mode from the request, runs the dialog and returns
 * a copy of the text, or nothing unless it ended with IDOK. The mode changes only the prompt
 * shown.
 */
#include "IFDLL/ui/PasswordDlg.h"

#include <wx/textctrl.h>

#include "IFDLL/core/GBKFile.h"
#include "IFDLL/core/GBKUtil.h"
#include "IFDLL/core/L10N.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/resources/Resource.h"
#include "platform/base/Protect.h"
#include "platform/ui/Help.h"
#include "platform/ui/wx/WxUiServices.h"

CPasswordDlg::CPasswordDlg(int mode, wxWindow* parent) : CL10NDialog(IDD_PASSWORD, parent), m_nMode(mode) {
  if (wxWindow* help = GetDlgItem(IDC_PASSWORD_HELP)) {
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedHelp(); });
  }
}

// The wipe counts bytes, not characters: 8 characters of char16_t are 16 bytes.
CPasswordDlg::~CPasswordDlg() { qm::WipeBytes(m_strPassword.data(), m_strPassword.size() * sizeof(char16_t)); }

bool CPasswordDlg::DoDataExchange(bool save) {
  auto* edit = FindControl<wxTextCtrl>(IDC_PASSWORD);
  if (!save && edit) edit->SetMaxLength(CGBKFile::kMaxPasswordLength);
  DdxText(save, IDC_PASSWORD, m_strPassword);
  // Only the upper limit is checked here, so an empty password passes in either mode.
  return !save || m_strPassword.size() <= CGBKFile::kMaxPasswordLength;
}

bool CPasswordDlg::OnInitDialog() {
  const UINT prompt = m_nMode == CGBKUtil::kModeRequired ? IDS_PASSWORD_REQUIRED : IDS_PASSWORD_MAY_BE_SET;
  SetDlgItemText(IDC_PASSWORD_PROMPT, L10NString(prompt, L10NGetLangId()));
  if (!GetLibraryApp().HasHelp()) {
    if (wxWindow* help = GetDlgItem(IDC_PASSWORD_HELP)) help->Disable();
  }
  return true;
}

void CPasswordDlg::OnBnClickedHelp() {
  GetLibraryApp().WinHelp(CQVADBKIFApp::kHelpPasswordDialog, qm::ui::HELP_CONTEXT);
}

std::optional<std::u16string> CPasswordDlg::Prompt(wxWindow* parent, const qm::ui::SecretRequest& request) {
  CPasswordDlg dialog(CGBKUtil::PasswordModeOf(request), parent);
  if (dialog.DoModal() != qm::ui::IDOK) return std::nullopt;
  return dialog.m_strPassword;
}

void CPasswordDlg::RegisterWithServices() {
  // The cast gives null while other services are installed; nothing is registered then, and the
  // call has to be repeated once wx services are in place.
  if (auto* services = dynamic_cast<qm::ui::WxUiServices*>(&qm::ui::Services())) {
    services->RegisterSecretDialog(qm::ui::SecretKind::Password, &CPasswordDlg::Prompt);
  }
}
