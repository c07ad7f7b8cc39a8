/*
 * Lets the user tie CSV columns to the fields of the chosen destination kind, then reads the file
 * with that mapping. OnSetActive prepares the rows and the column list for the sheet's current
 * kind and path, the row buttons edit m_map, and OnWizardNext checks the required fields before it
 * fills the sheet's data source. m_map holds one column index per row, with -1 for a row not
 * assigned. Two snapshots of it, one from the start of the visit and one from the last successful
 * read, decide whether the file is read again.
 */
#include "IFDLL/import/ui/ImportCSVWizPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <iterator>

#include "IFDLL/core/L10N.h"
#include "IFDLL/resources/ImportResource.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr DWORD kHelpCsvPage = 100000;

std::u16string LangString(UINT id) { return L10NString(id, L10NGetLangId()); }

// The title line and the row labels (0 = row unused) of a destination kind.
struct KindRows {
  UINT title;
  UINT labels[CImportCSVWizPage::kRows];
};

KindRows RowsOf(int kind) {
  switch (kind) {
    case IMPKIND_FAX:
      return {IDS_IMP_TITLE_FAX, {IDS_IMP_FAX_NAME_LABEL, IDS_IMP_FAX_FAX_LABEL, 0, 0, 0}};
    case IMPKIND_PCFAX:
      return {IDS_IMP_TITLE_PCFAX,
              {IDS_IMP_PCFAX_NAME_LABEL, IDS_IMP_PCFAX_FAX_LABEL, IDS_IMP_PCFAX_COMPANY_LABEL, IDS_IMP_PCFAX_NOTE_LABEL,
               0}};
    case IMPKIND_CONTACT:
      return {IDS_IMP_TITLE_CONTACT,
              {IDS_IMP_CONTACT_NAME_LABEL, IDS_IMP_CONTACT_INDEX_LABEL, IDS_IMP_CONTACT_FAX_LABEL,
               IDS_IMP_CONTACT_MAIL_LABEL, IDS_IMP_CONTACT_FAVORITE_LABEL}};
    // Any other kind gets a blank title and no rows, since a label of 0 hides the row's controls.
    default:
      return {0, {0, 0, 0, 0, 0}};
  }
}

// The control IDs of the rows are consecutive, so row 3 has the button IDC_CSV_ROW_BUTTON0 + 3.
// OnClickedAssign turns the ID back into a row by the reverse sum.
UINT RowButton(int row) { return IDC_CSV_ROW_BUTTON0 + static_cast<UINT>(row); }
UINT RowLabel(int row) { return IDC_CSV_ROW_LABEL0 + static_cast<UINT>(row); }
UINT RowEdit(int row) { return IDC_CSV_ROW_EDIT0 + static_cast<UINT>(row); }

}  // namespace

CImportCSVWizPage::CImportCSVWizPage(CImportWizard& sheet) : CImportWizPage(IDD_IMPORT_CSV, sheet, kHelpCsvPage) {}

bool CImportCSVWizPage::OnInitDialog() {
  CImportWizPage::OnInitDialog();
  m_listColumns = FindControl<wxListBox>(IDC_CSV_COLUMNS);
  for (int row = 0; row < kRows; ++row) {
    if (wxWindow* button = GetDlgItem(RowButton(row))) {
      button->Bind(wxEVT_BUTTON, &CImportCSVWizPage::OnClickedAssign, this);
    }
  }
  return true;
}

BOOL CImportCSVWizPage::OnSetActive() {
  if (m_sheet.m_nFileType != IMPFILE_CSV) return FALSE;
  CImportWizPage::OnSetActive();

  m_nReread = 0;
  // Column indexes chosen for another kind or file mean nothing here, so a change clears the map
  // below and also makes OnWizardNext read the file.
  if (m_sheet.m_nDestKind != m_nLastKind || m_sheet.m_nFileType != m_nLastFileType ||
      m_sheet.m_strPath != m_strLastPath) {
    m_nLastKind = m_sheet.m_nDestKind;
    m_nLastFileType = m_sheet.m_nFileType;
    m_strLastPath = m_sheet.m_strPath;
    m_nReread = 1;
  }
  if (m_nReread) std::fill(std::begin(m_map), std::end(m_map), -1);
  // Taken after the reset, so that OnWizardNext compares with the map this visit really began
  // with.
  std::copy(std::begin(m_map), std::end(m_map), std::begin(m_mapAtActivation));

  // When m_nForward is zero, the titles from the earlier visit are used again without opening the
  // file.
  if (m_sheet.m_nForward) {
    std::vector<std::u16string> titles;
    const DWORD result = ReadCsvFirstLine(this, m_sheet.m_strPath, titles);
    if (result != 0) {
      m_sheet.m_dwResult = result;
      m_sheet.EndDialog(qm::ui::IDCANCEL);
    } else {
      m_arrTitles = std::move(titles);
    }
  }

  const KindRows rows = RowsOf(m_sheet.m_nDestKind);
  if (wxWindow* title = GetDlgItem(IDC_IMP_TITLE)) {
    title->SetLabel(rows.title ? qm::ui::ToWx(LangString(rows.title)) : wxString());
  }
  for (int row = 0; row < kRows; ++row) {
    const bool used = rows.labels[row] != 0;
    for (UINT id : {RowLabel(row), RowButton(row), RowEdit(row)}) {
      if (wxWindow* control = GetDlgItem(id)) {
        control->Show(used);
        control->Enable(used);
      }
    }
    if (!used) continue;
    if (wxWindow* label = GetDlgItem(RowLabel(row))) label->SetLabel(qm::ui::ToWx(LangString(rows.labels[row])));
    ShowUnassigned(row);
  }

  if (m_listColumns) {
    m_listColumns->Clear();
    for (const std::u16string& title : m_arrTitles) m_listColumns->Append(qm::ui::ToWx(LoadOneLineText(title)));
    if (m_listColumns->GetCount() > 0) m_listColumns->SetSelection(0);
  }
  // The list must be filled by now, because ShowAssigned takes the text of a column from it.
  for (int row = 0; row < kRows; ++row) {
    if (m_map[row] >= 0) ShowAssigned(row, m_map[row]);
  }
  return TRUE;
}

void CImportCSVWizPage::ShowAssigned(int row, int column) {
  if (auto* edit = FindControl<wxTextCtrl>(RowEdit(row))) {
    // An index beyond the list, as when the file now has fewer columns, gives a blank edit, but
    // the row still counts as assigned.
    const bool known = m_listColumns && column >= 0 && static_cast<unsigned>(column) < m_listColumns->GetCount();
    edit->ChangeValue(known ? m_listColumns->GetString(static_cast<unsigned>(column)) : wxString());
  }
  if (wxWindow* button = GetDlgItem(RowButton(row))) button->SetLabel(qm::ui::ToWx(LangString(IDS_IMP_UNASSIGN)));
}

void CImportCSVWizPage::ShowUnassigned(int row) {
  if (auto* edit = FindControl<wxTextCtrl>(RowEdit(row))) edit->ChangeValue(wxString());
  if (wxWindow* button = GetDlgItem(RowButton(row))) button->SetLabel(qm::ui::ToWx(LangString(IDS_IMP_ASSIGN)));
}

void CImportCSVWizPage::OnClickedAssign(wxCommandEvent& event) {
  ToggleAssignment(event.GetId() - static_cast<int>(IDC_CSV_ROW_BUTTON0));
}

void CImportCSVWizPage::ToggleAssignment(int row) {
  // Guards m_map, as the row is computed from a control ID.
  if (row < 0 || row >= kRows) return;
  if (m_map[row] < 0) {
    const int selection = m_listColumns ? m_listColumns->GetSelection() : wxNOT_FOUND;
    if (selection == wxNOT_FOUND) return;
    // Other rows are not consulted, so one column may feed several fields.
    m_map[row] = selection;
    ShowAssigned(row, selection);
  } else {
    m_map[row] = -1;
    ShowUnassigned(row);
  }
}

LRESULT CImportCSVWizPage::OnWizardNext() {
  const int kind = m_sheet.m_nDestKind;
  std::u16string missing;
  const auto need = [&missing](UINT id) { missing += qm::Format(LangString(IDS_IMP_ASSIGN_ITEM), LangString(id)); };
  if (m_map[0] < 0) {
    need(kind == IMPKIND_FAX ? IDS_IMP_FAX_NAME : kind == IMPKIND_CONTACT ? IDS_IMP_CONTACT_NAME : IDS_IMP_PCFAX_NAME);
  }
  // A contact needs a fax number (row 2) or a mail address (row 3); the other kinds need the fax
  // number in row 1. For a contact, {0, -1, -1, 4, -1} passes, while {0, 1, -1, -1, -1} lists both
  // fax and mail as missing.
  if (kind == IMPKIND_CONTACT) {
    if (m_map[2] < 0 && m_map[3] < 0) {
      need(IDS_IMP_FAXONLY_FAX);
      need(IDS_IMP_MAILONLY_MAIL);
    }
  } else if (m_map[1] < 0) {
    need(kind == IMPKIND_FAX ? IDS_IMP_FAX_FAX : IDS_IMP_PCFAX_FAX);
  }
  if (!missing.empty()) {
    L10NMessageBoxText(LangString(IDS_IMP_ASSIGN_FOR) + missing, qm::ui::MB_OK, kL10NNoHelpContext);
    return -1;
  }

  auto* firstRowTitle = FindControl<wxCheckBox>(IDC_CSV_FIRST_ROW_TITLE);
  const BOOL titleRow = firstRowTitle && firstRowTitle->GetValue() ? TRUE : FALSE;
  // Moving row 0 from column 1 to none and back to 1 leaves this comparison equal, so toggling
  // alone does not cost a new read.
  if (!std::equal(std::begin(m_map), std::end(m_map), std::begin(m_mapAtActivation))) m_nReread = 1;
  if (!std::equal(std::begin(m_map), std::end(m_map), std::begin(m_mapLastRead)) || titleRow != m_nLastReadTitle) {
    m_nReread = 1;
  }
  if (m_nReread) {
    if (ReadCsvAll(this, m_sheet.m_strPath, kind, m_sheet.m_dataSource, m_map, titleRow) != 0) {
      L10NMessageBox(IDS_IMP_CSV_UNREADABLE, qm::ui::MB_OK);
      // m_nReread stays 1, so the next press tries the file again even with the same mapping.
      return -1;
    }
    m_nReread = 0;
    std::copy(std::begin(m_map), std::end(m_map), std::begin(m_mapLastRead));
    m_nLastReadTitle = titleRow;
    // The results, the count and the selection were made from the old records and would not match
    // the new ones.
    m_sheet.m_dataResult.RemoveAll();
    m_sheet.m_nItemCount = 0;
    m_sheet.m_arrSelect.clear();
  }
  return CImportWizPage::OnWizardNext();
}
