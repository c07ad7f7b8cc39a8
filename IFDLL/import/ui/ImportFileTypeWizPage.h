// The import wizard's source page: where the records come from (CSV file, WAB file,
// MAPI, LDAP server) and which file.
#pragma once

#include <wx/listbox.h>

#include <string>
#include <string_view>

#include "IFDLL/import/ui/EDropEdit.h"
#include "IFDLL/import/ui/ImportWizPage.h"

class CImportFileTypeWizPage : public CImportWizPage {
 public:
  explicit CImportFileTypeWizPage(CImportWizard& sheet);

  bool OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

  // Enables the controls that the selected source uses.
  void UpdateControls();
  // The typed path as the wizard uses it (see ResolveImportPath).
  static std::u16string ResolvePath(std::u16string_view path, int fileType);

  wxListBox* m_listType = nullptr;
  EDropEdit m_editPath;
  std::u16string m_strPath;
  int m_nCurrentType = IMPFILE_CSV;
  int m_bFirst = 1;

 private:
  // The item data of the selected source entry (-1 with none selected).
  int SelectedType() const;
  void ShowPath();
  bool IsDefaultWab() const;
  void OnSelChangeType(wxCommandEvent& event);
  void OnClickedDefaultWab(wxCommandEvent& event);
  void OnBrowse(wxCommandEvent& event);
  void OnLdapSetup(wxCommandEvent& event);
  // The LDAP settings sheet; OK stores the settings.
  void RunLdapSetup();
};
