// Runs a progress job on a worker thread while the calling thread waits and answers the
// job's questions, so questions are always answered on the thread that started the work
// (the UI thread, when there is one); or, when no window has to stay responsive meanwhile,
// runs it on the calling thread itself, which then answers the questions as they come.
// Subclasses decide how reports and questions are shown.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/ui/ProgressContext.h"
#include "platform/ui/UiServices.h"

namespace qm::ui {

class WorkerHost : public ProgressContext {
 public:
  // Runs `job` on a new thread and returns its result; an exception thrown by the job is
  // rethrown here. Not reentrant: one job per host at a time.
  DWORD Run(const ProgressJob& job);
  // Runs `job` on the calling thread and returns its result; its questions are answered
  // at once, on this thread (a question from another thread meanwhile gets the cancel
  // answer). Exceptions of the job pass through. Not reentrant either.
  DWORD RunHere(const ProgressJob& job);

  std::future<int> Ask(std::u16string text, std::u16string caption, UINT style) final;

  // Reports are ignored and cancel is never requested unless a subclass says otherwise.
  void SetRange(DWORD, DWORD) override {}
  void SetPos(DWORD) override {}
  void SetText(std::u16string_view) override {}
  bool Cancelled() const override { return false; }
  void EnableCancel(bool) override {}

 protected:
  // Answers a question of the job; runs on the thread that called Run.
  virtual int AnswerQuestion(const std::u16string& text, const std::u16string& caption, UINT style) = 0;

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool done_ = false;
  bool here_ = false;  // the job runs on the thread that answers its questions
  std::thread::id runner_;
};

}  // namespace qm::ui
