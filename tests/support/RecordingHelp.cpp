/*
 * The constructor keeps what InstallHelpViewer returns and the destructor installs it again, so
 * recorders whose lifetimes overlap must be destroyed in reverse order of construction.
 */
#include "support/RecordingHelp.h"

namespace qmtest {

RecordingHelpViewer::RecordingHelpViewer() : m_previous(qm::ui::InstallHelpViewer(this)) {}

RecordingHelpViewer::~RecordingHelpViewer() { qm::ui::InstallHelpViewer(m_previous); }

bool RecordingHelpViewer::Show(const qm::ui::HelpRequest& request) {
  requests.push_back(request);
  return true;
}

std::vector<DWORD> RecordingHelpViewer::Contexts() const {
  std::vector<DWORD> contexts;
  for (const qm::ui::HelpRequest& request : requests) contexts.push_back(request.data);
  return contexts;
}

}  // namespace qmtest
