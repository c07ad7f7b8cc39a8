// Runs a function on the wx UI thread and waits for its result. On the UI thread (or
// without a wx application) the function runs at once.
#pragma once

#include <wx/app.h>
#include <wx/thread.h>

#include <future>
#include <memory>
#include <type_traits>

namespace qm::ui {

template <typename F>
auto CallOnUiThread(F&& function) -> std::invoke_result_t<F> {
  using Result = std::invoke_result_t<F>;
  if (wxIsMainThread() || wxTheApp == nullptr) return function();
  auto task = std::make_shared<std::packaged_task<Result()>>(std::forward<F>(function));
  auto future = task->get_future();
  wxTheApp->CallAfter([task] { (*task)(); });
  return future.get();
}

}  // namespace qm::ui
