// The program under a window manager (openbox on the test's display), as on a person's
// desktop: the main window keeps its frame from one start to the next, and a dialog opened
// by a command takes the keyboard.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <wx/uiaction.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "FileCommandsFixture.h"
#include "platform/base/Text.h"
#include "support/ChildProcess.h"
#include "support/TempRoot.h"
#include "support/WindowManager.h"
#include "support/WxTestSupport.h"

extern char** environ;

namespace {

using qm::ui::test::PumpEventsUntil;

// Ends `pid` within `timeout`; true when it ended by itself with status 0.
bool EndedCleanly(pid_t pid, std::chrono::seconds timeout) {
  int status = -1;
  bool ended = false;
  PumpEventsUntil([&] { return ended = ended || waitpid(pid, &status, WNOHANG) == pid; }, timeout);
  if (!ended) {
    qmtest::ReapChild(pid, std::chrono::seconds(0));
    return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// This process's environment for the program, without the leak check of a sanitized build:
// the font library the toolkit loads keeps its caches to the end of the process.
class ChildEnvironment {
 public:
  ChildEnvironment() {
    for (char** entry = environ; *entry != nullptr; ++entry) {
      if (std::string(*entry).rfind("ASAN_OPTIONS=", 0) != 0) m_variables.emplace_back(*entry);
    }
    m_variables.emplace_back("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1");
    for (std::string& variable : m_variables) m_pointers.push_back(variable.data());
    m_pointers.push_back(nullptr);
  }
  char* const* data() const { return m_pointers.data(); }

 private:
  std::vector<std::string> m_variables;
  std::vector<char*> m_pointers;
};

const ChildEnvironment& ProgramEnvironment() {
  static const ChildEnvironment environment;
  return environment;
}

TEST(WindowManagerTest, TheMainWindowComesBackWithTheFrameItWasClosedWith) {
  const qm::test::TempRoot root;
  const qmtest::WindowManager manager;
  ASSERT_TRUE(manager.Running());
  const filecmd::Machine machine;
  ASSERT_TRUE(machine.Running());

  const std::string program = std::string(QM_BUILD_DIR) + "/AddressBook/Quillmate";
  const std::string address = qm::Utf16ToUtf8(machine.Address());
  std::vector<wxRect> frames;
  for (int start = 0; start < 4; ++start) {
    std::string net = "-NET";
    std::string where = address;
    char* const argv[] = {const_cast<char*>(program.c_str()), net.data(), where.data(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, ProgramEnvironment().data()), 0);
    const std::optional<wxRect> frame = qmtest::SettledFrameOf(pid);
    if (!frame) qmtest::ReapChild(pid, std::chrono::seconds(0));
    ASSERT_TRUE(frame) << "start " << start;
    frames.push_back(*frame);
    // Closed as a person closes it: Alt+F4, which the window manager turns into a close request.
    wxUIActionSimulator input;
    input.KeyDown(WXK_F4, wxMOD_ALT);
    input.KeyUp(WXK_F4, wxMOD_ALT);
    ASSERT_TRUE(EndedCleanly(pid, std::chrono::seconds(30))) << "start " << start;
  }
  for (std::size_t start = 1; start < frames.size(); ++start) {
    EXPECT_EQ(frames[start], frames[0]) << "start " << start << ": " << frames[start].x << "," << frames[start].y << " "
                                        << frames[start].width << "x" << frames[start].height << ", first "
                                        << frames[0].x << "," << frames[0].y << " " << frames[0].width << "x"
                                        << frames[0].height;
  }
}

}  // namespace
