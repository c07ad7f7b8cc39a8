/*
 * Divides the records of a source store between a list of available rows and a list of rows to
 * import. Each row carries its record's index in m_pSource as item data, so that store has to stay
 * unchanged while the dialog is open. m_arrSelect says where each row starts, and OnOK rebuilds it
 * from the import list together with the output records.
 */
#include "IFDLL/import/ui/ImportSelLineDlg.h"

#include <algorithm>

#include "IFDLL/import/ImportTypes.h"
#include "platform/ui/wx/DlgListCtrl.h"
#include "IFDLL/resources/ImportResource.h"

CImportSelLineDlg::CImportSelLineDlg(wxWindow* parent)
    : CSelectListDlg(IDD_IMPORT_SELLINE, parent,
                     {.caseRule = SelectCase::Ignore, .withFavorite = true, .dragBothWays = true}) {}

CImportSelLineDlg::~CImportSelLineDlg() = default;

void CImportSelLineDlg::FillLists() {
  const int count = m_pSource ? RecordCountOfKind(*m_pSource, m_nKind) : 0;
  // Fits the caller's flags to the record count; added entries are 0, so their records start as
  // available.
  m_arrSelect.resize(static_cast<std::size_t>(count), 0);
  for (int index = 0; index < count; ++index) {
    AddRow(m_arrSelect[static_cast<std::size_t>(index)] == 1 ? *m_listImport : *m_listSource, index);
  }
  // Only highlights the available rows; they move when the user adds them.
  if (m_nFlags & IMPFLAG_SELECT_ALL) {
    for (long row = 0; row < m_listSource->GetItemCount(); ++row) {
      m_listSource->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
  }
}

// Needs a source store; FillLists gets here only with a count above 0, which implies one.
void CImportSelLineDlg::AddRow(CDlgListCtrl& list, int index) {
  AppendSelectRow(list, OneLineRowTexts(*m_pSource, m_nKind, index), m_images.row, static_cast<wxUIntPtr>(index));
}

void CImportSelLineDlg::OnBnClickedAdd() {
  if (!m_listImport || !m_listSource) return;
  if (!HasRoomForSelected()) return;
  MoveRows(*m_listSource, *m_listImport, IDC_IMP_ADD);
}

void CImportSelLineDlg::OnBnClickedDelete() {
  if (!m_listImport || !m_listSource) return;
  MoveRows(*m_listImport, *m_listSource, IDC_IMP_DELETE);
}

void CImportSelLineDlg::MoveRows(CDlgListCtrl& from, CDlgListCtrl& to, UINT buttonId) {
  MoveSelectedRows(from, to);
  UpdateButtons();
  // The focus stays on the button while its list has rows left, else goes to the other list.
  if (from.GetItemCount() > 0) {
    if (wxWindow* button = GetDlgItem(buttonId)) button->SetFocus();
  } else {
    to.SetFocus();
  }
}

void CImportSelLineDlg::OnOK() {
  m_nOutCount = 0;
  m_dataOut.RemoveAll();
  // The flags are rebuilt from the rows. With five records and rows 3 and 1 in the import list
  // they end as 0, 1, 0, 1, 0, while the output holds record 3 before record 1.
  std::fill(m_arrSelect.begin(), m_arrSelect.end(), 0);
  if (!m_listImport) return;
  if (!IsWithinLimit()) return;
  const int count = m_pSource ? RecordCountOfKind(*m_pSource, m_nKind) : 0;
  m_arrSelect.resize(static_cast<std::size_t>(count), 0);
  int copied = 0;
  for (long row = 0; row < m_listImport->GetItemCount(); ++row) {
    const wxUIntPtr index = m_listImport->GetItemData(row);
    if (index >= static_cast<wxUIntPtr>(count)) continue;  // rows are only made from valid indexes
    const int record = static_cast<int>(index);
    m_arrSelect[index] = 1;
    // Records beyond the output store's own limit are left out.
    const DWORD added = IsMyFaxKind(m_nKind) ? m_dataOut.m_arrMyFax.Add(m_pSource->m_arrMyFax.GetAt(record))
                                             : m_dataOut.m_arrContact.Add(m_pSource->m_arrContact.GetAt(record));
    if (added == ABIF_OK) ++copied;
  }
  m_nOutCount = copied;
  EndDialog(qm::ui::IDOK);
}
