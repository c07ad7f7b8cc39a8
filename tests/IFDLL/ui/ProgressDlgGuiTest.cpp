#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "IFDLL/core/L10N.h"
#include "IFDLL/device/ProgressRun.h"
#include "IFDLL/resources/DeviceResource.h"
#include "IFDLL/ui/ProgressDlg.h"
#include "Tolvexa.h"

namespace {

using namespace qm::ui;

// Handles events for `ms` milliseconds, so that the dialog's timers fire.
void Pump(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    wxTheApp->ProcessPendingEvents();
    wxYield();
    wxMilliSleep(5);
  }
}

void Click(CProgressDlg& dialog) {
  wxWindow* cancel = dialog.GetDlgItem(IDCANCEL);
  wxCommandEvent event(wxEVT_BUTTON, cancel->GetId());
  event.SetEventObject(cancel);
  cancel->GetEventHandler()->ProcessEvent(event);
}

bool CancelEnabled(CProgressDlg& dialog) { return dialog.GetDlgItem(IDCANCEL)->IsEnabled(); }

class ProgressDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { Abif_Initialize(1033); }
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

TEST_F(ProgressDlgTest, CancelComesAfterADelayAndReadsCanceling) {
  CProgressDlg dialog;
  int requests = 0;
  dialog.SetCancelHandler([&] { ++requests; });
  dialog.Show();
  dialog.SetText(u"Reading...");
  EXPECT_FALSE(CancelEnabled(dialog));
  // Cancel cannot be pressed in the first 500 ms.
  Click(dialog);
  EXPECT_EQ(requests, 0);
  Pump(CProgressDlg::kCancelDelayMs + 300);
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
  dialog.Show();
  dialog.EnableCancel(false);
  Pump(CProgressDlg::kCancelDelayMs + 300);
  EXPECT_FALSE(CancelEnabled(dialog));
  dialog.Hide();
}

TEST_F(ProgressDlgTest, TextsFollowTheSteps) {
  CProgressDlg dialog;
  dialog.Show();
  dialog.SetRange(0, 12);
  dialog.SetPos(0);
  EXPECT_EQ(dialog.GetDlgItemText(IDC_PROGRESS_PERCENT), u"0%");
  // Before the first step nothing is estimated.
  EXPECT_EQ(dialog.GetDlgItemText(IDC_PROGRESS_TIME_LEFT), u"");
  dialog.SetPos(3);
  EXPECT_EQ(dialog.GetDlgItemText(IDC_PROGRESS_PERCENT), u"25%");
  EXPECT_TRUE(dialog.GetDlgItemText(IDC_PROGRESS_TIME_LEFT).starts_with(u"Estimated time to complete: "));
  EXPECT_EQ(dialog.FindControl<wxGauge>(IDC_PROGRESS_BAR)->GetValue(), 250);
  dialog.Hide();
}

// The open progress window of a run, if any.
CProgressDlg* OpenProgress() {
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* dialog = dynamic_cast<CProgressDlg*>(window); dialog && dialog->IsShown()) return dialog;
  }
  return nullptr;
}

struct WorkerLog {
  std::atomic<bool> cancelSeen{false};
  std::atomic<bool> writePhase{false};
};
WorkerLog g_worker;

// Reports four steps, then waits for the user's Cancel (at most 5 s).
void WaitForCancel(CProgressRun& run, _DEVPARAM& param) {
  run.SetStatusText(IDS_READING);
  run.BeginSteps(4);
  for (DWORD step = 1; step <= 4; ++step) run.SetStep(step);
  for (int i = 0; i < 500 && !run.IsCancelRequested(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  g_worker.cancelSeen = run.IsCancelRequested();
  param.dwResult = g_worker.cancelSeen ? ABIF_ERR_CANCELED : ABIF_OK;
}

// Starts writing at once, then works for a while in which Cancel must stay disabled.
void WriteAtOnce(CProgressRun& run, _DEVPARAM& param) {
  run.SetStatusText(IDS_UPDATING);
  run.BeginSteps(2);
  run.EnterWritePhase();
  std::this_thread::sleep_for(std::chrono::milliseconds(CProgressDlg::kCancelDelayMs + 400));
  run.SetStep(2);
  g_worker.writePhase = run.IsWritePhase();
  param.dwResult = ABIF_OK;
}

// Calls `check` on the open progress window every 50 ms while the run lasts.
class WindowWatch {
 public:
  explicit WindowWatch(std::function<void(CProgressDlg&)> check) : m_check(std::move(check)) {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (CProgressDlg* dialog = OpenProgress()) m_check(*dialog);
    });
    m_timer.Start(50);
  }
  ~WindowWatch() { m_timer.Stop(); }

 private:
  std::function<void(CProgressDlg&)> m_check;
  wxTimer m_timer;
};

TEST_F(ProgressDlgTest, RunShowsTheWindowAndCancelReachesTheWorker) {
  CProgressDlg::RegisterWithServices();
  std::u16string status;
  bool clicked = false;
  WindowWatch watch([&](CProgressDlg& dialog) {
    if (clicked || !CancelEnabled(dialog)) return;
    status = dialog.GetDlgItemText(IDC_PROGRESS_STATUS);
    Click(dialog);
    clicked = true;
  });
  _DEVPARAM param;
  CProgressRun run(&WaitForCancel, param, true);
  EXPECT_EQ(run.DoModal(), IDCANCEL);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(status, u"Reading...");
  EXPECT_TRUE(g_worker.cancelSeen);
  EXPECT_EQ(param.dwResult, ABIF_ERR_CANCELED);
  EXPECT_EQ(OpenProgress(), nullptr);
}

TEST_F(ProgressDlgTest, WritePhaseKeepsCancelDisabled) {
  CProgressDlg::RegisterWithServices();
  int looks = 0;
  bool everEnabled = false;
  WindowWatch watch([&](CProgressDlg& dialog) {
    ++looks;
    everEnabled = everEnabled || CancelEnabled(dialog);
  });
  _DEVPARAM param;
  CProgressRun run(&WriteAtOnce, param, true);
  EXPECT_EQ(run.DoModal(), IDOK);
  EXPECT_GT(looks, 5);
  EXPECT_FALSE(everEnabled);
  EXPECT_TRUE(g_worker.writePhase);
}

TEST_F(ProgressDlgTest, HiddenRunShowsNoWindow) {
  CProgressDlg::RegisterWithServices();
  bool seen = false;
  WindowWatch watch([&](CProgressDlg&) { seen = true; });
  _DEVPARAM param;
  CProgressRun run(&WriteAtOnce, param, false);
  EXPECT_EQ(run.DoModal(), IDOK);
  EXPECT_FALSE(seen);
  EXPECT_EQ(param.dwResult, ABIF_OK);
}

}  // namespace
