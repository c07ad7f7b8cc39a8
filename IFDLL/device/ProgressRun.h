// One run of a device operation's worker with its progress: the worker runs on a thread
// of its own while the caller waits, or on the caller's thread when no window is shown. Reports, the worker's questions and the end of the
// run reach the user-interface thread through UiServices (the progress window registered
// as kProgressDialogKey, or none when hidden); the worker never touches a window.
#pragma once

#include <atomic>
#include <string>

#include "IFDLL/device/DevParam.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/ProgressContext.h"

class CProgressRun;

// A device operation's worker; it writes its result into the block as its last act.
using DeviceWorker = void (*)(CProgressRun& run, _DEVPARAM& param);

// The UiServices progress window that shows device operations.
inline constexpr char kProgressDialogKey[] = "tolvexa.progress";

class CProgressRun {
 public:
  // Total steps until the worker sets its own.
  static constexpr DWORD kDefaultTotalSteps = 100;

  // `visible` false: the work runs without a window (ABIF_FLAG_NO_PROGRESS).
  CProgressRun(DeviceWorker worker, _DEVPARAM& param, bool visible);

  // Runs the worker to its end; IDCANCEL when Cancel was pressed and not withdrawn by
  // the write phase, else IDOK. May run several times (the certification does).
  int DoModal();

  // ---- Used by the worker, on its thread ----
  // Status line: library string `id` in the caller's language.
  void SetStatusText(UINT id);
  // Starts the step count: the clock starts and the bar runs from 0 to `total`.
  void BeginSteps(DWORD total);
  void SetStep(DWORD step);
  DWORD CurrentStep() const { return m_dwCurrentStep; }
  // The user asked to cancel and the write phase has not begun.
  bool IsCancelRequested() const;
  bool IsWritePhase() const { return m_bWritePhase; }
  // From now on Cancel is disabled and a pending cancel request is dropped.
  void EnterWritePhase();
  // Ends a write phase once what it protected is complete (one machine's write of several):
  // Cancel is offered again, and a request made meanwhile counts from now on.
  void LeaveWritePhase();
  // Asks a message-box question on the caller's thread and waits for the answer.
  int Ask(std::u16string_view text, std::u16string_view caption, UINT style);

 private:
  DWORD RunJob(qm::ui::ProgressContext& context, LANGID langId);

  DeviceWorker m_worker;
  _DEVPARAM& m_param;
  bool m_bVisible;
  qm::ui::ProgressContext* m_context = nullptr;  // the worker thread's, while it runs
  DWORD m_dwCurrentStep = 0;
  std::atomic<bool> m_bWritePhase{false};
  mutable std::atomic<bool> m_bCancelSeen{false};
};
