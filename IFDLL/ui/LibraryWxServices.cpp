/*
 * Puts one wx services object behind the library's UiServices facade on the first call that finds
 * both a wx application and the no-GUI default in place; earlier calls change nothing, so a later
 * one can still attach.
 */
#include "IFDLL/ui/LibraryWxServices.h"

#include <wx/app.h>

#include <mutex>

#include "platform/ui/NoGuiUiServices.h"
#include "platform/ui/wx/WxUiServices.h"

namespace {

// The installed services; removed again when the library is unloaded.
class CAttachedServices {
 public:
  ~CAttachedServices() {
    // Runs before m_services is destroyed, so the facade never points at a dead object.
    if (m_installed) qm::ui::InstallServices(nullptr);
  }

  void AttachIfNeeded() {
    const std::lock_guard guard(m_mutex);
    if (m_installed || wxTheApp == nullptr) return;
    if (dynamic_cast<qm::ui::NoGuiUiServices*>(&qm::ui::Services()) == nullptr) return;
    qm::ui::InstallServices(&m_services);
    m_installed = true;
  }

 private:
  std::mutex m_mutex;
  qm::ui::WxUiServices m_services;
  bool m_installed = false;
};

}  // namespace

void AttachLibraryWxServices() {
  static CAttachedServices attached;
  attached.AttachIfNeeded();
}
