/*
 * Shows the progress of a device operation and decides when Cancel may be used. SetRange and
 * SetPos store the step figures, from which the percentage, time left and bar are worked out; a
 * repeating timer refreshes the texts between reports. Cancel depends on three things: that it is
 * wanted, that the delay since showing is over, and that it was not requested before.
 * CancelOffered combines them, and the button state and OnCancel both go by it.
 */
#include "IFDLL/ui/ProgressDlg.h"

#include <wx/gauge.h>

#include <algorithm>
#include <cstdint>

#include "IFDLL/core/L10N.h"
#include "IFDLL/device/ProgressRun.h"
#include "IFDLL/device/ProgressText.h"
#include "IFDLL/resources/DeviceResource.h"
#include "platform/base/Clock.h"
#include "platform/ui/wx/WxUiServices.h"

namespace {

// Both timers report to the same OnTimer handler, which tells them apart by these ids.
constexpr int kTextTimerId = 1;
constexpr int kCancelTimerId = 2;
constexpr int kGaugeSteps = 1000;

}  // namespace

CProgressDlg::CProgressDlg(wxWindow* parent)
    : CL10NDialog(IDD_PROGRESS, parent),
      m_textTimer(this, kTextTimerId),
      m_cancelTimer(this, kCancelTimerId),
      m_start(qm::CurrentClock().SteadyNow()) {
  if (auto* gauge = FindControl<wxGauge>(IDC_PROGRESS_BAR)) gauge->SetRange(kGaugeSteps);
  Bind(wxEVT_TIMER, &CProgressDlg::OnTimer, this);
  // Idle time also brings the button up to date, so it follows the clock between timer ticks.
  if (wxWindow* cancel = GetDlgItem(qm::ui::IDCANCEL))
    Bind(wxEVT_UPDATE_UI, &CProgressDlg::OnUpdateCancel, this, cancel->GetId());
  // The delay end is not set yet, so this disables Cancel until the window has been shown.
  ApplyCancelState();
}

CProgressDlg::~CProgressDlg() {
  m_textTimer.Stop();
  m_cancelTimer.Stop();
}

void CProgressDlg::RegisterWithServices() {
  if (auto* services = dynamic_cast<qm::ui::WxUiServices*>(&qm::ui::Services())) {
    services->RegisterProgressDialog(
        kProgressDialogKey,
        [](wxWindow* parent, const qm::ui::ProgressRequest&) -> std::unique_ptr<qm::ui::ProgressView> {
          auto dialog = std::make_unique<CProgressDlg>(parent);
          // A null result tells the services that this window could not be built.
          if (!dialog->IsBuilt()) return nullptr;
          return dialog;
        });
  }
}

bool CProgressDlg::OnInitDialog() {
  m_textTimer.Start(kTextTimerMs);
  m_cancelDelayEnd = qm::CurrentClock().SteadyNow() + std::chrono::milliseconds(kCancelDelayMs);
  m_cancelTimer.StartOnce(kCancelDelayMs);
  ApplyCancelState();
  return true;
}

void CProgressDlg::SetRange(DWORD lower, DWORD upper) {
  // Restarting the clock here keeps time spent before the first step out of the estimate.
  m_start = qm::CurrentClock().SteadyNow();
  m_dwFirstStep = lower;
  m_dwTotalSteps = upper;
}

void CProgressDlg::SetPos(DWORD pos) {
  m_dwCurrentStep = pos;
  UpdateProgressText();
  if (auto* gauge = FindControl<wxGauge>(IDC_PROGRESS_BAR)) {
    gauge->SetValue(GaugeValue(m_dwFirstStep, m_dwTotalSteps, pos, kGaugeSteps));
  }
}

void CProgressDlg::SetText(const std::u16string& text) { SetDlgItemText(IDC_PROGRESS_STATUS, text); }

void CProgressDlg::EnableCancel(bool enable) {
  m_bCancelWanted = enable;
  if (!enable) {
    // Withdrawn: the end of the delay must not bring it back.
    m_cancelTimer.Stop();
  } else if (m_cancelDelayEnd && !CancelDelayOver()) {
    // Offered again before the first 500 ms are over: it still waits for their end.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*m_cancelDelayEnd - qm::CurrentClock().SteadyNow());
    // Rounding up keeps the timer from firing before the delay ends: 120.3 ms left becomes 121.
    // The lower bound of 1 covers a delay that runs out between the check and this clock reading.
    m_cancelTimer.StartOnce(static_cast<int>(std::clamp<std::int64_t>(left.count(), 1, kCancelDelayMs)));
  }
  ApplyCancelState();
}

void CProgressDlg::OnCancel() {
  // Checked again here, so a cancel that arrives during the delay, in a write phase or a second
  // time has no effect.
  if (!CancelOffered()) return;
  // Set before the state is applied, so the button goes grey and stays so even if
  // EnableCancel(true) follows.
  m_bCancelRequested = true;
  SetDlgItemText(IDC_PROGRESS_STATUS, L10NString(IDS_CANCELING, L10NGetLangId()));
  ApplyCancelState();
  RequestCancel();
}

void CProgressDlg::OnTimer(wxTimerEvent& event) {
  if (event.GetId() == kTextTimerId) {
    UpdateProgressText();
  } else if (event.GetId() == kCancelTimerId) {
    // The clock decides; should the timer come early, it waits for the rest.
    if (m_cancelDelayEnd && !CancelDelayOver()) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(*m_cancelDelayEnd - qm::CurrentClock().SteadyNow());
      m_cancelTimer.StartOnce(static_cast<int>(std::clamp<std::int64_t>(left.count(), 1, kCancelDelayMs)));
    }
    ApplyCancelState();
  }
}

void CProgressDlg::OnUpdateCancel(wxUpdateUIEvent& event) { event.Enable(CancelOffered()); }

void CProgressDlg::ApplyCancelState() {
  if (wxWindow* cancel = GetDlgItem(qm::ui::IDCANCEL)) cancel->Enable(CancelOffered());
}

bool CProgressDlg::CancelDelayOver() const {
  // Without a delay end, before the window is shown, the delay counts as not over.
  return m_cancelDelayEnd && qm::CurrentClock().SteadyNow() >= *m_cancelDelayEnd;
}

bool CProgressDlg::CancelOffered() const { return m_bCancelWanted && CancelDelayOver() && !m_bCancelRequested; }

DWORD CProgressDlg::ElapsedMs() const {
  const auto elapsed = qm::CurrentClock().SteadyNow() - m_start;
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void CProgressDlg::UpdateProgressText() {
  const LANGID langId = L10NGetLangId();
  const ProgressFigures figures = ComputeProgress(m_dwFirstStep, m_dwTotalSteps, m_dwCurrentStep, ElapsedMs());
  bool changed = false;
  const std::u16string percent = ProgressPercentText(figures.percent, langId);
  // Comparing with the text on screen avoids needless redraws and tells whether the timer must be
  // restarted.
  if (percent != GetDlgItemText(IDC_PROGRESS_PERCENT)) {
    SetDlgItemText(IDC_PROGRESS_PERCENT, percent);
    changed = true;
  }
  // Without an estimate the previous time left stays on screen.
  if (figures.secondsLeft) {
    const std::u16string timeLeft = ProgressTimeLeftText(*figures.secondsLeft, langId);
    if (timeLeft != GetDlgItemText(IDC_PROGRESS_TIME_LEFT)) {
      SetDlgItemText(IDC_PROGRESS_TIME_LEFT, timeLeft);
      changed = true;
    }
  }
  // The next timed refresh comes a full second after a change.
  if (changed && m_textTimer.IsRunning()) m_textTimer.Start(kTextTimerMs);
}
