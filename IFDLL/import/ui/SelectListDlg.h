// Base of the two import selection dialogs (records of a CSV file, people found in an LDAP
// directory): the list of records chosen for import and the list of records offered, the
// caller's settings, sorting by a column, the Add, Delete and Help buttons and moving
// rows by double-click and by drag and drop. Each dialog fills the lists, adds and deletes
// in its own way.
#pragma once

#include <wx/cursor.h>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/import/ui/SelectList.h"
#include "platform/ui/wx/ListDragImage.h"
#include "IFDLL/ui/L10NDialog.h"

class CDlgListCtrl;
class wxListEvent;

class CSelectListDlg : public CL10NDialog {
 public:
  ~CSelectListDlg() override;

  // Set by the caller before DoModal.
  int m_nKind = -1;  // IMPKIND: 1, 2 or 12
  int m_nFlags = 0;  // caller flags (the CSV dialog reads IMPFLAG_SELECT_ALL)
  int m_nLimit = 0;  // most records that may be chosen

  // Read by the caller after IDOK.
  CAbifData m_dataOut;  // default item limits
  int m_nOutCount = 0;

 protected:
  // How a dialog's lists behave.
  struct Rules {
    SelectCase caseRule;  // how a column sort compares texts
    bool withFavorite;    // contacts show their favourite column
    bool dragBothWays;    // rows can also be dragged from the import list back to the offered list
  };

  CSelectListDlg(UINT templateId, wxWindow* parent, Rules rules);

  // Sets both lists up for the kind, fills them, sorts both by the first column and sets
  // the buttons.
  bool OnInitDialog() override;
  void OnCancel() override;

  // Fills the lists when the dialog opens.
  virtual void FillLists() = 0;
  virtual void OnBnClickedAdd() = 0;
  virtual void OnBnClickedDelete() = 0;

  // True when the import list can take the selected offered rows; else shows the limit.
  bool HasRoomForSelected() const;
  // True when the import list holds no more rows than the limit; else shows the limit.
  bool IsWithinLimit() const;
  void UpdateButtons();
  // Ends a drag without dropping anything.
  void CancelDrag();

  CDlgListCtrl* m_listImport = nullptr;  // control 1025: records chosen for import
  CDlgListCtrl* m_listSource = nullptr;  // control 1026: records offered
  SelectImages m_images;

 private:
  // Which list a drag comes from or ends over.
  enum DragList { kDragNone = 0, kDragSource = 1, kDragImport = 2 };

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

  void ShowLimitMessage() const;
  void StartDrag();
  // The list under the cursor (offered list first).
  DragList ListUnderCursor() const;
  // Whether a drop at the cursor would move rows.
  bool CanDropHere() const;

  Rules m_rules;
  CListDragImage m_drag;
  DragList m_nDragSource = kDragNone;
  SelectSortState m_sortSource;
  SelectSortState m_sortImport;
  wxCursor m_cursorDrop;
  wxCursor m_cursorNoDrop;
};
