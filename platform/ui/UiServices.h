// The one seam through which code that draws no window reaches the user: message
// boxes, questions, file choices, secret prompts and the host for work with progress.
// The program installs the wx implementation at start-up; tests install a scripted
// one. With none installed, questions answer "cancel" and progress work runs on a
// worker thread while the caller waits.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/ui/ProgressContext.h"

namespace qm::ui {

// Message box styles and results, with the values of the Windows message box.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_RTLREADING = 0x100000;
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONMASK = 0xF0;
inline constexpr UINT MB_DEFMASK = 0xF00;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The answer of a message box that the user dismissed without choosing: IDOK for
// MB_OK, IDNO for MB_YESNO (which has no cancel button), IDCANCEL otherwise.
int CancelAnswer(UINT style);

// One entry of a file dialog's type list, e.g. {u"CSV files (*.csv)", u"*.csv"};
// several patterns are separated by ';'.
struct FileFilter {
  std::u16string description = {};
  std::u16string pattern = {};
};

struct FileChoice {
  bool save = false;
  std::u16string title = {};
  std::vector<FileFilter> filters = {};
  std::size_t filterIndex = 0;               // initially selected filter
  std::filesystem::path defaultFolder = {};  // empty: the toolkit's choice
  std::u16string defaultName = {};
  bool overwritePrompt = true;  // save: ask before replacing an existing file
  bool mustExist = true;        // open: only existing files
  // Without a dot: given to a chosen name that has no extension (WithDefaultExtension).
  std::u16string defaultExtension = {};
};

// `chosen` with the choice's default extension when its name has none, as the Windows
// choosers do: "book" becomes "book.csv". An open keeps the name as typed when only that
// file exists.
std::filesystem::path WithDefaultExtension(const std::filesystem::path& chosen, const FileChoice& choice);

enum class SecretKind { Password, Passcode };

// A password or passcode prompt. `attempt` counts from 1, so a dialog can say that
// an earlier entry was wrong.
struct SecretRequest {
  SecretKind kind = SecretKind::Password;
  std::u16string caption = {};
  std::u16string message = {};
  std::size_t maxLength = 0;  // 0: no limit
  int attempt = 1;
};

// Work shown with a progress window. `dialog` names a progress window a module has
// registered with the wx services (empty: the built-in one).
struct ProgressRequest {
  std::u16string caption = {};
  std::u16string text = {};
  bool canCancel = true;
  std::string dialog = {};
};

using ProgressJob = std::function<DWORD(ProgressContext&)>;

class UiServices {
 public:
  virtual ~UiServices() = default;
  // Shows a message box; returns IDOK, IDCANCEL, IDYES or IDNO.
  virtual int MessageBox(std::u16string_view text, std::u16string_view caption, UINT style) = 0;
  // Lets the user pick a file; nothing when cancelled.
  virtual std::optional<std::filesystem::path> ChooseFile(const FileChoice& choice) = 0;
  // Asks for a password or passcode; nothing when cancelled. The caller wipes the
  // returned text when done with it.
  virtual std::optional<std::u16string> PromptSecret(const SecretRequest& request) = 0;
  // Runs `job` on a worker thread while showing its progress (on the calling thread when
  // there is nothing to show); returns the job's result.
  // The calling thread waits (serving the job's questions) until the job returns.
  virtual DWORD RunWithProgress(const ProgressRequest& request, const ProgressJob& job) = 0;

  // A yes/no/cancel question: MessageBox with MB_YESNOCANCEL and the given icon and default button.
  int AskYesNoCancel(std::u16string_view text, std::u16string_view caption, UINT extraStyle = MB_ICONQUESTION) {
    return MessageBox(text, caption, MB_YESNOCANCEL | (extraStyle & ~MB_TYPEMASK));
  }
};

// The installed services, or the no-GUI default when none is installed.
UiServices& Services();
// Installs `services` (not owned) and returns the previous one; nullptr restores the default.
UiServices* InstallServices(UiServices* services);

// Installs services for a scope and restores the previous ones at its end.
class ScopedServices {
 public:
  explicit ScopedServices(UiServices& services) : previous_(InstallServices(&services)) {}
  ~ScopedServices() { InstallServices(previous_); }
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

 private:
  UiServices* previous_;
};

}  // namespace qm::ui
