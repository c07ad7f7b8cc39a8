// The lock passcode dialog (template 103): asks for the four-digit passcode of the
// machine's panel lock or scan/fax lock. It checks only the form; whether the machine
// accepts the passcode is decided by the certification run that follows. The library's
// certification reaches it through the UiServices passcode prompt.
#pragma once

#include <optional>
#include <string>

#include "IFDLL/ui/L10NDialog.h"
#include "platform/ui/UiServices.h"

class CPasscodeDlg : public CL10NDialog {
 public:
  static constexpr std::size_t kPasscodeLength = 4;

  // `panelLock`: 1 = the panel lock is asked about, 0 = the scan/fax lock.
  explicit CPasscodeDlg(int panelLock = 0, wxWindow* parent = nullptr);
  // Wipes the passcode text.
  ~CPasscodeDlg() override;

  // The dialog for one passcode prompt of the certification; nothing when cancelled or
  // when the dialog cannot be shown.
  static std::optional<std::u16string> Prompt(wxWindow* parent, const qm::ui::SecretRequest& request);
  // Makes the installed wx services (if any) ask passcodes with this dialog.
  static void RegisterWithServices();

  std::u16string m_strPasscode;
  int m_nPanelLock;

 protected:
  // The passcode with the edit control, at most four characters.
  bool DoDataExchange(bool save) override;
  // The prompt of the lock kind; Help disabled while the library has no help.
  bool OnInitDialog() override;
  // Ends only with exactly four characters; otherwise says so and stays.
  void OnOK() override;
  void OnBnClickedHelp();
};
