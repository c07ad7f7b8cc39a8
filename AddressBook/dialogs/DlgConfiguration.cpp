#include "AddressBook/dialogs/DlgConfiguration.h"

#include <wx/radiobut.h>

#include "AddressBook/resources/Resource.h"

CDlgConfiguration::CDlgConfiguration(wxWindow* parent) : CAppDialog(parent, IDD_CONFIGURATION) {
  OnButton(IDC_CONFIG_RESET, [this] { OnReset(); });
  BindHelp(IDC_CONFIG_HELP, kHelpConfiguration);
}

bool CDlgConfiguration::OnInitDialog() {
  const auto check = [this](UINT id, bool value) {
    if (auto* radio = FindControl<wxRadioButton>(id)) radio->SetValue(value);
  };
  check(m_speedDialRule == 1 ? IDC_CONFIG_SMALLEST : IDC_CONFIG_LARGEST, true);
  check(m_realTimeSearch != 0 ? IDC_CONFIG_REALTIME : IDC_CONFIG_ON_ENTER, true);
  if (wxWindow* reset = GetDlgItem(IDC_CONFIG_RESET)) reset->Enable(m_doNotShow != 0);
  return true;
}

void CDlgConfiguration::OnReset() {
  m_resetRequested = 1;
  if (wxWindow* reset = GetDlgItem(IDC_CONFIG_RESET)) reset->Disable();
}

void CDlgConfiguration::OnOK() {
  const auto checked = [this](UINT id) {
    auto* radio = FindControl<wxRadioButton>(id);
    return radio && radio->GetValue();
  };
  m_speedDialRule = checked(IDC_CONFIG_SMALLEST) ? 1 : 2;
  m_realTimeSearch = checked(IDC_CONFIG_REALTIME) ? 1 : 0;
  if (m_resetRequested) m_doNotShow = 0;
  EndDialog(qm::ui::IDOK);
}
