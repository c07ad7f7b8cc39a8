// The progress window of the machine operations (template 101): status line, bar,
// percentage, estimated time left and Cancel. It shows a CProgressRun's reports, which
// UiServices carries to the UI thread; Cancel is offered (and acts) only from 500 ms
// after the window is shown and only while the run is not in a write phase. After Cancel
// the window reads "Canceling..." and stays until the worker stops. Both times are
// measured with the process clock (qm::CurrentClock).
#pragma once

#include <wx/timer.h>

#include <chrono>
#include <optional>

#include "IFDLL/ui/L10NDialog.h"
#include "platform/ui/wx/ProgressView.h"

class CProgressDlg : public CL10NDialog, public qm::ui::ProgressView {
 public:
  static constexpr int kTextTimerMs = 1000;
  static constexpr int kCancelDelayMs = 500;

  explicit CProgressDlg(wxWindow* parent = nullptr);
  ~CProgressDlg() override;

  // Makes the installed wx services (if any) show device operations in this window.
  static void RegisterWithServices();

  wxDialog& Dialog() override { return *this; }
  // Starts the step count: the clock of the time-left estimate starts here.
  void SetRange(DWORD lower, DWORD upper) override;
  void SetPos(DWORD pos) override;
  void SetText(const std::u16string& text) override;
  void EnableCancel(bool enable) override;

  bool IsCancelRequested() const { return m_bCancelRequested; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override {}  // Enter never closes the window
  void OnCancel() override;

 private:
  void OnTimer(wxTimerEvent& event);
  void OnUpdateCancel(wxUpdateUIEvent& event);
  void UpdateProgressText();
  void ApplyCancelState();
  bool CancelDelayOver() const;
  bool CancelOffered() const;
  DWORD ElapsedMs() const;

  wxTimer m_textTimer;
  wxTimer m_cancelTimer;
  std::chrono::steady_clock::time_point m_start;
  // Set when the window is shown.
  std::optional<std::chrono::steady_clock::time_point> m_cancelDelayEnd;
  DWORD m_dwFirstStep = 0;
  DWORD m_dwTotalSteps = 100;
  DWORD m_dwCurrentStep = 0;
  bool m_bCancelWanted = true;
  bool m_bCancelRequested = false;
};
