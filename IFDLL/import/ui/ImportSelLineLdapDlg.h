// The dialog in which the user searches the configured LDAP directory and picks the
// people to import.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "IFDLL/import/LdapSettings.h"
#include "IFDLL/import/ui/SelectListDlg.h"

class LdapEntryArray;

class CImportSelLineLdapDlg : public CSelectListDlg {
 public:
  explicit CImportSelLineLdapDlg(wxWindow* parent = nullptr);
  ~CImportSelLineLdapDlg() override;

  // Set by the caller before DoModal.
  const CAbifData* m_pWizardStore = nullptr;  // the wizard's current records to import (not owned)

 private:
  // The record a row stands for: PC-Fax-style for kinds 1 and 2, a contact for 12.
  using RowRecord = std::variant<CAbifMyFaxData, CAbifContactData>;

  bool OnInitDialog() override;
  bool DoDataExchange(bool save) override;
  void OnOK() override;
  void OnCancel() override;

  // The wizard's records in the import list, the results list empty.
  void FillLists() override;
  void OnBnClickedBtSearch();
  void OnBnClickedAdd() override;
  void OnBnClickedDelete() override;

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

  // The search: its keyword, the records it found (the offered list shows them) and the
  // settings it connects with.
  std::u16string m_strKeyword;
  CAbifData m_dataSearch;
  LDAPSETTINGS m_settings;
  // The records of the rows of both lists, by the rows' item data.
  std::map<wxUIntPtr, RowRecord> m_rowRecords;
  wxUIntPtr m_nextRowKey = 1;
};
