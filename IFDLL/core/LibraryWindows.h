// The library's windows (progress, passcode and password prompts, the localised dialog
// bases, the import wizard and its dialogs, the LDAP settings) live in a companion library,
// libTolvexaWindows.so beside libTolvexa.so, so that a process that shows no window never
// loads wx or GTK. The companion is loaded on first use, and only in a process that runs a
// wx application: anywhere else no window could be shown, and the library behaves as with
// no window system at all (questions and prompts get the cancel answer, machine operations
// run without a progress window on the caller's thread, the import wizard does not open).
//
// The companion carries its own copy of the library's code; before each export that may
// show a window, the calling thread's language and the help file are handed over to it.
#pragma once

#include "platform/base/WinTypes.h"

struct ImportWizardState;
namespace qm::ui {
class UiServices;
}

// What the companion offers; its entry point "TolvexaWindows_Api" returns it.
struct TolvexaWindowsApi {
  unsigned version;
  // Takes the calling thread's language and the help file over into the companion.
  void (*prepare)(LANGID language, const char16_t* helpFile);
  // The companion's wx services, installed there first when a wx application runs; null
  // without one.
  qm::ui::UiServices* (*attachServices)();
  // Registers the progress and passcode windows, and the password window, with them.
  void (*registerDeviceWindows)();
  void (*registerPasswordPrompt)();
  // Runs the import wizard modally on the UI thread; false when it cannot be shown.
  bool (*showImportWizard)(ImportWizardState& state);
};

inline constexpr unsigned kTolvexaWindowsApiVersion = 1;
inline constexpr char kTolvexaWindowsEntry[] = "TolvexaWindows_Api";

// The companion, loaded when needed; null when no window can be shown in this process.
// Defined twice: by the shared library (loads the companion) and by the static build of
// the library's code that the tests use (the windows are linked in).
const TolvexaWindowsApi* FindLibraryWindows();

// Calls for the exports: each does nothing when no window can be shown.
// Lets the library ask its questions and prompts with wx windows (its own facade then
// uses the companion's wx services).
void AttachLibraryWindows();
void PrepareDeviceWindows();
void PreparePasswordWindow();
bool ShowLibraryImportWizard(ImportWizardState& state);
