/*
 * Holds the open books with their edit history, the connection to the machine and the scan-service
 * account, and runs the commands that act on them. The constructor does the whole start-up: it
 * picks a connection, reads the machine's book through Connect, ConnectLoop and LoadMachine, opens
 * a PC-Fax book, and commits both as one history edit. Later machine reads go through LoadMachine
 * again and, on success, reach the history through ReloadMachineParts. The main frame is made
 * after the document, so code that touches a view first checks that the frame exists.
 */
#include "AddressBook/shell/QuillmateDoc.h"

#include <filesystem>

#include "AddressBook/dialogs/DlgConfiguration.h"
#include "AddressBook/dialogs/DlgConnectCaution.h"
#include "AddressBook/dialogs/DlgConnectionType.h"
#include "AddressBook/dialogs/DlgDisplayItemConfig.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/settings/CommandLine.h"
#include "AddressBook/settings/LanguageTables.h"
#include "AddressBook/shell/MainFrame.h"
#include "AddressBook/shell/QuillmateApp.h"
#include "AddressBook/views/QmtListView.h"
#include "AddressBook/views/QmtTreeView.h"
#include "AddressBook/views/rules/ListSort.h"
#include "IFDLL/include/Tolvexa.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/CommandIds.h"

namespace {

using qm::ui::ToWxCommandId;

bool IsMachineType(ConnectionType type) { return type == CONNECTION_USB || type == CONNECTION_NET; }

// The help book passed to the library: the program's path with the extension ".CHM".
std::u16string HelpFilePath() {
  std::filesystem::path self = qm::ProgramPath();
  if (self.empty()) return {};
  self.replace_extension(".CHM");
  return qm::Utf8ToUtf16(self.string());
}

// The PC-Fax book named on the command line, as the framework's plain parser finds it,
// as a full path: the document keeps and stores the book's full path, so a name relative
// to the start folder still names the same book later.
std::u16string FileNamedOnCommandLine(const std::vector<std::u16string>& arguments) {
  CCommandLineInfo plain;
  ParseCommandLine(arguments, plain);
  // Arguments that ask for anything but opening a file, or that name none, give an empty string,
  // which the constructor takes as no book named.
  if (plain.m_nShellCommand != CCommandLineInfo::FileOpen || plain.m_strFileName.empty()) return {};
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(qm::Utf16ToUtf8(plain.m_strFileName), error);
  // From /home/a the name ../book becomes /home/a/../book and then /home/book; if the start folder
  // cannot be resolved, the name stays as typed.
  return error ? plain.m_strFileName : qm::Utf8ToUtf16(full.lexically_normal().string());
}

// Why a PC-Fax book could not be read, from the library status of the read.
std::u16string PcFaxReadFailureReason(DWORD status) {
  switch (status) {
    case WinError::FileNotFound:
    case WinError::PathNotFound:
      return LoadAppString(IDS_PCFAX_READ_NO_FILE);
    case WinError::AccessDenied:
      return LoadAppString(IDS_PCFAX_READ_DENIED);
    case ABIF_OK:  // read, but its records could not be taken into the book
    case ABIF_ERR_FORMAT:
      return LoadAppString(IDS_PCFAX_READ_NOT_A_BOOK);
    case ABIF_ERR_PASSWORD:
    case ABIF_ERR_FAILED:
    case ABIF_ERR_CIPHER:
      return LoadAppString(IDS_PCFAX_READ_CHECK_FAILED);
    case ABIF_ERR_LIMIT:
      return LoadAppString(IDS_PCFAX_READ_TOO_MANY);
    default:
      return qm::Format(LoadAppString(IDS_PCFAX_READ_OTHER), status);
  }
}

}  // namespace

// The frame does not exist yet, so dialogs opened from here have no parent window and nothing can
// be repainted. When the user gives up connecting, the constructor returns early with
// m_exitRequested set and no book in the history; the application must ask ExitRequested() before
// it builds the frame.
CQuillmateDoc::CQuillmateDoc(const CQuillmateApp& app, const std::vector<std::u16string>& arguments)
    : m_io(GetUILanguage(nullptr)) {
  GetDefaultPcFaxPath(m_lastPcFaxPath);
  GetDataFolder(m_dataFolder);
  BindCommands();
  BindViewCommands();
  BindEditCommands();

  const std::u16string help = HelpFilePath();
  Abif_SetHelpFileName(help.c_str());

  InitColumnTable();
  if (!m_userInfo.LoadColumnData(m_visibleColumns, m_columnTable)) m_userInfo.SaveColumnData(m_visibleColumns, m_columnTable);

  const int conTypeSave = m_userInfo.GetConTypeSave();
  bool showDialog = false;
  // A connection from the command line wins over the stored one and skips the dialog; a book name
  // among the arguments is looked for only in the other branch.
  if (app.m_commandLineConnection != CONNECTION_NONE) {
    m_connection.type = app.m_commandLineConnection;
    m_connection.address = app.m_commandLineAddress;
    m_commandLineType = app.m_commandLineConnection;
  } else {
    m_connection.type = m_userInfo.GetDestType();
    m_connection.address = m_userInfo.GetDeviceURI();
    showDialog = m_connection.type == CONNECTION_NONE || m_userInfo.GetConTypeSave() == 0;
    m_pcFaxPath = FileNamedOnCommandLine(arguments);
  }
  // Copied before the last used book can fill m_pcFaxPath, so that it is non-empty only for a book
  // the user named.
  const std::u16string namedBook = m_pcFaxPath;
  m_connection.save = conTypeSave != 0 ? TRUE : FALSE;
  // Makes LoadMachine answer a failed read with ADRIO_SILENT_FAILURE, so that ConnectLoop asks
  // about a retry instead of an error box appearing.
  m_connection.connectPass = TRUE;
  m_connection.previousAddress.clear();
  // Connect saves this record before it sets the previous type, so CONNECTION_NONE here is what
  // tells ConnectLoop that there is no earlier connection to go back to.
  m_connection.previousType = CONNECTION_NONE;
  if (m_pcFaxPath.empty()) m_userInfo.GetLastFileName(m_pcFaxPath);

  CAdrData book;
  const WORD machineResult = Connect(&book, showDialog ? TRUE : FALSE);
  if (machineResult == ADRIO_CANCEL) {
    m_exitRequested = true;
    return;
  }
  m_connection.connectPass = FALSE;

  const WORD pcFaxResult = OpenStartupPcFaxBook(&book, namedBook);
  if (pcFaxResult != ADRIO_OK) m_pcFaxPath.clear();
  if (!m_pcFaxPath.empty()) m_lastPcFaxPath = m_pcFaxPath;

  // One success is enough, since either book can be missing. A connection that needs no device
  // also yields ADRIO_OK, so the account store is loaded offline too.
  if ((pcFaxResult == ADRIO_OK || machineResult == ADRIO_OK) && m_history.BeginEdit()) {
    if (machineResult == ADRIO_OK) {
      // Loaded before the shares are attached, as LoadAccountStore may empty the history's share
      // list.
      LoadAccountStore();
      m_history.AttachShares(&book);
    }
    m_history.ReplaceParts(ADRBOOK_ALL, &book, 0);
    m_history.EndEdit(nullptr);
  }
  m_copyBuffer.Clear();
}

// The start-up PC-Fax book: the one named on the command line or used last, else the
// default book. A book that cannot be read gives way to the default book, which is created
// when missing; the user who named the book is told why it could not be read once the
// main window shows.
WORD CQuillmateDoc::OpenStartupPcFaxBook(CAdrData* book, const std::u16string& namedBook) {
  if (m_pcFaxPath.empty()) return m_io.OpenPcFaxBook(m_pcFaxPath, book, TRUE);
  const std::u16string requested = m_pcFaxPath;
  const WORD result = m_io.OpenPcFaxBook(m_pcFaxPath, book, FALSE);
  if (result == ADRIO_OK) return ADRIO_OK;
  // Read before the fallback, which is a further open through the same m_io and could replace the
  // status.
  const DWORD status = m_io.LastPcFaxReadStatus();
  m_pcFaxPath.clear();
  const WORD fallback = m_io.OpenPcFaxBook(m_pcFaxPath, book, TRUE);
  if (!namedBook.empty()) {
    m_startupMessage = LoadAppString(IDS_CANNOT_READ_FILE) + u"\n" + requested + u"\n" + PcFaxReadFailureReason(status);
    if (!m_pcFaxPath.empty()) {
      m_startupMessage += u"\n\n" + qm::Format(LoadAppString(IDS_PCFAX_DEFAULT_OPENED), m_pcFaxPath);
    }
  }
  return fallback;
}

CQuillmateDoc::~CQuillmateDoc() {
  ReleaseEasySetting(&m_easySetting);
  ClearScanServiceAccount(m_scanAccount);
  // The main window may still paint until it is destroyed at the next idle time.
  if (CMainFrame* frame = GetMainFrame(); frame && frame->GetDocument() == this) frame->DetachDocument();
  // Nothing below may run then: the constructor returned before a PC-Fax book was opened, and
  // storing the path now would record a book that was never open.
  if (m_exitRequested) return;  // the program ends as if it had never started
  m_userInfo.SaveColumnData(m_visibleColumns, m_columnTable);
  // The book open now is the one the next start opens; without one it opens the default book.
  m_userInfo.SetLastFileName(m_pcFaxPath);
}

void CQuillmateDoc::ApplyShareSettings(CAdrData* book) {
  CShareSetup(m_scanAccount.created, m_scanAccount.login, m_easySetting).ApplyShareSettings(m_history, book);
}

void CQuillmateDoc::BindCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileCheckUpdate(); }, ToWxCommandId(ID_FILE_CHECK_UPDATE));
  Bind(
      wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(m_connection.type != CONNECTION_OFFLINE); },
      ToWxCommandId(ID_FILE_CHECK_UPDATE));
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileConnectAnother(); }, ToWxCommandId(ID_FILE_CONNECT_ANOTHER));
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileEnvironmentSettings(); }, ToWxCommandId(ID_FILE_ENVIRONMENT));
  BindFileCommands();
}

void CQuillmateDoc::BindViewCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnViewCustomize(); }, ToWxCommandId(ID_VIEW_CUSTOMIZE));
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnEditFind(); }, ToWxCommandId(ID_EDIT_FIND));
  for (ColumnId column = 0; column < COLUMN_COUNT; ++column) {
    const UINT command = SortCommandFromColumnId(column);
    Bind(wxEVT_MENU, [this, command](wxCommandEvent&) { OnViewSort(command); }, ToWxCommandId(command));
    Bind(wxEVT_UPDATE_UI, &CQuillmateDoc::OnUpdateViewSort, this, ToWxCommandId(command));
  }
}

void CQuillmateDoc::OnFrameCreated() {
  if (CMainFrame* frame = GetMainFrame()) frame->InitialUpdateViews();
  RefreshViews();
  if (!m_startupMessage.empty()) {
    // A moved-from string has no defined content, so the member is cleared by hand; both happen
    // before the modal box, and a second call finds nothing to show.
    const std::u16string message = std::move(m_startupMessage);
    m_startupMessage.clear();
    AppMessageBox(message, qm::ui::MB_OK | qm::ui::MB_ICONWARNING);
  }
}

void CQuillmateDoc::RefreshViews() {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  if (frame->m_pListView) frame->m_pListView->Refresh();
  if (frame->m_pTreeView) frame->m_pTreeView->UpdateNodeImages();
}

UserConfig CQuillmateDoc::GetConfig() const {
  UserConfig config;
  m_userInfo.GetConfig(config);
  return config;
}

// ---------------------------------------------------------------------------------------
// Connection

WORD CQuillmateDoc::LoadMachine(CAdrData* book) {
  // On success both machine flags are set. A failed read is reported here unless connectPass is
  // set, so callers must not report it a second time; ADRIO_ERR_EXPORT, for settings that cannot
  // be read or whose machineAccess is not 1, is returned without a word.
  UserConfig config;
  if (!m_userInfo.GetConfig(config) || config.machineAccess != 1) return ADRIO_ERR_EXPORT;
  // With the lowest bit of the debug flag set, the machine counts as loaded although no device is
  // asked and `book` is left as it came.
  if ((m_userInfo.GetDebugFlag() & 1) != 0) {
    m_machineAvailable = TRUE;
    m_machineLoaded = TRUE;
    return ADRIO_OK;
  }
  m_io.SetDestinationDevice(static_cast<WORD>(m_connection.type), m_connection.address);
  const WORD result = m_io.ReadMachineBook(book);
  CMainFrame* frame = GetMainFrame();
  if (result == ADRIO_OK) {
    // Keeping the connection stores type, address and choice; otherwise only the choice not to
    // keep it is stored.
    if (m_connection.save)
      SaveConnectionSettings();
    else
      SaveConTypeSave();
    m_machineAvailable = TRUE;
    m_machineLoaded = TRUE;
    if (frame && frame->m_pTreeView) frame->m_pTreeView->UpdateNodeImages();
    return ADRIO_OK;
  }
  if (result == ADRIO_CANCEL) {
    // A cancelled read goes back to the values Connect noted before the dialog could change them.
    m_connection.address = m_connection.previousAddress;
    m_connection.type = m_connection.previousType;
    return ADRIO_CANCEL;
  }
  // Leaves m_machineAvailable as it was: the retry question comes first and may still end in a
  // successful read.
  if (m_connection.connectPass) return ADRIO_SILENT_FAILURE;

  switch (result) {
    case ADRIO_ERR_NOTREADY:
      if ((config.flags & CONFIG_FLAG_HIDE_CONNECT_CAUTION) == 0) {
        CDlgConnectCaution caution(frame);
        caution.DoModal();
        if (caution.m_doNotShow == 1) {
          // Sets the bit in the record as stored now, not in the copy read above, which may be out
          // of date by the time the dialog closes.
          m_userInfo.UpdateConfig([](UserConfig& stored) { stored.flags |= CONFIG_FLAG_HIDE_CONNECT_CAUTION; });
        }
      }
      break;
    case ADRIO_ERR_BUSY:
      AppMessageBox(LoadAppString(IDS_MACHINE_IN_USE), qm::ui::MB_OK);
      break;
    case ADRIO_ERR_INUSE:
      AppMessageBox(LoadAppString(IDS_MACHINE_BOOK_IN_USE), qm::ui::MB_OK);
      break;
    case ADRIO_ERR_CORRUPT:
      AppMessageBox(LoadAppString(IDS_DATA_CORRUPTED), qm::ui::MB_OK);
      break;
    case ADRIO_ERR_PASSWORD:
      AppMessageBox(LoadAppString(IDS_PASSCODE_NOT_ACCEPTED), qm::ui::MB_OK);
      break;
    default:
      AppMessageBox(qm::Format(u"%s (%d)", LoadAppString(IDS_DATA_CORRUPTED), static_cast<int>(result)),
                    qm::ui::MB_OK);
      break;
  }
  m_machineAvailable = FALSE;
  if (frame && frame->m_pTreeView) frame->m_pTreeView->UpdateNodeImages();
  return result;
}

WORD CQuillmateDoc::Connect(CAdrData* book, BOOL showDialog) {
  // Taken before the previous fields change, so a restore brings back the whole record, its own
  // previous fields included.
  const ConnectionInfo saved = m_connection;
  m_connection.previousAddress = m_connection.address;
  m_connection.previousType = m_connection.type;
  const WORD result = ConnectLoop(book, showDialog, saved);
  // A confirmed dialog silences read failures for the retry question of this call only;
  // a flag left over would silence a later read's messages.
  m_connection.connectPass = saved.connectPass;
  return result;
}

// Each round shows the dialog if asked to, then reads the machine. In the retry question Yes reads
// again over the same connection, No starts a new round with the dialog, and Cancel goes back to
// the saved connection. Failures other than the silent one end the loop and are returned. ADRIO_OK
// can also mean offline, so a caller that needs the difference must look at m_connection.type.
WORD CQuillmateDoc::ConnectLoop(CAdrData* book, BOOL showDialog, const ConnectionInfo& saved) {
  const auto restore = [this, &saved] {
    m_connection = saved;
    if (IsMachineType(m_connection.type)) {
      // LoadMachine has pointed m_io at the device just tried, so it is pointed back as well;
      // otherwise later transfers could still go there.
      m_io.SetDestinationDevice(static_cast<WORD>(m_connection.type), m_connection.address);
    }
  };

  WORD result = ADRIO_OK;
  for (;;) {
    if (showDialog && !ShowConnectionDialog(m_connection)) {
      restore();
      return ADRIO_CANCEL;
    }
    if (!IsMachineType(m_connection.type)) {
      result = ADRIO_OK;
      break;
    }
    result = LoadMachine(book);
    while (result == ADRIO_SILENT_FAILURE) {
      const int answer = AskRetryConnect();
      if (answer == qm::ui::IDYES) {
        result = LoadMachine(book);
        continue;
      }
      if (answer == qm::ui::IDNO) break;
      restore();
      // At start-up there is no earlier connection, and ADRIO_CANCEL ends the program.
      if (m_connection.previousType == CONNECTION_NONE) return ADRIO_CANCEL;
      // Reads the earlier machine again; if even that fails, work goes on offline, which is not an
      // error for the caller.
      if (LoadMachine(book) != ADRIO_OK) m_connection.type = CONNECTION_OFFLINE;
      return ADRIO_OK;
    }
    if (result == ADRIO_SILENT_FAILURE) {
      showDialog = TRUE;  // No: choose the connection again
      continue;
    }
    if (result == ADRIO_CANCEL) {
      restore();
      return ADRIO_CANCEL;
    }
    break;
  }

  // Offline never passes through LoadMachine's saving, so it is stored here. Without the keep
  // choice only that choice is cleared, and not even that when the command line gave the
  // connection.
  if (m_connection.type == CONNECTION_OFFLINE) {
    if (m_connection.save)
      SaveConnectionSettings();
    else if (m_commandLineType == CONNECTION_NONE)
      m_userInfo.SetConTypeSave(FALSE);
  }
  return result;
}

BOOL CQuillmateDoc::ShowConnectionDialog(ConnectionInfo& record) {
  CDlgConnectionType dialog(GetMainFrame(), &m_userInfo);
  // With no type yet the dialog starts on USB. The record changes only after OK, so Cancel leaves
  // it whole.
  dialog.m_connectionType = record.type == CONNECTION_NONE ? CONNECTION_USB : record.type;
  dialog.m_keep = record.save;
  dialog.SetIPAddress(record.address);
  if (dialog.DoModal() != qm::ui::IDOK) return FALSE;
  record.type = dialog.m_connectionType;
  record.address = dialog.GetIPAddress();
  record.save = dialog.m_keep;
  record.connectPass = TRUE;
  return TRUE;
}

int CQuillmateDoc::AskRetryConnect() {
  const std::u16string text = LoadAppString(IDS_NO_RESPONSE) + u"\n" + LoadAppString(IDS_RETRY_SAME_CONNECTION) +
                              u"\n\n" + LoadAppString(IDS_RETRY_NO_HINT);
  return AppMessageBox(text, qm::ui::MB_YESNOCANCEL | qm::ui::MB_ICONWARNING);
}

void CQuillmateDoc::SaveConnectionSettings() {
  // A run started with a connection on the command line leaves the stored one alone. The test
  // looks at how the program was started, so a connection chosen later in that run is not stored
  // here either.
  if (m_commandLineType != CONNECTION_NONE) return;
  m_userInfo.SetDestType(m_connection.type);
  m_userInfo.SetDeviceURI(m_connection.address);
  m_userInfo.SetConTypeSave(m_connection.save);
}

void CQuillmateDoc::SaveConTypeSave() {
  if (m_commandLineType != CONNECTION_NONE) return;
  m_userInfo.SetConTypeSave(m_connection.save);
}

BOOL CQuillmateDoc::ShowSaveError(WORD result) {
  UINT message = 0;
  switch (result) {
    case ADRIO_CANCEL:
      return FALSE;
    case ADRIO_ERR_BUSY:
      message = IDS_MACHINE_IN_USE;
      break;
    case ADRIO_ERR_INUSE:
      message = IDS_MACHINE_BOOK_IN_USE;
      break;
    case ADRIO_ERR_DELAYEDFAX:
      message = IDS_DELAYED_FAX_NOT_SAVED;
      break;
    case ADRIO_ERR_CORRUPT:
      message = IDS_DATA_CORRUPTED;
      break;
    case ADRIO_ERR_PASSWORD:
      message = IDS_PASSCODE_NOT_ACCEPTED;
      break;
    default:
      // Other codes are silent when the machine is not available; LoadMachine clears that flag
      // after showing its own message.
      if (!m_machineAvailable) return FALSE;
      message = IDS_CANNOT_CONNECT;
      break;
  }
  AppMessageBox(LoadAppString(message), qm::ui::MB_OK);
  return TRUE;
}

// Swaps freshly read data in as one edit; `before` is the book as it was ahead of the read. If no
// edit can begin, nothing changes.
void CQuillmateDoc::ReloadMachineParts(CAdrData& book, WORD bookMask, const CAdrData& before) {
  if (!m_history.BeginEdit()) return;
  LoadAccountStore();
  m_history.AttachShares(&book);
  // A folder share still to be made stays asked for while the machine holds its server as
  // the destination it was set up for (a request that unsaved edits replaced is found in
  // the older snapshots); the user is told of the shown requests that go.
  std::vector<const CAdrData*> books = {&before};
  // Runs from the current snapshot back to the first. When OnFileConnectAnother calls, the history
  // has already been reset, and `before` still carries the earlier book.
  for (int index = m_history.GetCurrentIndex(); index >= 0; --index) books.push_back(m_history.GetSnapshot(index));
  const std::vector<std::u16string> dropped = KeepOpenShareRequests(books, book);
  m_history.ReloadParts(&book, bookMask);
  m_machineModified = FALSE;
  MarkOpenShareRequests(book);
  m_history.EndEdit(nullptr);
  if (dropped.empty()) return;
  std::u16string names;
  for (const std::u16string& name : dropped) names += (names.empty() ? u"" : u"\n") + name;
  AppMessageBox(qm::Format(LoadAppString(IDS_SCAN_SHARE_REQUEST_DROPPED), names),
                qm::ui::MB_OK | qm::ui::MB_ICONWARNING);
}

WORD CQuillmateDoc::OnFileCheckUpdate() {
  if (m_machineModified && AppMessageBox(LoadAppString(IDS_DISCARD_MACHINE_CHANGES), qm::ui::MB_YESNO) != qm::ui::IDYES) {
    return ADRIO_CANCEL;
  }
  CAdrData book;
  m_history.GetCurrent(&book);
  // LoadMachine reads into `book`, so the old state is copied first for ReloadMachineParts.
  const CAdrData before(book);
  const WORD result = LoadMachine(&book);
  if (result != ADRIO_OK) {
    // The read has told the user what went wrong already; only a read the profile
    // forbids went without a word.
    if (result == ADRIO_ERR_EXPORT) ShowSaveError(result);
    return result;
  }
  // Only the machine's part is replaced, so PC-Fax edits stay.
  ReloadMachineParts(book, ADRBOOK_AIO, before);
  if (CMainFrame* frame = GetMainFrame(); frame && frame->m_pListView) frame->m_pListView->Refresh();
  return ADRIO_OK;
}

WORD CQuillmateDoc::OnFileConnectAnother() {
  if (m_machineModified && AppMessageBox(LoadAppString(IDS_DISCARD_MACHINE_CHANGES), qm::ui::MB_YESNO) != qm::ui::IDYES) {
    return ADRIO_CANCEL;
  }
  CAdrData book;
  m_history.GetCurrent(&book);
  const CAdrData before(book);
  const WORD result = Connect(&book, TRUE);
  if (result != ADRIO_OK) {
    ShowSaveError(result);
    return result;
  }
  // Reached only after a successful connect: a cancelled dialog or a failed read leaves the
  // history untouched.
  m_history.Reset();
  if (m_connection.type == CONNECTION_OFFLINE) {
    if (m_history.BeginEdit()) {
      // Offline keeps just the PC-Fax part, and the three flags are cleared together so that no
      // machine data counts as present or modified.
      m_history.ReloadParts(&book, ADRBOOK_PCFAX);
      m_machineAvailable = FALSE;
      m_machineLoaded = FALSE;
      m_machineModified = FALSE;
      m_history.EndEdit(nullptr);
    }
  } else {
    ReloadMachineParts(book, ADRBOOK_ALL, before);
  }
  RefreshViews();
  return ADRIO_OK;
}

// ---------------------------------------------------------------------------------------
// Scan-service account store

BOOL CQuillmateDoc::LoadAccountStore() {
  // The store replaces the account in place, wiping the password it held.
  const AccountStoreLoadResult result = CAccountStore().Load(m_scanAccount);
  // The old sealed password must go even if the new account has none; otherwise SaveAccountStore
  // would write it into the new account.
  m_sealedScanPassword.reset();
  if (!m_scanAccount.password.empty()) m_sealedScanPassword = SealScanPassword(m_scanAccount);
  if (result.EmptiesShareList()) {
    CAdrArray<CAdrShareData*> none;
    m_history.SetShareList(&none);
  }
  return result.outcome == AccountStoreLoad::Loaded || result.outcome == AccountStoreLoad::NoFile;
}

void CQuillmateDoc::TakeScanAccount(const ScanServiceAccount& account) {
  // `account` must not be m_scanAccount itself, which is cleared before the copy is made.
  ClearScanServiceAccount(m_scanAccount);
  m_scanAccount = account;
  m_sealedScanPassword.reset();
  if (!m_scanAccount.password.empty()) m_sealedScanPassword = SealScanPassword(m_scanAccount);
}

DWORD CQuillmateDoc::SaveAccountStore() {
  if (!m_sealedScanPassword) return CAccountStore().Save(m_scanAccount);
  // The password is opened only in this local copy, which is cleared after the write, so
  // m_scanAccount itself is not changed.
  ScanServiceAccount account = m_scanAccount;
  // A password that can no longer be opened is not replaced by an empty one on disk.
  if (!UnsealScanPassword(*m_sealedScanPassword, account)) return WinError::InvalidData;
  const DWORD result = CAccountStore().Save(account);
  ClearScanServiceAccount(account);
  return result;
}

// ---------------------------------------------------------------------------------------
// Column layout and paths

void CQuillmateDoc::InitColumnTable() { ::InitColumnTable(m_visibleColumns, m_columnTable); }

void CQuillmateDoc::SaveColumnLayout() {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr || frame->m_pListView == nullptr) return;
  const std::vector<std::pair<ColumnId, int>> layout = frame->m_pListView->GetHeaderLayout();
  if (layout.empty()) return;  // the list has no columns yet
  // The header's order becomes the stored order: entries (2, 80) and (0, 120) make the visible
  // list 2, 0 and set the widths of columns 2 and 0 to 80 and 120. Hidden columns keep their
  // widths.
  m_visibleColumns.clear();
  for (const auto& [column, width] : layout) {
    m_visibleColumns.push_back(column);
    if (column < m_columnTable.size()) m_columnTable[column].width = width;
  }
}

void CQuillmateDoc::GetDataFolder(std::u16string& folder) {
  const std::filesystem::path path = qm::DocumentsFolder() / "Tessaril" / "Ovalyne QX21x w" / "Quillmate";
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  folder = qm::Utf8ToUtf16(path.string());
}

void CQuillmateDoc::GetDefaultPcFaxPath(std::u16string& path) const {
  std::u16string folder;
  GetDataFolder(folder);
  path = folder + u"/" + LoadAppString(IDS_DEFAULT_BOOK_NAME) + u"." + LoadAppString(IDS_PCFAX_BOOK_EXTENSION);
}

void CQuillmateDoc::RememberPcFaxPath() {
  if (!m_pcFaxPath.empty()) m_lastPcFaxPath = m_pcFaxPath;
}

// ---------------------------------------------------------------------------------------
// Commands

void CQuillmateDoc::OnFileEnvironmentSettings() {
  UserConfig config;
  m_userInfo.GetConfig(config);
  CDlgConfiguration dialog(GetMainFrame());
  dialog.m_machineAccess = config.machineAccess;
  dialog.m_speedDialRule = config.speedDialRule;
  dialog.m_realTimeSearch = config.realTimeSearch;
  dialog.m_doNotShow = m_userInfo.GetConTypeSave();
  const BOOL conTypeSave = dialog.m_doNotShow;
  if (dialog.DoModal() != qm::ui::IDOK) return;
  // Only the settings that the dialog leaves other than they were stored when it opened
  // are written, into the record as stored now: a setting another instance changed while
  // the dialog was open is kept. The caution's bit follows the check box.
  const bool cautionHidden = (config.flags & CONFIG_FLAG_HIDE_CONNECT_CAUTION) != 0;
  m_userInfo.UpdateConfig([&](UserConfig& stored) {
    // If the rule was 1 at opening and another instance has stored 2 since, an untouched 1 in the
    // dialog leaves the 2 in place.
    if (dialog.m_speedDialRule != config.speedDialRule) stored.speedDialRule = dialog.m_speedDialRule;
    if (dialog.m_realTimeSearch != config.realTimeSearch) stored.realTimeSearch = dialog.m_realTimeSearch;
    if ((dialog.m_doNotShow != 0) != cautionHidden) {
      stored.flags = (stored.flags & ~CONFIG_FLAG_HIDE_CONNECT_CAUTION) |
                     (dialog.m_doNotShow != 0 ? CONFIG_FLAG_HIDE_CONNECT_CAUTION : 0);
    }
  });
  if ((dialog.m_doNotShow != 0) != (conTypeSave != 0)) {
    m_userInfo.SetConTypeSave(dialog.m_doNotShow != 0 ? TRUE : FALSE);
  }
}

void CQuillmateDoc::OnViewCustomize() {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr || frame->m_pListView == nullptr) return;
  CQmtListView& list = *frame->m_pListView;
  const int sortColumn = list.GetSortColumnId();
  // Order and widths the user dragged are taken over first, since the dialog works on
  // m_visibleColumns and m_columnTable.
  SaveColumnLayout();
  const std::vector<ColumnId> before = m_visibleColumns;
  CDlgDisplayItemConfig dialog(frame, &m_visibleColumns, m_columnTable);
  if (dialog.DoModal() != qm::ui::IDOK) return;
  list.BuildColumns();
  // A hidden column cannot stay the sort column; -1 means none.
  if (sortColumn < 0 || list.HeaderIndexFromColumnId(static_cast<ColumnId>(sortColumn)) < 0) {
    list.SetSortColumnIndex(-1);
  }
  // The person sees the column they added last, wherever it lands.
  for (auto it = m_visibleColumns.rbegin(); it != m_visibleColumns.rend(); ++it) {
    // Walking from the end, a change from 0, 1 to 0, 3, 1, 5 finds 5 first; without a new column
    // nothing is brought into view.
    if (std::find(before.begin(), before.end(), *it) == before.end()) {
      list.ShowColumn(*it);
      break;
    }
  }
}

void CQuillmateDoc::OnEditFind() {
  if (CMainFrame* frame = GetMainFrame(); frame && frame->m_pListView) frame->m_pListView->OnEditFind();
}

void CQuillmateDoc::OnViewSort(UINT command) {
  if (CMainFrame* frame = GetMainFrame(); frame && frame->m_pListView) frame->m_pListView->OnSortCommand(command);
}

void CQuillmateDoc::OnUpdateViewSort(wxUpdateUIEvent& event) {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr || frame->m_pListView == nullptr) return;
  const ColumnId column = SortCommandToColumnId(qm::ui::FromWxCommandId(event.GetId()));
  event.Enable(std::find(m_visibleColumns.begin(), m_visibleColumns.end(), column) != m_visibleColumns.end());
  // Compared as int, because the sort id is negative when no column sorts and must then match
  // none.
  event.Check(frame->m_pListView->GetSortColumnId() == static_cast<int>(column));
}

// Looks the record up in the current snapshot; a missing book, an unknown type code and a failed
// lookup all give FALSE.
BOOL CQuillmateDoc::IsRecordModified(WORD id, WORD typeCode) const {
  const CAdrData* book = m_history.GetSnapshot(m_history.GetCurrentIndex());
  if (book == nullptr) return FALSE;
  // `record` comes in as a blank object of the wanted type and is taken by value, so the getter
  // fills the lambda's own copy. `get` points to the CAdrData method that matches that type.
  const auto flag = [&](auto record, auto get) { return (book->*get)(id, &record) == ADR_OK && record.m_modified != 0; };
  bool modified = false;
  switch (typeCode) {
    case 2:
      modified = flag(CAdrMemberAioContact(), &CAdrData::GetAioContact);
      break;
    case 3: {
      CAdrMemberAioServer server;
      modified = book->GetAioServer(id, &server) == ADR_OK && server.m_modified != 0;
      break;
    }
    case 4:
      modified = flag(CAdrMemberPcFax(), &CAdrData::GetPcFax);
      break;
    case 5:
      modified = flag(CAdrGroupAioFax(), &CAdrData::GetAioFaxGroup);
      break;
    case 6:
      modified = flag(CAdrGroupAioEmail(), &CAdrData::GetAioEmailGroup);
      break;
    case 7:
      modified = flag(CAdrGroupPcFax(), &CAdrData::GetPcFaxGroup);
      break;
    default:
      break;
  }
  return modified ? TRUE : FALSE;
}

