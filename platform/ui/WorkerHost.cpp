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
      if (tasks_.empty()) break;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
  worker.join();
  if (failure) std::rethrow_exception(failure);
  return result;
}

std::future<int> WorkerHost::Ask(std::u16string text, std::u16string caption, UINT style) {
  auto answer = std::make_shared<std::promise<int>>();
  std::future<int> future = answer->get_future();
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
