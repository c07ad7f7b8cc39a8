// Base of the program's dialogs: built from a template of the program's current resources
// (the language bundle when one is loaded), with helpers for the Help button and for
// binding a button's click.
#pragma once

#include <functional>

#include "platform/ui/wx/TemplateDialog.h"

class CAppDialog : public qm::ui::CTemplateDialog {
 public:
  CAppDialog(wxWindow* parent, UINT templateId);

 protected:
  // Runs `handler` when the button `id` is clicked.
  void OnButton(UINT id, std::function<void()> handler);
  // The Help button `id` opens the program's help book at `context`.
  void BindHelp(UINT id, DWORD context);
  // Shows `message` (a string number) and puts the focus on the control `id` with its text selected.
  void ReportInputError(UINT message, UINT id);
};

// Help contexts of the program's dialogs.
inline constexpr DWORD kHelpConfiguration = 1010;
inline constexpr DWORD kHelpConnectionType = 1030;
inline constexpr DWORD kHelpIPAddress = 1031;
inline constexpr DWORD kHelpSearchCriteria = 1034;
// The main window's topic (Help Topics, F1): the help base of a resource plus the main
// window's resource number.
inline constexpr DWORD kHelpMainWindow = 0x20000 + 128;

// Opens the program's help book at a context number. When no help viewer can show it, a
// message says that no help is installed, so a Help request never goes unanswered.
void ShowProgramHelp(DWORD context);
