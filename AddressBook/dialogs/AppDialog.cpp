/*
 * Gives the program's dialogs their Escape handling, button binding, input error reports and
 * access to the help book. Derived dialogs call the helpers once the template's controls exist,
 * and a control the template lacks is skipped without an error.
 */
#include "AddressBook/dialogs/AppDialog.h"

#include <wx/textctrl.h>

#include <filesystem>

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"
#include "platform/ui/Help.h"

CAppDialog::CAppDialog(wxWindow* parent, UINT templateId)
    : CTemplateDialog(parent, AppResourceModule(), templateId, AppLanguage()) {
  // Escape cancels, as on Windows. wx presses a Cancel button itself, but in a dialog
  // without one it would press OK instead (the caution would then keep its box's state).
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE &&
        GetDlgItem(qm::ui::IDCANCEL) == nullptr) {
      OnCancel();
      return;
    }
    // Other keys, and Escape when there is a Cancel button, go on to the usual handling.
    event.Skip();
  });
}

void CAppDialog::OnButton(UINT id, std::function<void()> handler) {
  if (wxWindow* button = GetDlgItem(id)) {
    // The handler lives as long as the binding, so whatever it captures must outlive the button.
    button->Bind(wxEVT_BUTTON, [handler = std::move(handler)](wxCommandEvent&) { handler(); });
  }
}

void CAppDialog::BindHelp(UINT id, DWORD context) {
  OnButton(id, [context] { ShowProgramHelp(context); });
}

void CAppDialog::ReportInputError(UINT message, UINT id) {
  AppMessageBox(LoadAppString(message), qm::ui::MB_OK | qm::ui::MB_ICONINFORMATION);
  if (auto* edit = FindControl<wxTextCtrl>(id)) {
    edit->SetFocus();
    edit->SelectAll();
  }
}

void ShowProgramHelp(DWORD context) {
  std::filesystem::path book = qm::ProgramPath();
  bool shown = false;
  if (!book.empty()) {
    // The book lies beside the program under the same name: "dir/tool" gives "dir/tool.CHM". An
    // empty program path goes straight to the message below.
    book.replace_extension(".CHM");
    shown = qm::ui::ShowHelp({.format = qm::ui::HelpFormat::HtmlHelp,
                              .book = qm::Utf8ToUtf16(book.string()),
                              .command = qm::ui::HH_HELP_CONTEXT,
                              .data = context});
  }
  if (!shown) AppMessageBox(LoadAppString(IDS_NO_HELP_INSTALLED), qm::ui::MB_OK | qm::ui::MB_ICONINFORMATION);
}
