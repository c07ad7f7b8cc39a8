/*
 * Asks for a lock passcode in a modal dialog and hands the text back through UiServices.
 * RegisterWithServices names Prompt as the handler for passcode requests; Prompt then builds a
 * dialog per request, runs it and returns a copy of its text. The dialog wipes its own text when
 * it goes, so the returned copy is the caller's to look after.
 */
#include "IFDLL/ui/PasscodeDlg.h"

#include <wx/textctrl.h>

#include "IFDLL/core/L10N.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/resources/DeviceResource.h"
#include "platform/base/Protect.h"
#include "platform/ui/Help.h"
#include "platform/ui/wx/WxUiServices.h"

CPasscodeDlg::CPasscodeDlg(int panelLock, wxWindow* parent)
    : CL10NDialog(IDD_PASSCODE, parent), m_nPanelLock(panelLock) {
  if (wxWindow* help = GetDlgItem(IDC_PASSCODE_HELP)) {
    help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedHelp(); });
  }
}

CPasscodeDlg::~CPasscodeDlg() { qm::WipeBytes(m_strPasscode.data(), m_strPasscode.size() * sizeof(char16_t)); }

bool CPasscodeDlg::DoDataExchange(bool save) {
  auto* edit = FindControl<wxTextCtrl>(IDC_PASSCODE);
  if (!save && edit) edit->SetMaxLength(kPasscodeLength);
  DdxText(save, IDC_PASSCODE, m_strPasscode);
  // Loading always succeeds. On saving, five characters fail here, while two pass and are turned
  // down by OnOK.
  return !save || m_strPasscode.size() <= kPasscodeLength;
}

bool CPasscodeDlg::OnInitDialog() {
  const UINT prompt = m_nPanelLock ? IDS_PANEL_LOCK_PROMPT : IDS_SCANFAX_LOCK_PROMPT;
  SetDlgItemText(IDC_PASSCODE_PROMPT, L10NString(prompt, L10NGetLangId()));
  if (!GetLibraryApp().HasHelp()) {
    if (wxWindow* help = GetDlgItem(IDC_PASSCODE_HELP)) help->Disable();
  }
  return true;
}

void CPasscodeDlg::OnOK() {
  if (UpdateData(true) && m_strPasscode.size() == kPasscodeLength) {
    EndDialog(qm::ui::IDOK);
    return;
  }
  L10NMessageBoxText(L10NString(IDS_ENTER_4_DIGITS, L10NGetLangId()), qm::ui::MB_OK, kL10NNoHelpContext);
}

void CPasscodeDlg::OnBnClickedHelp() {
  GetLibraryApp().WinHelp(CQVADBKIFApp::kHelpPasscodeDialog, qm::ui::HELP_CONTEXT);
}

std::optional<std::u16string> CPasscodeDlg::Prompt(wxWindow* parent, const qm::ui::SecretRequest& request) {
  // The lock kind is read from the message: it must equal the panel prompt in the current
  // language, and any other text means the scan/fax lock.
  const bool panelLock = request.message == L10NString(IDS_PANEL_LOCK_PROMPT, L10NGetLangId());
  CPasscodeDlg dialog(panelLock ? 1 : 0, parent);
  if (dialog.DoModal() != qm::ui::IDOK) return std::nullopt;
  return dialog.m_strPasscode;
}

void CPasscodeDlg::RegisterWithServices() {
  if (auto* services = dynamic_cast<qm::ui::WxUiServices*>(&qm::ui::Services())) {
    services->RegisterSecretDialog(qm::ui::SecretKind::Passcode, &CPasscodeDlg::Prompt);
  }
}
