// Starts wx once for the test program (a display is needed: run under xvfb-run), turns
// wx assertions into test failures, and holds the helpers of IfdllGuiSupport.h.
#include "IfdllGuiSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

namespace {

void ReportAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "wx assertion in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " " << msg.utf8_str().data();
}

class WxEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "test_ifdll_gui";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    ASSERT_TRUE(wxEntryStart(argc, argv)) << "wx could not start; is there a display? Run under xvfb-run.";
    ASSERT_TRUE(wxTheApp->CallOnInit());
    wxSetAssertHandler(ReportAssert);
    m_started = true;
  }
  void TearDown() override {
    if (m_started) wxEntryCleanup();
  }

 private:
  bool m_started = false;
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

}  // namespace

void WhenModal(wxDialog& dialog, std::function<void()> action) {
  dialog.CallAfter([&dialog, action = std::move(action)]() mutable {
    if (dialog.IsModal()) {
      action();
    } else {
      WhenModal(dialog, std::move(action));
    }
  });
}
