// "IP Address Settings": the machine's network address, typed or picked from a search of
// the network. The search runs on a worker of the discovery binding and reaches the
// dialog only through its events.
#pragma once

#include <wx/listctrl.h>

#include <string>

#include "AddressBook/dialogs/AppDialog.h"
#include "AddressBook/dialogs/IpAddrEdit.h"
#include "AddressBook/services/DiscoverySearch.h"

class CUserInfo;

class CIPAddrDlg : public CAppDialog {
 public:
  CIPAddrDlg(wxWindow* parent, CUserInfo* userInfo);
  // Stops a running search and waits for its worker.
  ~CIPAddrDlg() override;

  void SetIPAddress(const std::u16string& address) { m_address = address; }
  // After OK: the address, an IPv6 literal in brackets.
  const std::u16string& GetIPAddress() const { return m_address; }
  // Whether the search's worker is held (from its start until it is collected or stopped).
  bool IsSearching() const { return m_search.IsRunning(); }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  enum class SearchOrigin { None, SearchAgain, CheckBox, Criteria };

  void OnSearchAllChanged();
  void OnSearchAgain();
  void OnSearchCriteria();
  void StartSearch();
  void OnDeviceFound(std::size_t index, const FOUNDDEVICE& device);
  void OnSearchDone();
  void OnListDoubleClick(wxListEvent& event);
  void StopSearch();
  void EnableSearchControls(bool enable);

  SearchOrigin m_origin = SearchOrigin::None;
  wxListCtrl* m_list = nullptr;
  CIpAddrEdit m_edit;
  std::u16string m_address;
  CUserInfo* m_userInfo;
  CDiscoverySearch m_search;
};
