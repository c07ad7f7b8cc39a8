/*
 * Runs a device worker to its end, behind a progress window or hidden on the calling thread, and
 * passes steps, texts, questions and cancel requests between worker and host. DoModal resets the
 * run state and hands RunJob to the chosen host; RunJob publishes the host's context in m_context,
 * which the step, text, cancel and question methods use, so they may be called only while the
 * worker runs. DoModal returns just IDOK or IDCANCEL; the worker's own result stays in m_param.
 */
#include "IFDLL/device/ProgressRun.h"

#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/L10N.h"
#include "IFDLL/resources/DeviceResource.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/WorkerHost.h"

namespace {

// Runs the worker without a window, on the caller's thread: with nothing to show, a thread
// of its own would only add its start to the call. Its questions are asked on that thread.
class CHiddenHost : public qm::ui::WorkerHost {
 protected:
  int AnswerQuestion(const std::u16string& text, const std::u16string& caption, UINT style) override {
    return qm::ui::Services().MessageBox(text, caption, style);
  }
};

}  // namespace

CProgressRun::CProgressRun(DeviceWorker worker, _DEVPARAM& param, bool visible)
    : m_worker(worker), m_param(param), m_bVisible(visible) {}

int CProgressRun::DoModal() {
  CDumpLog& log = GetDumpLog();
  log.Info(CDumpLog::kCategoryDevice, u"CProgressDlg::DoModal: Start\n");
  // One run object can serve several calls, as the passcode attempts do; a write phase left from
  // an earlier call would make IsCancelRequested ignore Cancel.
  m_dwCurrentStep = 0;
  m_bWritePhase = false;
  m_bCancelSeen = false;
  const LANGID langId = L10NGetLangId();
  const qm::ui::ProgressJob job = [this, langId](qm::ui::ProgressContext& context) { return RunJob(context, langId); };
  if (m_bVisible) {
    const qm::res::DialogTemplate* dialog = L10NFindDialog(IDD_PROGRESS, langId);
    qm::ui::ProgressRequest request{
        .caption = dialog && dialog->caption ? dialog->caption : u"", .canCancel = true, .dialog = kProgressDialogKey};
    qm::ui::Services().RunWithProgress(request, job);
  } else {
    CHiddenHost host;
    host.RunHere(job);
  }
  log.Info(CDumpLog::kCategoryDevice, u"CProgressDlg::OnThreadDone: Start\n");
  log.Info(CDumpLog::kCategoryDevice, u"CProgressDlg::OnThreadDone: End\n");
  // A Cancel noticed only by RunJob's last look, with the write phase still on, gives IDOK: the
  // worker did not act on it.
  const int result = m_bCancelSeen && !m_bWritePhase ? qm::ui::IDCANCEL : qm::ui::IDOK;
  log.Result(result == qm::ui::IDOK, CDumpLog::kCategoryDevice, u"CProgressDlg::DoModal: End(%d)\n", result);
  return result;
}

DWORD CProgressRun::RunJob(qm::ui::ProgressContext& context, LANGID langId) {
  CDumpLog& log = GetDumpLog();
  log.Info(CDumpLog::kCategoryDevice, u"CProgressDlg::ThreadFunc: Start\n");
  // Strings and questions of the worker come in the caller's language.
  L10NSetLangId(langId);
  m_context = &context;
  context.SetRange(0, kDefaultTotalSteps);
  m_worker(*this, m_param);
  // A Cancel pressed after the worker's last look still ends the window with IDCANCEL.
  if (context.Cancelled()) m_bCancelSeen = true;
  m_context = nullptr;
  log.Info(CDumpLog::kCategoryDevice, u"CProgressDlg::ThreadFunc: End\n");
  return 0;
}

void CProgressRun::SetStatusText(UINT id) { m_context->SetText(L10NString(id, L10NGetLangId())); }

void CProgressRun::BeginSteps(DWORD total) {
  m_dwCurrentStep = 0;
  m_context->SetRange(0, total);
  m_context->SetPos(0);
}

void CProgressRun::SetStep(DWORD step) {
  m_dwCurrentStep = step;
  m_context->SetPos(step);
}

// Answers false throughout the write phase, so a write under way is not cut short; a true answer
// is also remembered for DoModal's result.
bool CProgressRun::IsCancelRequested() const {
  if (m_bWritePhase || !m_context->Cancelled()) return false;
  m_bCancelSeen = true;
  return true;
}

void CProgressRun::EnterWritePhase() {
  if (m_bWritePhase) return;
  m_bWritePhase = true;
  m_context->EnableCancel(false);
}

// Makes Cancel count again, for instance before the next destination of a multi-machine write.
void CProgressRun::LeaveWritePhase() {
  if (!m_bWritePhase) return;
  m_bWritePhase = false;
  m_context->EnableCancel(true);
}

int CProgressRun::Ask(std::u16string_view text, std::u16string_view caption, UINT style) {
  return m_context->AskAndWait(text, caption, style);
}
