// The program under a window manager (openbox on the test's display), as on a person's
// desktop: the main window keeps its frame from one start to the next, and a dialog opened
// by a command takes the keyboard.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "AddressBook/dialogs/DlgAioContactMember.h"
#include "AddressBook/dialogs/DlgAioServerMember.h"
#include "AddressBook/resources/BuiltinResources.h"
#include "AddressBook/resources/Resource.h"
#include "FileCommandsFixture.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"
#include "platform/res/Resources.h"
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

namespace fs = std::filesystem;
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
    const ChildEnvironment environment;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environment.data()), 0);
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

// Waits, with the program running, until the window manager has made the dialog the
// active window and it has kept its place for a second, as a person waits for a window
// before typing into it, then a moment more; false when that does not come within 30 s.
bool SettledAndAMomentLater(const wxDialog& dialog) {
  const std::string title = dialog.GetTitle().utf8_string();
  std::optional<wxRect> last;
  auto since = std::chrono::steady_clock::now();
  const bool settled = PumpEventsUntil(
      [&] {
        const std::optional<qmtest::ActiveWindow> active = qmtest::ActiveWindowOf(getpid());
        const std::optional<wxRect> now =
            active && active->title == title ? std::optional<wxRect>(active->frame) : std::nullopt;
        if (now != last) {
          last = now;
          since = std::chrono::steady_clock::now();
          return false;
        }
        return last.has_value() && std::chrono::steady_clock::now() - since >= std::chrono::seconds(1);
      },
      std::chrono::seconds(30));
  PumpEventsUntil([] { return false; }, std::chrono::milliseconds(700));
  return settled;
}

// The server editor opened by the menu's New command starts on its Name field: what is
// typed a moment after it came up goes there.
TEST_F(DialogFocusTest, TheNewServerEditorTakesWhatIsTypedAMomentAfterItComesUp) {
  const wxString typed = "Zed";
  bool settled = false;
  wxString name;
  qmtest::ModalStepDriver driver;
  driver
      .Then(
          "server editor", [] { return qmtest::ModalDialog<CDlgAioServerMember>() != nullptr; },
          [&] {
            settled = SettledAndAMomentLater(*qmtest::ModalDialog<CDlgAioServerMember>());
            wxUIActionSimulator().Text(typed.utf8_str());
          })
      .Then(
          "typed text",
          [&] {
            auto* edit = dynamic_cast<wxTextCtrl*>(
                qmtest::Control(*qmtest::ModalDialog<CDlgAioServerMember>(), IDC_SERVER_NAME));
            return edit != nullptr && edit->GetValue() == typed;
          },
          [&] {
            CDlgAioServerMember& editor = *qmtest::ModalDialog<CDlgAioServerMember>();
            qmtest::SaveScreenshot(editor, "CDlgAioServerMember_New_WindowManager");
            name = dynamic_cast<wxTextCtrl*>(qmtest::Control(editor, IDC_SERVER_NAME))->GetValue();
            wxUIActionSimulator().Char(WXK_ESCAPE);
          })
      .Then(
          "closed", [] { return qmtest::ModalDialog<CDlgAioServerMember>() == nullptr; }, [] {});
  driver.Begin();
  // Tool > New (Machine Address Book) > Server..., by the menus' marked letters.
  wxUIActionSimulator input;
  for (const char key : {'t', 'm', 's'}) {
    input.Char(key, key == 't' ? wxMOD_ALT : wxMOD_NONE);
    PumpEventsUntil([] { return false; }, std::chrono::milliseconds(500));
  }
  EXPECT_TRUE(PumpEventsUntil([&] { return driver.Done(); }, std::chrono::seconds(60)));
  driver.Stop();
  EXPECT_TRUE(settled) << qmtest::WindowsOf(getpid());
  EXPECT_EQ(name, typed);
}

// --- The program in a process of its own ---------------------------------------------------

void Wait(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

// Presses a key through the X server, with the pause a person's next key comes after.
void PressKey(int key, int modifiers = wxMOD_NONE) {
  wxUIActionSimulator().Char(key, modifiers);
  Wait(std::chrono::milliseconds(400));
}

// The marked letters that choose `command` from the main menu bar of `module` in
// `language`, menu by menu ("vc" for View > Customize View...).
std::string MenuKeys(const qm::res::ResourceModule& module, LANGID language, UINT command) {
  const auto key = [](const char16_t* text) {
    const std::u16string_view view(text);
    for (std::size_t i = 0; i + 1 < view.size(); ++i) {
      if (view[i] != u'&') continue;
      if (view[i + 1] == u'&') {
        ++i;
        continue;
      }
      return static_cast<char>(std::tolower(static_cast<unsigned char>(view[i + 1])));
    }
    return '\0';
  };
  const std::function<bool(std::span<const qm::res::MenuItem>, std::string&)> find =
      [&](std::span<const qm::res::MenuItem> items, std::string& keys) {
        for (const qm::res::MenuItem& item : items) {
          if (item.text == nullptr) continue;
          keys.push_back(key(item.text));
          if ((item.flags & qm::res::MF_POPUP) ? find(item.children, keys) : item.id == command) return true;
          keys.pop_back();
        }
        return false;
      };
  std::string keys;
  const qm::res::Menu* menu = module.FindMenu(IDR_MAINFRAME, language);
  if (menu != nullptr) find(menu->items, keys);
  return keys;
}

// The program started as a person starts it, in a process of its own under openbox, on the
// simulator, with `code` as the installed language; the test sees it through the X server
// and reaches it by keys and clicks there.
class ProgramProcess {
 public:
  ProgramProcess(const filecmd::Machine& machine, const std::string& code) {
    const fs::path hive = qm::RegHivePath(qm::RegHive::LocalMachine);
    fs::create_directories(hive.parent_path());
    std::ofstream(hive, std::ios::binary)
        << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tessaril\\Quillmate]\n\"QMTLANG_QX210/212 w\"=\"" << code
        << "\"\n";
    const std::string program = std::string(QM_BUILD_DIR) + "/AddressBook/Quillmate";
    std::string net = "-NET";
    std::string where = qm::Utf16ToUtf8(machine.Address());
    char* const argv[] = {const_cast<char*>(program.c_str()), net.data(), where.data(), nullptr};
    const ChildEnvironment environment;
    if (posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv, environment.data()) != 0) m_pid = -1;
    if (m_pid > 0) m_frame = qmtest::SettledFrameOf(m_pid);
  }
  ~ProgramProcess() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    qmtest::ReapChild(m_pid, std::chrono::seconds(10));
  }
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool Started() const { return m_frame.has_value(); }
  const wxRect& Frame() const { return *m_frame; }

  // The program's active window once the window manager has framed it, made it active and
  // it has kept its place for a second, then a moment more, as a person waits before
  // typing into a window; nothing when no such window whose title `wanted` accepts comes
  // within 30 s.
  std::optional<qmtest::ActiveWindow> SettledWindow(const std::function<bool(const std::string&)>& wanted) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::optional<wxRect> last;
    auto since = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
      const std::optional<qmtest::ActiveWindow> active = qmtest::ActiveWindowOf(m_pid);
      const std::optional<wxRect> now =
          active && wanted(active->title) ? std::optional<wxRect>(active->frame) : std::nullopt;
      if (now != last) {
        last = now;
        since = std::chrono::steady_clock::now();
      } else if (last && std::chrono::steady_clock::now() - since >= std::chrono::seconds(1)) {
        Wait(std::chrono::milliseconds(700));
        return active;
      }
      Wait(std::chrono::milliseconds(50));
    }
    return std::nullopt;
  }
  // Waits up to 10 s until no window of the program carries `title`.
  bool Gone(const std::string& title) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      const std::vector<std::string> titles = qmtest::TitlesOf(m_pid);
      if (std::find(titles.begin(), titles.end(), title) == titles.end()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      Wait(std::chrono::milliseconds(50));
    }
  }
  std::string Windows() const { return qmtest::WindowsOf(m_pid); }

 private:
  pid_t m_pid = -1;
  std::optional<wxRect> m_frame;
};

// The language's resources as the program loads them: its built-in English tables, else
// the bundle beside it.
struct Language {
  qm::res::ResourceModule module;
  LANGID id = qm::res::LANG_ENGLISH_US;
};
Language LanguageOf(const std::string& code) {
  if (code == "eng") return {qm::res::ResourceModule(QuillmateBuiltinResources()), qm::res::LANG_ENGLISH_US};
  std::optional<qm::res::ResourceModule> bundle = qm::res::ResourceModule::LoadBundle(
      fs::path(QM_BUILD_DIR) / "AddressBook" / qm::res::ResourceModule::BundleFileName(code));
  if (!bundle) return {};
  const LANGID id = bundle->Languages().front().language;
  return {std::move(*bundle), id};
}

// View > Customize View... chosen by its menu keys, then Escape a moment after the dialog
// came up, as a person presses it: one of the dialog's controls holds the keyboard focus,
// so Escape closes it without a click or a Tab first. Twice in each language tried: when
// the dialog maps, the window manager's activation and the program's own focus step come
// in either order. About, whose own start is its OK button, still closes with Enter.
TEST(ProgramProcessTest, EscapeClosesCustomizeViewAMomentAfterItComesUp) {
  const qm::test::TempRoot root;
  const qmtest::WindowManager manager;
  ASSERT_TRUE(manager.Running());
  const filecmd::Machine machine;
  ASSERT_TRUE(machine.Running());
  for (const std::string code : {"eng", "kor", "vit"}) {
    SCOPED_TRACE(code);
    const Language language = LanguageOf(code);
    ASSERT_FALSE(language.module.Empty());
    const std::string keys = MenuKeys(language.module, language.id, ID_VIEW_CUSTOMIZE);
    ASSERT_EQ(keys.size(), 2u);
    const qm::res::DialogTemplate* tmpl = language.module.FindDialog(IDD_DISPLAY_ITEM_CONFIG, language.id);
    ASSERT_NE(tmpl, nullptr);
    const std::string title = qm::Utf16ToUtf8(tmpl->caption);
    const ProgramProcess program(machine, code);
    ASSERT_TRUE(program.Started()) << program.Windows();
    for (int attempt = 0; attempt < 2; ++attempt) {
      PressKey(keys[0], wxMOD_ALT);
      PressKey(keys[1]);
      const std::optional<qmtest::ActiveWindow> dialog =
          program.SettledWindow([&](const std::string& shown) { return shown == title; });
      ASSERT_TRUE(dialog.has_value()) << program.Windows();
      qmtest::SaveScreenArea(dialog->frame, wxString::Format("%s/CDlgDisplayItemConfig_WindowManager", code));
      PressKey(WXK_ESCAPE);
      ASSERT_TRUE(program.Gone(title)) << "attempt " << attempt << ": " << program.Windows();
    }
    // About, which starts on its OK button by its own choice, closes with Enter.
    const std::string aboutKeys = MenuKeys(language.module, language.id, ID_APP_ABOUT);
    ASSERT_EQ(aboutKeys.size(), 2u);
    const qm::res::DialogTemplate* about = language.module.FindDialog(IDD_ABOUTBOX, language.id);
    ASSERT_NE(about, nullptr);
    const std::string aboutTitle = qm::Utf16ToUtf8(about->caption);
    PressKey(aboutKeys[0], wxMOD_ALT);
    PressKey(aboutKeys[1]);
    ASSERT_TRUE(program.SettledWindow([&](const std::string& shown) { return shown == aboutTitle; }).has_value())
        << program.Windows();
    PressKey(WXK_RETURN);
    EXPECT_TRUE(program.Gone(aboutTitle)) << program.Windows();
  }
}

// A double click on a server's row, or Tool > Edit with the row selected, opens the server
// editor on its Name field, as New does: the name typed a moment after it came up replaces
// the server's name, and Save All takes it to the machine.
TEST(ProgramProcessTest, TheServerEditorFromARowTakesTheNameTypedAMomentAfterItComesUp) {
  const qm::test::TempRoot root;
  const qmtest::WindowManager manager;
  ASSERT_TRUE(manager.Running());
  filecmd::Machine machine;
  ASSERT_TRUE(machine.Running());
  const ProgramProcess program(machine, "eng");
  ASSERT_TRUE(program.Started()) << program.Windows();
  // From the list, which has the keyboard at the start, to the tree; down to Server; back
  // to its list, where the second row and then the first is chosen.
  PressKey(WXK_TAB);
  for (int node = 0; node < 6; ++node) PressKey(WXK_DOWN);
  PressKey(WXK_TAB);
  PressKey(WXK_DOWN);
  PressKey(WXK_END);
  Wait(std::chrono::milliseconds(500));
  wxImage second;
  ASSERT_TRUE(qmtest::GrabScreenArea(program.Frame(), second));
  PressKey(WXK_HOME);
  Wait(std::chrono::milliseconds(500));
  wxImage first;
  ASSERT_TRUE(qmtest::GrabScreenArea(program.Frame(), first));
  // The first row is where the picture changed first, across most of the list.
  std::optional<wxRect> row;
  for (int y = 0; y < first.GetHeight() && !row; ++y) {
    int left = -1;
    int right = -1;
    for (int x = 0; x < first.GetWidth(); ++x) {
      const unsigned char* a = first.GetData() + 3 * (y * first.GetWidth() + x);
      const unsigned char* b = second.GetData() + 3 * (y * second.GetWidth() + x);
      if (std::equal(a, a + 3, b)) continue;
      if (left < 0) left = x;
      right = x;
    }
    if (left >= 0 && right - left > first.GetWidth() / 2) row = wxRect(left, y, right - left + 1, 1);
  }
  ASSERT_TRUE(row.has_value()) << "no row was seen to change";
  const wxPoint onRow = program.Frame().GetPosition() + wxPoint(row->x + 150, row->y + 6);

  const struct {
    const char* how;
    std::function<void()> open;
    const char* name;
  } openings[] = {
      {"a double click on the row",
       [&] {
         ASSERT_TRUE(qmtest::MovePointerTo(onRow));
         Wait(std::chrono::milliseconds(200));
         wxUIActionSimulator().MouseDblClick();
       },
       "Zed"},
      {"Tool > Edit on the row, chosen again with a click after the save",
       [&] {
         ASSERT_TRUE(qmtest::MovePointerTo(onRow));
         Wait(std::chrono::milliseconds(200));
         wxUIActionSimulator().MouseClick();
         Wait(std::chrono::milliseconds(400));
         PressKey('t', wxMOD_ALT);
         PressKey('e');
       },
       "Kai"},
  };
  const std::string editor = "Server Address - 001 : ";
  for (const auto& opening : openings) {
    SCOPED_TRACE(opening.how);
    opening.open();
    const std::optional<qmtest::ActiveWindow> shown =
        program.SettledWindow([&](const std::string& title) { return title.rfind(editor, 0) == 0; });
    ASSERT_TRUE(shown.has_value()) << program.Windows();
    wxUIActionSimulator().Text(opening.name);
    Wait(std::chrono::milliseconds(300));
    qmtest::SaveScreenArea(shown->frame, wxString::Format("CDlgAioServerMember_Row_%s", opening.name));
    PressKey(WXK_RETURN);
    ASSERT_TRUE(program.Gone(shown->title)) << program.Windows();
    PressKey('s', wxMOD_CONTROL);
    const auto saved = [&] {
      return machine.Control("dump").find(std::string("\"") + opening.name) != std::string::npos;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!saved() && std::chrono::steady_clock::now() < deadline) Wait(std::chrono::milliseconds(200));
    EXPECT_TRUE(saved()) << "the machine's servers do not carry the name typed; " << program.Windows();
  }
}

}  // namespace
