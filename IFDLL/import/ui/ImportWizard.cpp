/*
 * Hosts the library's pages in a toolkit wizard and translates its events into the calls a
 * property page expects. m_pages and m_hosts run in step, so one index finds both. Before a move
 * the page being left may refuse; then ActivateFrom finds the next page willing to be shown, and
 * the host's target sends the wizard there. ShowImportWizard moves the caller's state into the
 * wizard, where the pages share it, and moves it back after the run.
 */
#include "IFDLL/import/ui/ImportWizard.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/thread.h>

#include <algorithm>
#include <memory>

#include "IFDLL/core/L10N.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/import/ui/AddressPickerDlg.h"
#include "IFDLL/import/ui/ImportCSVWizPage.h"
#include "IFDLL/import/ui/ImportFileTypeWizPage.h"
#include "IFDLL/import/ui/ImportResultWizPage.h"
#include "IFDLL/import/ui/ImportSelectWizPage.h"
#include "IFDLL/resources/Resource.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/WizardButtons.h"
#include "platform/ui/wx/WxText.h"

// Hosts one library page in the wizard. The wizard moves linearly between hosts, except
// while a move skips refusing pages: then `target` names where the move goes.
class CImportWizPageHost : public wxWizardPage {
 public:
  CImportWizPageHost(CImportWizard& wizard, std::size_t index)
      : wxWizardPage(&wizard), m_wizard(wizard), m_index(index) {
    SetSizer(new wxBoxSizer(wxVERTICAL));
  }
  // The wizard asks for the neighbour after the before-change event, so a target set there decides
  // the move. If page 1 refuses on the way from 0, target is host 2 where the linear answer would
  // be host 1.
  wxWizardPage* GetPrev() const override {
    if (target) return target;
    return m_index == 0 ? nullptr : m_wizard.m_hosts[m_index - 1];
  }
  wxWizardPage* GetNext() const override {
    if (target) return target;
    return m_index + 1 >= m_wizard.m_hosts.size() ? nullptr : m_wizard.m_hosts[m_index + 1];
  }
  CL10NPropPage* page = nullptr;
  wxWizardPage* target = nullptr;

 private:
  CImportWizard& m_wizard;
  std::size_t m_index;
};

CImportWizard::CImportWizard() {
  // The toolkit reads the help style while creating the buttons, so it must be set before Create.
  if (GetLibraryApp().HasHelp()) SetExtraStyle(GetExtraStyle() | wxWIZARD_EX_HELPBUTTON);
  Create(nullptr, wxID_ANY, wxString(), wxNullBitmap, wxDefaultPosition, wxDEFAULT_DIALOG_STYLE);
  LabelButtons();
  Bind(wxEVT_WIZARD_BEFORE_PAGE_CHANGED, &CImportWizard::OnBeforePageChanged, this);
  Bind(wxEVT_WIZARD_PAGE_CHANGED, &CImportWizard::OnPageChanged, this);
  Bind(wxEVT_WIZARD_CANCEL, &CImportWizard::OnWizardCancel, this);
  Bind(wxEVT_WIZARD_HELP, &CImportWizard::OnWizardHelp, this);
}

CImportWizard::~CImportWizard() {
  // Pages never built have no parent window to free them.
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    // Built pages are still alive here, because the toolkit destroys child windows in the base
    // destructors; they have a parent and are left to it.
    if (!m_pages[i]->GetHandle() && !m_pages[i]->GetParent()) delete m_pages[i];
  }
}

void CImportWizard::AddPage(CL10NPropPage* page) { m_pages.push_back(page); }

int CImportWizard::GetPageIndex(const CL10NPropPage* page) const {
  const auto it = std::find(m_pages.begin(), m_pages.end(), page);
  return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CL10NPropPage* CImportWizard::GetActivePage() const {
  auto* host = dynamic_cast<CImportWizPageHost*>(GetCurrentPage());
  return host ? host->page : nullptr;
}

int CImportWizard::DoModal() {
  if (!m_bBuilt) {
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
      auto* host = new CImportWizPageHost(*this, i);
      if (!m_pages[i]->PreProcessPageTemplate(host)) {
        host->Destroy();
        return -1;
      }
      host->page = m_pages[i];
      host->GetSizer()->Add(m_pages[i], 1, wxEXPAND);
      m_hosts.push_back(host);
      GetPageAreaSizer()->Add(host);
      // The wizard's title is the caption of the page templates.
      if (i == 0) SetTitle(qm::ui::ToWx(m_pages[i]->GetCaption()));
      m_pages[i]->OnInitDialog();
    }
    m_bBuilt = true;
  }
  if (m_hosts.empty()) return -1;
  m_shown.clear();
  m_bEnded = false;
  // The toolkit sends no before-change event for the page it opens with, so the first page is
  // activated here. Starting from -1 makes index 0 the first candidate.
  const int first = ActivateFrom(-1, 1);
  // A page may call EndDialog inside OnSetActive, before there is a modal loop to end; m_bEnded
  // then keeps the wizard from opening.
  if (first < 0 || m_bEnded) return qm::ui::IDCANCEL;
  return RunWizard(m_hosts[static_cast<std::size_t>(first)]) ? qm::ui::IDOK : qm::ui::IDCANCEL;
}

// OnSetActive runs on each candidate in turn, so a refusing page has still been called. From 2
// with step -1 the candidates are 1 and then 0.
int CImportWizard::ActivateFrom(int from, int step) {
  for (int i = from + step; i >= 0 && i < static_cast<int>(m_pages.size()); i += step) {
    if (m_pages[static_cast<std::size_t>(i)]->OnSetActive()) return i;
    if (m_bEnded) return -1;
  }
  return -1;
}

void CImportWizard::RememberShown(CL10NPropPage* page) {
  if (std::find(m_shown.begin(), m_shown.end(), page) == m_shown.end()) m_shown.push_back(page);
}

void CImportWizard::OnBeforePageChanged(wxWizardEvent& event) {
  auto* host = dynamic_cast<CImportWizPageHost*>(event.GetPage());
  if (host == nullptr) return;
  CL10NPropPage* page = host->page;
  const int index = GetPageIndex(page);
  // On the last page a cleared target makes GetNext return null, which the wizard takes as Finish.
  host->target = nullptr;
  if (event.GetDirection()) {
    if (index + 1 >= static_cast<int>(m_pages.size())) {
      // Finish on the last page.
      if (!page->OnWizardFinish()) {
        event.Veto();
        return;
      }
      for (CL10NPropPage* shown : m_shown) shown->OnOK();
      return;
    }
    // OnKillActive runs only if OnWizardNext did not refuse with -1, and no other page is
    // activated until both have agreed.
    if (page->OnWizardNext() == -1 || !page->OnKillActive()) {
      event.Veto();
      return;
    }
  } else {
    if (page->OnWizardBack() == -1 || !page->OnKillActive()) {
      event.Veto();
      return;
    }
  }
  const int target = ActivateFrom(index, event.GetDirection() ? 1 : -1);
  if (target < 0 || m_bEnded) {
    event.Veto();
    return;
  }
  host->target = m_hosts[static_cast<std::size_t>(target)];
}

void CImportWizard::OnPageChanged(wxWizardEvent& event) {
  // A target left behind would later give the wizard a wrong neighbour, so the hosts go back to
  // the linear order.
  for (CImportWizPageHost* host : m_hosts) host->target = nullptr;
  if (auto* host = dynamic_cast<CImportWizPageHost*>(event.GetPage())) RememberShown(host->page);
  // The wizard sets its own button states after this event; the page's states win.
  ApplyWizardButtons();
  CallAfter([this] { ApplyWizardButtons(); });
  event.Skip();
}

void CImportWizard::OnWizardCancel(wxWizardEvent& event) {
  // Only pages that were shown hear Cancel; skipped pages are not in m_shown.
  for (CL10NPropPage* shown : m_shown) shown->OnCancel();
  event.Skip();
}

void CImportWizard::OnWizardHelp(wxWizardEvent&) {
  if (CL10NPropPage* page = GetActivePage()) page->OnHelp();
}

void CImportWizard::SetWizardButtons(DWORD flags) {
  // The flags are kept because the wizard changes the buttons itself during a page change, and
  // OnPageChanged has to apply them again.
  m_dwButtons = flags;
  ApplyWizardButtons();
}

void CImportWizard::LabelButtons() {
  // The toolkit labels these buttons in the language of the process; the library's windows
  // speak the language of the thread that shows them.
  const LANGID langId = L10NGetLangId();
  const auto text = [langId](UINT id) { return qm::ui::ToWx(L10NString(id, langId)); };
  m_nextLabel = text(IDS_WIZARD_NEXT);
  m_finishLabel = text(IDS_WIZARD_FINISH);
  qm::ui::LabelWizardButtons(*this, m_btnNext,
                             {text(IDS_WIZARD_BACK), m_nextLabel, m_finishLabel, text(IDS_SHEET_CANCEL), text(IDS_SHEET_HELP)});
}

void CImportWizard::ApplyWizardButtons() {
  if (wxWindow* back = FindWindow(wxID_BACKWARD)) back->Enable((m_dwButtons & PSWIZB_BACK) != 0);
  auto* next = dynamic_cast<wxButton*>(FindWindow(wxID_FORWARD));
  if (next == nullptr) return;
  // Next and Finish are one button. Flags 0x5 give an enabled Back and Finish, 0x9 shows Finish
  // greyed, and 0 shows Next greyed.
  const bool finish = (m_dwButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
  const wxString& label = finish ? m_finishLabel : m_nextLabel;
  if (next->GetLabel() != label) next->SetLabel(label);
  next->Enable(finish ? (m_dwButtons & PSWIZB_FINISH) != 0 : (m_dwButtons & PSWIZB_NEXT) != 0);
}

void CImportWizard::ShowBackButton(bool show) {
  if (wxWindow* back = FindWindow(wxID_BACKWARD)) {
    back->Show(show);
    if (back->GetParent()) back->GetParent()->Layout();
  }
}

void CImportWizard::EndDialog(int result) {
  m_bEnded = true;
  // RunWizard reports success only for wxID_OK, hence the mapping. Outside a modal run only the
  // flag is set, which DoModal and the page moves test.
  if (IsModal()) EndModal(result == qm::ui::IDOK ? wxID_OK : wxID_CANCEL);
}

const wxFont& CImportWizard::GetTitleFont(const wxFont& base) {
  if (!m_fontTitle.IsOk()) {
    m_fontTitle = base;
    m_fontTitle.SetWeight(wxFONTWEIGHT_BOLD);
  }
  return m_fontTitle;
}

bool ShowImportWizard(ImportWizardState& state) {
  if (wxTheApp == nullptr || !wxIsMainThread()) return false;
  // The address-book sources pick their entries in the library's address dialog.
  AttachAddressPickerUnlessSet();
  CImportWizard wizard;
  static_cast<ImportWizardState&>(wizard) = std::move(state);
  wizard.AddPage(new CImportFileTypeWizPage(wizard));
  wizard.AddPage(new CImportSelectWizPage(wizard));
  wizard.AddPage(new CImportCSVWizPage(wizard));
  wizard.AddPage(new CImportResultWizPage(wizard));
  // The modal run's own answer does not count: only the result the pages set does.
  const int shown = wizard.DoModal();
  // This also runs when DoModal returned -1, since the caller's state was moved out and has to be
  // given back on that path too.
  state = std::move(static_cast<ImportWizardState&>(wizard));
  return shown != -1;
}
