// The scan-folder wizard: in three steps it finds or prepares a folder of this PC (or a
// share elsewhere) where the machine saves its scans, a share name for it and the account
// the machine logs on with. It writes the results into a new server entry and, when the
// program is to share the folder itself, into the caller's share data; nothing is created
// while it runs (the document does that after the next machine save). Pages: the folder
// page, the new scan account page (when the program shares the folder), the existing
// account page (when the folder is shared already) and the confirmation page.
#pragma once

#include <wx/listctrl.h>
#include <wx/wizard.h>

#include <memory>
#include <string>

#include "AddressBook/dialogs/ScanFolderChecks.h"
#include "AddressBook/model/AdrMemberAioServer.h"
#include "platform/base/WinTypes.h"

class CAdrShareData;
class CDlgSMBEasySettingWizard;

// The Finish button's command, which DoModal returns after Finish.
inline constexpr int ID_WIZFINISH = 12325;

// State of an account page kept across Back.
struct _ACCOUNTSTATE {
  int enableEdit = 0;
  std::u16string loginName;
  std::u16string password;
};

// Base of the wizard's pages: the page's title and subtitle above the controls of its
// dialog template; the sheet asks it before leaving by Next, Back or Finish.
class CScanWizardPage : public wxWizardPage {
 public:
  CScanWizardPage(CDlgSMBEasySettingWizard& sheet, UINT templateId, UINT title, UINT subtitle, DWORD help);

  wxWizardPage* GetPrev() const override { return m_prev; }
  wxWizardPage* GetNext() const override { return m_next; }
  void Link(wxWizardPage* prev, wxWizardPage* next) {
    m_prev = prev;
    m_next = next;
  }
  DWORD HelpContext() const { return m_help; }
  UINT TemplateId() const { return m_templateId; }

  // The control of the template with id `id`, or nullptr.
  wxWindow* GetDlgItem(UINT id) const;
  template <typename T>
  T* FindControl(UINT id) const {
    return dynamic_cast<T*>(GetDlgItem(id));
  }
  std::u16string GetText(UINT id) const;
  void SetText(UINT id, std::u16string_view text);
  bool GetCheck(UINT id) const;
  void SetCheck(UINT id, bool checked);
  void EnableControl(UINT id, bool enable);
  void SetReadOnly(UINT id, bool readOnly);

  // Runs once the page's controls exist.
  virtual void OnInitDialog() {}
  // Runs every time the page is shown.
  virtual void OnSetActive() {}
  // false keeps the page.
  virtual bool OnWizardNext() { return true; }
  virtual bool OnWizardBack() { return true; }
  virtual bool OnWizardFinish() { return true; }

 protected:
  CDlgSMBEasySettingWizard& m_sheet;
  wxWizardPage* m_prev = nullptr;
  wxWizardPage* m_next = nullptr;

 private:
  UINT m_templateId;
  DWORD m_help;
  wxWindow* m_body = nullptr;
};

// The folder page.
class CDlgSMBEasySettingStep1 : public CScanWizardPage {
 public:
  explicit CDlgSMBEasySettingStep1(CDlgSMBEasySettingWizard& sheet);
  void OnInitDialog() override;
  void OnSetActive() override;
  bool OnWizardNext() override;

 private:
  void ShowMembers();
  void TakeTexts();
  void ApplyNextRule();
  void FixHost();
  // Empties the three texts and shows message 61333.
  void RefuseLongShareName();
  void OnSaveInChanged();
  void OnSharedFolderChanged();
  void OnUseSharedFolder();
  void OnAutoShare();
  void OnShareNameChanged();
  void OnBrowse(UINT editId);

  std::u16string m_sharedFolder;
  std::u16string m_shareName;
  std::u16string m_saveInFolder;
  int m_useSharedFolder = 1;
  int m_autoShare = 1;
  std::u16string m_serverName;
  BYTE m_uncMode = 0;
  bool m_activated = false;
  // Set while the page writes its own controls, whose change events it then ignores.
  bool m_updating = false;
};

// The account pages: a new scan account proposed by the program, or an existing account.
class CScanAccountPage : public CScanWizardPage {
 public:
  CScanAccountPage(CDlgSMBEasySettingWizard& sheet, UINT templateId, UINT title, UINT subtitle, DWORD help,
                   _ACCOUNTSTATE& state);
  void OnInitDialog() override;

 protected:
  void ApplyButtonRule();
  void ShowAccount(const std::u16string& login, const std::u16string& password);
  // The account checks of Next; false after their message.
  bool CheckInput();
  // Writes login and password into the sheet's server entry.
  void StoreAccount();
  void SaveState(int enableEdit);

  _ACCOUNTSTATE& m_state;
  bool m_updating = false;
};

class CDlgSMBEasySettingStep21 : public CScanAccountPage {
 public:
  explicit CDlgSMBEasySettingStep21(CDlgSMBEasySettingWizard& sheet);
  void OnInitDialog() override;
  void OnSetActive() override;
  bool OnWizardNext() override;
  bool OnWizardBack() override;

 private:
  void SetEditable(bool editable);
  void OnEnableEdit();
};

class CDlgSMBEasySettingStep22 : public CScanAccountPage {
 public:
  explicit CDlgSMBEasySettingStep22(CDlgSMBEasySettingWizard& sheet);
  void OnSetActive() override;
  bool OnWizardNext() override;
  bool OnWizardBack() override;
};

// The confirmation page.
class CDlgSMBEasySettingStep3 : public CScanWizardPage {
 public:
  explicit CDlgSMBEasySettingStep3(CDlgSMBEasySettingWizard& sheet);
  void OnInitDialog() override;
  void OnSetActive() override;
  bool OnWizardFinish() override;

 private:
  void FillRows();
};

class CDlgSMBEasySettingWizard : public wxWizard {
 public:
  // `share` is the caller's share data, filled on Finish when the program shares the
  // folder; `state` the document's scan-service account, replaced on Finish when the
  // program is to create the account. Cancel writes into neither.
  CDlgSMBEasySettingWizard(wxWindow* parent, CAdrShareData* share, const ScanSetupState& state);
  ~CDlgSMBEasySettingWizard() override;

  // ID_WIZFINISH after Finish, IDCANCEL otherwise.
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

  DWORD m_buttons = 0;
  // The account of a run without a document.
  BYTE m_ownCreated = 0;
  std::u16string m_ownLogin;
  std::u16string m_ownPassword;
};

// Wizard button flags of SetWizardButtons.
inline constexpr DWORD PSWIZB_BACK = 0x1;
inline constexpr DWORD PSWIZB_NEXT = 0x2;
inline constexpr DWORD PSWIZB_FINISH = 0x4;
