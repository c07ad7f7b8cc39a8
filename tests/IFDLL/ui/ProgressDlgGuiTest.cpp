#include <gtest/gtest.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/toplevel.h>

#include <chrono>
#include <functional>
#include <string>

#include "IFDLL/core/L10N.h"
#include "IFDLL/device/ProgressRun.h"
#include "IFDLL/resources/DeviceResource.h"
#include "IFDLL/ui/ProgressDlg.h"
#include "Tolvexa.h"
#include "platform/base/Clock.h"
#include "support/ManualClock.h"

namespace {

using namespace qm::ui;
using namespace std::chrono_literals;

void Click(CProgressDlg& dialog) {
  wxWindow* cancel = dialog.GetDlgItem(IDCANCEL);
  wxCommandEvent event(wxEVT_BUTTON, cancel->GetId());
  event.SetEventObject(cancel);
  cancel->GetEventHandler()->ProcessEvent(event);
}

// Brings the buttons up to date as wx does when idle, then tells whether Cancel is offered.
bool CancelEnabled(CProgressDlg& dialog) {
  dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  return dialog.GetDlgItem(IDCANCEL)->IsEnabled();
}

class ProgressDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { Abif_Initialize(1033); }

  qmtest::ManualClock m_clock;
  qm::ScopedClock m_useClock{m_clock};
};

TEST_F(ProgressDlgTest, BuiltFromItsTemplate) {
  CProgressDlg dialog;
  ASSERT_TRUE(dialog.IsBuilt());
  EXPECT_EQ(dialog.TemplateId(), IDD_PROGRESS);
  EXPECT_EQ(dialog.GetTitle(), "Please wait...");
  for (UINT id : {IDC_PROGRESS_STATUS, IDC_PROGRESS_PERCENT, IDC_PROGRESS_TIME_LEFT, UINT{IDCANCEL}}) {
    EXPECT_NE(dialog.GetDlgItem(id), nullptr) << id;
  }
  EXPECT_NE(dialog.FindControl<wxGauge>(IDC_PROGRESS_BAR), nullptr);
}

TEST_F(ProgressDlgTest, CancelComesHalfASecondAfterShowingAndReadsCanceling) {
  CProgressDlg dialog;
  int requests = 0;
  dialog.SetCancelHandler([&] { ++requests; });
  // The delay counts from showing the window, not from making it.
  m_clock.Advance(2s);
  dialog.Show();
  dialog.SetText(u"Reading...");
  EXPECT_FALSE(CancelEnabled(dialog));
  // Cancel is neither offered nor acts in the first 500 ms.
  m_clock.Advance(499ms);
  EXPECT_FALSE(CancelEnabled(dialog));
  Click(dialog);
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(dialog.GetDlgItemText(IDC_PROGRESS_STATUS), u"Reading...");
  m_clock.Advance(1ms);
  ASSERT_TRUE(CancelEnabled(dialog));

  Click(dialog);
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(dialog.IsCancelRequested());
  EXPECT_EQ(dialog.GetDlgItemText(IDC_PROGRESS_STATUS), u"Canceling...");
  EXPECT_FALSE(CancelEnabled(dialog));
  // It stays disabled, and a further Escape asks nothing more.
  dialog.EnableCancel(true);
  Click(dialog);
  EXPECT_FALSE(CancelEnabled(dialog));
  EXPECT_EQ(requests, 1);
  dialog.Hide();
}

TEST_F(ProgressDlgTest, WritePhaseWithdrawsCancelForGood) {
  CProgressDlg dialog;
  int requests = 0;
  dialog.SetCancelHandler([&] { ++requests; });
  dialog.Show();
  dialog.EnableCancel(false);
  m_clock.Advance(800ms);
  EXPECT_FALSE(CancelEnabled(dialog));
  Click(dialog);
  EXPECT_EQ(requests, 0);
  dialog.Hide();
}

// Offered again after being withdrawn (the next machine of a write to several), Cancel
// still waits for the end of the first 500 ms, and comes at once after them.
TEST_F(ProgressDlgTest, CancelOfferedAgainKeepsTheFirstHalfSecond) {
  CProgressDlg dialog;
  int requests = 0;
  dialog.SetCancelHandler([&] { ++requests; });
  dialog.Show();
  dialog.EnableCancel(false);
  m_clock.Advance(300ms);
  dialog.EnableCancel(true);
  EXPECT_FALSE(CancelEnabled(dialog));
  m_clock.Advance(200ms);
  EXPECT_TRUE(CancelEnabled(dialog));
  dialog.EnableCancel(false);
  EXPECT_FALSE(CancelEnabled(dialog));
  dialog.EnableCancel(true);
  ASSERT_TRUE(CancelEnabled(dialog));
  Click(dialog);
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(dialog.GetDlgItemText(IDC_PROGRESS_STATUS), u"Canceling...");
  dialog.Hide();
}

TEST_F(ProgressDlgTest, PercentAndTimeLeftFollowTheStepsAndTheClock) {
  CProgressDlg dialog;
  dialog.Show();
  // The estimate measures from the start of the count, not from showing the window.
  m_clock.Advance(10s);
  dialog.SetRange(0, 12);
  dialog.SetPos(0);
  EXPECT_EQ(dialog.GetDlgItemText(IDC_PROGRESS_PERCENT), u"0%");
  // Before the first step nothing is estimated.
  EXPECT_EQ(dialog.GetDlgItemText(IDC_PROGRESS_TIME_LEFT), u"");
  EXPECT_EQ(dialog.FindControl<wxGauge>(IDC_PROGRESS_BAR)->GetValue(), 0);

  struct Case {
    std::chrono::milliseconds advance;
    DWORD pos;
    std::u16string percent, timeLeft;
    int gauge;
  } const cases[] = {
      // 3 steps in 3 s: 9 steps left take 9 s.
      {3s, 3, u"25%", u"Estimated time to complete: 9 seconds", 250},
      // 4 steps in 4.001 s: 8 steps left take 8.002 s, shown rounded up.
      {1001ms, 4, u"33%", u"Estimated time to complete: 9 seconds", 333},
      // 9 steps in 12.001 s: 3 steps left take 4000 ms in whole milliseconds.
      {8s, 9, u"75%", u"Estimated time to complete: 4 seconds", 750},
      {0ms, 12, u"100%", u"Estimated time to complete: 0 seconds", 1000},
  };
  for (const Case& c : cases) {
    m_clock.Advance(c.advance);
    dialog.SetPos(c.pos);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_PROGRESS_PERCENT), c.percent) << c.pos;
    EXPECT_EQ(dialog.GetDlgItemText(IDC_PROGRESS_TIME_LEFT), c.timeLeft) << c.pos;
    EXPECT_EQ(dialog.FindControl<wxGauge>(IDC_PROGRESS_BAR)->GetValue(), c.gauge) << c.pos;
  }
  dialog.Hide();
}

// The open progress window of a run, if any.
CProgressDlg* OpenProgress() {
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* dialog = dynamic_cast<CProgressDlg*>(window); dialog && dialog->IsShown()) return dialog;
  }
  return nullptr;
}

// What the workers saw; written on the worker thread, read after the run has ended.
struct WorkerLog {
  bool cancelSeen = false;
  bool writePhase = false;
};
WorkerLog g_worker;

// The workers stop at a question of theirs; while it is up (the host first brings the
// window up to date with every report sent before it) the test looks at the window behind
// it and acts as the user would.
constexpr char16_t kQuestion[] = u"Go on?";

// Reports four steps, asks, then looks for the user's Cancel.
void StepsThenQuestion(CProgressRun& run, _DEVPARAM& param) {
  run.SetStatusText(IDS_READING);
  run.BeginSteps(4);
  for (DWORD step = 1; step <= 4; ++step) run.SetStep(step);
  run.Ask(kQuestion, u"Quillmate", MB_OK);
  g_worker.cancelSeen = run.IsCancelRequested();
  param.dwResult = g_worker.cancelSeen ? ABIF_ERR_CANCELED : ABIF_OK;
}

// Starts writing at once and asks; Cancel must stay disabled meanwhile.
void WriteThenQuestion(CProgressRun& run, _DEVPARAM& param) {
  run.SetStatusText(IDS_UPDATING);
  run.BeginSteps(2);
  run.EnterWritePhase();
  run.Ask(kQuestion, u"Quillmate", MB_OK);
  run.SetStep(2);
  g_worker.writePhase = run.IsWritePhase();
  g_worker.cancelSeen = run.IsCancelRequested();
  param.dwResult = ABIF_OK;
}

// Writes and asks; ends the write phase (as between two machines) and asks again, then
// looks for the user's Cancel.
void WriteEndThenQuestion(CProgressRun& run, _DEVPARAM& param) {
  run.SetStatusText(IDS_UPDATING);
  run.BeginSteps(2);
  run.EnterWritePhase();
  run.Ask(kQuestion, u"Quillmate", MB_OK);
  run.SetStep(1);
  run.LeaveWritePhase();
  run.Ask(kQuestion, u"Quillmate", MB_OK);
  g_worker.writePhase = run.IsWritePhase();
  g_worker.cancelSeen = run.IsCancelRequested();
  param.dwResult = g_worker.cancelSeen ? ABIF_ERR_CANCELED : ABIF_OK;
}

// Answers the worker's question with OK after running `look`.
class WhileAsked : public wxExpectModalBase<wxMessageDialog, WhileAsked> {
 public:
  explicit WhileAsked(std::function<void()> look) : m_look(std::move(look)) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    EXPECT_EQ(dialog->GetMessage(), "Go on?");
    m_look();
    return wxID_OK;
  }

 private:
  std::function<void()> m_look;
};

class ProgressRunTest : public ProgressDlgTest {
 protected:
  void SetUp() override {
    ProgressDlgTest::SetUp();
    CProgressDlg::RegisterWithServices();
    g_worker = WorkerLog{};
  }
};

TEST_F(ProgressRunTest, RunShowsTheWindowAndCancelReachesTheWorker) {
  std::u16string status, percent;
  bool offeredAtOnce = true;
  bool offeredAfterDelay = false;
  _DEVPARAM param;
  CProgressRun run(&StepsThenQuestion, param, true);
  int result = 0;
  wxTEST_DIALOG(result = run.DoModal(), WhileAsked([&] {
                  CProgressDlg* dialog = OpenProgress();
                  ASSERT_NE(dialog, nullptr);
                  status = dialog->GetDlgItemText(IDC_PROGRESS_STATUS);
                  percent = dialog->GetDlgItemText(IDC_PROGRESS_PERCENT);
                  offeredAtOnce = CancelEnabled(*dialog);
                  m_clock.Advance(std::chrono::milliseconds(CProgressDlg::kCancelDelayMs));
                  offeredAfterDelay = CancelEnabled(*dialog);
                  Click(*dialog);
                }));
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(status, u"Reading...");
  EXPECT_EQ(percent, u"100%");
  EXPECT_FALSE(offeredAtOnce);
  EXPECT_TRUE(offeredAfterDelay);
  EXPECT_TRUE(g_worker.cancelSeen);
  EXPECT_EQ(param.dwResult, ABIF_ERR_CANCELED);
  EXPECT_EQ(OpenProgress(), nullptr);
}

TEST_F(ProgressRunTest, WritePhaseKeepsCancelDisabled) {
  std::u16string status;
  bool everEnabled = true;
  _DEVPARAM param;
  CProgressRun run(&WriteThenQuestion, param, true);
  int result = 0;
  wxTEST_DIALOG(result = run.DoModal(), WhileAsked([&] {
                  CProgressDlg* dialog = OpenProgress();
                  ASSERT_NE(dialog, nullptr);
                  status = dialog->GetDlgItemText(IDC_PROGRESS_STATUS);
                  everEnabled = CancelEnabled(*dialog);
                  m_clock.Advance(std::chrono::milliseconds(CProgressDlg::kCancelDelayMs + 400));
                  everEnabled = everEnabled || CancelEnabled(*dialog);
                  Click(*dialog);
                }));
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(status, u"Updating...");
  EXPECT_FALSE(everEnabled);
  EXPECT_TRUE(g_worker.writePhase);
  EXPECT_FALSE(g_worker.cancelSeen);
}

TEST_F(ProgressRunTest, CancelComesBackWhenTheWritePhaseEnds) {
  bool duringWrite = true;
  bool afterWrite = false;
  _DEVPARAM param;
  CProgressRun run(&WriteEndThenQuestion, param, true);
  int result = 0;
  wxTEST_DIALOG(result = run.DoModal(), WhileAsked([&] {
                  CProgressDlg* dialog = OpenProgress();
                  ASSERT_NE(dialog, nullptr);
                  m_clock.Advance(std::chrono::milliseconds(CProgressDlg::kCancelDelayMs + 400));
                  duringWrite = CancelEnabled(*dialog);
                }),
                WhileAsked([&] {
                  CProgressDlg* dialog = OpenProgress();
                  ASSERT_NE(dialog, nullptr);
                  afterWrite = CancelEnabled(*dialog);
                  if (afterWrite) Click(*dialog);
                }));
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(duringWrite);
  EXPECT_TRUE(afterWrite);
  EXPECT_FALSE(g_worker.writePhase);
  EXPECT_TRUE(g_worker.cancelSeen);
  EXPECT_EQ(param.dwResult, ABIF_ERR_CANCELED);
}

TEST_F(ProgressRunTest, HiddenRunShowsNoWindow) {
  bool seen = true;
  _DEVPARAM param;
  CProgressRun run(&WriteThenQuestion, param, false);
  int result = 0;
  wxTEST_DIALOG(result = run.DoModal(), WhileAsked([&] { seen = OpenProgress() != nullptr; }));
  EXPECT_EQ(result, IDOK);
  EXPECT_FALSE(seen);
  EXPECT_EQ(param.dwResult, ABIF_OK);
}

}  // namespace
