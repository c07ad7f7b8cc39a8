// The import wizard's last page: the records that will be imported, and the record
// selection of the chosen source, opened on every arrival and by "Reselect records...".
#pragma once

#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/timer.h>

#include <memory>
#include <string>
#include <vector>

#include "IFDLL/import/ui/ImportWizPage.h"

class CImportResultWizPage : public CImportWizPage {
 public:
  // The image list holds the header's sort marks at these indexes and the rows' icon after them.
  static constexpr int kImageAscending = 0;
  static constexpr int kImageDescending = 1;
  static constexpr int kImageRow = 2;
  static constexpr int kTimerId = 1;

  explicit CImportResultWizPage(CImportWizard& sheet);
  ~CImportResultWizPage() override;

  bool OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;

  // Shows the count and the records of the result store, sorted by the first column.
  void FillList();
  // Opens the record selection of the chosen source and takes its records.
  void OnBnClickedBtMapi();
  // A click on a column header sorts by that column; a second click reverses.
  void SortByColumn(int column);

  wxListCtrl* m_list = nullptr;
  std::unique_ptr<wxImageList> m_images;
  int m_nSortColumn = 0;
  int m_bAscending = 1;
  int m_nLastKind = -1;
  int m_nLastFileType = -1;
  std::u16string m_strLastPath;

 private:
  void SortRows();
  void OnTimer(wxTimerEvent& event);
  void OnColumnClick(wxListEvent& event);
  void OnReselect(wxCommandEvent& event);
  // The texts of every record shown, by item data.
  std::vector<std::vector<wxString>> m_rowTexts;
  wxTimer m_timer;
};
