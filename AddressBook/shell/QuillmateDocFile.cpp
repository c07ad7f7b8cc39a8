// The document's saving and file commands: Save All and the saves of each book, the
// question asked when the main window closes, new and open PC-Fax book, import, export,
// backup, restore and distribution. Each works on a copy of the current snapshot and
// puts what changed back into the history as one step.
#include <algorithm>
#include <filesystem>

#include "AddressBook/dialogs/DlgDistribution.h"
#include "AddressBook/dialogs/DlgExportFrom.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/model/FileChoiceRules.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/shell/MainFrame.h"
#include "AddressBook/shell/QuillmateDoc.h"
#include "AddressBook/views/QmtListView.h"
#include "AddressBook/views/QmtTreeView.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/CommandIds.h"

namespace {

using qm::ui::ToWxCommandId;

// File dialog flags of the PC-Fax book dialogs, with the values of the Windows dialog.
constexpr DWORD kFlagOverwritePrompt = 0x2;
constexpr DWORD kFlagFileMustExist = 0x1000;
constexpr DWORD kSavePcFaxFlags = 0x800006;
constexpr DWORD kOpenPcFaxFlags = 0x801000;

// The machine book without its fax part, for a save that the machine took in part.
constexpr WORD kMachineWithoutFax = ADRBOOK_AIOEMAIL | ADRBOOK_AIOSERVER;

bool MachineSaved(WORD result) { return result == ADRIO_OK || result == ADRIO_ERR_DELAYEDFAX; }

void ShowInformation(UINT message) { AppMessageBox(LoadAppString(message), qm::ui::MB_OK | qm::ui::MB_ICONINFORMATION); }
void ShowMessage(UINT message) { AppMessageBox(LoadAppString(message), qm::ui::MB_OK); }

}  // namespace

void CQuillmateDoc::BindFileCommands() {
  const auto command = [this](UINT id, void (CQuillmateDoc::*handler)()) {
    Bind(wxEVT_MENU, [this, handler](wxCommandEvent&) { (this->*handler)(); }, ToWxCommandId(id));
  };
  // Distribute opens the distribution dialog on the snapshot; tests may put a recorder here.
  m_runDistribution = [this](const CAdrData* book) {
    CDlgDistribution dialog(GetMainFrame(), book, &m_userInfo, &m_io);
    dialog.DoModal();
  };
  command(ID_FILE_SAVE_ALL, &CQuillmateDoc::OnFileSaveAll);
  command(ID_FILE_SAVE_PCFAX, &CQuillmateDoc::OnFileSavePcFax);
  command(ID_FILE_SAVE_PCFAX_AS, &CQuillmateDoc::OnFileSavePcFaxAs);
  command(ID_FILE_SAVE_MACHINE, &CQuillmateDoc::OnFileSaveMachine);
  command(ID_FILE_NEW_PCFAX, &CQuillmateDoc::OnFileNewPcFax);
  command(ID_FILE_OPEN_PCFAX, &CQuillmateDoc::OnFileOpenPcFax);
  for (UINT id : {ID_FILE_IMPORT, ID_FILE_IMPORT_CSV, ID_FILE_IMPORT_VCARD, ID_FILE_IMPORT_LDAP}) {
    command(id, &CQuillmateDoc::OnFileImport);
  }
  command(ID_FILE_EXPORT, &CQuillmateDoc::OnFileExport);
  command(ID_FILE_BACKUP, &CQuillmateDoc::OnFileBackup);
  command(ID_FILE_RESTORE, &CQuillmateDoc::OnFileRestore);
  command(ID_FILE_DISTRIBUTE, &CQuillmateDoc::OnFileDistribute);

  const auto machineCommand = [this](wxUpdateUIEvent& event) { event.Enable(m_machineAvailable != FALSE); };
  for (UINT id : {ID_FILE_SAVE_MACHINE, ID_FILE_BACKUP, ID_FILE_RESTORE}) {
    Bind(wxEVT_UPDATE_UI, machineCommand, ToWxCommandId(id));
  }
  Bind(
      wxEVT_UPDATE_UI,
      [this](wxUpdateUIEvent& event) {
        event.Enable(m_connection.type != CONNECTION_NONE && m_connection.type != CONNECTION_OFFLINE);
      },
      ToWxCommandId(ID_FILE_DISTRIBUTE));
}

void CQuillmateDoc::RefreshAfterSave(bool treeImages) {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  if (treeImages && frame->m_pTreeView) frame->m_pTreeView->UpdateNodeImages();
  if (frame->m_pListView) {
    frame->m_pListView->Refresh();
    frame->m_pListView->UpdateStatusText();
  }
}

// ---------------------------------------------------------------------------------------
// Saving

int CQuillmateDoc::PromptPcFaxFileName(BOOL open, DWORD flags, std::u16string& path) {
  qm::ui::FileChoice choice;
  choice.save = !open;
  choice.filters = FiltersFromText(LoadAppString(IDS_PCFAX_BOOK_FILTER));
  // The proposal is the full path of the open (else the last) book: the dialog starts in
  // that book's folder with its name; a proposal without a folder starts in the data folder.
  const std::u16string& proposal = m_pcFaxPath.empty() ? m_lastPcFaxPath : m_pcFaxPath;
  const std::filesystem::path proposed(qm::Utf16ToUtf8(proposal));
  choice.defaultFolder =
      proposed.has_parent_path() ? proposed.parent_path() : std::filesystem::path(qm::Utf16ToUtf8(m_dataFolder));
  choice.defaultName = qm::Utf8ToUtf16(proposed.filename().string());
  choice.overwritePrompt = (flags & kFlagOverwritePrompt) != 0;
  choice.mustExist = (flags & kFlagFileMustExist) != 0;
  const auto chosen = ChooseFileWithExtension(choice, LoadAppString(IDS_PCFAX_BOOK_EXTENSION));
  if (!chosen) return qm::ui::IDCANCEL;
  path = qm::Utf8ToUtf16(chosen->string());
  return qm::ui::IDOK;
}

WORD CQuillmateDoc::SavePcFax(CAdrData* book) {
  if (m_pcFaxPath.empty()) return SavePcFaxAs(book);
  const WORD result = m_io.UpdatePcFaxBook(book, m_pcFaxPath);
  RememberPcFaxPath();
  return result;
}

WORD CQuillmateDoc::SavePcFaxAs(CAdrData* book) {
  std::u16string path;
  if (PromptPcFaxFileName(FALSE, kSavePcFaxFlags, path) != qm::ui::IDOK || path.empty()) return ADRIO_CANCEL;
  const WORD result = m_io.WritePcFaxBook(book, path);
  if (result == ADRIO_OK) {
    m_pcFaxPath = path;
    RememberPcFaxPath();
  }
  return result;
}

WORD CQuillmateDoc::SaveMachine(CAdrData* book) {
  UserConfig config;
  if (!m_userInfo.GetConfig(config) || config.machineAccess == 0) return ADRIO_CANCEL;
  if ((m_userInfo.GetDebugFlag() & 1) != 0) {
    m_machineAvailable = TRUE;
    m_machineLoaded = TRUE;
    return ADRIO_OK;
  }
  WORD result = ADRIO_OK;
  if (m_io.HasMachineHandle()) {
    result = m_io.UpdateMachineBook(book);
  } else {
    // The machine's book was never read in this connection (e.g. a restore while it was
    // unreachable): the book shown must not be replaced by the machine's. With the
    // user's consent it is written as an update against a fresh read of the machine.
    if (AppMessageBox(LoadAppString(IDS_MACHINE_NOT_READ_QUESTION), qm::ui::MB_YESNO | qm::ui::MB_ICONWARNING) !=
        qm::ui::IDYES) {
      return ADRIO_CANCEL;
    }
    m_io.SetDestinationDevice(static_cast<WORD>(m_connection.type), m_connection.address);
    CAdrData machineNow;
    result = m_io.ReadMachineBook(&machineNow);
    if (result == ADRIO_OK) result = m_io.UpdateMachineBook(book);
  }
  if (result != ADRIO_OK) return result;
  RememberPcFaxPath();
  m_machineAvailable = TRUE;
  m_machineLoaded = TRUE;
  return ADRIO_OK;
}

// A failed machine save: a write that succeeded but whose new state could not be turned
// back into the book is not a failed write, and the user is told so.
bool CQuillmateDoc::ShowMachineSaveError(WORD result) {
  if (result == ADRIO_ERR_CONVERT && m_io.LastUpdateWrote()) {
    AppMessageBox(LoadAppString(IDS_MACHINE_WRITTEN_NOT_READ_BACK), qm::ui::MB_OK | qm::ui::MB_ICONWARNING);
    return true;
  }
  return ShowSaveError(result) != FALSE;
}

// Inside the edit that reloads a saved machine book: a server whose folder share is still
// to be made stays marked modified, and so does the machine book, so that the close
// question asks and the next save tries the share again.
void CQuillmateDoc::MarkOpenShareRequests(const CAdrData& saved) {
  for (WORD id = 1; id <= ADR_MAX_AIOSERVER; ++id) {
    if (!HasOpenShareRequest(saved, id)) continue;
    CAdrMemberAioServer server;
    CAdrShareData share;
    saved.GetAioServer(id, &server, &share);
    m_history.SetAioServer(&server, &share);
    m_machineModified = TRUE;
  }
}

void CQuillmateDoc::OnFileSaveAll() {
  m_saveFailuresTold = true;
  if (m_connection.type == CONNECTION_OFFLINE || m_connection.type == CONNECTION_NONE) {
    OnFileSavePcFax();
    return;
  }
  CAdrData book;
  m_history.GetCurrent(&book);
  CAdrData before(book);

  const WORD pcFax = SavePcFax(&book);
  if (pcFax == ADRIO_OK) {
    m_pcFaxModified = FALSE;
  } else if (pcFax != ADRIO_CANCEL) {
    ShowMessage(IDS_CANNOT_WRITE_FILE);
  } else {
    m_saveFailuresTold = false;
  }
  const WORD machine = SaveMachine(&book);
  if (machine == ADRIO_OK) {
    m_machineModified = FALSE;
  } else if (!ShowMachineSaveError(machine)) {
    m_saveFailuresTold = false;
  }
  if (pcFax != ADRIO_OK && !MachineSaved(machine)) return;

  if (m_history.BeginEdit()) {
    WORD mask = ADRBOOK_PCFAX;
    if (MachineSaved(machine)) {
      ApplyShareSettings(&before);
      KeepShareData(before, book);
      mask = machine == ADRIO_OK ? ADRBOOK_AIO : kMachineWithoutFax;
      if (pcFax == ADRIO_OK) mask |= ADRBOOK_PCFAX;
    }
    m_history.ReloadParts(&book, mask);
    if (MachineSaved(machine)) MarkOpenShareRequests(book);
    m_history.EndEdit(nullptr);
    SaveAccountStore();
  }
  RefreshAfterSave(true);
}

WORD CQuillmateDoc::RunPcFaxSave(WORD (CQuillmateDoc::*save)(CAdrData* book)) {
  CAdrData book;
  m_history.GetCurrent(&book);
  const WORD result = (this->*save)(&book);
  if (result == ADRIO_OK) {
    m_pcFaxModified = FALSE;
    if (m_history.BeginEdit()) {
      m_history.ReloadParts(&book, ADRBOOK_PCFAX);
      m_history.EndEdit(nullptr);
    }
    RefreshAfterSave(false);
  } else if (result != ADRIO_CANCEL) {
    ShowMessage(IDS_CANNOT_WRITE_FILE);
  }
  return result;
}

void CQuillmateDoc::OnFileSavePcFax() {
  // A cancelled file dialog is a part of Save All that went unsaved without a word.
  if (RunPcFaxSave(&CQuillmateDoc::SavePcFax) == ADRIO_CANCEL) m_saveFailuresTold = false;
}

void CQuillmateDoc::OnFileSavePcFaxAs() { RunPcFaxSave(&CQuillmateDoc::SavePcFaxAs); }

void CQuillmateDoc::OnFileSaveMachine() {
  CAdrData book;
  m_history.GetCurrent(&book);
  CAdrData before(book);
  const WORD result = SaveMachine(&book);
  if (!MachineSaved(result)) {
    ShowMachineSaveError(result);
    return;
  }
  if (m_history.BeginEdit()) {
    m_machineModified = FALSE;
    ApplyShareSettings(&before);
    KeepShareData(before, book);
    if (result == ADRIO_ERR_DELAYEDFAX) {
      ShowMessage(IDS_DELAYED_FAX_NOT_SAVED);
      m_history.ReloadParts(&book, kMachineWithoutFax);
    } else {
      m_history.ReloadParts(&book, ADRBOOK_AIO);
    }
    MarkOpenShareRequests(book);
    m_history.EndEdit(nullptr);
    SaveAccountStore();
  }
  RefreshAfterSave(true);
}

BOOL CQuillmateDoc::QuerySaveOnClose() {
  if (!IsAnyBookModified()) return TRUE;
  const int answer =
      AppMessageBox(LoadAppString(IDS_SAVE_CHANGES_QUESTION), qm::ui::MB_YESNOCANCEL | qm::ui::MB_ICONINFORMATION);
  if (answer == qm::ui::IDCANCEL) return FALSE;
  if (answer == qm::ui::IDNO) return TRUE;
  // Yes saves both books (Save All asks for a file when the PC-Fax book has none); the
  // window closes only when nothing is left unsaved, so answering Yes loses nothing.
  OnFileSaveAll();
  if (!IsAnyBookModified()) return TRUE;
  // A part that could not be saved without a word (a cancelled dialog, a machine that
  // cannot be reached): say why the window does not close.
  if (!m_saveFailuresTold) {
    AppMessageBox(LoadAppString(IDS_NOT_SAVED_WINDOW_STAYS_OPEN), qm::ui::MB_OK | qm::ui::MB_ICONWARNING);
  }
  return FALSE;
}

// ---------------------------------------------------------------------------------------
// PC-Fax book files

void CQuillmateDoc::OnFileNewPcFax() {
  if (m_pcFaxModified &&
      AppMessageBox(LoadAppString(IDS_DISCARD_PCFAX_FOR_NEW), qm::ui::MB_YESNO) != qm::ui::IDYES) {
    return;
  }
  RememberPcFaxPath();
  m_pcFaxPath.clear();
  CAdrData book;
  m_history.GetCurrent(&book);
  book.RemoveAll(ADRKIND_PCFAX);
  book.RemoveAll(ADRKIND_PCFAXGROUP);
  if (m_history.BeginEdit()) {
    m_history.ReloadParts(&book, ADRBOOK_PCFAX);
    m_pcFaxModified = FALSE;
    m_history.EndEdit(nullptr);
  }
  RefreshAfterSave(false);
}

void CQuillmateDoc::OnFileOpenPcFax() {
  if (m_pcFaxModified &&
      AppMessageBox(LoadAppString(IDS_DISCARD_PCFAX_FOR_OPEN), qm::ui::MB_YESNO) != qm::ui::IDYES) {
    return;
  }
  CAdrData book;
  m_history.GetCurrent(&book);
  std::u16string path;
  if (PromptPcFaxFileName(TRUE, kOpenPcFaxFlags, path) != qm::ui::IDOK || path.empty()) return;
  const WORD result = m_io.OpenPcFaxBook(path, &book, FALSE);
  if (result == ADRIO_CANCEL) return;
  if (result != ADRIO_OK) {
    ShowMessage(IDS_CANNOT_READ_FILE);
    return;
  }
  m_pcFaxPath = path;
  m_lastPcFaxPath = m_pcFaxPath;
  if (m_history.BeginEdit()) {
    m_history.ReloadParts(&book, ADRBOOK_PCFAX);
    m_pcFaxModified = FALSE;
    m_history.EndEdit(nullptr);
  }
  RefreshAfterSave(false);
}

// ---------------------------------------------------------------------------------------
// Import and export

// After an import or a restore: the list shows the changed rows when the selected node
// shows that book, otherwise the tree moves to the book's node.
void CQuillmateDoc::ShowChangedBook(const CAdrData& before, std::initializer_list<NodeKind> showing, NodeKind target) {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr || frame->m_pTreeView == nullptr || frame->m_pListView == nullptr) return;
  const NodeKind selected = frame->m_pTreeView->GetSelectedNodeKind();
  if (std::find(showing.begin(), showing.end(), selected) != showing.end()) {
    CAdrData after;
    m_history.GetCurrent(&after);
    frame->m_pListView->UpdateRows(&after, &before);
  } else {
    frame->m_pTreeView->SelectNode(target);
  }
}

void CQuillmateDoc::OnFileImport() {
  CAdrData book;
  m_history.GetCurrent(&book);
  const int mode = GetConfig().speedDialRule == SPEED_DIAL_LOWEST_FREE ? ADRFREE_FIRST_GAP : ADRFREE_AFTER_HIGHEST;
  const int pcFaxFree = book.GetFreeIdCount(mode, ADRKIND_PCFAX);
  const int faxGroupFree = m_machineAvailable ? book.GetFreeIdCount(mode, ADRKIND_AIOFAXGROUP) : 0;
  const int emailGroupFree = m_machineAvailable ? book.GetFreeIdCount(mode, ADRKIND_AIOEMAILGROUP) : 0;
  const int contactFree = m_machineAvailable ? book.GetFreeIdCount(mode, ADRKIND_AIOCONTACT) : 0;
  int importedKind = -1;
  int fileType = 0;
  const WORD result = CAdrInputOutput::Import(&book, m_machineAvailable, mode, pcFaxFree, faxGroupFree, emailGroupFree,
                                              contactFree, importedKind, fileType);
  if (result != ADRIO_OK) {
    if (result != ADRIO_CANCEL) ShowMessage(IDS_CANNOT_READ_FILE);
    return;
  }
  const WORD kind = importedKind == ADRIMPORT_PCFAX     ? ADRKIND_PCFAX
                    : importedKind == ADRIMPORT_CONTACT ? ADRKIND_AIOCONTACT
                                                        : 0;
  if (kind == 0 || book.GetCount(kind) == 0) return;
  if (!m_history.BeginEdit()) return;
  m_history.ReplaceParts(ADRBOOK_ALL, &book, 1);
  if (kind == ADRKIND_AIOCONTACT) {
    m_machineModified = TRUE;
  } else {
    m_pcFaxModified = TRUE;
  }
  CAdrData before;
  if (m_history.EndEdit(&before)) {
    if (kind == ADRKIND_PCFAX) {
      ShowChangedBook(before, {NODE_ADDRESS_BOOKS, NODE_PCFAX}, NODE_PCFAX);
    } else {
      ShowChangedBook(before, {NODE_ADDRESS_BOOKS, NODE_MACHINE, NODE_CONTACT}, NODE_CONTACT);
    }
  }
  ShowInformation(IDS_IMPORT_COMPLETED);
}

void CQuillmateDoc::OnFileExport() {
  CAdrData book;
  m_history.GetCurrent(&book);
  CDlgExportFrom dialog(GetMainFrame(), m_machineAvailable);
  if (dialog.DoModal() != qm::ui::IDOK) return;
  const WORD result = CAdrInputOutput::Export(&book, dialog.m_source, dialog.GetFileName());
  if (result == ADRIO_OK) {
    ShowInformation(IDS_EXPORT_COMPLETED);
  } else if (result != ADRIO_CANCEL) {
    ShowMessage(IDS_CANNOT_WRITE_FILE);
  }
}

// ---------------------------------------------------------------------------------------
// Backup, restore, distribution

// Before a copy of the machine book leaves the program: with unsaved machine changes the
// user may save first. True when the book copied afterwards still holds changes that are
// not on the machine although the user asked to save them.
bool CQuillmateDoc::ConfirmSaveBeforeMachineCopy() {
  if (!m_machineModified) return false;
  if (AppMessageBox(LoadAppString(IDS_OVERWRITE_MACHINE_QUESTION), qm::ui::MB_YESNO) != qm::ui::IDYES) return false;
  OnFileSaveAll();
  return m_machineModified != FALSE;
}

void CQuillmateDoc::OnFileBackup() {
  const bool saveFailed = ConfirmSaveBeforeMachineCopy();
  CAdrData book;
  m_history.GetCurrent(&book);
  const WORD result = CAdrInputOutput::BackupMachineBook(&book);
  if (result == ADRIO_OK) {
    // The user asked for the machine's book to be saved first: say that it was not.
    if (saveFailed) ShowInformation(IDS_BACKUP_OF_UNSAVED_BOOK);
    ShowInformation(IDS_BACKUP_COMPLETED);
  } else if (result != ADRIO_CANCEL) {
    ShowMessage(IDS_CANNOT_WRITE_FILE);
  }
}

void CQuillmateDoc::OnFileRestore() {
  CAdrData book;
  m_history.GetCurrent(&book);
  const WORD result = CAdrInputOutput::RestoreMachineBook(&book);
  if (result == ADRIO_CANCEL) return;
  if (result != ADRIO_OK) {
    ShowMessage(IDS_CANNOT_READ_FILE);
    return;
  }
  if (!m_history.BeginEdit()) {
    AppMessageBox(LoadAppString(IDS_RESTORED_BOOK_NOT_OPENED), qm::ui::MB_OK | qm::ui::MB_ICONWARNING);
    return;
  }
  m_history.AttachShares(&book);
  m_history.ReplaceParts(ADRBOOK_AIO, &book, 1);
  m_machineModified = TRUE;
  CAdrData before;
  if (m_history.EndEdit(&before)) ShowChangedBook(before, {NODE_ADDRESS_BOOKS, NODE_MACHINE}, NODE_MACHINE);
  ShowInformation(IDS_RESTORE_COMPLETED);
}

void CQuillmateDoc::OnFileDistribute() {
  ConfirmSaveBeforeMachineCopy();
  CAdrData book;
  const bool hasBook = m_history.GetCurrent(&book) != FALSE;
  if (m_runDistribution) m_runDistribution(hasBook ? &book : nullptr);
}
