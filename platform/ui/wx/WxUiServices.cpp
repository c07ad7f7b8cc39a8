#include "platform/ui/wx/WxUiServices.h"

#include <dlfcn.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/module.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <atomic>
#include <exception>
#include <thread>

#include "platform/ui/WorkerHost.h"
#include "platform/ui/wx/FileChooserSettle.h"
#include "platform/ui/wx/ProgressDialog.h"
#include "platform/ui/wx/UiThread.h"
#include "platform/ui/wx/WxMessageBox.h"
#include "platform/ui/wx/WxText.h"

namespace qm::ui {

namespace {

void Wipe(wxString& text) {
  for (auto it = text.begin(); it != text.end(); ++it) *it = wxUniChar(0);
  text.clear();
}

// What the job reported, handed from the worker to the UI thread. Only the UI thread
// touches the view; `alive` turns false there before the view is destroyed, so updates
// and questions still queued afterwards do nothing.
struct ProgressState {
  std::mutex mutex;
  DWORD lower = 0, upper = 100, pos = 0;
  std::u16string text;
  bool cancelEnabled = true;
  bool rangeDirty = false, posDirty = false, textDirty = false, cancelDirty = false;
  bool updatePosted = false;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> done{false};

  // UI thread only.
  bool alive = true;
  ProgressView* view = nullptr;
  wxEventLoopBase* loop = nullptr;

  // Applies the reports gathered since the last call; ends the loop once the job is done.
  void Refresh() {
    if (!alive) return;
    {
      std::lock_guard lock(mutex);
      updatePosted = false;
      if (rangeDirty) view->SetRange(lower, upper);
      if (rangeDirty || posDirty) view->SetPos(pos);
      if (textDirty) view->SetText(text);
      if (cancelDirty) view->EnableCancel(cancelEnabled);
      rangeDirty = posDirty = textDirty = cancelDirty = false;
    }
    // Only the innermost loop may be left: a question box may still be open over the window.
    if (done && loop && wxEventLoopBase::GetActive() == loop) loop->ScheduleExit();
  }
};

// The job's side: records reports and posts one refresh at a time to the UI thread.
class WxProgressContext : public ProgressContext {
 public:
  explicit WxProgressContext(std::shared_ptr<ProgressState> state) : state_(std::move(state)) {}

  void SetRange(DWORD lower, DWORD upper) override {
    Update([&](ProgressState& s) {
      s.lower = lower;
      s.upper = upper;
      s.rangeDirty = true;
    });
  }
  void SetPos(DWORD pos) override {
    Update([&](ProgressState& s) {
      s.pos = pos;
      s.posDirty = true;
    });
  }
  void SetText(std::u16string_view text) override {
    Update([&](ProgressState& s) {
      s.text = std::u16string(text);
      s.textDirty = true;
    });
  }
  bool Cancelled() const override { return state_->cancelled; }
  void EnableCancel(bool enable) override {
    Update([&](ProgressState& s) {
      s.cancelEnabled = enable;
      s.cancelDirty = true;
    });
  }
  std::future<int> Ask(std::u16string text, std::u16string caption, UINT style) override {
    auto answer = std::make_shared<std::promise<int>>();
    std::future<int> future = answer->get_future();
    wxTheApp->CallAfter([state = state_, answer, text = std::move(text), caption = std::move(caption), style] {
      if (!state->alive) {
        answer->set_value(CancelAnswer(style));
        return;
      }
      state->Refresh();  // show the latest progress behind the question
      answer->set_value(ShowMessageBox(&state->view->Dialog(), text, caption, style));
    });
    return future;
  }

  void Finish() {
    state_->done = true;
    PostRefresh();
  }

 private:
  template <typename F>
  void Update(F change) {
    bool post;
    {
      std::lock_guard lock(state_->mutex);
      change(*state_);
      post = !state_->updatePosted;
      state_->updatePosted = true;
    }
    if (post) PostRefresh();
  }
  void PostRefresh() {
    wxTheApp->CallAfter([state = state_] { state->Refresh(); });
  }

  std::shared_ptr<ProgressState> state_;
};

// Runs a job from a thread other than the UI thread: no window, questions carried to the UI thread.
class BackgroundHost : public WorkerHost {
 public:
  explicit BackgroundHost(WxUiServices& services) : services_(services) {}

 protected:
  int AnswerQuestion(const std::u16string& text, const std::u16string& caption, UINT style) override {
    return services_.MessageBox(text, caption, style);
  }

 private:
  WxUiServices& services_;
};

}  // namespace

void WxUiServices::RegisterSecretDialog(SecretKind kind, SecretDialog dialog) {
  std::lock_guard lock(mutex_);
  secretDialogs_[kind] = std::move(dialog);
}

void WxUiServices::RegisterProgressDialog(const std::string& key, ProgressDialogFactory factory) {
  std::lock_guard lock(mutex_);
  progressDialogs_[key] = std::move(factory);
}

wxWindow* WxUiServices::Parent() const {
  std::lock_guard lock(mutex_);
  if (parent_) return parent_;
  return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

int WxUiServices::MessageBox(std::u16string_view text, std::u16string_view caption, UINT style) {
  return CallOnUiThread([&] { return ShowMessageBox(Parent(), text, caption, style); });
}

wxString WxUiServices::FilterWildcard(const std::vector<FileFilter>& filters) {
  if (filters.empty()) return wxFileSelectorDefaultWildcardStr;
  wxString wildcard;
  for (const FileFilter& filter : filters) {
    if (!wildcard.empty()) wildcard += '|';
    wildcard += ToWx(filter.description) + '|' + ToWx(filter.pattern);
  }
  return wildcard;
}

std::optional<std::filesystem::path> WxUiServices::ShowFileDialog(const FileChoice& choice) {
  long style = choice.save ? wxFD_SAVE : wxFD_OPEN;
  if (choice.save && choice.overwritePrompt) style |= wxFD_OVERWRITE_PROMPT;
  if (!choice.save && choice.mustExist) style |= wxFD_FILE_MUST_EXIST;
  wxFileDialog dialog(Parent(), ToWx(choice.title), wxString::FromUTF8(choice.defaultFolder.string()),
                      ToWx(choice.defaultName), FilterWildcard(choice.filters), style);
  if (choice.filterIndex < choice.filters.size()) dialog.SetFilterIndex(static_cast<int>(choice.filterIndex));
  const int answer = dialog.ShowModal();
  SettleFileChooser(dialog);
  if (answer != wxID_OK) return std::nullopt;
  wxString chosen = dialog.GetPath();
  // The GTK chooser may report only folder and name (e.g. when the path was set, not picked).
  if (chosen.empty() && !dialog.GetFilename().empty()) {
    chosen = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
  }
  if (chosen.empty()) return std::nullopt;
  const wxScopedCharBuffer path = chosen.utf8_str();
  return WithDefaultExtension(std::filesystem::path(std::string(path.data(), path.length())), choice);
}

std::optional<std::filesystem::path> WxUiServices::ChooseFile(const FileChoice& choice) {
  return CallOnUiThread([&] { return ShowFileDialog(choice); });
}

std::optional<std::u16string> WxUiServices::ShowSecret(const SecretRequest& request) {
  SecretDialog custom;
  {
    std::lock_guard lock(mutex_);
    auto it = secretDialogs_.find(request.kind);
    if (it != secretDialogs_.end()) custom = it->second;
  }
  if (custom) return custom(Parent(), request);

  wxPasswordEntryDialog dialog(Parent(), ToWx(request.message), ToWx(request.caption));
  if (request.maxLength > 0) dialog.SetMaxLength(request.maxLength);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  wxString value = dialog.GetValue();
  std::u16string secret = FromWx(value);
  Wipe(value);
  return secret;
}

std::optional<std::u16string> WxUiServices::PromptSecret(const SecretRequest& request) {
  return CallOnUiThread([&] { return ShowSecret(request); });
}

DWORD WxUiServices::RunWithProgress(const ProgressRequest& request, const ProgressJob& job) {
  if (!wxTheApp || !wxIsMainThread()) {
    BackgroundHost host(*this);
    return host.Run(job);
  }

  ProgressDialogFactory factory;
  {
    std::lock_guard lock(mutex_);
    auto it = progressDialogs_.find(request.dialog);
    if (!request.dialog.empty() && it != progressDialogs_.end()) factory = it->second;
  }
  wxWindow* parent = Parent();
  std::unique_ptr<ProgressView> view = factory ? factory(parent, request) : nullptr;
  if (!view) view = std::make_unique<ProgressDialog>(parent, request);

  auto state = std::make_shared<ProgressState>();
  state->view = view.get();
  state->cancelEnabled = request.canCancel;
  view->SetCancelHandler([state] { state->cancelled = true; });
  view->EnableCancel(request.canCancel);

  WxProgressContext context(state);
  DWORD result = 0;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      result = job(context);
    } catch (...) {
      failure = std::current_exception();
    }
    context.Finish();
  });

  // Shown like wxProgressDialog: other windows disabled while a local loop runs, so the
  // job's questions can open their own modal boxes over it.
  wxDialog& dialog = view->Dialog();
  // Refreshes also on a timer, which fires in nested loops too: a loop left open while a
  // question box was up is ended on the next tick.
  wxTimer timer(&dialog);
  dialog.Bind(
      wxEVT_TIMER, [state](wxTimerEvent&) { state->Refresh(); }, timer.GetId());
  timer.Start(200);
  dialog.Show();
  {
    wxWindowDisabler disabler(&dialog);
    wxGUIEventLoop loop;
    state->loop = &loop;
    // The final refresh may already have run (during Show); it could not end a loop not yet running.
    if (!state->done) loop.Run();
    state->loop = nullptr;
  }
  timer.Stop();
  state->Refresh();
  state->alive = false;
  // Should the loop have ended early, the job is asked to stop; its questions, still
  // arriving through CallAfter, are answered "cancel" meanwhile.
  state->cancelled = true;
  while (!state->done) {
    wxTheApp->ProcessPendingEvents();
    wxMilliSleep(10);
  }
  worker.join();
  dialog.Hide();
  view.reset();
  if (failure) std::rethrow_exception(failure);
  return result;
}

}  // namespace qm::ui

namespace {

// Tells the libraries loaded in the process that show windows only inside a wx application
// (libTolvexa.so) that one runs: wx initialises its modules once the application object
// exists and cleans them up (and deletes them) before the application goes. The library
// is not linked here, so its entry is looked up by name; without it nothing happens.
class WxApplicationNotice : public wxModule {
 public:
  ~WxApplicationNotice() override { registered = nullptr; }

  bool OnInit() override {
    Tell(1);
    return true;
  }
  void OnExit() override { Tell(0); }

  static WxApplicationNotice* registered;

 private:
  static void Tell(int runs) {
    using Entry = void (*)(int);
    if (auto entry = reinterpret_cast<Entry>(dlsym(RTLD_DEFAULT, "TolvexaInternal_WxApplicationRuns"))) entry(runs);
  }
};

WxApplicationNotice* WxApplicationNotice::registered = nullptr;

// Registers the module when this code is loaded before wx starts, as in a program; code
// loaded into a running application (such as the library's window companion) has nothing
// to tell. A module that wx never took up is deleted at exit.
struct NoticeRegistration {
  NoticeRegistration() {
    if (wxTheApp != nullptr) return;
    WxApplicationNotice::registered = new WxApplicationNotice;
    wxModule::RegisterModule(WxApplicationNotice::registered);
  }
  ~NoticeRegistration() {
    // Takes the module off wx's list and deletes it.
    if (WxApplicationNotice::registered != nullptr) wxModule::UnregisterModule(WxApplicationNotice::registered);
  }
};

const NoticeRegistration kNoticeRegistration;

}  // namespace

void qm::ui::UseWxApplicationNotice() {}
