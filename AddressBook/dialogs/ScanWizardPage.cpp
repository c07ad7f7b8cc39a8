/*
 * Builds a wizard page from a dialog template and gives derived pages access to its controls by
 * template id. The constructor stacks heading, subtitle and line above a panel that receives the
 * template's controls; the accessors then look controls up in that panel. A control that is
 * missing or of another class reads as empty or unchecked, and writes to it do nothing.
 */
#include "AddressBook/dialogs/ScanWizardPage.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "AddressBook/dialogs/DlgSMBEasySettingWizard.h"
#include "AddressBook/model/AppResources.h"
#include "platform/ui/wx/DialogBuilder.h"
#include "platform/ui/wx/WxText.h"

using qm::ui::DialogBuilder;
using qm::ui::FromWx;
using qm::ui::ToWx;

// OnInitDialog is not called from here: during base construction a virtual call would not reach
// the derived page.
CScanWizardPage::CScanWizardPage(CDlgSMBEasySettingWizard& sheet, UINT templateId, UINT title, UINT subtitle,
                                 DWORD help)
    : wxWizardPage(&sheet), m_sheet(sheet), m_help(help) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* heading = new wxStaticText(this, wxID_ANY, ToWx(LoadAppString(title)));
  heading->SetFont(heading->GetFont().Bold());
  sizer->Add(heading, 0, wxLEFT | wxRIGHT | wxTOP, 8);
  sizer->Add(new wxStaticText(this, wxID_ANY, ToWx(LoadAppString(subtitle))), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  sizer->Add(new wxStaticLine(this), 0, wxEXPAND | wxTOP | wxBOTTOM, 6);
  m_body = new wxPanel(this);
  // Without a template for this id and language the panel stays empty, and each lookup gives
  // nullptr.
  if (const auto* tmpl = AppResourceModule().FindDialog(templateId, AppLanguage())) {
    DialogBuilder::BuildControls(*m_body, *tmpl, AppResourceModule().FindDialogInit(templateId, AppLanguage()));
  }
  sizer->Add(m_body, 1, wxEXPAND);
  SetSizerAndFit(sizer);
}

wxWindow* CScanWizardPage::GetDlgItem(UINT id) const { return m_body->FindWindow(DialogBuilder::ToWxId(id)); }

std::u16string CScanWizardPage::GetText(UINT id) const {
  if (auto* edit = FindControl<wxTextCtrl>(id)) return FromWx(edit->GetValue());
  return {};
}

void CScanWizardPage::SetText(UINT id, std::u16string_view text) {
  // ChangeValue: the page's own writes raise no change event.
  if (auto* edit = FindControl<wxTextCtrl>(id); edit && FromWx(edit->GetValue()) != text) {
    // Equal text is not written again, which leaves the caret where the user put it.
    edit->ChangeValue(ToWx(text));
  }
}

bool CScanWizardPage::GetCheck(UINT id) const {
  auto* box = FindControl<wxCheckBox>(id);
  return box != nullptr && box->GetValue();
}

void CScanWizardPage::SetCheck(UINT id, bool checked) {
  if (auto* box = FindControl<wxCheckBox>(id)) box->SetValue(checked);
}

void CScanWizardPage::EnableControl(UINT id, bool enable) {
  if (wxWindow* control = GetDlgItem(id)) control->Enable(enable);
}

void CScanWizardPage::SetReadOnly(UINT id, bool readOnly) {
  // The field stays enabled, so its text can still be selected and copied, unlike after
  // EnableControl(id, false).
  if (auto* edit = FindControl<wxTextCtrl>(id)) edit->SetEditable(!readOnly);
}
