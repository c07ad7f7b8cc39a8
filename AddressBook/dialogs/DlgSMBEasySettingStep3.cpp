/*
 * Shows what the earlier pages collected and, on Finish, copies it out of the wizard. Each
 * activation picks the page Back leads to and rebuilds the list from `m_server` and the wizard's
 * flags, so changes made after going back appear. Finish fills the caller's share data and the
 * scan-service account, each under its own condition.
 */
#include "AddressBook/dialogs/DlgSMBEasySettingStep3.h"

#include <wx/listctrl.h>

#include "AddressBook/dialogs/DlgSMBEasySettingWizard.h"
#include "AddressBook/dialogs/DlgSMBEasySettingStep21.h"
#include "AddressBook/dialogs/DlgSMBEasySettingStep22.h"
#include "AddressBook/model/AdrShareData.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr DWORD kHelpConfirmPage = 1016;

}  // namespace

CDlgSMBEasySettingStep3::CDlgSMBEasySettingStep3(CDlgSMBEasySettingWizard& sheet)
    : CScanWizardPage(sheet, IDD_SCAN_CONFIRM, IDS_WIZ_CONFIRM_TITLE, IDS_WIZ_CONFIRM_SUBTITLE, kHelpConfirmPage) {}

void CDlgSMBEasySettingStep3::OnInitDialog() {
  auto* list = FindControl<wxListCtrl>(IDC_SCAN_SETTINGS);
  if (list == nullptr) return;
  const struct {
    UINT title;
    int width;
  } columns[] = {{IDS_ITEM, 150}, {IDS_SETTING, 160}, {IDS_REMARKS, 200}};
  for (const auto& column : columns) {
    list->AppendColumn(qm::ui::ToWx(LoadAppString(column.title)), wxLIST_FORMAT_LEFT, column.width);
  }
}

void CDlgSMBEasySettingStep3::OnSetActive() {
  // The wizard links this page back to step 21 at first; the link is renewed on each activation
  // because `m_autoShare` decides which account page came before. The cast gives both branches of
  // the conditional one type.
  m_prev = m_sheet.m_autoShare != 0 ? static_cast<wxWizardPage*>(m_sheet.m_step21) : m_sheet.m_step22;
  FillRows();
  m_sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
}

void CDlgSMBEasySettingStep3::FillRows() {
  auto* list = FindControl<wxListCtrl>(IDC_SCAN_SETTINGS);
  if (list == nullptr) return;
  // The page can be entered several times in one run, and rows of the previous visit would
  // otherwise remain.
  list->DeleteAllItems();
  const ConfirmationFacts facts{m_sheet.m_autoShare != 0, m_sheet.m_createAccount != 0, m_sheet.m_folder,
                                *m_sheet.m_doc.scanUserCreated};
  long row = 0;
  for (const ConfirmationRow& line : ConfirmationRows(*m_sheet.m_server, facts)) {
    list->InsertItem(row, qm::ui::ToWx(line.item));
    list->SetItem(row, 1, qm::ui::ToWx(line.setting));
    list->SetItem(row, 2, qm::ui::ToWx(line.remarks));
    ++row;
  }
}

bool CDlgSMBEasySettingStep3::OnWizardFinish() {
  const CAdrMemberAioServer& server = *m_sheet.m_server;
  // The caller may pass no share data; then the results stay in `m_server` alone.
  if (m_sheet.m_autoShare != 0 && m_sheet.m_shareData != nullptr) {
    CAdrShareData& share = *m_sheet.m_shareData;
    share.m_server = server.m_serverName;
    share.m_shareName = server.m_shareName;
    share.m_path = server.m_path;
    share.m_folder = m_sheet.m_folder;
    share.m_loginName = server.m_loginName;
    share.m_password = server.m_password;
    // Requested but not yet created: the share data leaves the wizard as an open request.
    share.m_shareRequested = 1;
    share.m_createUser = m_sheet.m_createAccount;
    share.m_shareCreated = 0;
  }
  // Independent of the share data above. Both pointers can be written through because the wizard's
  // constructor replaces null ones with its own members.
  if (m_sheet.m_createAccount != 0) {
    *m_sheet.m_doc.scanUserLogin = server.m_loginName;
    *m_sheet.m_doc.scanUserPassword = server.m_password;
  }
  return true;
}
