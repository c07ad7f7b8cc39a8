/*
 * Edits the search settings held in CUserInfo: OnInitDialog copies them into the fields, and OnOK
 * writes them back after its checks. The search time is shown in an edit and an up-down control,
 * which SetSearchTime sets together. The edit is the one that counts: both OnSpin and OnOK read
 * the time from it.
 */
#include "AddressBook/dialogs/PreferenceDlg.h"

#include <wx/textctrl.h>

#include <string>

#include "AddressBook/resources/Resource.h"
#include "AddressBook/settings/UserInfo.h"
#include "platform/ui/wx/UpDownCtrl.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr int kMinSearchTime = 1;
constexpr int kMaxSearchTime = 60;

// The edit's text as an unsigned number: an empty text, or one with anything but digits,
// reads as 0 (out of range).
int ReadSeconds(const wxString& text) {
  // Three or more characters also read as 0, so the value cannot exceed 99. "07" gives 7, "60"
  // gives 6 * 10 + 0, and "5s" gives 0.
  if (text.empty() || text.length() > 2) return 0;
  int value = 0;
  for (const wxUniChar c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<int>(c - '0');
  }
  return value;
}

}  // namespace

CPreferenceDlg::CPreferenceDlg(wxWindow* parent, CUserInfo* userInfo)
    : CAppDialog(parent, IDD_SEARCH_CRITERIA), m_userInfo(userInfo) {
  m_subnet.Attach(FindControl<wxTextCtrl>(IDC_SUBNET));
  BindHelp(IDC_CRITERIA_HELP, kHelpSearchCriteria);
  if (auto* spin = FindControl<qm::ui::CUpDownCtrl>(IDC_SEARCH_TIME_SPIN)) {
    spin->SetRange(kMinSearchTime, kMaxSearchTime);
    spin->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent&) { OnSpin(1); });
    spin->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent&) { OnSpin(-1); });
  }
}

bool CPreferenceDlg::OnInitDialog() {
  const std::u16string community = m_userInfo->GetCommunityName();
  if (auto* edit = FindControl<wxTextCtrl>(IDC_COMMUNITY)) {
    edit->SetMaxLength(255);
    edit->ChangeValue(qm::ui::ToWx(community));
  }
  if (auto* edit = FindControl<wxTextCtrl>(IDC_SEARCH_TIME)) edit->SetMaxLength(2);
  SetSearchTime(m_userInfo->GetDiscoveryTimeOut());
  if (m_subnet.Edit()) m_subnet.Edit()->ChangeValue(qm::ui::ToWx(m_userInfo->GetSubnet()));
  return true;
}

void CPreferenceDlg::SetSearchTime(int seconds) {
  if (auto* edit = FindControl<wxTextCtrl>(IDC_SEARCH_TIME)) edit->ChangeValue(wxString::Format("%u", seconds));
  if (auto* spin = FindControl<qm::ui::CUpDownCtrl>(IDC_SEARCH_TIME_SPIN)) spin->SetValue(seconds);
}

// Steps from the typed text, not from the up-down control's own value, which typing does not
// update here. 60 + 1 stays 60, and an unreadable text counts as 0, so either arrow then gives 1.
void CPreferenceDlg::OnSpin(int delta) {
  auto* edit = FindControl<wxTextCtrl>(IDC_SEARCH_TIME);
  if (edit == nullptr) return;
  const int current = ReadSeconds(edit->GetValue());
  SetSearchTime(std::clamp(current + delta, kMinSearchTime, kMaxSearchTime));
}

void CPreferenceDlg::OnOK() {
  wxTextCtrl* subnet = m_subnet.Edit();
  // An empty subnet is accepted. Both checks come before the first setter, so a refused OK leaves
  // the settings unchanged.
  if (subnet && !subnet->GetValue().empty() && !m_subnet.IsValidAddress()) {
    ReportInputError(IDS_INVALID_IP_ADDRESS, IDC_SUBNET);
    return;
  }
  auto* time = FindControl<wxTextCtrl>(IDC_SEARCH_TIME);
  const int seconds = time ? ReadSeconds(time->GetValue()) : 0;
  if (seconds < kMinSearchTime || seconds > kMaxSearchTime) {
    // The stored time replaces the refused one before the error is reported.
    SetSearchTime(m_userInfo->GetDiscoveryTimeOut());
    ReportInputError(IDS_SEARCH_TIME_RANGE, IDC_SEARCH_TIME);
    return;
  }
  m_userInfo->SetDiscoveryTimeOut(seconds);
  m_userInfo->SetCommunityName(GetDlgItemText(IDC_COMMUNITY));
  m_userInfo->SetSubnet(subnet ? qm::ui::FromWx(subnet->GetValue()) : std::u16string());
  EndDialog(qm::ui::IDOK);
}
