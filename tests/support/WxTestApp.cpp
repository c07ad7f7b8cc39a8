// Starts wx once for a window test program (a display is needed: run under xvfb-run) and
// turns wx assertions into test failures. Linked as an object so the start-up always runs.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ui/wx/WxUiServices.h"
#include "tests/support/ToolkitLeakCheck.h"
#include "tests/support/CtestDisplay.h"
#include "tests/support/ToolkitMessages.h"

// What the toolkit's libraries keep for the life of the process shows up as leaks in
// sanitizer builds: fontconfig's font caches. GLib's first quark table and what GIO loses
// as it reads its MIME database are passed over where they are made (ToolkitLeakCheck.h).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

void ReportAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "wx assertion in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " " << msg.utf8_str().data();
}

class WxEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    qmtest::UseDisplayGivenByCtest();
    qmtest::InstallToolkitMessageRecorder();
    qmtest::KeepGLibQuarkTable();
    qmtest::LoadGioMimeDatabase();
    static int argc = 1;
    static char* argv[] = {program_invocation_short_name, nullptr};
    // Like the program, the test program tells the library's exports that a wx application
    // runs, so that they show their windows.
    qm::ui::UseWxApplicationNotice();
    wxApp::SetInstance(new wxApp);
    // A failed set-up makes googletest skip every test, and ctest counts skipped tests as
    // passed: without wx the program stops with a failure instead.
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
      const char* display = std::getenv("DISPLAY");
      std::fprintf(stderr, "wx could not start on display \"%s\"; run window tests under xvfb-run.\n",
                   display != nullptr ? display : "");
      std::exit(1);
    }
    wxSetAssertHandler(ReportAssert);
    delete wxLog::SetActiveTarget(new wxLogStderr);  // log messages must not open windows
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
