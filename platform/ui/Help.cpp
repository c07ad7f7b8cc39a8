/*
 * Holds the one process-wide viewer pointer in an atomic, so a request may read it on another
 * thread than the installing one.
 */
#include "platform/ui/Help.h"

#include <atomic>

namespace qm::ui {

namespace {

std::atomic<HelpViewer*> installed{nullptr};

}  // namespace

HelpViewer* InstallHelpViewer(HelpViewer* viewer) { return installed.exchange(viewer, std::memory_order_acq_rel); }

bool ShowHelp(const HelpRequest& request) {
  HelpViewer* viewer = installed.load(std::memory_order_acquire);
  return viewer != nullptr && viewer->Show(request);
}

}  // namespace qm::ui
