// The dialog in which the user picks which records of a CSV file are imported.
#pragma once

#include <wx/cursor.h>

#include <vector>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/import/ui/SelectList.h"
#include "IFDLL/import/ui/SelectListDrag.h"
#include "IFDLL/ui/L10NDialog.h"

class CDlgListCtrl;
class wxListEvent;

class CImportSelLineDlg : public CL10NDialog {
 public:
  explicit CImportSelLineDlg(wxWindow* parent = nullptr);
  ~CImportSelLineDlg() override;

  // Set by the caller before DoModal.
  int m_nKind = -1;                // IMPKIND: 1, 2 or 12
  CAbifData* m_pSource = nullptr;  // every record built from the file (not owned)
  int m_nFlags = 0;                // caller flags (IMPFLAG_SELECT_ALL)
  int m_nLimit = 0;                // most records that may be chosen
  std::vector<int> m_arrSelect;    // one flag per source record of the kind; 1 = chosen (also read back)

  // Read by the caller after IDOK.
  CAbifData m_dataOut;  // default item limits
  int m_nOutCount = 0;

 private:
  // Which list a drag comes from or ends over.
  enum DragList { kDragNone = 0, kDragSource = 1, kDragImport = 2 };

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  void OnBnClickedAdd();
  void OnBnClickedDelete();
  void OnBnClickedHelp();
  void OnColumnClick(wxListEvent& event);
  void OnSelectionChanged(wxListEvent& event);
  void OnBeginDrag(wxCommandEvent& event);
  void OnLButtonDown(wxMouseEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnLButtonUp(wxMouseEvent& event);
  void OnLButtonDblClk(wxMouseEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  // The number of records of the kind in the source store.
  int SourceRecordCount() const;
  void FillLists();
  void AddRow(CDlgListCtrl& list, int index);
  void UpdateButtons();
  void StartDrag();
  void CancelDrag();
  // The list under the cursor (source list first).
  DragList ListUnderCursor() const;
  bool ShowLimitMessage() const;

  CDlgListCtrl* m_listImport = nullptr;  // control 1025: records chosen
  CDlgListCtrl* m_listSource = nullptr;  // control 1026: records not chosen
  SelectImages m_images;
  CSelectListDrag m_drag;
  int m_nDragSource = kDragNone;
  int m_nColumnCount = 0;
  SelectSortState m_sortSource;
  SelectSortState m_sortImport;
  wxCursor m_cursorDrop;
  wxCursor m_cursorNoDrop;
};
