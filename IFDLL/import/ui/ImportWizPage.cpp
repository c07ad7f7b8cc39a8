/*
 * Supplies the wizard pages' default reactions: activation sets the buttons from the page's place
 * in the wizard, and Back and Next record the direction in the sheet's m_nForward.
 */
#include "IFDLL/import/ui/ImportWizPage.h"

#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/resources/ImportResource.h"
#include "platform/ui/Help.h"

CImportWizPage::CImportWizPage(UINT templateId, CImportWizard& sheet, DWORD helpContext)
    : CL10NPropPage(templateId), m_sheet(sheet), m_dwHelpContext(helpContext) {}

bool CImportWizPage::OnInitDialog() {
  if (wxWindow* title = GetDlgItem(IDC_IMP_TITLE)) title->SetFont(m_sheet.GetTitleFont(GetFont()));
  return true;
}

BOOL CImportWizPage::OnSetActive() {
  // With four pages, index 0 gets Next and no visible Back, 1 and 2 get Back and Next, and 3 gets
  // Back and Finish.
  const int index = m_sheet.GetPageIndex(this);
  const bool first = index == 0;
  const bool last = index + 1 == static_cast<int>(m_sheet.GetPageCount());
  m_sheet.SetWizardButtons((first ? 0 : PSWIZB_BACK) | (last ? PSWIZB_FINISH : PSWIZB_NEXT));
  m_sheet.ShowBackButton(!first);
  return TRUE;
}

LRESULT CImportWizPage::OnWizardBack() {
  // Returning 0 accepts the move; the wizard treats -1 as a refusal.
  m_sheet.m_nForward = 0;
  return 0;
}

LRESULT CImportWizPage::OnWizardNext() {
  m_sheet.m_nForward = 1;
  return 0;
}

void CImportWizPage::OnHelp() { GetLibraryApp().WinHelp(m_dwHelpContext, qm::ui::HELP_CONTEXT); }
