/*
 * Lets the user choose the kind of record the import makes and keeps that choice in the wizard's
 * m_nDestKind. The first activation saves the caller's set of kinds in m_nKindSet, because leaving
 * the page can overwrite m_nDestKind with the single kind chosen; later activations check the
 * radio from that value.
 */
#include "IFDLL/import/ui/ImportSelectWizPage.h"

#include <wx/radiobut.h>

#include "IFDLL/resources/ImportResource.h"

namespace {

constexpr DWORD kHelpSelectPage = 100002;

}  // namespace

CImportSelectWizPage::CImportSelectWizPage(CImportWizard& sheet)
    : CImportWizPage(IDD_IMPORT_SELECT, sheet, kHelpSelectPage) {}

bool CImportSelectWizPage::OnInitDialog() {
  CImportWizPage::OnInitDialog();
  for (UINT id : {IDC_SEL_CONTACT, IDC_SEL_PCFAX}) {
    if (wxWindow* radio = GetDlgItem(id)) radio->Bind(wxEVT_RADIOBUTTON, &CImportSelectWizPage::OnClickedRadio, this);
  }
  return true;
}

void CImportSelectWizPage::OnClickedRadio(wxCommandEvent& event) { m_nCheckedId = static_cast<UINT>(event.GetId()); }

void CImportSelectWizPage::Check(UINT id) {
  m_nCheckedId = id;
  // SetValue raises no radio event, so OnClickedRadio does not run and the id is recorded by hand.
  if (auto* radio = FindControl<wxRadioButton>(id)) radio->SetValue(true);
}

BOOL CImportSelectWizPage::OnSetActive() {
  if (!m_bActivated) {
    m_bActivated = true;
    m_nKindSet = m_sheet.m_nDestKind;
    // A radio group always has one button on; with neither kind offered both are off.
    if (m_nKindSet & (IMPKIND_FAXONLY | IMPKIND_EMAILONLY)) {
      Check(IDC_SEL_CONTACT);
    } else if (m_nKindSet & IMPKIND_PCFAX) {
      Check(IDC_SEL_PCFAX);
    } else {
      m_nCheckedId = 0;
    }
  } else if (m_sheet.m_nDestKind == IMPKIND_PCFAX) {
    Check(IDC_SEL_PCFAX);
  } else if (m_sheet.m_nDestKind == IMPKIND_CONTACT) {
    Check(IDC_SEL_CONTACT);
  }
  // Refusing activation makes the wizard step over this page in either direction. The test comes
  // after the first-activation block because that block fills m_nKindSet.
  if (m_nKindSet == IMPKIND_FAX) return FALSE;
  CImportWizPage::OnSetActive();
  const bool both = m_nKindSet == IMPKIND_CONTACT || m_nKindSet == (IMPKIND_PCFAX | IMPKIND_CONTACT);
  if (wxWindow* contact = GetDlgItem(IDC_SEL_CONTACT)) contact->Enable(both);
  return TRUE;
}

BOOL CImportSelectWizPage::OnKillActive() {
  if (m_nKindSet == IMPKIND_FAX) return TRUE;
  // With m_nCheckedId 0 neither branch applies and m_nDestKind keeps its value.
  if (m_nCheckedId == IDC_SEL_PCFAX) {
    m_sheet.m_nDestKind = IMPKIND_PCFAX;
  } else if (m_nCheckedId == IDC_SEL_CONTACT) {
    m_sheet.m_nDestKind = IMPKIND_CONTACT;
  }
  return TRUE;
}
