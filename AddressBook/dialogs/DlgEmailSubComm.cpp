/*
 * Shows the subject and body of the caller's record and writes them back on OK. The input check
 * must pass before the record changes; the limits check comes after and decides only whether the
 * dialog closes, so the record already holds the new text when it refuses.
 */
#include "AddressBook/dialogs/DlgEmailSubComm.h"

#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include "AddressBook/dialogs/EditorWindow.h"
#include "AddressBook/dialogs/rules/EmailSubCommChecks.h"
#include "AddressBook/model/AdrSubComm.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr DWORD kHelpEmailMessage = 1005;
// A line break of the body takes a carriage return and a line feed on the machine's side.
constexpr std::size_t kBodyLineBreakChars = 2;

}  // namespace

CDlgEmailSubComm::CDlgEmailSubComm(wxWindow* parent, CAdrSubComm& subComm)
    : CAppDialog(parent, IDD_EMAIL_MESSAGE), m_subComm(subComm) {
  m_subjectEdit.Attach(FindControl<wxTextCtrl>(IDC_EMAIL_SUBJECT));
  m_bodyEdit.Attach(FindControl<wxTextCtrl>(IDC_EMAIL_BODY));
  LimitText(*this, IDC_EMAIL_SUBJECT, kSubjectChars);
  // Each line break counts as two characters here: two letters, a break and two more letters take
  // 6 of kBodyChars, not 5.
  LimitMultilineText(*this, IDC_EMAIL_BODY, kBodyChars, kBodyLineBreakChars);
  BindHelp(IDC_DLG_HELP, kHelpEmailMessage);
}

bool CDlgEmailSubComm::OnInitDialog() {
  // The edit keeps line breaks as line feeds, as the record does.
  SetDlgItemText(IDC_EMAIL_SUBJECT, m_subComm.m_subject);
  SetDlgItemText(IDC_EMAIL_BODY, m_subComm.m_body);
  if (auto* icon = FindControl<wxStaticBitmap>(IDC_EMAIL_ICON)) {
    if (const wxIcon picture = LoadAppIcon(IDI_EMAIL_MESSAGE); picture.IsOk()) icon->SetIcon(picture);
  }
  return true;
}

void CDlgEmailSubComm::OnOK() {
  const std::u16string subject = GetDlgItemText(IDC_EMAIL_SUBJECT);
  // Both checks and the record get the body in this form, so what is measured is what is stored.
  const std::u16string body = BodyWithoutCarriageReturns(GetDlgItemText(IDC_EMAIL_BODY));
  if (!Passed(*this, CheckSubCommInput(subject, body))) return;
  m_subComm.m_subject = subject;
  m_subComm.m_body = body;
  if (!Passed(*this, CheckSubCommLimits(subject, body))) return;
  EndDialog(qm::ui::IDOK);
}
