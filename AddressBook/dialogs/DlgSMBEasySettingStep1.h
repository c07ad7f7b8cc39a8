// The scan-folder wizard's folder page: the folder the machine saves into, whether it is
// shared already, and the share name.
#pragma once

#include <string>

#include "AddressBook/dialogs/ScanWizardPage.h"
#include "AddressBook/services/ShareUtils.h"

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
  // The shares of this PC, listed once for the page's life: the folder edits look them up
  // at every change.
  const LocalShareList& Shares();
  LocalShareList m_shares;
  bool m_sharesListed = false;
};
