// The program's single document: both address books (through the undo history and the
// library bridge), the list's column layout, the copy buffer, the connection to the
// machine and the state flags that views and commands consult. Its constructor runs the
// whole start-up of the program's data before any window exists: it decides how to reach
// the machine, connects and reads the machine's book, opens the PC-Fax book and takes the
// first undo snapshot. Giving up in the connection ends the program (ExitRequested()).
#pragma once

#include <wx/event.h>

#include <string>
#include <vector>

#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrHistory.h"
#include "AddressBook/model/AdrInputOutput.h"
#include "AddressBook/shell/AccountStore.h"
#include "AddressBook/shell/ColumnData.h"
#include "AddressBook/shell/ConnectionType.h"
#include "AddressBook/shell/UserInfo.h"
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

  // -- connection
  WORD Connect(CAdrData* book, BOOL showDialog);
  WORD LoadMachine(CAdrData* book);
  BOOL ShowConnectionDialog(ConnectionInfo& record);
  int AskRetryConnect();
  void SaveConnectionSettings();
  void SaveConTypeSave();
  void ShowSaveError(WORD result);
  WORD OnFileCheckUpdate();
  WORD OnFileConnectAnother();

  // -- scan-service account store
  BOOL LoadAccountStore();
  // 0, or the Windows error code of a failed write (the stored file is then unchanged).
  DWORD SaveAccountStore();

  // -- column layout and paths
  BOOL InitColumnTable();
  void GetColumnTitle(ColumnId columnId, std::u16string& title) const;
  void SaveColumnLayout();
  void GetDataFolder(std::u16string& folder);
  void GetDefaultPcFaxPath(std::u16string& path) const;
  void RememberPcFaxPath();

  // -- commands
  void OnFileEnvironmentSettings();
  // Customize View: the list's current layout goes to the dialog; after OK the list's
  // columns are rebuilt, without a sort column when the sorted one is no longer shown.
  void OnViewCustomize();
  // Search while the tree or the detail panel is active: the list's search.
  void OnEditFind();
  // View > Sort: the list sorts by the command's column; the command is enabled for a
  // shown column and checked for the sort column.
  void OnViewSort(UINT command);
  void OnUpdateViewSort(wxUpdateUIEvent& event);
  // Adds PC-Fax entries to a PC-Fax group in one undo step (at most 30 members; message
  // 118 or 119 when they do not fit); 1 when the group changed.
  int AddToPcFaxGroup(const std::vector<WORD>& selection, WORD groupId);
  // The modified flag of a record of the current snapshot by type code (2 contact, 3
  // server, 4 PC-Fax entry, 5 fax group, 6 e-mail group, 7 PC-Fax group); 0 without a
  // snapshot or record and for other codes.
  BOOL IsRecordModified(WORD id, WORD typeCode) const;
  // Asks to save modified books before the window closes; FALSE when the user cancelled.
  BOOL QuerySaveOnClose();

  bool IsAnyBookModified() const { return m_pcFaxModified || m_machineModified; }
  UserConfig GetConfig() const;
  // The current undo snapshot copied into `book`; false when there is none.
  bool GetCurrentBook(CAdrData& book) const { return m_history.GetCurrent(&book) != FALSE; }

  std::vector<ColumnId> m_visibleColumns;
  std::vector<_COLUMNDATA> m_columnTable;
  CAdrData m_copySelection;
  CAdrData m_copySource;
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
  BYTE m_scanUserCreated = 0;
  std::u16string m_scanUserLogin;
  std::u16string m_scanUserPassword;
  BOOL m_isWindows6OrLater = TRUE;
  ConnectionInfo m_connection;

 private:
  WORD ConnectLoop(CAdrData* book, BOOL showDialog, const ConnectionInfo& saved);
  void BindCommands();
  void BindViewCommands();
  void RefreshViews();
  void ReloadMachineParts(CAdrData& book, WORD bookMask, bool withAccounts);

  bool m_exitRequested = false;
};
