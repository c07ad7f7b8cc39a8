// The library's windows (progress, passcode and password prompts, the localised dialog
// bases, the import wizard and its dialogs, the LDAP settings) live in a companion library,
// libTolvexaWindows.so beside libTolvexa.so, so that a process that shows no window never
// loads wx or GTK. The companion is loaded on first use, and only in a process that runs a
// wx application: anywhere else no window could be shown, and the library behaves as with
// no window system at all (questions and prompts get the cancel answer, machine operations
// run without a progress window on the caller's thread, the import wizard does not open).
//
// One copy of the library in a process: the companion holds the windows and nothing else.
// It is linked to libTolvexa.so (DT_NEEDED) and uses the library's code and state from
// there, through the version node TOLVEXA_INTERNAL of Tolvexa.map, which shows the few
// C++ functions and classes the windows call (the library application with its help file,
// the log, the thread language and resources, the import and LDAP helpers). So the log
// writer, the settings, the thread language, the help file and the machine operations with
// their one-at-a-time guard exist once, in libTolvexa.so, and nothing needs handing over.
// The library binds its own symbols to itself (-Bsymbolic), so no copy elsewhere in the
// process can take their place.
//
// The platform code (namespace qm) is not shown: a program links it too and must keep its
// own copy. The companion links the window-free platform code it needs as well, except the
// UiServices facade: its qm::ui::Services() and InstallServices() forward to the library's
// facade (TolvexaInternal_Services below; windows/CompanionServices.cpp), so the library
// and its windows share one.
//
// Whether a wx application runs is told to the library by the wx application itself: the
// wx glue (platform/ui/wx) has a wxModule, which wx initialises once the application object
// exists and cleans up before it goes; it calls the library's C entry
// "TolvexaInternal_WxApplicationRuns" (found with dlsym, as the glue does not link the
// library). The library then finds the companion's entry "TolvexaWindows_Api" after
// loading it.
#pragma once

#include "platform/base/WinTypes.h"

struct ImportWizardState;

// What the companion offers; its entry point "TolvexaWindows_Api" returns it.
struct TolvexaWindowsApi {
  unsigned version;
  // Installs the library's wx services in its UiServices facade when a wx application
  // runs and only the no-GUI default is installed there.
  void (*attachServices)();
  // Registers the progress and passcode windows, and the password window, with them.
  void (*registerDeviceWindows)();
  void (*registerPasswordPrompt)();
  // Runs the import wizard modally on the UI thread; false when it cannot be shown.
  bool (*showImportWizard)(ImportWizardState& state);
};

inline constexpr unsigned kTolvexaWindowsApiVersion = 2;
inline constexpr char kTolvexaWindowsEntry[] = "TolvexaWindows_Api";

// The library's UiServices facade, for the companion.
namespace qm::ui {
class UiServices;
}
qm::ui::UiServices& TolvexaInternal_Services();
qm::ui::UiServices* TolvexaInternal_InstallServices(qm::ui::UiServices* services);

// The companion, loaded when needed; null when no window can be shown in this process.
// Defined twice: by the shared library (loads the companion) and by the static build of
// the library's code that the tests use (the windows are linked in).
const TolvexaWindowsApi* FindLibraryWindows();

// Calls for the exports: each does nothing when no window can be shown.
// Lets the library ask its questions and prompts with wx windows.
void AttachLibraryWindows();
void PrepareDeviceWindows();
void PreparePasswordWindow();
bool ShowLibraryImportWizard(ImportWizardState& state);
