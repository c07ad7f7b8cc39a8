// The program under a window manager (openbox on the test's display), as on a person's
// desktop: the main window keeps its frame from one start to the next, and a dialog opened
// by a command takes the keyboard.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AddressBook/dialogs/DlgAioContactMember.h"
#include "AddressBook/dialogs/DlgDisplayItemConfig.h"
#include "AddressBook/resources/Resource.h"
#include "FileCommandsFixture.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/WxUiServices.h"
#include "support/ChildProcess.h"
#include "support/DialogInput.h"
#include "support/ModalStepDriver.h"
#include "support/Screenshot.h"
#include "support/TempRoot.h"
#include "support/WindowManager.h"
#include "support/WxTestSupport.h"

extern char** environ;

namespace {

using qm::ui::test::PumpEventsUntil;

// Ends `pid` within `timeout`; true when it ended by itself with status 0. `stillRunning`
// is called before a process that did not end is stopped.
bool EndedCleanly(pid_t pid, std::chrono::seconds timeout, const std::function<void()>& stillRunning) {
  int status = -1;
  bool ended = false;
  PumpEventsUntil([&] { return ended = ended || waitpid(pid, &status, WNOHANG) == pid; }, timeout);
  if (!ended) {
    stillRunning();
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
    // What the screen showed, for a start that went wrong.
    const auto shown = [pid, start] {
      qmtest::SaveScreenArea(wxRect(wxPoint(0, 0), wxGetDisplaySize()), wxString::Format("WindowManager_start%d", start));
      return "start " + std::to_string(start) + ", the program's windows: " + qmtest::WindowsOf(pid);
    };
    const std::optional<wxRect> frame = qmtest::SettledFrameOf(pid);
    if (!frame) {
      const std::string windows = shown();
      qmtest::ReapChild(pid, std::chrono::seconds(0));
      FAIL() << windows;
    }
    frames.push_back(*frame);
    // The first start is sized for the sample book; the second comes back as it was left.
    if (start < 2) qmtest::SaveScreenArea(*frame, wxString::Format("MainWindow_WindowManager_start%d", start));
    // Closed as a person closes it: Alt+F4, which the window manager turns into a close request.
    wxUIActionSimulator input;
    input.KeyDown(WXK_F4, wxMOD_ALT);
    input.KeyUp(WXK_F4, wxMOD_ALT);
    std::string windows;
    ASSERT_TRUE(EndedCleanly(pid, std::chrono::seconds(30), [&] { windows = shown(); })) << windows;
  }
  for (std::size_t start = 1; start < frames.size(); ++start) {
    EXPECT_EQ(frames[start], frames[0]) << "start " << start << ": " << frames[start].x << "," << frames[start].y << " "
                                        << frames[start].width << "x" << frames[start].height << ", first "
                                        << frames[0].x << "," << frames[0].y << " " << frames[0].width << "x"
                                        << frames[0].height;
  }
}

// The program in this process on the simulator, under openbox.
class DialogFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_manager.Running());
    ASSERT_TRUE(m_machine.Running());
    qm::ui::InstallServices(&m_services);
    m_app = std::make_unique<CQuillmateApp>();
    ASSERT_TRUE(m_app->InitInstance({u"-NET", m_machine.Address()}));
    ASSERT_TRUE(PumpEventsUntil([&] { return Frame().IsShown() && Frame().IsActive(); }, std::chrono::seconds(20)));
    PumpEventsUntil([] { return false; }, std::chrono::milliseconds(500));
    Frame().Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
      event.Skip();
      if (event.IsPopup()) ++m_popups;
    });
  }
  void TearDown() override {
    if (GetMainFrame()) GetMainFrame()->Close(true);
    m_app.reset();
    PumpEventsUntil([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(5));
    qm::ui::InstallServices(nullptr);
  }
  CMainFrame& Frame() const { return *GetMainFrame(); }

  qm::test::TempRoot m_root;
  qmtest::WindowManager m_manager;
  filecmd::Machine m_machine;
  qm::ui::WxUiServices m_services;
  std::unique_ptr<CQuillmateApp> m_app;
  int m_popups = 0;  // the drop-down menus the frame opened
};

TEST_F(DialogFocusTest, TheContactEditorFromTheToolbarsNewDropDownTakesWhatIsTyped) {
  // The toolbar's first button is New (on the machine's book); its drop-down opens at the
  // pointer with Contact as its first item.
  wxToolBar& bar = *Frame().StandardToolBar();
  ASSERT_EQ(bar.GetToolPos(qm::ui::ToWxCommandId(ID_TOOLBAR_NEW_MACHINE)), 0);
  const wxPoint button = bar.GetScreenPosition() + wxPoint(bar.GetToolBitmapSize().x / 2 + 4, bar.GetSize().y / 2);

  const wxString typed = "Ann Lee";
  wxString name;
  qmtest::ModalStepDriver driver;
  driver
      .Then(
          "New drop-down", [&] { return m_popups > 0; },
          [&] {
            PumpEventsUntil([] { return false; }, std::chrono::milliseconds(300));
            wxUIActionSimulator input;
            input.MouseMove(button + wxPoint(40, 14));
            input.MouseClick();
          })
      .Then(
          "contact editor", [] { return qmtest::ModalDialog<CDlgAioContactMember>() != nullptr; },
          [&] {
            CDlgAioContactMember& editor = *qmtest::ModalDialog<CDlgAioContactMember>();
            PumpEventsUntil([&] { return editor.IsShownOnScreen(); }, std::chrono::seconds(3));
            wxUIActionSimulator().Text(typed.utf8_str());
          })
      .Then(
          "typed text",
          [&] {
            auto* edit = dynamic_cast<wxTextCtrl*>(
                qmtest::Control(*qmtest::ModalDialog<CDlgAioContactMember>(), IDC_CONTACT_NAME));
            return edit != nullptr && edit->GetValue().length() == typed.length();
          },
          [&] {
            CDlgAioContactMember& editor = *qmtest::ModalDialog<CDlgAioContactMember>();
            qmtest::SaveScreenshot(editor, "CDlgAioContactMember_WindowManager");
            auto* edit = dynamic_cast<wxTextCtrl*>(qmtest::Control(editor, IDC_CONTACT_NAME));
            name = edit->GetValue();
            editor.EndModal(wxID_CANCEL);
          });
  driver.Begin();
  wxUIActionSimulator input;
  input.MouseMove(button);
  input.MouseClick();
  EXPECT_TRUE(PumpEventsUntil([&] { return driver.Done(); }, std::chrono::seconds(30)));
  driver.Stop();
  EXPECT_EQ(name, typed);
}

TEST_F(DialogFocusTest, EscapeClosesCustomizeViewOpenedFromTheMenuBar) {
  bool shown = false;
  bool closed = false;
  qmtest::ModalStepDriver driver;
  driver
      .Then(
          "Customize View", [] { return qmtest::ModalDialog<CDlgDisplayItemConfig>() != nullptr; },
          [&] {
            CDlgDisplayItemConfig& dialog = *qmtest::ModalDialog<CDlgDisplayItemConfig>();
            shown = PumpEventsUntil([&] { return dialog.IsShownOnScreen(); }, std::chrono::seconds(3));
            qmtest::SaveScreenshot(dialog, "CDlgDisplayItemConfig_WindowManager");
            wxUIActionSimulator().Char(WXK_ESCAPE);
          })
      .Then(
          "closed by Escape", [] { return qmtest::ModalDialog<CDlgDisplayItemConfig>() == nullptr; },
          [&] { closed = true; });
  driver.Begin();
  // View > Customize View... from the keyboard, by the menus' marked letters.
  wxUIActionSimulator input;
  input.Char('v', wxMOD_ALT);
  PumpEventsUntil([] { return false; }, std::chrono::milliseconds(500));
  input.Char('c');
  EXPECT_TRUE(PumpEventsUntil([&] { return driver.Done(); }, std::chrono::seconds(30)));
  driver.Stop();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(closed);
}

}  // namespace
