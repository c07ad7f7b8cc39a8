// "Distribute Address Book": sends the machine part of the book being edited to several
// machines in one go. The user lists machines found on the network or added by address,
// ticks those to receive the book, gives each its panel-lock password where it has one,
// and sends; each row then shows its machine's result. The document opens it with
// constructor and DoModal; the result is not used.
#pragma once

#include <wx/listctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "AddressBook/dialogs/AppDialog.h"
#include "AddressBook/dialogs/rules/DistributionChecks.h"
#include "AddressBook/services/DiscoverySearch.h"

class CAdrData;
class CAdrInputOutput;
class CUserInfo;

class CDlgDistribution : public CAppDialog {
 public:
  // `book` may be null (every send then fails); the dialog reads it only.
  CDlgDistribution(wxWindow* parent, const CAdrData* book, CUserInfo* userInfo, CAdrInputOutput* bridge);
  // Stops a running search and waits for its worker.
  ~CDlgDistribution() override;

  // Adds a row by address, as the add dialog does after OK (a test and the add button use it).
  void AddManualRow(const std::u16string& address);
  bool IsSearching() const { return m_search.IsRunning(); }

 protected:
  bool OnInitDialog() override;
  // Enter: stops a running search; never ends the dialog.
  void OnOK() override;
  void OnCancel() override;

 private:
  void OnSearch();
  void StartSearch();
  void OnDeviceFound(std::size_t index, const FOUNDDEVICE& device);
  void OnSearchDone();
  void OnAddAddress();
  void OnApply();
  void OnCriteria();
  void OnSend();
  void OnItemChanged();
  void OnItemChecked(wxListEvent& event);
  void OnColumnClick(wxListEvent& event);

  long AddRow(std::unique_ptr<_DEVICEITEMDATA> row, long position);
  _DEVICEITEMDATA* RowAt(long item) const;
  int TickedCount() const;
  std::vector<long> SelectedItems() const;
  // Ticks or unticks an item, refusing a tick past the limit with its message.
  void SetTick(long item, bool tick);
  void ShowStatuses();
  // Widens the address, password and status columns to show their titles, with the sort
  // picture beside them, and every cell whole; a column never narrows.
  void FitColumns();
  void UpdateControlStates();
  void EnableSearchButtons(bool enable);
  void StopSearch();

  wxListCtrl* m_list = nullptr;
  const CAdrData* m_book;
  CUserInfo* m_userInfo;
  CAdrInputOutput* m_bridge;
  int m_sortColumn = 0;
  bool m_sortAscending = true;
  int m_imageDescending = -1;
  int m_imageAscending = -1;
  // The dialog owns the rows; each list item points to its row.
  std::vector<std::unique_ptr<_DEVICEITEMDATA>> m_rows;
  // The rows as they were when the running search started.
  std::vector<std::unique_ptr<_DEVICEITEMDATA>> m_savedRows;
  CDiscoverySearch m_search;
};
