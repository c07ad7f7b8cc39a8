/*
 * Shows the caller's settings as radio buttons and writes them back on OK only.
 */
#include "AddressBook/dialogs/DlgConfiguration.h"

#include <wx/radiobut.h>

#include "AddressBook/resources/Resource.h"

CDlgConfiguration::CDlgConfiguration(wxWindow* parent) : CAppDialog(parent, IDD_CONFIGURATION) {
  OnButton(IDC_RESET_DO_NOT_SHOW, [this] { OnReset(); });
  BindHelp(IDC_DLG_HELP, kHelpConfiguration);
}

bool CDlgConfiguration::OnInitDialog() {
  const auto check = [this](UINT id, bool value) {
    if (auto* radio = FindControl<wxRadioButton>(id)) radio->SetValue(value);
  };
  // A rule other than 1 shows as "largest" and comes back as 2, so a stored 0 turns into 2 on OK.
  check(m_speedDialRule == 1 ? IDC_SPEED_DIAL_SMALLEST : IDC_SPEED_DIAL_LARGEST, true);
  check(m_realTimeSearch != 0 ? IDC_SEARCH_REAL_TIME : IDC_SEARCH_ON_ENTER, true);
  if (wxWindow* reset = GetDlgItem(IDC_RESET_DO_NOT_SHOW)) reset->Enable(m_doNotShow != 0);
  return true;
}

void CDlgConfiguration::OnReset() {
  // The click only notes the request. OnOK clears m_doNotShow, so after Cancel that member keeps
  // its value.
  m_resetRequested = 1;
  if (wxWindow* reset = GetDlgItem(IDC_RESET_DO_NOT_SHOW)) reset->Disable();
}

void CDlgConfiguration::OnOK() {
  const auto checked = [this](UINT id) {
    auto* radio = FindControl<wxRadioButton>(id);
    return radio && radio->GetValue();
  };
  m_speedDialRule = checked(IDC_SPEED_DIAL_SMALLEST) ? 1 : 2;
  m_realTimeSearch = checked(IDC_SEARCH_REAL_TIME) ? 1 : 0;
  if (m_resetRequested) m_doNotShow = 0;
  EndDialog(qm::ui::IDOK);
}
