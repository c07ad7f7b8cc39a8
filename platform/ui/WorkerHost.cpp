/*
 * Couples a job with the thread that answers its questions. Run has Ask queue a task and drains
 * that queue on the calling thread, while RunHere has Ask call AnswerQuestion directly. The flags
 * under mutex_ tell Ask which way applies, or that the run is over.
 */
#include "platform/ui/WorkerHost.h"

#include <exception>
#include <memory>
#include <thread>

namespace qm::ui {

DWORD WorkerHost::Run(const ProgressJob& job) {
  {
    std::lock_guard lock(mutex_);
    done_ = false;
    tasks_.clear();
  }
  DWORD result = 0;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      result = job(*this);
    } catch (...) {
      failure = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    done_ = true;
    wake_.notify_all();
  });

  // Serve the job's questions until it has returned and nothing is left to answer.
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return done_ || !tasks_.empty(); });
      // An empty queue after the wait means done_ is set; questions queued earlier are answered
      // before the loop ends.
      if (tasks_.empty()) break;
      // Moved out and run without the lock, which Ask and the worker's last step need meanwhile.
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
  // The worker writes result and failure without the lock; the join makes them readable here.
  worker.join();
  if (failure) std::rethrow_exception(failure);
  return result;
}

DWORD WorkerHost::RunHere(const ProgressJob& job) {
  {
    std::lock_guard lock(mutex_);
    done_ = false;
    tasks_.clear();
    here_ = true;
    runner_ = std::this_thread::get_id();
  }
  // Runs on an exception too, so a later Ask gets the cancel answer.
  struct EndOfRun {
    WorkerHost& host;
    ~EndOfRun() {
      std::lock_guard lock(host.mutex_);
      host.here_ = false;
      host.done_ = true;
    }
  } end{*this};
  return job(*this);
}

std::future<int> WorkerHost::Ask(std::u16string text, std::u16string caption, UINT style) {
  // Shared because std::function needs a copyable callable and a promise can only be moved.
  auto answer = std::make_shared<std::promise<int>>();
  std::future<int> future = answer->get_future();
  {
    std::unique_lock lock(mutex_);
    if (here_ && !done_) {
      const bool fromJob = std::this_thread::get_id() == runner_;
      lock.unlock();
      // Only the job's own thread can be answered: no thread serves questions meanwhile.
      if (!fromJob) {
        answer->set_value(CancelAnswer(style));
        return future;
      }
      try {
        answer->set_value(AnswerQuestion(text, caption, style));
      } catch (...) {
        answer->set_exception(std::current_exception());
      }
      return future;
    }
  }
  std::lock_guard lock(mutex_);
  if (done_) {
    // Asked after the job returned (from a thread it left behind): nobody serves questions any more.
    answer->set_value(CancelAnswer(style));
    return future;
  }
  tasks_.push_back([this, answer, text = std::move(text), caption = std::move(caption), style] {
    try {
      answer->set_value(AnswerQuestion(text, caption, style));
    } catch (...) {
      answer->set_exception(std::current_exception());
    }
  });
  wake_.notify_all();
  return future;
}

}  // namespace qm::ui
