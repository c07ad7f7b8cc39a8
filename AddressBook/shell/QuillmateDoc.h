// The program's single document: both address books (through the undo history and the
// library bridge), the list's column layout, the copy buffer, the connection to the
// machine and the state flags that views and commands consult. Its constructor runs the
// whole start-up of the program's data before any window exists: it decides how to reach
// the machine, connects and reads the machine's book, opens the PC-Fax book and takes the
// first undo snapshot. Giving up in the connection ends the program (ExitRequested()).
#pragma once

#include <wx/event.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrHistory.h"
#include "AddressBook/model/AdrInputOutput.h"
#include "AddressBook/services/AccountStore.h"
#include "AddressBook/services/EasySettingClient.h"
#include "AddressBook/services/ShareSetup.h"
#include "AddressBook/settings/ColumnData.h"
#include "AddressBook/settings/ConnectionType.h"
#include "AddressBook/settings/UserInfo.h"
#include "AddressBook/shell/rules/RecordPaste.h"
#include "AddressBook/views/rules/ItemKeys.h"
#include "platform/base/WinTypes.h"

class CQuillmateApp;

// The document's connection record.
struct ConnectionInfo {
  ConnectionType type = CONNECTION_NONE;
  std::u16string address;
  BOOL save = FALSE;
  // While set, a failed machine read shows nothing itself: the connection loop asks
  // whether to try again instead.
  BOOL connectPass = FALSE;
  std::u16string previousAddress;
  ConnectionType previousType = CONNECTION_NONE;
};

// A silent read failure inside a connect pass, which the connection loop turns into the
// retry question.
inline constexpr WORD ADRIO_SILENT_FAILURE = 16;

namespace qmtest {
class DocAccess;
}

class CQuillmateDoc : public wxEvtHandler {
 public:
  // `arguments` are the program's command-line arguments, for the PC-Fax book named there.
  CQuillmateDoc(const CQuillmateApp& app, const std::vector<std::u16string>& arguments);
  ~CQuillmateDoc() override;
  CQuillmateDoc(const CQuillmateDoc&) = delete;
  CQuillmateDoc& operator=(const CQuillmateDoc&) = delete;

  // True when the user gave up connecting at start-up: the program ends with exit code 1
  // and stores nothing.
  bool ExitRequested() const { return m_exitRequested; }
  // The main window exists: its views show the books.
  void OnFrameCreated();

  // -- the books and what the views show of them
  // The undo history holding both books; an edit is one BeginEdit ... EndEdit step.
  CAdrHistory& History() { return m_history; }
  const CAdrHistory& History() const { return m_history; }
  // The current undo snapshot copied into `book`; false when there is none.
  bool GetCurrentBook(CAdrData& book) const { return m_history.GetCurrent(&book) != FALSE; }
  // The list's columns in their order, and every column's title and width.
  const std::vector<ColumnId>& VisibleColumns() const { return m_visibleColumns; }
  const std::vector<_COLUMNDATA>& ColumnTable() const { return m_columnTable; }
  // The list's current header layout becomes the document's (stored when the program ends).
  void SaveColumnLayout();
  // The records last copied, which Paste and drops use.
  const CRecordSet& CopyBuffer() const { return m_copyBuffer; }
  // The connection chosen: its kind and the machine's address.
  const ConnectionInfo& Connection() const { return m_connection; }
  // The machine answered the last read or save; its commands are available.
  bool IsMachineConnected() const { return m_machineAvailable != FALSE; }
  // The machine's book was read in this connection.
  bool IsMachineBookRead() const { return m_machineLoaded != FALSE; }
  // The PC-Fax book's file (empty for a new book), and the one used last.
  const std::u16string& GetPcFaxFileName() const { return m_pcFaxPath; }
  const std::u16string& LastPcFaxFileName() const { return m_lastPcFaxPath; }
  UserConfig GetConfig() const;

  // -- unsaved changes
  bool IsPcFaxModified() const { return m_pcFaxModified != FALSE; }
  bool IsMachineModified() const { return m_machineModified != FALSE; }
  void SetPcFaxModified(bool modified) { m_pcFaxModified = modified ? TRUE : FALSE; }
  void SetMachineModified(bool modified) { m_machineModified = modified ? TRUE : FALSE; }
  bool IsAnyBookModified() const { return m_pcFaxModified || m_machineModified; }
  // The modified flag of a record of the current snapshot by type code (2 contact, 3
  // server, 4 PC-Fax entry, 5 fax group, 6 e-mail group, 7 PC-Fax group); 0 without a
  // snapshot or record and for other codes.
  BOOL IsRecordModified(WORD id, WORD typeCode) const;
  // Asks to save modified books before the window closes; FALSE when the user cancelled.
  BOOL QuerySaveOnClose();

  // -- commands that the menus reach through the document's bindings and that tests
  // also run directly
  BOOL ShowConnectionDialog(ConnectionInfo& record);
  WORD OnFileCheckUpdate();
  WORD OnFileConnectAnother();
  void OnFileEnvironmentSettings();
  void OnFileImport();

  // -- what the views' drag and drop and their context menus do
  // Adds PC-Fax entries to a PC-Fax group in one undo step (at most 30 members; message
  // 118 or 119 when they do not fit); 1 when the group changed.
  int AddToPcFaxGroup(const std::vector<WORD>& selection, WORD groupId);
  // Fills `set` with the records of the list's selected rows and a copy of the current
  // snapshot; FALSE without a snapshot or a list.
  BOOL CopySelection(CRecordSet& set);
  // Pastes the record set (the copy buffer when null) under a tree node in one undo step.
  BOOL PasteToNode(const CRecordSet* set, NodeKind node);
  // Adds the record set's fitting entries (copy buffer when null) to the group of a row.
  int DropOnGroupRow(ItemKey key, const CRecordSet* set);

  // -- scan users and folder shares after a machine save (work done by ShareSetup.h)
  // Sets up the share data of the servers of `book`, a copy of the book taken before the
  // save; the machine save calls it once the machine's book was written.
  void ApplyShareSettings(CAdrData* book);

 private:
  // Tests put the document into states that the program reaches only through a machine
  // or a file dialog (tests/support/DocAccess.h).
  friend class qmtest::DocAccess;

  // -- connection
  WORD Connect(CAdrData* book, BOOL showDialog);
  WORD ConnectLoop(CAdrData* book, BOOL showDialog, const ConnectionInfo& saved);
  WORD LoadMachine(CAdrData* book);
  int AskRetryConnect();
  void SaveConnectionSettings();
  void SaveConTypeSave();
  // TRUE when a message was shown for the result.
  BOOL ShowSaveError(WORD result);
  // The machine's book just read (`book`, which held `before`) replaces the parts of
  // `bookMask` in one edit, with the account store read again and the shares linked.
  void ReloadMachineParts(CAdrData& book, WORD bookMask, const CAdrData& before);

  // -- scan-service account store
  BOOL LoadAccountStore();
  // 0, or the Windows error code of a failed write (the stored file is then unchanged).
  DWORD SaveAccountStore();
  // `account` becomes the scan-service account, its password sealed again.
  void TakeScanAccount(const ScanServiceAccount& account);

  // -- column layout and paths
  void InitColumnTable();
  static void GetDataFolder(std::u16string& folder);
  void GetDefaultPcFaxPath(std::u16string& path) const;
  void RememberPcFaxPath();
  WORD OpenStartupPcFaxBook(CAdrData* book, const std::u16string& namedBook);

  // -- command bindings and the commands they run
  void BindCommands();
  void BindViewCommands();
  void BindFileCommands();
  void BindEditCommands();
  // Customize View: the list's current layout goes to the dialog; after OK the list's
  // columns are rebuilt, without a sort column when the sorted one is no longer shown.
  void OnViewCustomize();
  // Search while the tree or the detail panel is active: the list's search.
  void OnEditFind();
  // View > Sort: the list sorts by the command's column; the command is enabled for a
  // shown column and checked for the sort column.
  void OnViewSort(UINT command);
  void OnUpdateViewSort(wxUpdateUIEvent& event);
  void RefreshViews();

  // -- editing commands: each edits the books in one undo step (QuillmateDocEdit.cpp)
  void OnToolEdit();
  void OnNewPcFaxEntry();
  void OnNewPcFaxGroup();
  void OnNewContact();
  void OnNewServer();
  void OnNewFaxGroup();
  void OnNewEmailGroup();
  void OnToolEmailSettings();
  void OnEditDelete();
  void OnEditCopy();
  void OnEditPaste();
  void OnEditUndo();
  void OnEditRedo();
  // The editor launchers: run the record's editor on a copy of the book and record what
  // changed; 1 when the editor ran, 0 without a main window.
  int EditPcFaxEntry(CAdrMemberPcFax& entry);
  int EditPcFaxGroup(CAdrGroupPcFax& group);
  int EditContact(CAdrMemberAioContact& contact);
  int EditServer(CAdrMemberAioServer& server);
  int EditFaxGroup(CAdrGroupAioFax& group);
  int EditEmailGroup(CAdrGroupAioEmail& group);
  // Add contacts to a machine fax group (at most 120 members) or e-mail group (at most
  // 10) in one undo step; message 118 or 119 when they do not fit. 1 when it changed.
  int AddToFaxGroup(const std::vector<WORD>& selection, WORD groupId);
  int AddToEmailGroup(const std::vector<WORD>& selection, WORD groupId);
  // Copy is possible for one selected row or rows of one kind (see CanCopyKeys).
  BOOL CanCopySelection() const;

  // -- saving the books and the file commands (QuillmateDocFile.cpp)
  WORD SavePcFax(CAdrData* book);
  WORD SavePcFaxAs(CAdrData* book);
  WORD SaveMachine(CAdrData* book);
  int PromptPcFaxFileName(BOOL open, DWORD flags, std::u16string& path);
  void OnFileSaveAll();
  void OnFileSavePcFax();
  void OnFileSavePcFaxAs();
  // Save PC-Fax and Save PC-Fax As: the current snapshot written by `save` (SavePcFax or
  // SavePcFaxAs), the book then unmodified, a failure told; the result of `save`.
  WORD RunPcFaxSave(WORD (CQuillmateDoc::*save)(CAdrData* book));
  void OnFileSaveMachine();
  void OnFileNewPcFax();
  void OnFileOpenPcFax();
  void OnFileExport();
  void OnFileBackup();
  void OnFileRestore();
  void OnFileDistribute();
  void RefreshAfterSave(bool treeImages);
  bool ConfirmSaveBeforeMachineCopy();
  bool ShowMachineSaveError(WORD result);
  void MarkOpenShareRequests(const CAdrData& saved);
  void ShowChangedBook(const CAdrData& before, std::initializer_list<NodeKind> showing, NodeKind target);

  std::vector<ColumnId> m_visibleColumns;
  std::vector<_COLUMNDATA> m_columnTable;
  CRecordSet m_copyBuffer;
  CAdrInputOutput m_io;
  CAdrHistory m_history;
  CUserInfo m_userInfo;
  BOOL m_pcFaxModified = FALSE;
  BOOL m_machineModified = FALSE;
  BOOL m_machineAvailable = FALSE;
  BOOL m_machineLoaded = FALSE;
  std::u16string m_pcFaxPath;
  std::u16string m_lastPcFaxPath;
  std::u16string m_dataFolder;
  ConnectionType m_commandLineType = CONNECTION_NONE;
  // The scan-service account as the account store holds it: whether it exists and its
  // login (which the share set-up checks). Its password is needed only to write the store
  // back: it is kept sealed for the current user (m_sealedScanPassword) and opened only
  // for the time of that write. Should sealing fail, the account keeps it in the clear,
  // wiped when it is replaced and when the document ends.
  ScanServiceAccount m_scanAccount;
  std::optional<std::vector<BYTE>> m_sealedScanPassword;
  // The privileged helper, started at the first need and kept until the document ends.
  EasySettingSlot m_easySetting;
  ConnectionInfo m_connection;
  // The distribution dialog run on the current snapshot (nullptr when there is none).
  std::function<void(const CAdrData* book)> m_runDistribution;

  bool m_exitRequested = false;
  // Shown once the main window exists: why the PC-Fax book named at start-up was not opened.
  std::u16string m_startupMessage;
  // The last Save All told the user about every part it could not save.
  bool m_saveFailuresTold = true;
};
