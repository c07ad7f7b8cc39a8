// The application object: everything before the document exists. It makes sure only one
// copy of the program runs for the user (a second start brings the first one's window to
// the front through the instance channel), picks the user-interface language and the
// resource bundle, reads the command line, creates the document (whose constructor does
// the whole first connection) and then the main window.
#pragma once

#include <wx/event.h>
#include <wx/snglinst.h>

#include <memory>
#include <string>
#include <vector>

#include "AddressBook/services/InstanceChannel.h"
#include "platform/base/WinTypes.h"

class CMainFrame;
class CQuillmateDoc;

// The instance name: the name of the single-instance lock and of the main window.
inline constexpr char16_t kInstanceName[] = u"Quillmate Ovalyne QX210/212 w";

class CQuillmateApp : public wxEvtHandler {
 public:
  CQuillmateApp();
  ~CQuillmateApp() override;
  CQuillmateApp(const CQuillmateApp&) = delete;
  CQuillmateApp& operator=(const CQuillmateApp&) = delete;

  // The start-up sequence with the program's arguments (argv[0] excluded). False ends the
  // program before its message loop, with ExitCode().
  bool InitInstance(const std::vector<std::u16string>& arguments);
  // What the process returns when InitInstance failed: 1 when the user gave up connecting.
  int ExitCode() const { return m_exitCode; }

  // Help > About: the About dialog, modal.
  void OnAppAbout();
  // File > Exit: the main window's close road (which asks to save modified books).
  void OnAppExit();
  // Help > Help Topics (F1): the help book at the main window's topic.
  void OnHelp();
  // Selects the resource bundle of the installed language next to the program, else the
  // built-in English tables.
  void LoadLanguageResources();

  // The document, from its creation in InitInstance until the application ends.
  CQuillmateDoc* GetDocument() const { return m_document.get(); }

  // How many raise requests of later starts reached this instance.
  int RaiseCount() const { return m_raiseCount; }

  std::u16string m_instanceName;
  int m_commandLineConnection = -1;
  std::u16string m_commandLineAddress;
  CMainFrame* m_pMainWnd = nullptr;

 private:
  // Answers the instance channel on the user-interface thread.
  int OnInstanceCommand(InstanceCommand command);

  std::unique_ptr<wxSingleInstanceChecker> m_instanceChecker;
  CInstanceChannel m_channel;
  std::unique_ptr<CQuillmateDoc> m_document;
  int m_exitCode = 0;
  int m_raiseCount = 0;
};

// The application object of the process; nullptr when none exists.
CQuillmateApp* QuillmateApp();
