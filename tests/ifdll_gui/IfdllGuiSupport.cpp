// The helpers of IfdllGuiSupport.h; wx itself is started by tests/support/WxTestApp.cpp.
#include "IfdllGuiSupport.h"

#include <utility>

void WhenModal(wxDialog& dialog, std::function<void()> action) {
  dialog.CallAfter([&dialog, action = std::move(action)]() mutable {
    if (dialog.IsModal()) {
      action();
    } else {
      WhenModal(dialog, std::move(action));
    }
  });
}
