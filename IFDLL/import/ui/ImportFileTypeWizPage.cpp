/*
 * Lets the user choose the import source and, where one is needed, its file. OnSetActive loads the
 * sheet's type and path into the controls, the handlers work on the page's own m_strPath, and
 * OnKillActive writes both back to the sheet. It refuses to leave the page when a needed file
 * cannot be used or the LDAP settings are incomplete. Each list entry carries its source type as
 * client data, so the code asks SelectedType instead of relying on positions. m_nCurrentType
 * records which type the path belongs to.
 */
#include "IFDLL/import/ui/ImportFileTypeWizPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "IFDLL/core/L10N.h"
#include "IFDLL/import/CsvImport.h"
#include "IFDLL/import/LdapSettings.h"
#include "IFDLL/import/MapiCtrl.h"
#include "IFDLL/import/ui/LdapSettingSheet.h"
#include "IFDLL/resources/ImportResource.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr DWORD kHelpFileTypePage = 100006;

std::u16string LangString(UINT id) { return L10NString(id, L10NGetLangId()); }

// A filter of the string table ("CSV File (*.csv)|*.csv|All Files (*.*)|*.*||") as the
// file chooser's list of filters.
std::vector<qm::ui::FileFilter> ToFilters(std::u16string_view text) {
  std::vector<qm::ui::FileFilter> filters;
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  // After a closing bar, start equals the size, and one more empty part is added before the loop
  // ends.
  while (start <= text.size()) {
    const std::size_t bar = text.find(u'|', start);
    const std::size_t end = bar == std::u16string_view::npos ? text.size() : bar;
    parts.emplace_back(text.substr(start, end - start));
    if (bar == std::u16string_view::npos) break;
    start = bar + 1;
  }
  // Parts are taken in pairs of description and pattern. "A|*.a||" splits into "A", "*.a" and two
  // empty parts, so the second pair stops the loop and one filter results.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;
    filters.push_back({parts[i], parts[i + 1]});
  }
  return filters;
}

}  // namespace

CImportFileTypeWizPage::CImportFileTypeWizPage(CImportWizard& sheet)
    : CImportWizPage(IDD_IMPORT_FILETYPE, sheet, kHelpFileTypePage) {}

bool CImportFileTypeWizPage::OnInitDialog() {
  CImportWizPage::OnInitDialog();
  m_listType = FindControl<wxListBox>(IDC_FT_TYPES);
  m_editPath.SubclassEdit(FindControl<wxTextCtrl>(IDC_FT_PATH));
  if (m_listType) m_listType->Bind(wxEVT_LISTBOX, &CImportFileTypeWizPage::OnSelChangeType, this);
  if (wxWindow* check = GetDlgItem(IDC_FT_DEFAULT_WAB)) {
    check->Bind(wxEVT_CHECKBOX, &CImportFileTypeWizPage::OnClickedDefaultWab, this);
  }
  if (wxWindow* browse = GetDlgItem(IDC_FT_BROWSE)) browse->Bind(wxEVT_BUTTON, &CImportFileTypeWizPage::OnBrowse, this);
  if (wxWindow* ldap = GetDlgItem(IDC_FT_LDAP_SETUP)) {
    ldap->Bind(wxEVT_BUTTON, &CImportFileTypeWizPage::OnLdapSetup, this);
  }
  return true;
}

BOOL CImportFileTypeWizPage::OnSetActive() {
  CImportWizPage::OnSetActive();
  if (m_listType == nullptr) return TRUE;
  if (m_bFirst) {
    m_bFirst = 0;
    struct Entry {
      UINT text;
      int type;
    };
    std::vector<Entry> entries = {{IDS_IMP_SOURCE_CSV, IMPFILE_CSV}, {IDS_IMP_SOURCE_WAB, IMPFILE_WAB}};
    // LDAP is added third without MAPI and fourth with it, which is why a row number cannot stand
    // for a type.
    if (IsMapiUsable()) entries.push_back({IDS_IMP_SOURCE_MAPI, IMPFILE_MAPI});
    entries.push_back({IDS_IMP_SOURCE_LDAP, IMPFILE_LDAP});
    m_listType->Clear();
    for (const Entry& entry : entries) {
      // The number itself is stored in the pointer value, so there is nothing to free.
      m_listType->Append(qm::ui::ToWx(LangString(entry.text)),
                         reinterpret_cast<void*>(static_cast<std::intptr_t>(entry.type)));
    }
  }
  // The first row is selected when the sheet's type is not in the list, for instance MAPI where it
  // is not usable.
  int select = 0;
  for (unsigned i = 0; i < m_listType->GetCount(); ++i) {
    if (static_cast<int>(reinterpret_cast<std::intptr_t>(m_listType->GetClientData(i))) == m_sheet.m_nFileType) {
      select = static_cast<int>(i);
    }
  }
  if (m_listType->GetCount() > 0) m_listType->SetSelection(select);
  // SetSelection sends no event, so the type is recorded here. Otherwise the next event for the
  // same entry would look like a change and clear the path.
  m_nCurrentType = SelectedType();
  m_strPath = m_sheet.m_strPath;
  ShowPath();
  UpdateControls();
  return TRUE;
}

int CImportFileTypeWizPage::SelectedType() const {
  if (m_listType == nullptr) return -1;
  const int selection = m_listType->GetSelection();
  if (selection == wxNOT_FOUND) return -1;
  return static_cast<int>(reinterpret_cast<std::intptr_t>(m_listType->GetClientData(static_cast<unsigned>(selection))));
}

void CImportFileTypeWizPage::ShowPath() {
  if (wxTextCtrl* edit = m_editPath.GetEdit()) edit->ChangeValue(qm::ui::ToWx(m_strPath));
}

bool CImportFileTypeWizPage::IsDefaultWab() const {
  auto* check = FindControl<wxCheckBox>(IDC_FT_DEFAULT_WAB);
  return check != nullptr && check->GetValue();
}

void CImportFileTypeWizPage::UpdateControls() {
  const int type = SelectedType();
  const bool wab = type == IMPFILE_WAB;
  // An address book needs a path unless the default one is ticked; MAPI and LDAP take none.
  const bool file = type == IMPFILE_CSV || (wab && !IsDefaultWab());
  const auto enable = [this](UINT id, bool on) {
    if (wxWindow* control = GetDlgItem(id)) control->Enable(on);
  };
  enable(IDC_FT_DEFAULT_WAB, wab);
  enable(IDC_FT_FILE_LABEL, file);
  enable(IDC_FT_PATH, file);
  enable(IDC_FT_BROWSE, file);
  enable(IDC_FT_LDAP_SETUP, type == IMPFILE_LDAP);
}

void CImportFileTypeWizPage::OnSelChangeType(wxCommandEvent&) {
  const int type = SelectedType();
  // An event that leaves the type as it was must not wipe the path already entered.
  if (type != m_nCurrentType) {
    m_strPath.clear();
    ShowPath();
    m_nCurrentType = type;
  }
  UpdateControls();
}

void CImportFileTypeWizPage::OnClickedDefaultWab(wxCommandEvent&) {
  // Cleared whichever way the box is switched. CWabCtrl::Open takes an empty path as the default
  // book.
  m_strPath.clear();
  ShowPath();
  UpdateControls();
}

void CImportFileTypeWizPage::OnBrowse(wxCommandEvent&) {
  const int type = SelectedType();
  UINT filter = 0;
  UINT extension = 0;
  if (type == IMPFILE_CSV) {
    filter = IDS_IMP_CSV_FILTER;
    extension = IDS_IMP_CSV_EXT;
  } else if (type == IMPFILE_WAB && !IsDefaultWab()) {
    filter = IDS_IMP_WAB_FILTER;
    extension = IDS_IMP_WAB_EXT;
  } else {
    return;
  }
  // Typed or dropped text lives in the edit alone until it is fetched, so it is read here to start
  // the chooser from the right folder and name.
  if (wxTextCtrl* edit = m_editPath.GetEdit()) m_strPath = qm::ui::FromWx(edit->GetValue());
  qm::ui::FileChoice choice;
  choice.filters = ToFilters(LangString(filter));
  choice.defaultExtension = LangString(extension);
  const std::filesystem::path current(qm::Utf16ToUtf8(m_strPath));
  if (current.has_parent_path()) choice.defaultFolder = current.parent_path();
  choice.defaultName = qm::Utf8ToUtf16(current.filename().string());
  // The chooser need not insist on an existing file, because OnKillActive checks for one.
  choice.mustExist = false;
  const auto chosen = qm::ui::Services().ChooseFile(choice);
  if (!chosen) return;
  m_strPath = qm::Utf8ToUtf16(chosen->string());
  ShowPath();
}

void CImportFileTypeWizPage::OnLdapSetup(wxCommandEvent&) { RunLdapSetup(); }

void CImportFileTypeWizPage::RunLdapSetup() {
  CLdapSettingSheet sheet(LangString(IDS_LDAP_SETUP), this);
  sheet.DoModal();
}

std::u16string CImportFileTypeWizPage::ResolvePath(std::u16string_view path, int fileType) {
  return ResolveImportPath(path, fileType);
}

BOOL CImportFileTypeWizPage::OnKillActive() {
  if (wxTextCtrl* edit = m_editPath.GetEdit()) m_strPath = qm::ui::FromWx(edit->GetValue());
  const int type = SelectedType();
  // With nothing selected, the sheet keeps its former type, and the checks below use that one.
  if (type >= 0) m_sheet.m_nFileType = type;
  // The sheet gets the resolved path even if a check below refuses to leave; m_strPath and the
  // edit keep the text as entered.
  m_sheet.m_strPath = ResolvePath(m_strPath, m_sheet.m_nFileType);

  const int fileType = m_sheet.m_nFileType;
  if (fileType == IMPFILE_CSV || (fileType == IMPFILE_WAB && !IsDefaultWab())) {
    // With an error code passed in, a failed file query returns false instead of throwing, and so
    // ends in the same message.
    std::error_code error;
    const std::filesystem::path file(qm::Utf16ToUtf8(m_sheet.m_strPath));
    // Only a regular file: a FIFO or a device would block the window or never end.
    if (m_sheet.m_strPath.empty() || !std::filesystem::is_regular_file(file, error)) {
      L10NMessageBox(IDS_IMP_FILE_NOT_FOUND, qm::ui::MB_OK);
      return FALSE;
    }
  }
  if (fileType == IMPFILE_CSV) {
    std::vector<std::u16string> titles;
    // A trial read whose titles are dropped; it stops an unreadable file here, and the column page
    // reads the titles for itself.
    if (ReadCsvFirstLine(this, m_sheet.m_strPath, titles) != 0) {
      L10NMessageBox(IDS_IMP_CSV_UNREADABLE, qm::ui::MB_OK);
      return FALSE;
    }
  }
  if (fileType == IMPFILE_LDAP) {
    LDAPSETTINGS settings = DefaultLdapSettings();
    ReadLdapSettings(settings);
    if (!LdapText(settings.server).empty() && !LdapText(settings.baseDn).empty()) return TRUE;
    // The page stays even after the setup has run. The next attempt to leave reads the settings
    // again and passes once server and base DN are both filled in.
    if (L10NMessageBox(IDS_LDAP_CONFIGURE_NOW, qm::ui::MB_YESNO) == qm::ui::IDYES) RunLdapSetup();
    return FALSE;
  }
  return TRUE;
}
