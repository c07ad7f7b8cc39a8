/*
 * Lets the user pick a source and a file name, and on OK turns them into m_source and m_filePath
 * for the caller to read. OK is enabled only while the name field holds text, whether typed or
 * chosen through Browse.
 */
#include "AddressBook/dialogs/DlgExportFrom.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "AddressBook/dialogs/rules/ExportFromRules.h"
#include "AddressBook/model/AdrInputOutput.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/model/FileChoiceRules.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"
#include "platform/ui/wx/WxText.h"

namespace {
constexpr DWORD kHelpExportFrom = 1013;
}

CDlgExportFrom::CDlgExportFrom(wxWindow* parent, int machineBookAvailable)
    : CAppDialog(parent, IDD_EXPORT_FROM), m_machineBookAvailable(machineBookAvailable) {
  OnButton(IDC_EXPORT_BROWSE, [this] { OnBrowse(); });
  BindHelp(IDC_DLG_HELP, kHelpExportFrom);
}

bool CDlgExportFrom::OnInitDialog() {
  if (auto* heading = FindControl<wxStaticText>(IDC_EXPORT_HEADING)) {
    wxFont bold = GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    heading->SetFont(bold);
  }
  auto* contact = FindControl<wxRadioButton>(IDC_EXPORT_CONTACT);
  auto* pcFax = FindControl<wxRadioButton>(IDC_EXPORT_PCFAX);
  // Without the machine's book the contact choice is disabled, so the other one has to be selected
  // or the dialog would open on a source it cannot offer.
  if (m_machineBookAvailable) {
    if (contact) contact->SetValue(true);
  } else {
    if (pcFax) pcFax->SetValue(true);
    if (contact) contact->Enable(false);
  }
  if (auto* ok = FindControl<wxButton>(qm::ui::IDOK)) ok->Enable(false);
  if (auto* name = FindControl<wxTextCtrl>(IDC_EXPORT_FILE_NAME)) {
    name->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnFileNameChanged(); });
  }
  return true;
}

void CDlgExportFrom::OnFileNameChanged() {
  if (auto* ok = FindControl<wxButton>(qm::ui::IDOK)) ok->Enable(!GetDlgItemText(IDC_EXPORT_FILE_NAME).empty());
}

void CDlgExportFrom::OnBrowse() {
  qm::ui::FileChoice choice;
  choice.save = true;
  choice.filters = FiltersFromText(LoadAppString(IDS_CSV_FILTER));
  choice.overwritePrompt = true;
  const auto chosen = ChooseFileWithExtension(choice, LoadAppString(IDS_CSV_EXTENSION));
  // Cancelling the chooser keeps the name already in the field.
  if (!chosen) return;
  SetDlgItemText(IDC_EXPORT_FILE_NAME, qm::Utf8ToUtf16(chosen->string()));
  // Setting the text tells nobody: the chosen name enables the start as typing one does.
  OnFileNameChanged();
}

void CDlgExportFrom::OnOK() {
  const std::u16string typed = GetDlgItemText(IDC_EXPORT_FILE_NAME);
  std::error_code error;
  const std::filesystem::path desktop = qm::DesktopFolder();
  // A name without a leading slash goes with the desktop folder, which is created if missing:
  // "book.csv" needs it, "/tmp/book.csv" does not. The empty test protects front(), and the error
  // code keeps a failed creation from throwing.
  if (typed.empty() || typed.front() != u'/') std::filesystem::create_directories(desktop, error);
  m_filePath = ExportPathFromTypedName(typed, desktop);
  const auto* contact = FindControl<wxRadioButton>(IDC_EXPORT_CONTACT);
  m_source = contact && contact->GetValue() ? ADREXPORT_CONTACT : ADREXPORT_PCFAX;
  EndDialog(qm::ui::IDOK);
}
