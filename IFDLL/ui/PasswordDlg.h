// The backup password dialog (template 102): asks for the password that protects a
// backup file, either one that may be set (backing up) or the one that must be entered
// (restoring). The library's backup flows reach it through the UiServices password
// prompt.
#pragma once

#include <optional>
#include <string>

#include "IFDLL/ui/L10NDialog.h"
#include "platform/ui/UiServices.h"

class CPasswordDlg : public CL10NDialog {
 public:
  // `mode`: 1 = the file has a password that must be entered, 0 = one may be set.
  explicit CPasswordDlg(int mode = 0, wxWindow* parent = nullptr);
  // Wipes the password text.
  ~CPasswordDlg() override;

  // The dialog for one password prompt of the backup flows; nothing when cancelled or
  // when the dialog cannot be shown.
  static std::optional<std::u16string> Prompt(wxWindow* parent, const qm::ui::SecretRequest& request);
  // Makes the installed wx services (if any) ask passwords with this dialog.
  static void RegisterWithServices();

  std::u16string m_strPassword;
  int m_nMode;

 protected:
  // The password with the edit control, at most 16 characters.
  bool DoDataExchange(bool save) override;
  // Sets the prompt of the mode, and disables Help while the library has no help.
  bool OnInitDialog() override;
  void OnBnClickedHelp();
};
