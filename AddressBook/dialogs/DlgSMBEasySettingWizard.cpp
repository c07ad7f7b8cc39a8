/*
 * Owns the state shared by the four pages and turns wxWizard's events into calls of the pages'
 * hooks. The constructor creates the window, then the pages, links them and initialises them
 * before it binds the events. DoModal activates the first page; after that each Back, Next or
 * Finish goes through OnBeforePageChanged, which asks the page being left and then activates its
 * neighbour. Pages choose their buttons through SetWizardButtons, whose flags are kept so that
 * they can be applied again after a page change.
 */
#include "AddressBook/dialogs/DlgSMBEasySettingWizard.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <vector>

#include "AddressBook/dialogs/AppDialog.h"
#include "AddressBook/dialogs/DlgSMBEasySettingStep1.h"
#include "AddressBook/dialogs/DlgSMBEasySettingStep21.h"
#include "AddressBook/dialogs/DlgSMBEasySettingStep22.h"
#include "AddressBook/dialogs/DlgSMBEasySettingStep3.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/model/SecretText.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/wx/WizardButtons.h"
#include "platform/ui/wx/WxText.h"

using qm::ui::ToWx;

CDlgSMBEasySettingWizard::CDlgSMBEasySettingWizard(wxWindow* parent, CAdrShareData* share, const ScanSetupState& state)
    : m_server(std::make_unique<CAdrMemberAioServer>()), m_doc(state), m_shareData(share) {
  m_server->m_serverType = ADRSERVER_SMB;
  // Each missing pointer is aimed at a member of the wizard, so the pages can read and write the
  // account without null checks.
  if (m_doc.scanUserCreated == nullptr) m_doc.scanUserCreated = &m_ownCreated;
  if (m_doc.scanUserLogin == nullptr) m_doc.scanUserLogin = &m_ownLogin;
  if (m_doc.scanUserPassword == nullptr) m_doc.scanUserPassword = &m_ownPassword;
  // The pages work on copies, so a changed proposal does not touch the caller's strings.
  m_proposedLogin = *m_doc.scanUserLogin;
  m_proposedPassword = *m_doc.scanUserPassword;
  // wxWizard reads this extra style while it creates its buttons, so it must be set before Create.
  SetExtraStyle(GetExtraStyle() | wxWIZARD_EX_HELPBUTTON);
  Create(parent, wxID_ANY, wxString(), wxNullBitmap, wxDefaultPosition, wxDEFAULT_DIALOG_STYLE);
  m_step1 = new CDlgSMBEasySettingStep1(*this);
  m_step21 = new CDlgSMBEasySettingStep21(*this);
  m_step22 = new CDlgSMBEasySettingStep22(*this);
  m_step3 = new CDlgSMBEasySettingStep3(*this);
  // Default route: 1, 21, 3. Step 22 is linked to the same neighbours but is reached only when a
  // page's link is changed to it, as step 3 does for its way back.
  m_step1->Link(nullptr, m_step21);
  m_step21->Link(m_step1, m_step3);
  m_step22->Link(m_step1, m_step3);
  m_step3->Link(m_step21, nullptr);
  for (CScanWizardPage* page : {static_cast<CScanWizardPage*>(m_step1), static_cast<CScanWizardPage*>(m_step21),
                                static_cast<CScanWizardPage*>(m_step22), static_cast<CScanWizardPage*>(m_step3)}) {
    // The page area's sizer takes every page into account, so the window is large enough for the
    // biggest one.
    GetPageAreaSizer()->Add(page);
  }
  // The page templates carry the wizard's caption.
  if (const auto* tmpl = AppResourceModule().FindDialog(IDD_SCAN_FOLDER, AppLanguage())) SetTitle(ToWx(tmpl->caption));
  LabelButtons();
  for (CScanWizardPage* page : {static_cast<CScanWizardPage*>(m_step1), static_cast<CScanWizardPage*>(m_step21),
                                static_cast<CScanWizardPage*>(m_step22), static_cast<CScanWizardPage*>(m_step3)}) {
    page->OnInitDialog();
  }
  Bind(wxEVT_WIZARD_BEFORE_PAGE_CHANGED, &CDlgSMBEasySettingWizard::OnBeforePageChanged, this);
  Bind(wxEVT_WIZARD_PAGE_CHANGED, &CDlgSMBEasySettingWizard::OnPageChanged, this);
  Bind(wxEVT_WIZARD_HELP, &CDlgSMBEasySettingWizard::OnHelp, this);
}

CDlgSMBEasySettingWizard::~CDlgSMBEasySettingWizard() { WipePasswords(); }

// `m_server` is left out because the caller still needs its password after Finish. In a run
// without a document, the password Finish wrote to `m_ownPassword` is wiped too.
void CDlgSMBEasySettingWizard::WipePasswords() {
  WipeSecret(m_proposedPassword);
  WipeSecret(m_ownPassword);
  WipeSecret(m_createAccountState.password);
  WipeSecret(m_userAccountState.password);
}

void CDlgSMBEasySettingWizard::LabelButtons() {
  // The toolkit labels its buttons in the language of the process; the wizard speaks the
  // program's. Next turns into Finish on the last page, in the same place.
  m_nextLabel = ToWx(LoadAppString(IDS_WIZ_NEXT_BUTTON));
  m_finishLabel = ToWx(LoadAppString(IDS_WIZ_FINISH_BUTTON));
  qm::ui::LabelWizardButtons(*this, m_btnNext,
                             {ToWx(LoadAppString(IDS_WIZ_BACK_BUTTON)), m_nextLabel, m_finishLabel,
                              ToWx(LoadAppString(IDS_WIZ_CANCEL_BUTTON)), ToWx(LoadAppString(IDS_WIZ_HELP_BUTTON))});
}

int CDlgSMBEasySettingWizard::DoModal() {
  // wxWizard sends no before-change event for the first page it shows, so its activation is called
  // here.
  m_step1->OnSetActive();
  const int result = RunWizard(m_step1) ? ID_WIZFINISH : qm::ui::IDCANCEL;
  // Finish has handed the chosen password on to the server entry and the caller's data;
  // after Cancel the entry the pages filled goes nowhere.
  WipePasswords();
  if (result != ID_WIZFINISH) WipeSecret(m_server->m_password);
  return result;
}

void CDlgSMBEasySettingWizard::SetWizardButtons(DWORD flags) {
  m_buttons = flags;
  ApplyWizardButtons();
}

void CDlgSMBEasySettingWizard::ApplyWizardButtons() {
  if (wxWindow* back = FindWindow(wxID_BACKWARD)) back->Enable((m_buttons & PSWIZB_BACK) != 0);
  // One button serves as both Next and Finish, so either flag enables it.
  if (wxWindow* next = FindWindow(wxID_FORWARD)) next->Enable((m_buttons & (PSWIZB_NEXT | PSWIZB_FINISH)) != 0);
}

// wxWizard sends this event before it looks up the neighbouring page, so a hook may still change
// the links of its page.
void CDlgSMBEasySettingWizard::OnBeforePageChanged(wxWizardEvent& event) {
  auto* page = dynamic_cast<CScanWizardPage*>(event.GetPage());
  if (page == nullptr) return;
  bool leave = true;
  if (!event.GetDirection()) {
    leave = page->OnWizardBack();
  } else if (page->GetNext() == nullptr) {
    leave = page->OnWizardFinish();
  } else {
    leave = page->OnWizardNext();
  }
  if (!leave) {
    // After a veto the current page stays, and the neighbour must not be activated.
    event.Veto();
    return;
  }
  // The neighbour is read again after the hook, to follow a link the hook changed. On Finish it is
  // null and nothing is activated.
  if (auto* next = dynamic_cast<CScanWizardPage*>(event.GetDirection() ? page->GetNext() : page->GetPrev())) {
    next->OnSetActive();
  }
}

void CDlgSMBEasySettingWizard::OnPageChanged(wxWizardEvent& event) {
  // The wizard sets its own button states after this event; the page's states win.
  ApplyWizardButtons();
  CallAfter([this] { ApplyWizardButtons(); });
  event.Skip();
}

void CDlgSMBEasySettingWizard::OnHelp(wxWizardEvent& event) {
  if (auto* page = dynamic_cast<CScanWizardPage*>(event.GetPage())) ShowProgramHelp(page->HelpContext());
}
