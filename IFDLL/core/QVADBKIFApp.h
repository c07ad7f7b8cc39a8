// The library's application object: it lives as long as the library is loaded, names
// the library's settings file, logs the load and unload, and routes the help requests
// of the library's windows by the help file that the caller set.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

class CDumpLog;

class CQVADBKIFApp {
 public:
  enum class HelpType { WinHelp, HtmlHelp };

  // The application's title, the library's module name as the framework takes it when the
  // library names none: the caption of the library's plain message boxes, whatever the
  // thread's language.
  static constexpr std::u16string_view kAppTitle = u"Tolvexa";

  // The help file name that means the library has no help; in force until the caller
  // sets another one.
  static constexpr std::u16string_view kNoHelpFile = u"DMY";
  // Help context numbers of the library's own dialogs.
  static constexpr DWORD kHelpPasscodeDialog = 100004;
  static constexpr DWORD kHelpPasswordDialog = 100005;

  // Logs to the process's library log.
  CQVADBKIFApp();
  // Logs to `log` (not owned; must outlive the object).
  explicit CQVADBKIFApp(CDumpLog& log);
  CQVADBKIFApp(const CQVADBKIFApp&) = delete;
  CQVADBKIFApp& operator=(const CQVADBKIFApp&) = delete;

  // Run when the library is loaded: sets the profile name (the library INI) and logs
  // the module and the loading thread.
  BOOL InitInstance();
  // Run when the library is unloaded: logs as InitInstance did.
  int ExitInstance();

  // A help request of the library's windows. Nothing happens while the help file is
  // "DMY"; a ".CHM" book takes only HELP_CONTEXT, opened as HTML help at that context;
  // any other book gets the command and data as WinHelp.
  void WinHelp(DWORD data, UINT command);

  // Stores a copy of `path`; a ".CHM" extension (any case) selects HTML help, which
  // then stays selected for later paths.
  void SetHelpFilePath(std::u16string_view path);
  std::u16string GetHelpFilePath() const;
  HelpType GetHelpType() const;
  // False while the help file is "DMY": the library's windows then offer no help.
  bool HasHelp() const;

  // The settings file of the library; empty before InitInstance.
  std::filesystem::path GetProfileName() const;

 private:
  CDumpLog& m_log;
  mutable std::mutex m_mutex;
  std::u16string m_helpFilePath;
  HelpType m_helpType = HelpType::WinHelp;
  std::filesystem::path m_profileName;
  std::uintptr_t m_hInstance = 0;
  DWORD m_nThreadID = 0;
};

// The application object of the loaded library.
CQVADBKIFApp& GetLibraryApp();
