/*
 * Lets the user type a network address or take one from a device search. The check box, Search
 * Again and changed criteria note themselves in m_origin and lead to StartSearch, which empties
 * the list and locks the box and the button. Search reports pass through CallAfter, so the
 * dialog's own event loop fills the list. OnSearchDone unlocks the controls; StopSearch calls it
 * too, before OK or Cancel goes on. m_address carries the address in and out, an accepted IPv6 one
 * in brackets.
 */
#include "AddressBook/dialogs/IPAddrDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/settings.h>

#include <algorithm>

#include "AddressBook/dialogs/PreferenceDlg.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/settings/UserInfo.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr int kAddressMaxLength = 256;

// The address as the edit shows it: brackets and blanks removed from both ends.
std::u16string TrimAddress(const std::u16string& address) {
  // These characters go in any order and number, but only at the ends: " [fe80::1] " gives
  // "fe80::1", and a text of nothing else gives an empty string.
  const std::u16string_view strip = u"[] ";
  const std::size_t first = address.find_first_not_of(strip);
  if (first == std::u16string::npos) return {};
  const std::size_t last = address.find_last_not_of(strip);
  return address.substr(first, last - first + 1);
}

}  // namespace

CIPAddrDlg::CIPAddrDlg(wxWindow* parent, CUserInfo* userInfo)
    : CAppDialog(parent, IDD_IP_ADDRESS),
      m_userInfo(userInfo),
      m_search([this](std::function<void()> report) { CallAfter(std::move(report)); }) {
  m_list = FindControl<wxListCtrl>(IDC_IP_FOUND_LIST);
  m_edit.Attach(FindControl<wxTextCtrl>(IDC_IP_ADDRESS));
  if (auto* searchAll = FindControl<wxCheckBox>(IDC_IP_SEARCH_ALL)) {
    searchAll->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnSearchAllChanged(); });
  }
  OnButton(IDC_IP_SEARCH_AGAIN, [this] { OnSearchAgain(); });
  OnButton(IDC_IP_SEARCH_CRITERIA, [this] { OnSearchCriteria(); });
  BindHelp(IDC_IP_HELP, kHelpIPAddress);
  if (m_list) m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CIPAddrDlg::OnListDoubleClick, this);
}

// The callbacks handed to the search capture this dialog, so the search has to end before the
// members they use are destroyed.
CIPAddrDlg::~CIPAddrDlg() { m_search.Stop(); }

bool CIPAddrDlg::OnInitDialog() {
  if (m_list) {
    // Weights 3, 4 and 3 share out tenths of what the edges and the scroll bar arrow leave: 500
    // pixels give 150, 200 and 150. A list narrower than these deductions gets columns of width 0,
    // not a negative width.
    const int available = m_list->GetClientSize().GetWidth() - 2 * wxSystemSettings::GetMetric(wxSYS_EDGE_X, m_list) -
                          wxSystemSettings::GetMetric(wxSYS_HSCROLL_ARROW_X, m_list);
    const struct {
      UINT title;
      int weight;
    } columns[] = {{IDS_DEVICE_NAME, 3}, {IDS_DEVICE_LOCATION, 4}, {IDS_DEVICE_ADDRESS, 3}};
    int index = 0;
    for (const auto& column : columns) {
      m_list->InsertColumn(index++, qm::ui::ToWx(LoadAppString(column.title)), wxLIST_FORMAT_LEFT,
                           column.weight * std::max(available, 0) / 10);
    }
  }
  EnableSearchControls(false);
  if (auto* searchAll = FindControl<wxCheckBox>(IDC_IP_SEARCH_ALL)) searchAll->SetValue(false);
  if (wxTextCtrl* edit = m_edit.Edit()) {
    edit->SetMaxLength(kAddressMaxLength);
    edit->ChangeValue(qm::ui::ToWx(TrimAddress(m_address)));
    edit->SelectAll();
    edit->SetFocus();
  }
  return false;
}

void CIPAddrDlg::EnableSearchControls(bool enable) {
  if (m_list) m_list->Enable(enable);
  if (wxWindow* again = GetDlgItem(IDC_IP_SEARCH_AGAIN)) again->Enable(enable);
}

// Ticking starts a search at once; unticking only disables the list and Search Again and leaves
// the rows found so far.
void CIPAddrDlg::OnSearchAllChanged() {
  auto* searchAll = FindControl<wxCheckBox>(IDC_IP_SEARCH_ALL);
  const bool ticked = searchAll && searchAll->GetValue();
  EnableSearchControls(ticked);
  if (ticked) {
    m_origin = SearchOrigin::CheckBox;
    StartSearch();
  }
}

void CIPAddrDlg::OnSearchAgain() {
  m_origin = SearchOrigin::SearchAgain;
  StartSearch();
}

void CIPAddrDlg::OnSearchCriteria() {
  CPreferenceDlg criteria(this, m_userInfo);
  if (criteria.DoModal() != qm::ui::IDOK) return;
  auto* searchAll = FindControl<wxCheckBox>(IDC_IP_SEARCH_ALL);
  if (searchAll && searchAll->GetValue()) {
    m_origin = SearchOrigin::Criteria;
    StartSearch();
  }
}

void CIPAddrDlg::StartSearch() {
  // A start while a search is held is ignored, so the rows of two searches do not mix.
  if (m_search.IsRunning()) return;
  // The list is emptied here, on this thread, rather than by the worker.
  if (m_list) m_list->DeleteAllItems();
  const BOOL started = m_search.StartWithCriteria(
      m_userInfo, [this](std::size_t index, const FOUNDDEVICE& device) { OnDeviceFound(index, device); },
      [this] { OnSearchDone(); });
  // After a failed start the controls must stay as they are, because it is OnSearchDone that
  // enables them again.
  if (!started) return;
  if (wxWindow* searchAll = GetDlgItem(IDC_IP_SEARCH_ALL)) searchAll->Disable();
  if (wxWindow* again = GetDlgItem(IDC_IP_SEARCH_AGAIN)) again->Disable();
}

void CIPAddrDlg::OnDeviceFound(std::size_t index, const FOUNDDEVICE& device) {
  if (m_list == nullptr) return;
  // The position is capped at the row count: index 5 with 3 rows in the list goes in at 3, the
  // end.
  const long row = m_list->InsertItem(static_cast<long>(std::min<std::size_t>(index, m_list->GetItemCount())),
                                      qm::ui::ToWx(device.sysName));
  m_list->SetItem(row, 1, qm::ui::ToWx(device.sysLocation));
  m_list->SetItem(row, 2, qm::ui::ToWx(device.address));
}

void CIPAddrDlg::OnSearchDone() {
  auto* searchAll = FindControl<wxCheckBox>(IDC_IP_SEARCH_ALL);
  if (searchAll) searchAll->Enable();
  const bool ticked = searchAll && searchAll->GetValue();
  if (wxWindow* again = GetDlgItem(IDC_IP_SEARCH_AGAIN)) again->Enable(ticked);
  UINT focus = 0;
  switch (m_origin) {
    case SearchOrigin::SearchAgain:
      focus = IDC_IP_SEARCH_AGAIN;
      break;
    case SearchOrigin::CheckBox:
      focus = IDC_IP_SEARCH_ALL;
      break;
    case SearchOrigin::Criteria:
      focus = IDC_IP_SEARCH_CRITERIA;
      break;
    case SearchOrigin::None:
      break;
  }
  // StartSearch may have disabled the control that had the focus. The focus returns to the one
  // that began the search, unless that one is still disabled.
  if (wxWindow* control = focus ? GetDlgItem(focus) : nullptr; control && control->IsEnabled()) control->SetFocus();
}

// A stopped search sends no end report: the dialog returns to idle here.
void CIPAddrDlg::StopSearch() {
  if (!m_search.IsRunning()) return;
  m_search.Stop();
  OnSearchDone();
}

void CIPAddrDlg::OnListDoubleClick(wxListEvent& event) {
  if (m_list == nullptr || event.GetIndex() < 0 || m_edit.Edit() == nullptr) return;
  m_edit.Edit()->SetValue(m_list->GetItemText(event.GetIndex(), 2));
}

void CIPAddrDlg::OnOK() {
  // The search ends even if the address is then refused; the dialog stays open with the search
  // idle.
  StopSearch();
  BOOL isIPv6 = FALSE;
  if (m_edit.IsValidAddressEx(isIPv6)) {
    const std::u16string text = qm::ui::FromWx(m_edit.Edit()->GetValue());
    // A valid result implies an attached edit, so it is not tested again. "fe80::1" is kept as
    // "[fe80::1]", an IPv4 address as typed.
    m_address = isIPv6 ? u"[" + text + u"]" : text;
    EndDialog(qm::ui::IDOK);
    return;
  }
  // A refused text gives way to the address held so far; when there is none, it stays for
  // correction.
  if (!m_address.empty() && m_edit.Edit()) m_edit.Edit()->ChangeValue(qm::ui::ToWx(TrimAddress(m_address)));
  ReportInputError(IDS_INVALID_IP_ADDRESS, IDC_IP_ADDRESS);
}

void CIPAddrDlg::OnCancel() {
  StopSearch();
  EndDialog(qm::ui::IDCANCEL);
}
