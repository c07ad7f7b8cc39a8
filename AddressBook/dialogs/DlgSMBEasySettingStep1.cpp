/*
 * Keeps the folder, share and check box values of the page consistent while the user types, and
 * hands them to the sheet on Next. A change handler reads the controls with TakeTexts, derives the
 * dependent values and control states, writes them back with ShowMembers and ends in
 * ApplyNextRule, which decides on the Next button. Three cases steer the page: a network path, a
 * local folder that is shared already, and a local folder that still needs a share. OnWizardNext
 * checks the result again, fills the sheet and picks the account page that follows.
 */
#include "AddressBook/dialogs/DlgSMBEasySettingStep1.h"

#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/textctrl.h>

#include "AddressBook/dialogs/DlgSMBEasySettingStep21.h"
#include "AddressBook/dialogs/DlgSMBEasySettingStep22.h"
#include "AddressBook/dialogs/DlgSMBEasySettingWizard.h"
#include "AddressBook/dialogs/rules/ScanFolderChecks.h"
#include "AddressBook/model/AdrShareData.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/model/InputValidation.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/services/ShareUtils.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/FileChooserSettle.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr DWORD kHelpFolderPage = 1014;

// Accepts the codes 32 to 126, both included: a space passes, a tab (9) or é (233) does not. An
// empty text passes.
bool IsPrintableAscii(std::u16string_view text) {
  for (char16_t c : text) {
    if (c < 32 || c > 126) return false;
  }
  return true;
}

}  // namespace

CDlgSMBEasySettingStep1::CDlgSMBEasySettingStep1(CDlgSMBEasySettingWizard& sheet)
    : CScanWizardPage(sheet, IDD_SCAN_FOLDER, IDS_WIZ_FOLDER_TITLE, IDS_WIZ_FOLDER_SUBTITLE, kHelpFolderPage) {
  const struct {
    UINT id;
    void (CDlgSMBEasySettingStep1::*handler)();
  } edits[] = {{IDC_SCAN_SAVE_IN, &CDlgSMBEasySettingStep1::OnSaveInChanged},
               {IDC_SCAN_SHARED_FOLDER, &CDlgSMBEasySettingStep1::OnSharedFolderChanged},
               {IDC_SCAN_SHARE_NAME, &CDlgSMBEasySettingStep1::OnShareNameChanged}};
  for (const auto& edit : edits) {
    auto* control = FindControl<wxTextCtrl>(edit.id);
    if (control == nullptr) continue;
    // The lambda keeps its own copy of the member pointer, because the table is gone once the
    // constructor returns.
    control->Bind(wxEVT_TEXT, [this, handler = edit.handler](wxCommandEvent&) {
      if (!m_updating) (this->*handler)();
    });
  }
  // Folders dropped onto a writable folder edit replace its text.
  for (const UINT id : {IDC_SCAN_SAVE_IN, IDC_SCAN_SHARED_FOLDER}) {
    auto* control = FindControl<wxTextCtrl>(id);
    if (control == nullptr) continue;
    control->DragAcceptFiles(true);
    control->Bind(wxEVT_DROP_FILES, [control](wxDropFilesEvent& event) {
      // Only the first dropped item counts. SetValue raises wxEVT_TEXT, so a drop runs the same
      // change step as typing does.
      if (control->IsEditable() && event.GetNumberOfFiles() > 0) control->SetValue(event.GetFiles()[0]);
    });
  }
  // Binds a member function to a control, choosing the event by the control's real type: a check
  // box sends wxEVT_CHECKBOX, a button wxEVT_BUTTON. A missing control is passed over.
  const auto click = [this](UINT id, auto handler) {
    if (wxWindow* control = GetDlgItem(id)) {
      control->Bind(dynamic_cast<wxCheckBox*>(control) ? wxEVT_CHECKBOX : wxEVT_BUTTON,
                    [this, handler](wxCommandEvent&) { (this->*handler)(); });
    }
  };
  click(IDC_SCAN_USE_SHARED, &CDlgSMBEasySettingStep1::OnUseSharedFolder);
  click(IDC_SCAN_AUTO_SHARE, &CDlgSMBEasySettingStep1::OnAutoShare);
  if (wxWindow* browse = GetDlgItem(IDC_SCAN_BROWSE_SAVE_IN)) {
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(IDC_SCAN_SAVE_IN); });
  }
  if (wxWindow* browse = GetDlgItem(IDC_SCAN_BROWSE_SHARED)) {
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(IDC_SCAN_SHARED_FOLDER); });
  }
  if (auto* edit = FindControl<wxTextCtrl>(IDC_SCAN_SAVE_IN)) edit->SetMaxLength(kScanFolderChars);
  if (auto* edit = FindControl<wxTextCtrl>(IDC_SCAN_SHARED_FOLDER)) edit->SetMaxLength(kScanFolderChars);
  if (auto* edit = FindControl<wxTextCtrl>(IDC_SCAN_SHARE_NAME)) edit->SetMaxLength(kScanShareNameChars);
}

// The list is not refreshed afterwards, so OnWizardNext asks for a new one when it checks the
// share name.
const LocalShareList& CDlgSMBEasySettingStep1::Shares() {
  if (!m_sharesListed) {
    m_shares = ListLocalShares();
    m_sharesListed = true;
  }
  return m_shares;
}

void CDlgSMBEasySettingStep1::OnInitDialog() {
  ShowMembers();
  // m_useSharedFolder starts at 1, which means the shared folder follows the save-in folder, so
  // there is nothing to type or browse for yet.
  EnableControl(IDC_SCAN_SHARED_FOLDER, false);
  EnableControl(IDC_SCAN_BROWSE_SHARED, false);
}

void CDlgSMBEasySettingStep1::OnSetActive() {
  // The first activation keeps what the controls hold; later ones show the members again.
  if (m_activated) ShowMembers();
  m_activated = true;
  m_sheet.SetWizardButtons(PSWIZB_NEXT);
  // This replaces the button state set just above with the one the current input allows.
  ApplyNextRule();
}

void CDlgSMBEasySettingStep1::ShowMembers() {
  m_updating = true;
  SetText(IDC_SCAN_SAVE_IN, m_saveInFolder);
  SetText(IDC_SCAN_SHARED_FOLDER, m_sharedFolder);
  SetText(IDC_SCAN_SHARE_NAME, m_shareName);
  SetCheck(IDC_SCAN_USE_SHARED, m_useSharedFolder != 0);
  SetCheck(IDC_SCAN_AUTO_SHARE, m_autoShare != 0);
  m_updating = false;
}

// The controls win here: a value put into a member but not yet shown is overwritten. Handlers
// therefore call ShowMembers before any step that leads back here, ApplyNextRule included.
// m_serverName has no control on the page and keeps its value.
void CDlgSMBEasySettingStep1::TakeTexts() {
  m_saveInFolder = GetText(IDC_SCAN_SAVE_IN);
  m_sharedFolder = GetText(IDC_SCAN_SHARED_FOLDER);
  m_shareName = GetText(IDC_SCAN_SHARE_NAME);
  m_useSharedFolder = GetCheck(IDC_SCAN_USE_SHARED) ? 1 : 0;
  m_autoShare = GetCheck(IDC_SCAN_AUTO_SHARE) ? 1 : 0;
}

void CDlgSMBEasySettingStep1::ApplyNextRule() {
  TakeTexts();
  const FolderPageInput input{m_serverName, m_saveInFolder, m_sharedFolder, m_shareName, m_useSharedFolder != 0};
  m_sheet.SetWizardButtons(FolderNextAllowed(input) ? PSWIZB_NEXT : 0);
}

// A host left over from a network path typed earlier, such as nas from \\nas\scans, gives way to
// this PC's name. A name that already means this PC stays as it is.
void CDlgSMBEasySettingStep1::FixHost() {
  if (m_serverName.empty() || !IsLocalHost(m_serverName)) m_serverName = GetLocalComputerName();
}

// Only the members are emptied; the edits follow when the caller runs ShowMembers.
void CDlgSMBEasySettingStep1::RefuseLongShareName() {
  AppMessageBox(LoadAppString(IDS_SHARE_NAME_TOO_LONG), qm::ui::MB_OK);
  m_saveInFolder.clear();
  m_sharedFolder.clear();
  m_shareName.clear();
}

void CDlgSMBEasySettingStep1::OnSaveInChanged() {
  TakeTexts();
  CleanControlChars(m_saveInFolder);
  // A network path names its host and share itself: \\nas\scans\in gives host nas and share scans.
  // The remainder in rest is not used here.
  if (IsUncPath(m_saveInFolder)) {
    std::u16string host, share, rest;
    SplitUncPath(m_saveInFolder, host, share, rest);
    m_sharedFolder.clear();
    if (IsShareNameTooLong(share)) {
      RefuseLongShareName();
      EnableControl(IDC_SCAN_USE_SHARED, false);
      EnableControl(IDC_SCAN_SHARED_FOLDER, true);
      SetReadOnly(IDC_SCAN_SHARED_FOLDER, true);
      EnableControl(IDC_SCAN_BROWSE_SHARED, false);
      EnableControl(IDC_SCAN_AUTO_SHARE, true);
      EnableControl(IDC_SCAN_SHARE_NAME, true);
      SetReadOnly(IDC_SCAN_SHARE_NAME, false);
      m_autoShare = m_useSharedFolder = 1;
    } else {
      // The share exists on the other host, so none is to be made and the choices about local
      // sharing are locked. The share name stays visible but read-only, since it comes from the
      // path.
      m_autoShare = m_useSharedFolder = 0;
      m_shareName = share;
      m_serverName = host;
      for (const UINT id : {IDC_SCAN_USE_SHARED, IDC_SCAN_SHARED_FOLDER, IDC_SCAN_BROWSE_SHARED, IDC_SCAN_AUTO_SHARE}) {
        EnableControl(id, false);
      }
      SetReadOnly(IDC_SCAN_SHARE_NAME, true);
      m_uncMode = 1;
    }
    ShowMembers();
    ApplyNextRule();
    return;
  }
  // m_uncMode tells that the last accepted text was a network path. On the change back to a local
  // one, the values taken from that path are dropped and both boxes are ticked again. During
  // ordinary local typing it is 0, so the user's choices survive.
  if (m_uncMode != 0) {
    m_autoShare = m_useSharedFolder = 1;
    m_sharedFolder.clear();
    m_shareName.clear();
    m_uncMode = 0;
  }
  // An empty result means that no share in the list belongs to this folder.
  const std::u16string shared = GetShareNameOfFolder(Shares(), m_saveInFolder);
  if (IsShareNameTooLong(shared)) {
    RefuseLongShareName();
    m_autoShare = m_useSharedFolder = 1;
    EnableControl(IDC_SCAN_SHARED_FOLDER, true);
    SetReadOnly(IDC_SCAN_SHARED_FOLDER, true);
    EnableControl(IDC_SCAN_BROWSE_SHARED, false);
    EnableControl(IDC_SCAN_AUTO_SHARE, true);
    SetReadOnly(IDC_SCAN_SHARE_NAME, false);
  } else if (!shared.empty()) {
    // The folder is shared already: its share is used as it stands, so the name is fixed, no
    // automatic share is made, and the shared folder is the save-in folder itself.
    EnableControl(IDC_SCAN_USE_SHARED, false);
    EnableControl(IDC_SCAN_SHARED_FOLDER, true);
    SetReadOnly(IDC_SCAN_SHARED_FOLDER, true);
    EnableControl(IDC_SCAN_BROWSE_SHARED, false);
    EnableControl(IDC_SCAN_AUTO_SHARE, false);
    EnableControl(IDC_SCAN_SHARE_NAME, true);
    SetReadOnly(IDC_SCAN_SHARE_NAME, true);
    m_autoShare = 0;
    m_useSharedFolder = 1;
    FixHost();
    m_shareName = shared;
    m_sharedFolder = m_saveInFolder;
  } else {
    FixHost();
    // While the sheet's m_createAccount is 1, the shared folder has to be the save-in folder: the
    // box is ticked and cannot be changed.
    if (m_sheet.m_createAccount == 1) m_useSharedFolder = 1;
    EnableControl(IDC_SCAN_USE_SHARED, m_sheet.m_createAccount != 1);
    EnableControl(IDC_SCAN_SHARED_FOLDER, true);
    SetReadOnly(IDC_SCAN_SHARED_FOLDER, m_useSharedFolder != 0);
    EnableControl(IDC_SCAN_BROWSE_SHARED, m_useSharedFolder == 0);
    if (m_useSharedFolder != 0) m_sharedFolder = m_saveInFolder;
    // OnSharedFolderChanged begins by reading the controls, so the folder copied above must be
    // shown first or it would be lost. That step also settles the share name and the Next button,
    // hence the return.
    ShowMembers();
    OnSharedFolderChanged();
    return;
  }
  ShowMembers();
  ApplyNextRule();
}

// Ticked, the shared folder copies the save-in folder and is read-only. Unticked, it is emptied
// and opened, so that the user can name a parent folder to share.
void CDlgSMBEasySettingStep1::OnUseSharedFolder() {
  TakeTexts();
  EnableControl(IDC_SCAN_SHARED_FOLDER, true);
  SetReadOnly(IDC_SCAN_SHARED_FOLDER, m_useSharedFolder != 0);
  EnableControl(IDC_SCAN_BROWSE_SHARED, m_useSharedFolder == 0);
  if (m_useSharedFolder != 0) {
    m_sharedFolder = m_saveInFolder;
  } else {
    m_sharedFolder.clear();
    m_autoShare = 1;
  }
  ShowMembers();
  OnSharedFolderChanged();
}

// Settles the share name from the shared folder. It runs when that edit changes, and also as the
// last step of OnSaveInChanged and OnUseSharedFolder, which must have shown their members before
// the call.
void CDlgSMBEasySettingStep1::OnSharedFolderChanged() {
  TakeTexts();
  CleanControlChars(m_sharedFolder);
  const std::u16string shared = GetShareNameOfFolder(Shares(), m_sharedFolder);
  if (IsShareNameTooLong(shared)) {
    RefuseLongShareName();
    m_autoShare = 1;
    EnableControl(IDC_SCAN_AUTO_SHARE, true);
    EnableControl(IDC_SCAN_SHARE_NAME, true);
    SetReadOnly(IDC_SCAN_SHARE_NAME, false);
  } else if (!shared.empty()) {
    EnableControl(IDC_SCAN_AUTO_SHARE, false);
    EnableControl(IDC_SCAN_SHARE_NAME, true);
    SetReadOnly(IDC_SCAN_SHARE_NAME, true);
    m_autoShare = 0;
    FixHost();
    m_shareName = shared;
  } else {
    EnableControl(IDC_SCAN_AUTO_SHARE, true);
    EnableControl(IDC_SCAN_SHARE_NAME, true);
    SetReadOnly(IDC_SCAN_SHARE_NAME, false);
    m_autoShare = 1;
    // No name is proposed until there is a save-in folder. With one, a name is made at every pass
    // through here, replacing whatever stood in the edit.
    m_shareName = m_saveInFolder.empty() ? std::u16string() : MakeAutoShareName(Shares());
  }
  ShowMembers();
  ApplyNextRule();
}

// Ticking proposes a name; unticking empties the edit for the user to fill in.
void CDlgSMBEasySettingStep1::OnAutoShare() {
  TakeTexts();
  m_shareName = m_autoShare != 0 ? MakeAutoShareName(Shares()) : std::u16string();
  ShowMembers();
  ApplyNextRule();
}

void CDlgSMBEasySettingStep1::OnShareNameChanged() {
  TakeTexts();
  // The controls are rewritten only if CleanControlChars returns true; otherwise the typed text is
  // left alone.
  if (CleanControlChars(m_shareName)) ShowMembers();
  ApplyNextRule();
}

void CDlgSMBEasySettingStep1::OnBrowse(UINT editId) {
  const UINT title = editId == IDC_SCAN_SAVE_IN ? IDS_SAVE_IN_FOLDER : IDS_SHARED_FOLDER;
  wxDirDialog chooser(this, qm::ui::ToWx(LoadAppString(title)), wxEmptyString, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  const int answer = chooser.ShowModal();
  qm::ui::SettleFileChooser(chooser);
  if (answer != wxID_OK) return;
  // Setting the text raises its change event, which runs the matching change step.
  if (auto* edit = FindControl<wxTextCtrl>(editId)) edit->SetValue(chooser.GetPath());
}

// Returning false keeps the page open. Apart from m_autoShare, the sheet's values are written only
// after the last check has passed.
bool CDlgSMBEasySettingStep1::OnWizardNext() {
  TakeTexts();
  const std::u16string typedShared = m_sharedFolder;
  m_sheet.m_autoShare = m_autoShare;
  const bool network = IsUncPath(m_saveInFolder) != FALSE;
  if (!network) {
    const std::u16string existing = GetLocalSharePath(GetLocalComputerName(), m_shareName);
    // A share name in use is accepted if it points to the same folder. Trailing separators do not
    // count: /srv/scans/ and /srv/scans are equal.
    if (!existing.empty() && WithoutTrailingSeparators(existing) != WithoutTrailingSeparators(typedShared)) {
      AppMessageBox(LoadAppString(IDS_SHARE_NAME_EXISTS), qm::ui::MB_OK);
      return false;
    }
  } else {
    m_sharedFolder = m_saveInFolder;
  }
  // A folder the helper will share must pass the helper's own rule now, not after the
  // machine's book was saved with a destination pointing at a share that never came.
  const std::u16string folderToShare = m_useSharedFolder != 0 ? m_saveInFolder : m_sharedFolder;
  if (!network && m_autoShare != 0) {
    if (const ScanFolderRefusal refusal = RefusedScanFolder(folderToShare); refusal != ScanFolderRefusal::None) {
      AppMessageBox(ScanFolderRefusalMessage(refusal), qm::ui::MB_OK | qm::ui::MB_ICONWARNING);
      const UINT edit = m_useSharedFolder != 0 ? IDC_SCAN_SAVE_IN : IDC_SCAN_SHARED_FOLDER;
      if (auto* control = FindControl<wxTextCtrl>(edit)) {
        control->SetFocus();
        control->SelectAll();
      }
      return false;
    }
  }
  // This applies to network shares as well, unlike the checks before and after it, which concern
  // shares on this PC.
  if (!IsPrintableAscii(m_shareName)) {
    ShowInvalidCharsMessage(IDS_SHARE_NAME, IDS_RULE_PRINTABLE);
    return false;
  }
  // A share the helper will make must have a name it accepts and that Samba reads as no
  // other share, checked by the helper's own rules before anything is saved.
  if (!network && m_autoShare != 0) {
    const ScanShareNameRefusal refusal = RefusedScanShareName(m_shareName, ListLocalShares());
    if (refusal != ScanShareNameRefusal::None) {
      AppMessageBox(ScanShareNameRefusalMessage(refusal), qm::ui::MB_OK | qm::ui::MB_ICONWARNING);
      if (auto* control = FindControl<wxTextCtrl>(IDC_SCAN_SHARE_NAME)) {
        control->SetFocus();
        control->SelectAll();
      }
      return false;
    }
  }
  std::u16string path;
  // When the save-in folder is itself the share, the path stays empty. Otherwise it is the part
  // below the share: saving in /srv/scans/office with /srv/scans shared leaves the part for
  // office.
  if (m_useSharedFolder != 0) {
    m_sharedFolder = m_saveInFolder;
  } else {
    path = PathBelowShare(m_saveInFolder, m_sharedFolder);
  }
  // The network path stood in as the shared folder for PathBelowShare only. It is emptied before
  // m_folder is set, as there is no local folder to share.
  if (network) m_sharedFolder.clear();
  m_sheet.m_server->m_serverName = m_serverName;
  m_sheet.m_server->m_shareName = m_shareName;
  m_sheet.m_server->m_path = path;
  m_sheet.m_folder = WithoutTrailingSeparators(m_sharedFolder);
  m_sheet.m_createAccount = m_sheet.m_autoShare != 0 ? 1 : 0;
  // A share to be made leads to the page for a new account, an existing share to the one for an
  // existing account. The two page types differ, so the cast gives the conditional expression a
  // common pointer type.
  m_next = m_sheet.m_autoShare != 0 ? static_cast<wxWizardPage*>(m_sheet.m_step21) : m_sheet.m_step22;
  return true;
}
