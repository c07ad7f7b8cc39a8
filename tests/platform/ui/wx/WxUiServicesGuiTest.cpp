/*
 * Drives the wx implementation of the UI services through its progress jobs, secret prompts and
 * file chooser. The fixture puts its own service object behind Services(), and a registered
 * RecordingView writes what the host sends it into a ViewLog, which the tests read once the run is
 * over. Jobs run beside the UI thread, so a question asked by a job is answered by a wxTEST_DIALOG
 * expectation on the UI thread while the job waits. The last test lets a real file dialog show and
 * closes it from a timer, with a modal hook supplying the dialog pointer.
 */
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "support/WxTestSupport.h"
#include "platform/ui/wx/ProgressDialog.h"
#include "platform/ui/wx/WxUiServices.h"

namespace qm::ui {
namespace {

// A module's own progress window: records what the host shows and can act as the user.
struct ViewLog {
  std::u16string caption;
  // Only the latest values are kept here, while texts and cancelStates below keep each call in
  // order.
  DWORD lower = 0, upper = 0, pos = 0;
  std::vector<std::u16string> texts;
  std::vector<bool> cancelStates;
  bool shownWhileRunning = false;
  // Counts calls of the registered factory, so 0 after a run means that the registered window was
  // not used.
  int created = 0;
};

// The window and the view are one object, so Dialog() returns the view itself. The log is held by
// reference and belongs to the test, which can therefore still read it after the window has gone.
class RecordingView : public wxDialog, public ProgressView {
 public:
  RecordingView(wxWindow* parent, ViewLog& log, DWORD cancelAtPos)
      : wxDialog(parent, wxID_ANY, "Recording"), log_(log), cancelAtPos_(cancelAtPos) {}

  wxDialog& Dialog() override { return *this; }
  void SetRange(DWORD lower, DWORD upper) override {
    log_.lower = lower;
    log_.upper = upper;
  }
  void SetPos(DWORD pos) override {
    log_.pos = pos;
    // Once true it stays true: a later position that arrives while the window is hidden must not
    // erase the evidence.
    log_.shownWhileRunning = log_.shownWhileRunning || IsShown();
    // Plays the user pressing Cancel from inside an update. The default limit 0xFFFFFFFF is the
    // largest DWORD, so the small positions used in these tests never reach it.
    if (pos >= cancelAtPos_) RequestCancel();
  }
  void SetText(const std::u16string& text) override { log_.texts.push_back(text); }
  void EnableCancel(bool enable) override { log_.cancelStates.push_back(enable); }

 private:
  ViewLog& log_;
  DWORD cancelAtPos_;
};

class WxUiServicesTest : public ::testing::Test {
 protected:
  // Must run before the job that names the key "recording". The factory captures this, so several
  // runs in one test add to the same log.
  void Register(DWORD cancelAtPos = 0xFFFFFFFF) {
    services_.RegisterProgressDialog("recording",
                                     [this, cancelAtPos](wxWindow* parent, const ProgressRequest& request) {
                                       ++log_.created;
                                       // The caption is taken from the request because the
                                       // recording window gives itself a fixed title.
                                       log_.caption = request.caption;
                                       return std::make_unique<RecordingView>(parent, log_, cancelAtPos);
                                     });
  }

  // The order of these members matters: scope_ takes services_, so services_ is constructed first
  // and, destruction being in reverse, outlives the scope.
  WxUiServices services_;
  ScopedServices scope_{services_};
  ViewLog log_;
};

TEST_F(WxUiServicesTest, ProgressJobRunsOnAWorkerAndAsksTheUiThread) {
  Register();
  const std::thread::id ui = std::this_thread::get_id();
  std::thread::id worker;
  int answer = 0;
  DWORD result = 0;
  // The lambda writes worker and answer by reference from the other thread. They are read without
  // a lock only after RunWithProgress has returned, when the job has finished.
  wxTEST_DIALOG(result = Services().RunWithProgress(
                    {.caption = u"Sending", .text = u"Sending the address book", .dialog = "recording"},
                    [&](ProgressContext& progress) {
                      worker = std::this_thread::get_id();
                      progress.SetRange(0, 10);
                      for (DWORD i = 0; i <= 10; ++i) progress.SetPos(i);
                      progress.SetText(u"Entry 10 of 10");
                      // Blocks the worker until the UI thread has an answer; the expected wxID_YES
                      // must come back translated to IDYES.
                      answer = progress.AskAndWait(u"The machine is busy. Retry?", u"Quillmate", MB_YESNO);
                      progress.EnableCancel(false);
                      progress.SetText(u"Finishing");
                      return DWORD{42};
                    }),
                wxExpectModal<wxMessageDialog>(wxID_YES).Describe("question from the worker"));
  EXPECT_EQ(result, 42u);
  EXPECT_EQ(answer, IDYES);
  EXPECT_NE(worker, ui);
  EXPECT_EQ(log_.created, 1);
  EXPECT_EQ(log_.caption, u"Sending");
  EXPECT_EQ(log_.upper, 10u);
  EXPECT_EQ(log_.pos, 10u);  // updates may be merged, but the last one always arrives
  EXPECT_TRUE(log_.shownWhileRunning);
  // ASSERT rather than EXPECT, since back() on an empty vector is undefined.
  ASSERT_FALSE(log_.texts.empty());
  EXPECT_EQ(log_.texts.back(), u"Finishing");
  ASSERT_FALSE(log_.cancelStates.empty());
  // The job itself only ever disables Cancel, so a first state of true must come from the host.
  EXPECT_TRUE(log_.cancelStates.front());
  EXPECT_FALSE(log_.cancelStates.back());
}

TEST_F(WxUiServicesTest, CancelFromTheWindowReachesTheJob) {
  Register(5);
  // Reports sent before a question are shown before it, so when the answer comes the
  // window has seen position 5 and its user has pressed Cancel.
  const ProgressJob job = [](ProgressContext& progress) {
    progress.SetRange(0, 1000);
    DWORD i = 0;
    // The upper limit ends the loop even if the cancel never arrives; the result would then be
    // 1000 instead of a hanging test.
    for (; i < 1000 && !progress.Cancelled(); ++i) {
      progress.SetPos(i);
      if (i == 5) progress.AskAndWait(u"Go on?", u"", MB_OK);
    }
    return i;
  };
  DWORD reached = 0;
  wxTEST_DIALOG(reached = Services().RunWithProgress({.dialog = "recording"}, job),
                wxExpectModal<wxMessageDialog>(wxID_OK));
  // Position 5 is sent, the question is answered, ++i makes 6, and only then does the loop test
  // see Cancelled(). Hence 6 is returned although 5 was the last position shown.
  EXPECT_EQ(reached, 6u);
  EXPECT_EQ(log_.pos, 5u);
}

TEST_F(WxUiServicesTest, BuiltInWindowRunsJobsWithoutARegisteredDialog) {
  // A dialog is registered on purpose: neither key below names it, so its creation count must
  // remain 0.
  Register();
  for (const char* key : {"", "unknown"}) {
    SCOPED_TRACE(key);
    DWORD result = Services().RunWithProgress({.caption = u"Copying", .dialog = key}, [](ProgressContext& progress) {
      progress.SetRange(0, 3);
      progress.SetPos(3);
      return DWORD{5};
    });
    EXPECT_EQ(result, 5u);
  }
  EXPECT_EQ(log_.created, 0);
}

TEST_F(WxUiServicesTest, ImmediateJobAndThrowingJobEndTheWindow) {
  Register();
  EXPECT_EQ(Services().RunWithProgress({.dialog = "recording"}, [](ProgressContext&) { return DWORD{1}; }), 1u);
  // The exception is thrown in the job and must surface in the caller of RunWithProgress. The
  // explicit return type is needed because a body that only throws would be deduced as void.
  EXPECT_THROW(Services().RunWithProgress({.dialog = "recording"},
                                          [](ProgressContext&) -> DWORD { throw std::runtime_error("lost"); }),
               std::runtime_error);
  EXPECT_EQ(log_.created, 2);
}

TEST_F(WxUiServicesTest, ProgressFromAWorkerThreadRunsWithoutWindowAndAsksTheUiThread) {
  Register();
  int answer = 0;
  // The test's thread has to keep pumping events while the other thread runs the job, because the
  // question is shown here; waiting directly on run.get() would leave both sides waiting. The
  // launch::async policy matters too: a deferred future would never report ready to the polling
  // wait.
  wxTEST_DIALOG(
      {
        std::future<DWORD> run = std::async(std::launch::async, [&] {
          return Services().RunWithProgress({.dialog = "recording"}, [&](ProgressContext& progress) {
            answer = progress.AskAndWait(u"Continue?", u"Quillmate", MB_OKCANCEL);
            return DWORD{9};
          });
        });
        ASSERT_TRUE(
            test::PumpEventsUntil([&] { return run.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        EXPECT_EQ(run.get(), 9u);
      },
      wxExpectModal<wxMessageDialog>(wxID_OK));
  EXPECT_EQ(answer, IDOK);
  // The request names a registered dialog, yet a call from a worker thread creates none.
  EXPECT_EQ(log_.created, 0);
}

TEST(ProgressDialogTest, GaugeFollowsAnyRangeAndCancelIsRequestedOnce) {
  ProgressDialog dialog(nullptr, {.caption = u"Reading", .text = u"Reading"});
  // The gauge is expected to run from 0 to 1000 whatever the range: 50 of 0..100 gives 500. In the
  // second case 2000000000 * 1000 does not fit in 32 bits, so the scaling needs wider arithmetic.
  // Positions outside the range are held at the ends, and an empty range gives 0 rather than a
  // division by zero.
  struct Case {
    DWORD lower, upper, pos;
    int expected;
  } const cases[] = {
      {0, 100, 50, 500},  {0, 4000000000u, 2000000000u, 500}, {10, 20, 5, 0},  // below the range
      {10, 20, 25, 1000},                                                      // above the range
      {7, 7, 7, 0},                                                            // empty range
  };
  for (const Case& c : cases) {
    dialog.SetRange(c.lower, c.upper);
    dialog.SetPos(c.pos);
    EXPECT_EQ(dialog.Gauge()->GetValue(), c.expected) << c.lower << ".." << c.upper << " at " << c.pos;
  }
  dialog.SetText(u"50 & more");
  // GetLabelText drops mnemonic markers, so the ampersand is still there only if SetText escaped
  // it.
  EXPECT_EQ(dialog.TextControl()->GetLabelText(), "50 & more");

  int requests = 0;
  dialog.SetCancelHandler([&] { ++requests; });
  // Hands the event straight to the button's handler, so the test needs neither a mouse nor a
  // visible window.
  auto click = [&] {
    wxCommandEvent event(wxEVT_BUTTON, wxID_CANCEL);
    event.SetEventObject(dialog.CancelButton());
    dialog.CancelButton()->GetEventHandler()->ProcessEvent(event);
  };
  dialog.EnableCancel(false);
  click();
  EXPECT_EQ(requests, 0);
  dialog.EnableCancel(true);
  click();
  click();
  // Closing is another way to ask for a cancel. After the ignored click and two enabled ones, the
  // count must still be 1.
  dialog.Close();
  EXPECT_EQ(requests, 1);
}

// Answers a password prompt by typing into it.
class TypePassword : public wxExpectModalBase<wxPasswordEntryDialog, TypePassword> {
 public:
  explicit TypePassword(const wxString& value) : value_(value) {}

 protected:
  // The returned id becomes the result of ShowModal, so the prompt ends without waiting for a
  // person.
  int OnInvoked(wxPasswordEntryDialog* dialog) const override {
    dialog->SetValue(value_);
    return wxID_OK;
  }

 private:
  wxString value_;
};

TEST_F(WxUiServicesTest, SecretPromptsUseTheRegisteredDialogOfTheirKind) {
  SecretRequest seen;
  services_.RegisterSecretDialog(SecretKind::Passcode, [&](wxWindow*, const SecretRequest& request) {
    // Copied so that the request can be examined after the prompt has returned.
    seen = request;
    return std::optional<std::u16string>(u"0042");
  });
  auto passcode = Services().PromptSecret(
      {.kind = SecretKind::Passcode, .caption = u"Passcode", .message = u"Enter", .maxLength = 4, .attempt = 2});
  EXPECT_EQ(passcode, u"0042");
  EXPECT_EQ(seen.caption, u"Passcode");
  EXPECT_EQ(seen.maxLength, 4u);
  EXPECT_EQ(seen.attempt, 2);

  // No dialog registered for passwords: the built-in prompt.
  std::optional<std::u16string> password;
  wxTEST_DIALOG(password = Services().PromptSecret({.kind = SecretKind::Password, .caption = u"Password"}),
                TypePassword(wxString::FromUTF8("s\xc3\xa9same")));
  EXPECT_EQ(password, u"s\u00e9same");
  // password still holds the earlier answer here, so the check below also proves that a cancelled
  // prompt replaces it with nothing.
  wxTEST_DIALOG(password = Services().PromptSecret({.kind = SecretKind::Password}),
                wxExpectDismissableModal<wxPasswordEntryDialog>(wxID_CANCEL));
  EXPECT_FALSE(password.has_value());
}

// Picks a file and remembers how the dialog was set up.
class PickFile : public wxExpectModalBase<wxFileDialog, PickFile> {
 public:
  PickFile(const wxString& path, wxFileDialog** seen) : path_(path), seen_(seen) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    *seen_ = dialog;
    EXPECT_EQ(dialog->GetMessage(), "Export");
    EXPECT_EQ(dialog->GetWildcard(), "CSV files (*.csv)|*.csv|All files (*.*)|*");
    // The index counts from zero, so 1 selects "All files", the second description and pattern
    // pair in the wildcard.
    EXPECT_EQ(dialog->GetFilterIndex(), 1);
    EXPECT_TRUE(dialog->HasFlag(wxFD_SAVE));
    EXPECT_TRUE(dialog->HasFlag(wxFD_OVERWRITE_PROMPT));
    dialog->SetPath(path_);
    return wxID_OK;
  }

 private:
  wxString path_;
  wxFileDialog** seen_;
};

TEST_F(WxUiServicesTest, FileChoiceReturnsThePickedPathOrNothing) {
  FileChoice choice{.save = true,
                    .title = u"Export",
                    .filters = {{u"CSV files (*.csv)", u"*.csv"}, {u"All files (*.*)", u"*"}},
                    .filterIndex = 1,
                    .defaultName = u"book.csv"};
  std::optional<std::filesystem::path> picked;
  wxFileDialog* seen = nullptr;
  // The literal is split because a hex escape takes in every hex digit that follows: the c of
  // "cher" would otherwise become part of \xbc.
  const std::string path =
      "/tmp/b\xc3\xbc"
      "cher.csv";  // UTF-8
  wxTEST_DIALOG(picked = Services().ChooseFile(choice), PickFile(wxString::FromUTF8(path), &seen));
  // Only compared with null, to prove that the expectation ran; the dialog itself may already be
  // destroyed.
  EXPECT_NE(seen, nullptr);
  EXPECT_EQ(picked, std::filesystem::path(path));

  wxTEST_DIALOG(picked = Services().ChooseFile({.title = u"Open"}), wxExpectModal<wxFileDialog>("", wxID_CANCEL));
  EXPECT_FALSE(picked.has_value());
  EXPECT_EQ(WxUiServices::FilterWildcard({}), wxFileSelectorDefaultWildcardStr);
}

// Remembers the dialog being shown, and lets it show.
class ShownDialog : public wxModalDialogHook {
 public:
  ShownDialog() { Register(); }
  ~ShownDialog() override { Unregister(); }
  wxDialog* dialog = nullptr;

 protected:
  // Called before the dialog shows. wxID_NONE lets ShowModal go on, whereas another value would be
  // returned in place of showing it.
  int Enter(wxDialog* shown) override {
    dialog = shown;
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { dialog = nullptr; }
};

// A person who presses Escape the moment the file chooser shows closes it before the toolkit
// has done with the name it opened with; nothing of the closed chooser may run afterwards
// (the toolkit's critical would end this test).
TEST_F(WxUiServicesTest, AFileDialogClosedAtOnceLeavesNothingRunningOnIt) {
  for (int i = 0; i < 3; ++i) {
    ShownDialog shown;
    int ticks = 0;
    bool pressed = false;
    wxTimer escape;
    escape.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      // Enter stores the pointer before the window is visible, so both tests are needed; ticks
      // counts only from the moment the dialog is on screen.
      if (shown.dialog == nullptr || !shown.dialog->IsShown()) return;
      ++ticks;
      if (ticks == 1) {
        // Raised one tick before the key is sent, since a simulated key goes to whichever window
        // has the focus.
        shown.dialog->Raise();
      } else if (ticks == 2) {
        pressed = true;
        wxUIActionSimulator().Char(WXK_ESCAPE);
      } else if (ticks == 500) {
        shown.dialog->EndModal(wxID_OK);  // the key never reached it: fails below
      }
    });
    // Must start before ChooseFile, which blocks; the ticks are then delivered by the dialog's own
    // modal loop. At 10 ms each, the fallback at tick 500 comes after about five seconds.
    escape.Start(10);
    const std::optional<std::filesystem::path> picked =
        Services().ChooseFile({.save = true, .title = u"Export", .defaultName = u"book.csv"});
    escape.Stop();
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(picked.has_value());
    // The condition is never true, so events are pumped for the whole 600 ms, which gives late
    // work left by the closed dialog its chance to run.
    test::PumpEventsUntil([] { return false; }, std::chrono::milliseconds(600));
  }
}

}  // namespace
}  // namespace qm::ui
