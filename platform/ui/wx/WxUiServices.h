// The wx implementation of UiServices, installed by programs at start-up. Calls from a
// worker thread are carried to the UI thread (CallAfter) and wait for the answer.
// Modules can register their own dialogs for secret prompts and progress windows.
#pragma once

#include <wx/window.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ui/UiServices.h"
#include "platform/ui/wx/ProgressView.h"

namespace qm::ui {

class WxUiServices : public UiServices {
 public:
  // Shows the prompt over `parent`; nothing when cancelled.
  using SecretDialog = std::function<std::optional<std::u16string>(wxWindow* parent, const SecretRequest&)>;
  using ProgressDialogFactory = std::function<std::unique_ptr<ProgressView>(wxWindow* parent, const ProgressRequest&)>;

  // `parent` is the owner of the windows shown; null means the application's top window.
  explicit WxUiServices(wxWindow* parent = nullptr) : parent_(parent) {}

  // Replaces the built-in prompt for `kind` (the built-in one is a wxPasswordEntryDialog).
  void RegisterSecretDialog(SecretKind kind, SecretDialog dialog);
  // Progress requests whose `dialog` equals `key` show the factory's window.
  void RegisterProgressDialog(const std::string& key, ProgressDialogFactory factory);

  int MessageBox(std::u16string_view text, std::u16string_view caption, UINT style) override;
  std::optional<std::filesystem::path> ChooseFile(const FileChoice& choice) override;
  std::optional<std::u16string> PromptSecret(const SecretRequest& request) override;
  // Call on the UI thread; from another thread the job runs without a window.
  DWORD RunWithProgress(const ProgressRequest& request, const ProgressJob& job) override;

  // wxFileDialog wildcard for a filter list ("desc|pattern|desc|pattern").
  static wxString FilterWildcard(const std::vector<FileFilter>& filters);

 private:
  wxWindow* Parent() const;
  std::optional<std::u16string> ShowSecret(const SecretRequest& request);
  std::optional<std::filesystem::path> ShowFileDialog(const FileChoice& choice);

  mutable std::mutex mutex_;
  wxWindow* parent_;
  std::map<SecretKind, SecretDialog> secretDialogs_;
  std::map<std::string, ProgressDialogFactory> progressDialogs_;
};

// This file's wx module tells libraries loaded with the program (libTolvexa.so) that a wx
// application runs. A program that uses WxUiServices has it; any other wx program that
// wants the library's windows calls this (it does nothing) so that the module is linked.
void UseWxApplicationNotice();

}  // namespace qm::ui
