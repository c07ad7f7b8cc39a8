/*
 * Runs jobs through WxUiServices with a progress dialog built from a template, and checks how
 * their reports reach the controls and how Cancel gets back to the job. RecordingProgress lets the
 * base class update each control, then copies what the control shows into a Seen record that the
 * fixture owns. It also plays the user, clicking Cancel once a chosen position is reached. The
 * last test drives the dialog directly, without a job.
 */
#include <gtest/gtest.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "support/WxTestSupport.h"
#include "platform/ui/wx/TemplateProgressDialog.h"
#include "platform/ui/wx/WxUiServices.h"

namespace qm::ui {
namespace {

using namespace qm::res;

constexpr UINT IDD_PROGRESS = 101, IDC_PROGRESS_TEXT = 2001, IDC_PROGRESS_BAR = 2002;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DialogControl kControls[] = {
    {IDC_PROGRESS_TEXT, u"STATIC", u"", 7, 7, 200, 8, kChild | SS_LEFT},
    {IDC_PROGRESS_BAR, u"msctls_progress32", u"", 7, 20, 200, 10, kChild | PBS_SMOOTH},
    {IDCANCEL, u"BUTTON", u"Cancel", 157, 36, 50, 14, kChild | WS_TABSTOP},
};
constexpr DialogTemplate kDialogs[] = {
    {IDD_PROGRESS, u"Transferring", 0, 0, 214, 57, WS_POPUP | WS_CAPTION, 0, u"MS Shell Dlg", 8, kControls}};
constexpr LanguageTables kLanguages[] = {{.language = 1033, .dialogs = kDialogs}};

// Lives outside the dialog so the results can be read after it is gone. The gauge starts at -1,
// which tells "no position arrived" from position 0.
struct Seen {
  wxString text;
  int gauge = -1;
  bool cancelEnabled = true;
  int cancelRequests = 0;
};

// The module's dialog as a library would write it, plus a record of what its controls show
// and a user who presses Cancel at a given position.
class RecordingProgress : public CTemplateProgressDialog {
 public:
  // cancelAt is a job position, not a gauge value; 0xFFFFFFFF lies above the positions used here,
  // so nobody presses Cancel.
  RecordingProgress(wxWindow* parent, const ResourceModule& module, Seen& seen, DWORD cancelAt)
      : CTemplateProgressDialog(parent, module, IDD_PROGRESS, 1033, IDC_PROGRESS_TEXT, IDC_PROGRESS_BAR),
        seen_(seen),
        cancelAt_(cancelAt) {
    SetCancelHandler([this] { ++seen_.cancelRequests; });
  }

  void SetPos(DWORD pos) override {
    // The base call comes first, because the gauge is read back from the control itself.
    CTemplateProgressDialog::SetPos(pos);
    seen_.gauge = FindControl<wxGauge>(IDC_PROGRESS_BAR)->GetValue();
    if (pos >= cancelAt_) {
      wxWindow* cancel = GetDlgItem(IDCANCEL);
      wxCommandEvent click(wxEVT_BUTTON, cancel->GetId());
      click.SetEventObject(cancel);
      // ProcessEvent runs the handlers at once, so the click has been dealt with before SetPos
      // returns.
      cancel->GetEventHandler()->ProcessEvent(click);
    }
  }
  void SetText(const std::u16string& text) override {
    CTemplateProgressDialog::SetText(text);
    seen_.text = GetDlgItem(IDC_PROGRESS_TEXT)->GetLabel();
  }
  void EnableCancel(bool enable) override {
    CTemplateProgressDialog::EnableCancel(enable);
    seen_.cancelEnabled = GetDlgItem(IDCANCEL)->IsEnabled();
  }

 private:
  Seen& seen_;
  DWORD cancelAt_;
};

class TemplateProgressDialogTest : public ::testing::Test {
 protected:
  void Register(DWORD cancelAt) {
    // The factory captures this, since the dialog it makes refers to the fixture's module and
    // record.
    services_.RegisterProgressDialog("library.progress", [this, cancelAt](wxWindow* parent, const ProgressRequest&) {
      return std::make_unique<RecordingProgress>(parent, module_, seen_, cancelAt);
    });
  }

  ResourceModule module_{kLanguages};
  WxUiServices services_;
  Seen seen_;
};

TEST_F(TemplateProgressDialogTest, TemplateWindowShowsTheJobsReports) {
  Register(0xFFFFFFFF);
  DWORD result = services_.RunWithProgress({.dialog = "library.progress"}, [](ProgressContext& progress) {
    progress.SetRange(100, 300);
    progress.SetPos(150);
    progress.SetText(u"Entry 50 of 200");
    progress.EnableCancel(false);
    return DWORD{3};
  });
  EXPECT_EQ(result, 3u);
  // Position 150 in the range 100 to 300 is (150 - 100) / 200, a quarter of the way, and shows as
  // 250 on a gauge of 1000 steps.
  EXPECT_EQ(seen_.gauge, 250);
  EXPECT_EQ(seen_.text, "Entry 50 of 200");
  EXPECT_FALSE(seen_.cancelEnabled);
}

TEST_F(TemplateProgressDialogTest, CancelButtonStopsTheJob) {
  Register(5);
  // Reports sent before a question are shown before it, so when the answer comes the
  // window has seen position 5 and its user has pressed Cancel.
  const ProgressJob job = [](ProgressContext& progress) {
    progress.SetRange(0, 1000);
    DWORD i = 0;
    for (; i < 1000 && !progress.Cancelled(); ++i) {
      progress.SetPos(i);
      // Waiting for the answer makes the outcome exact: Cancel has been pressed when the call
      // returns, the loop steps i from 5 to 6, sees Cancelled and returns 6. Without the wait, the
      // job could run on past 5 before the window caught up.
      if (i == 5) progress.AskAndWait(u"Go on?", u"", MB_OK);
    }
    return i;
  };
  DWORD reached = 0;
  wxTEST_DIALOG(reached = services_.RunWithProgress({.dialog = "library.progress"}, job),
                wxExpectModal<wxMessageDialog>(wxID_OK));
  EXPECT_EQ(reached, 6u);
  EXPECT_EQ(seen_.gauge, 5);
}

TEST_F(TemplateProgressDialogTest, CancelIsRequestedOnceAndNotWhileDisabled) {
  RecordingProgress dialog(nullptr, module_, seen_, 0xFFFFFFFF);
  // Hands the event straight to the button's handler, past the native widget, so a disabled button
  // does not swallow it and the dialog itself must ignore it.
  auto click = [&] {
    wxWindow* cancel = dialog.GetDlgItem(IDCANCEL);
    wxCommandEvent event(wxEVT_BUTTON, cancel->GetId());
    event.SetEventObject(cancel);
    cancel->GetEventHandler()->ProcessEvent(event);
  };
  dialog.EnableCancel(false);
  click();
  EXPECT_EQ(seen_.cancelRequests, 0);
  dialog.EnableCancel(true);
  click();
  click();
  // Closing the window counts as a cancel as well, but after two clicks it must not add a second
  // request.
  dialog.Close();
  EXPECT_EQ(seen_.cancelRequests, 1);
  EXPECT_FALSE(dialog.GetDlgItem(IDCANCEL)->IsEnabled());
}

}  // namespace
}  // namespace qm::ui
