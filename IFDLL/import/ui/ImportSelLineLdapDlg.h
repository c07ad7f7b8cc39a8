// The dialog in which the user searches the configured LDAP directory and picks the
// people to import.
#pragma once

#include <wx/cursor.h>

#include <map>
#include <string>
#include <variant>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/import/LdapSettings.h"
#include "IFDLL/import/ui/SelectList.h"
#include "IFDLL/import/ui/SelectListDrag.h"
#include "IFDLL/ui/L10NDialog.h"

class CDlgListCtrl;
class LdapEntryArray;
class wxListEvent;

class CImportSelLineLdapDlg : public CL10NDialog {
 public:
  explicit CImportSelLineLdapDlg(wxWindow* parent = nullptr);
  ~CImportSelLineLdapDlg() override;

  // Set by the caller before DoModal.
  int m_nKind = -1;                           // IMPKIND: 1, 2 or 12
  const CAbifData* m_pWizardStore = nullptr;  // the wizard's current records to import (not owned)
  int m_nFlags = 0;                           // caller flags (not used here)
  int m_nLimit = 0;                           // most records that may be imported

  // Read by the caller after IDOK.
  CAbifData m_dataOut;  // default item limits
  int m_nOutCount = 0;

 private:
  // The record a row stands for: PC-Fax-style for kinds 1 and 2, a contact for 12.
  using RowRecord = std::variant<CAbifMyFaxData, CAbifContactData>;

  bool OnInitDialog() override;
  bool DoDataExchange(bool save) override;
  void OnOK() override;
  void OnCancel() override;

  void OnBnClickedBtSearch();
  void OnBnClickedAdd();
  void OnBnClickedDelete();
  void OnBnClickedHelp();
  void OnColumnClick(wxListEvent& event);
  void OnItemChanged(wxListEvent& event);
  void OnBeginDrag(wxCommandEvent& event);
  void OnLButtonDown(wxMouseEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnLButtonUp(wxMouseEvent& event);
  void OnLButtonDblClk(wxMouseEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  // Turns the entries found into records of the kind in the search store; returns how
  // many entries were skipped.
  int BuildSearchRecords(const LdapEntryArray& entries);
  void FillListFromStore(const CAbifData& store, CDlgListCtrl& list);
  // Appends a row holding its own copy of `record`; returns the row.
  long AddRecordRow(CDlgListCtrl& list, const RowRecord& record);
  std::vector<std::u16string> RowTexts(const RowRecord& record) const;
  void AddSelected();
  bool IsDuplicate(const RowRecord& record) const;
  void DeleteRow(CDlgListCtrl& list, long row);
  void DeleteAllRows(CDlgListCtrl& list);
  void UpdateButtons();
  void EndDrag();
  bool IsOverList(const CDlgListCtrl* list) const;

  CDlgListCtrl* m_listImport = nullptr;  // control 1025: records chosen for import
  CDlgListCtrl* m_listResult = nullptr;  // control 1026: records of the last search
  std::u16string m_strKeyword;
  CAbifData m_dataSearch;
  SelectImages m_images;
  CSelectListDrag m_drag;
  int m_nDragSource = 0;  // 1 = from the result list
  int m_nColumnCount = 0;
  SelectSortState m_sortResult;
  SelectSortState m_sortImport;
  LDAPSETTINGS m_settings;
  // The records of the rows of both lists, by the rows' item data.
  std::map<wxUIntPtr, RowRecord> m_rowRecords;
  wxUIntPtr m_nextRowKey = 1;
  wxCursor m_cursorDrop;
  wxCursor m_cursorNoDrop;
};
