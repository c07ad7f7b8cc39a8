/*
 * Runs the server destination editor, with m_input as the working copy between the controls and
 * the caller's entry. The type, number and port handlers first read the controls into m_input,
 * change it and write it back. OnInitDialog fills m_input from the entry and then calls these
 * handlers itself, so that the enabled states and the port text suit the starting values. The
 * scan-folder wizard can fill the share fields, and what it gave is kept in m_snapshot. OnOK
 * checks the input, stores it in the entry and uses the snapshot to decide on the link to the
 * share data.
 */
#include "AddressBook/dialogs/DlgAioServerMember.h"

#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "AddressBook/dialogs/DlgSMBEasySettingWizard.h"
#include "AddressBook/dialogs/EditorWindow.h"
#include "AddressBook/model/AdrShareData.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/services/ShareUtils.h"
#include "platform/base/Text.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr DWORD kHelpServerMember = 1004;

// The fields that the scan-folder set-up fills, locked while its share data is linked.
constexpr UINT kShareFields[] = {IDC_SERVER_HOST,  IDC_SERVER_SHARE,    IDC_SERVER_PATH,
                                 IDC_SERVER_LOGIN, IDC_SERVER_PASSWORD, IDC_SERVER_CONFIRM};

}  // namespace

// m_opened is copied while the entry still has its old number. OnOK needs that number after
// StoreServerInput has written the input to m_entry.
CDlgAioServerMember::CDlgAioServerMember(wxWindow* parent, const CAdrData& book, CAdrMemberAioServer& entry,
                                         CAdrShareData& share, const ScanSetupState& scanSetup)
    : CAppDialog(parent, IDD_SERVER_MEMBER),
      m_book(book),
      m_entry(entry),
      m_share(share),
      m_opened(entry),
      m_scanSetup(scanSetup) {
  m_idEdit.Attach(FindControl<wxTextCtrl>(IDC_NUMBER));
  m_nameEdit.SetLimit(kServerNameBytes);
  m_nameEdit.Attach(FindControl<wxTextCtrl>(IDC_SERVER_NAME));
  // The name is not in this table: its limit counts bytes and is kept by m_nameEdit, while these
  // count characters.
  const struct {
    UINT id;
    std::size_t chars;
  } limits[] = {{IDC_NUMBER, kServerIdChars},
                {IDC_SERVER_HOST, kServerHostChars},
                {IDC_SERVER_SHARE, kServerShareChars},
                {IDC_SERVER_PATH, kServerPathChars},
                {IDC_SERVER_LOGIN, kServerLoginChars},
                {IDC_SERVER_PASSWORD, kServerPasswordChars},
                {IDC_SERVER_CONFIRM, kServerPasswordChars},
                {IDC_SERVER_PORT, kServerPortChars}};
  for (const auto& limit : limits) LimitText(*this, limit.id, limit.chars);
  const struct {
    UINT id;
    void (CDlgAioServerMember::*handler)();
  } clicks[] = {{IDC_SERVER_SMB, &CDlgAioServerMember::OnSmb},
                {IDC_SERVER_FTP, &CDlgAioServerMember::OnFtp},
                {IDC_SPECIFY_NUMBER, &CDlgAioServerMember::OnSpecify},
                {IDC_SERVER_DEFAULT_PORT, &CDlgAioServerMember::OnDefaultPort}};
  for (const auto& click : clicks) {
    wxWindow* control = GetDlgItem(click.id);
    if (control == nullptr) continue;
    // The handler is copied into the lambda because `clicks` is gone once the constructor returns.
    const auto handle = [this, handler = click.handler](wxCommandEvent&) { (this->*handler)(); };
    // Radio buttons and checkboxes report a click by different events, so the control's type picks
    // the event to bind.
    if (dynamic_cast<wxRadioButton*>(control)) {
      control->Bind(wxEVT_RADIOBUTTON, handle);
    } else {
      control->Bind(wxEVT_CHECKBOX, handle);
    }
  }
  OnButton(IDC_SERVER_WIZARD, [this] { OnWizard(); });
  Bind(EVT_DLG_UPDATETITLE, [this](wxCommandEvent&) { UpdateTitle(); });
  BindHelp(IDC_DLG_HELP, kHelpServerMember);
}

// Reading overwrites each of these members at once. A change made to m_input in code must
// therefore be written out with UpdateData(false) before the next UpdateData(true), or it is lost.
// The server type is not exchanged here: OnSmb and OnFtp set it.
bool CDlgAioServerMember::DoDataExchange(bool save) {
  DdxText(save, IDC_NUMBER, m_input.idText);
  DdxCheck(save, IDC_SPECIFY_NUMBER, m_specify);
  DdxText(save, IDC_SERVER_NAME, m_input.name);
  DdxText(save, IDC_SERVER_HOST, m_input.server);
  DdxText(save, IDC_SERVER_SHARE, m_input.shareName);
  DdxText(save, IDC_SERVER_PATH, m_input.path);
  DdxText(save, IDC_SERVER_LOGIN, m_input.loginName);
  DdxText(save, IDC_SERVER_PASSWORD, m_input.password);
  DdxText(save, IDC_SERVER_CONFIRM, m_input.confirmation);
  DdxText(save, IDC_SERVER_PORT, m_input.portText);
  DdxCheck(save, IDC_SERVER_DEFAULT_PORT, m_defaultPort);
  return true;
}

bool CDlgAioServerMember::OnInitDialog() {
  m_input.idText = m_entry.GetIdText();
  m_openingIdText = m_input.idText;
  m_input.name = m_entry.GetName();
  m_input.server = m_entry.m_serverName;
  m_input.shareName = m_entry.m_shareName;
  m_input.path = m_entry.m_path;
  m_input.loginName = m_entry.m_loginName;
  m_input.password = m_entry.m_password;
  // The confirmation starts equal to the stored password, so the two agree until the user edits
  // one of them.
  m_input.confirmation = m_entry.m_password;
  // A new entry (no name yet) takes the default port of its type.
  if (!m_input.name.empty()) {
    // For a new entry m_defaultPort keeps its initial true, and OnSmb or OnFtp below supplies the
    // port text.
    m_input.portText = m_entry.GetPortText();
    m_defaultPort = IsDefaultPort(m_entry.m_port);
  }
  // The controls must hold the values before the handlers below run, since each begins by reading
  // the controls back into m_input.
  UpdateData(false);
  const bool ftp = m_entry.m_serverType == ADRSERVER_FTP;
  // SetValue sends no click event, so the matching handler is called by hand.
  if (auto* radio = FindControl<wxRadioButton>(ftp ? IDC_SERVER_FTP : IDC_SERVER_SMB)) radio->SetValue(true);
  if (ftp) {
    OnFtp();
  } else {
    OnSmb();
  }
  SetWindowIcon(*this, IDI_NODE_SERVER);
  UpdateTitle();
  OnSpecify();
  OnDefaultPort();
  m_linked = m_share.m_linkedServerId != 0;
  // Taken after the handlers have run, because OnFtp empties the share name and the snapshot has
  // to match what the fields now hold.
  m_snapshot = m_linked ? ShareValuesOf(m_input) : ServerShareValues{};
  LockShareFields(m_linked);
  return true;
}

void CDlgAioServerMember::OnSmb() {
  UpdateData(true);
  // The scan-folder set-up prepares SMB folders only, and only where this PC can share.
  if (wxWindow* wizard = GetDlgItem(IDC_SERVER_WIZARD)) wizard->Enable(CanAutoShare() != FALSE);
  if (wxWindow* share = GetDlgItem(IDC_SERVER_SHARE)) share->Enable();
  m_input.serverType = ADRSERVER_SMB;
  // A port the user typed survives a change of type; the text follows the type only while the
  // default box is ticked.
  if (m_defaultPort) m_input.portText = DefaultPortText(ADRSERVER_SMB);
  UpdateData(false);
}

void CDlgAioServerMember::OnFtp() {
  UpdateData(true);
  if (wxWindow* wizard = GetDlgItem(IDC_SERVER_WIZARD)) wizard->Disable();
  // The share name is emptied and not just greyed, so going to FTP and back to SMB leaves it
  // blank.
  m_input.shareName.clear();
  if (wxWindow* share = GetDlgItem(IDC_SERVER_SHARE)) share->Disable();
  m_input.serverType = ADRSERVER_FTP;
  if (m_defaultPort) m_input.portText = DefaultPortText(ADRSERVER_FTP);
  UpdateData(false);
}

// Clearing the box leaves the default port in the field as a starting point and only opens it for
// typing.
void CDlgAioServerMember::OnDefaultPort() {
  UpdateData(true);
  if (m_defaultPort) m_input.portText = DefaultPortText(m_input.serverType);
  if (wxWindow* port = GetDlgItem(IDC_SERVER_PORT)) port->Enable(!m_defaultPort);
  UpdateData(false);
}

void CDlgAioServerMember::OnSpecify() {
  UpdateData(true);
  // Worked out before the next line overwrites the text. If the dialog opened with 5 and the user
  // typed 12, clearing the box brings back 5 and gives true; with 5 still in the field it gives
  // false.
  const bool restored = !m_specify && m_input.idText != m_openingIdText;
  if (!m_specify) m_input.idText = m_openingIdText;
  if (wxWindow* id = GetDlgItem(IDC_NUMBER)) id->Enable(m_specify);
  UpdateData(false);
  // The restored number is a change of the field, which the caption follows.
  if (restored) UpdateTitle();
}

void CDlgAioServerMember::UpdateTitle() {
  UpdateData(true);
  SetTitle(qm::ui::ToWx(ServerTitle(m_input.idText, m_input.name)));
}

// This is separate from the Enable calls of OnSmb and OnFtp: the share name field can be enabled
// by the type and still be read-only through the link.
void CDlgAioServerMember::LockShareFields(bool locked) {
  for (const UINT id : kShareFields) {
    if (auto* edit = FindControl<wxTextCtrl>(id)) edit->SetEditable(!locked);
  }
}

// Opens the wizard after the user agrees to lose what the share fields hold. A helper that already
// exists is used again, and with no place to keep one the wizard opens without this step. Both a
// negative result and a helper that is still empty count as a refusal.
void CDlgAioServerMember::OnWizard() {
  UpdateData(true);
  const ServerShareValues values = ShareValuesOf(m_input);
  // The confirmation is tested on its own, so text in that field alone also brings up the
  // question.
  const bool filled = values != ServerShareValues{} || !m_input.confirmation.empty();
  if (filled && AppMessageBox(LoadAppString(IDS_CLEAR_SERVER_SETTINGS), qm::ui::MB_YESNO | qm::ui::MB_ICONQUESTION) !=
                    qm::ui::IDYES) {
    return;
  }
  // The helper starts (and asks for authentication) now, not at the next save; a refusal
  // ends the command silently.
  if (m_scanSetup.helper != nullptr && !*m_scanSetup.helper &&
      (CreateEasySetting(m_scanSetup.helper) < 0 || !*m_scanSetup.helper)) {
    UpdateData(false);
    return;
  }
  CDlgSMBEasySettingWizard wizard(this, &m_share, m_scanSetup);
  if (wizard.DoModal() == ID_WIZFINISH) {
    const CAdrMemberAioServer& server = *wizard.m_server;
    m_input.server = server.m_serverName;
    m_input.shareName = server.m_shareName;
    m_input.path = server.m_path;
    m_input.loginName = server.m_loginName;
    m_input.password = server.m_password;
    m_input.confirmation = server.m_password;
    // Taken from m_input after the copying, so it equals the fields until one of them changes.
    m_snapshot = ShareValuesOf(m_input);
    m_linked = true;
    LockShareFields(true);
  }
  UpdateData(false);
}

void CDlgAioServerMember::OnOK() {
  UpdateData(true);
  if (!Passed(*this, CheckServerTextLimits(m_input))) return;
  if (!Passed(*this, CheckServerInput(m_input, m_book, m_opened.GetId()))) return;
  // The number to confirm is read from the entry, so the input is stored first. If the user
  // declines, the dialog stays open with the entry already written, and the next OK stores it
  // again.
  StoreServerInput(m_input, m_entry);
  if (!ConfirmServerNumber(m_book, m_entry.GetId(), m_opened.GetId())) return;
  m_share.m_linkedServerId = LinkedServerAfterOk(m_linked, m_snapshot, m_input, m_entry.GetId());
  EndDialog(qm::ui::IDOK);
}
