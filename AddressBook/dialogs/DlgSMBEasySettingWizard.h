// The scan-folder wizard: in three steps it finds or prepares a folder of this PC (or a
// share elsewhere) where the machine saves its scans, a share name for it and the account
// the machine logs on with. It writes the results into a new server entry and, when the
// program is to share the folder itself, into the caller's share data; nothing is created
// while it runs (the document does that after the next machine save). Pages: the folder
// page, the new scan account page (when the program shares the folder), the existing
// account page (when the folder is shared already) and the confirmation page.
#pragma once

#include <wx/wizard.h>

#include <memory>
#include <string>

#include "AddressBook/dialogs/rules/ScanFolderChecks.h"
#include "AddressBook/model/AdrMemberAioServer.h"
#include "platform/base/WinTypes.h"

class CAdrShareData;
class CDlgSMBEasySettingStep1;
class CDlgSMBEasySettingStep21;
class CDlgSMBEasySettingStep22;
class CDlgSMBEasySettingStep3;

// The Finish button's command, which DoModal returns after Finish.
inline constexpr int ID_WIZFINISH = 12325;

// Wizard button flags of SetWizardButtons.
inline constexpr DWORD PSWIZB_BACK = 0x1;
inline constexpr DWORD PSWIZB_NEXT = 0x2;
inline constexpr DWORD PSWIZB_FINISH = 0x4;

// State of an account page kept across Back.
struct _ACCOUNTSTATE {
  int enableEdit = 0;
  std::u16string loginName;
  std::u16string password;
};

class CDlgSMBEasySettingWizard : public wxWizard {
 public:
  // `share` is the caller's share data, filled on Finish when the program shares the
  // folder; `state` the document's scan-service account, replaced on Finish when the
  // program is to create the account. Cancel writes into neither.
  CDlgSMBEasySettingWizard(wxWindow* parent, CAdrShareData* share, const ScanSetupState& state);
  ~CDlgSMBEasySettingWizard() override;

  // ID_WIZFINISH after Finish, IDCANCEL otherwise. Once it returns, the wizard keeps no
  // password of the scan account (the proposal, the account pages' and its own account's
  // are wiped): only m_server and the caller's data hold the one chosen at Finish, and
  // after Cancel m_server holds none either.
  int DoModal();

  // Back, Next and Finish as the pages set them (PSWIZB_* flags).
  void SetWizardButtons(DWORD flags);

  CDlgSMBEasySettingStep1* m_step1 = nullptr;
  CDlgSMBEasySettingStep21* m_step21 = nullptr;
  CDlgSMBEasySettingStep22* m_step22 = nullptr;
  CDlgSMBEasySettingStep3* m_step3 = nullptr;
  std::unique_ptr<CAdrMemberAioServer> m_server;
  ScanSetupState m_doc;
  CAdrShareData* m_shareData = nullptr;
  int m_createAccount = 0;
  int m_autoShare = 1;
  std::u16string m_folder;
  _ACCOUNTSTATE m_createAccountState;
  _ACCOUNTSTATE m_userAccountState;
  // The scan account the new account page proposes: the document's, or one drawn for
  // this run. It reaches the document only through Finish, so Cancel leaves no trace.
  std::u16string m_proposedLogin;
  std::u16string m_proposedPassword;

 private:
  void OnBeforePageChanged(wxWizardEvent& event);
  void OnPageChanged(wxWizardEvent& event);
  void OnHelp(wxWizardEvent& event);
  void ApplyWizardButtons();
  // Overwrites the passwords the wizard keeps for its pages, then empties them.
  void WipePasswords();
  // The wizard's own buttons in the program's language.
  void LabelButtons();

  DWORD m_buttons = 0;
  // The account of a run without a document.
  BYTE m_ownCreated = 0;
  std::u16string m_ownLogin;
  std::u16string m_ownPassword;
};

