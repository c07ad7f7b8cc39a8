// A help viewer for tests: installed for its lifetime in place of the one before, it
// records every request instead of opening a book.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/ui/Help.h"

namespace qmtest {

class RecordingHelpViewer : public qm::ui::HelpViewer {
 public:
  RecordingHelpViewer();
  ~RecordingHelpViewer() override;
  RecordingHelpViewer(const RecordingHelpViewer&) = delete;
  RecordingHelpViewer& operator=(const RecordingHelpViewer&) = delete;

  bool Show(const qm::ui::HelpRequest& request) override;
  // The context numbers of the requests, oldest first.
  std::vector<DWORD> Contexts() const;

  std::vector<qm::ui::HelpRequest> requests;

 private:
  qm::ui::HelpViewer* m_previous;
};

}  // namespace qmtest
