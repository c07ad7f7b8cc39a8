// The dialog in which the user picks which records of a CSV file are imported.
#pragma once

#include <vector>

#include "IFDLL/import/ui/SelectListDlg.h"

class CImportSelLineDlg : public CSelectListDlg {
 public:
  explicit CImportSelLineDlg(wxWindow* parent = nullptr);
  ~CImportSelLineDlg() override;

  // Set by the caller before DoModal.
  CAbifData* m_pSource = nullptr;  // every record built from the file (not owned)
  std::vector<int> m_arrSelect;    // one flag per source record of the kind; 1 = chosen (also read back)

 private:
  void OnOK() override;
  void FillLists() override;
  void OnBnClickedAdd() override;
  void OnBnClickedDelete() override;

  void AddRow(CDlgListCtrl& list, int index);
  // Moves the selected rows of `from` to `to` after the button `buttonId` was used.
  void MoveRows(CDlgListCtrl& from, CDlgListCtrl& to, UINT buttonId);
};
