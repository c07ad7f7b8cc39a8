// The import wizard's column page: which CSV column feeds which field of the records.
#pragma once

#include <wx/listbox.h>

#include <string>
#include <vector>

#include "IFDLL/import/CsvImport.h"
#include "IFDLL/import/ui/ImportWizPage.h"

class CImportCSVWizPage : public CImportWizPage {
 public:
  static constexpr int kRows = 5;

  explicit CImportCSVWizPage(CImportWizard& sheet);

  bool OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;

  // Assigns the selected column to row `row` (0-4), or takes a row's assignment back.
  void ToggleAssignment(int row);

  wxListBox* m_listColumns = nullptr;
  int m_nReread = 0;
  int m_nLastKind = -1;
  int m_nLastFileType = -1;
  std::u16string m_strLastPath;
  std::vector<std::u16string> m_arrTitles;
  CsvColumnMap m_map = {-1, -1, -1, -1, -1};
  CsvColumnMap m_mapAtActivation = {-1, -1, -1, -1, -1};
  // The map and title switch of the last successful read of the file (-2: none yet). A
  // map changed on a visit left by Back, or a changed title switch, reads the file again.
  CsvColumnMap m_mapLastRead = {-2, -2, -2, -2, -2};
  int m_nLastReadTitle = -1;

 private:
  // Shows row `row` as assigned to column `column` of the list.
  void ShowAssigned(int row, int column);
  void ShowUnassigned(int row);
  void OnClickedAssign(wxCommandEvent& event);
};
