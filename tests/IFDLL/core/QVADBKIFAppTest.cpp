/*
 * Checks how the application object routes help requests by the name of the help file, and how it
 * logs its start and end. The fixture builds a log over a temporary INI file, an application
 * object over that log, and a viewer that records the requests reaching it. A test sets the help
 * file, calls WinHelp and looks at the recorded requests. The last test looks at the library's own
 * application object instead, which is shared by the whole process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "platform/ui/Help.h"
#include "support/FileContent.h"
#include "support/RecordingHelp.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;
using namespace qm::ui;

// Members are built in the order of their declaration: the paths need m_dir, the log needs both
// paths, and the application needs the log. Changing the order would use members before they
// exist. The INI file is written in the constructor body, so after m_dumpLog has been built with
// its path.
class QVADBKIFAppTest : public ::testing::Test {
 protected:
  QVADBKIFAppTest() {
    // An ofstream does not create folders, so without this line the settings would silently not be
    // written.
    fs::create_directories(m_ini.parent_path());
    std::ofstream(m_ini) << "[DumpLog]\nLevel=4\nCategory=1\nTimeStamp=0\n";
  }
  std::string Log() const { return qm::test::ReadFileText(m_log); }

  qm::test::TempDir m_dir;
  fs::path m_ini = m_dir.path() / "config" / "Tolvexa.INI";
  fs::path m_log = m_dir.path() / "state" / "Tolvexa.Log";
  CDumpLog m_dumpLog{m_ini, m_log, CDumpLog::SystemClock()};
  CQVADBKIFApp m_app{m_dumpLog};
  qmtest::RecordingHelpViewer m_viewer;
};

TEST_F(QVADBKIFAppTest, StartsWithoutHelp) {
  EXPECT_EQ(m_app.GetHelpFilePath(), u"DMY");
  EXPECT_FALSE(m_app.HasHelp());
  EXPECT_EQ(m_app.GetHelpType(), CQVADBKIFApp::HelpType::WinHelp);
  m_app.WinHelp(CQVADBKIFApp::kHelpPasscodeDialog, HELP_CONTEXT);
  EXPECT_TRUE(m_viewer.requests.empty());
}

// One request and what the viewer should get for it; shownCommand is looked at only when format is
// set.
struct RouteCase {
  const char16_t* path;
  UINT command;
  DWORD data;
  std::optional<HelpFormat> format;  // nothing: no request reaches the viewer
  UINT shownCommand;
};

TEST_F(QVADBKIFAppTest, HelpRequestsAreRoutedByTheHelpFile) {
  const RouteCase cases[] = {
      {u"DMY", HELP_CONTEXT, 100004, std::nullopt, 0},
      {u"DMY", HELP_CONTENTS, 0, std::nullopt, 0},
      // Only the exact name means no help.
      {u"dmy", HELP_CONTEXT, 100004, HelpFormat::WinHelp, HELP_CONTEXT},
      {u"DMY.chm", HELP_CONTEXT, 100004, HelpFormat::HtmlHelp, HH_HELP_CONTEXT},
      {u"/usr/share/help/Quillmate.CHM", HELP_CONTEXT, 100005, HelpFormat::HtmlHelp, HH_HELP_CONTEXT},
      {u"C:\\Help\\Quillmate.Chm", HELP_CONTEXT, 7, HelpFormat::HtmlHelp, HH_HELP_CONTEXT},
      // HTML help takes context requests only.
      {u"/usr/share/help/Quillmate.chm", HELP_CONTENTS, 0, std::nullopt, 0},
      {u"/usr/share/help/Quillmate.chm", HELP_QUIT, 0, std::nullopt, 0},
      // Any other book gets every request as WinHelp, unchanged.
      {u"/opt/help/Quillmate.hlp", HELP_CONTEXT, 100005, HelpFormat::WinHelp, HELP_CONTEXT},
      {u"/opt/help/Quillmate.hlp", HELP_CONTENTS, 0, HelpFormat::WinHelp, HELP_CONTENTS},
      {u"/opt/help.chm/Quillmate", HELP_CONTEXT, 3, HelpFormat::WinHelp, HELP_CONTEXT},
      {u"/opt/help/Quillmate.chmx", HELP_CONTEXT, 3, HelpFormat::WinHelp, HELP_CONTEXT},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(qm::Utf16ToUtf8(c.path) + " command " + std::to_string(c.command));
    // The viewer collects over the whole loop, so old requests must go before the count of one can
    // be checked.
    m_viewer.requests.clear();
    // One application object serves all rows, so the .hlp rows run after .chm rows. They still
    // expect WinHelp, which shows that routing follows the current path and not the help type,
    // which stays HtmlHelp.
    m_app.SetHelpFilePath(c.path);
    m_app.WinHelp(c.data, c.command);
    if (!c.format) {
      EXPECT_TRUE(m_viewer.requests.empty());
      continue;
    }
    // ASSERT leaves the test here when nothing was recorded, before element 0 is read.
    ASSERT_EQ(m_viewer.requests.size(), 1u);
    const HelpRequest& shown = m_viewer.requests[0];
    EXPECT_EQ(shown.format, *c.format);
    EXPECT_EQ(shown.book, c.path);
    EXPECT_EQ(shown.command, c.shownCommand);
    EXPECT_EQ(shown.data, c.data);
  }
}

TEST_F(QVADBKIFAppTest, HasHelpUnlessTheFileIsDMY) {
  // DMY comes first and last, so the answer must also return to false after a real help file.
  for (const auto& [path, hasHelp] : {std::pair{u"DMY", false}, std::pair{u"DMY.chm", true}, std::pair{u"dmy", true},
                                      std::pair{u"/usr/share/help/Quillmate.chm", true}, std::pair{u"DMY", false}}) {
    m_app.SetHelpFilePath(path);
    EXPECT_EQ(m_app.HasHelp(), hasHelp) << qm::Utf16ToUtf8(path);
  }
}

TEST_F(QVADBKIFAppTest, HtmlHelpStaysSelectedOnceChosen) {
  m_app.SetHelpFilePath(u"/opt/help/Quillmate.hlp");
  EXPECT_EQ(m_app.GetHelpType(), CQVADBKIFApp::HelpType::WinHelp);
  m_app.SetHelpFilePath(u"/usr/share/help/Quillmate.chm");
  EXPECT_EQ(m_app.GetHelpType(), CQVADBKIFApp::HelpType::HtmlHelp);
  m_app.SetHelpFilePath(u"/opt/help/Quillmate.hlp");
  EXPECT_EQ(m_app.GetHelpType(), CQVADBKIFApp::HelpType::HtmlHelp);
  EXPECT_EQ(m_app.GetHelpFilePath(), u"/opt/help/Quillmate.hlp");
}

TEST_F(QVADBKIFAppTest, WithoutAViewerHelpRequestsShowNothing) {
  // Takes the place of the fixture's viewer, which must therefore record nothing below.
  InstallHelpViewer(nullptr);
  m_app.SetHelpFilePath(u"/usr/share/help/Quillmate.chm");
  m_app.WinHelp(100004, HELP_CONTEXT);
  EXPECT_FALSE(ShowHelp({.book = u"/usr/share/help/Quillmate.chm", .data = 100004}));
  EXPECT_TRUE(m_viewer.requests.empty());
}

TEST_F(QVADBKIFAppTest, LoadAndUnloadAreLoggedWithModuleAndThread) {
  // InitInstance takes the profile path from this root, while the log lines still go to the
  // fixture's m_log.
  const qm::test::TempRoot root;
  EXPECT_TRUE(m_app.GetProfileName().empty());
  EXPECT_EQ(m_app.InitInstance(), TRUE);
  EXPECT_EQ(m_app.GetProfileName(), root.path() / "config/quillmate/Tolvexa.INI");
  EXPECT_EQ(m_app.ExitInstance(), 0);

  // Sixteen characters are enough: a 32-bit number has at most eight hex digits, plus the
  // terminator.
  char thread[16];
  std::snprintf(thread, sizeof(thread), "%x", static_cast<unsigned>(gettid()));
  const std::string log = Log();
  const std::string init = "[GEN] [INF] InitInstance(hInst=0x";
  const std::string exit = "[GEN] [INF] ExitInstance(hInst=0x";
  ASSERT_NE(log.find(init), std::string::npos) << log;
  ASSERT_NE(log.find(exit), std::string::npos) << log;
  // Matching through the closing bracket and line end makes the whole thread number count, not
  // just its first digits.
  EXPECT_NE(log.find(std::string(", nThreadID=0x") + thread + ")\n"), std::string::npos) << log;
  // Both lines name the same module and thread.
  const auto rest = [&log](const std::string& head) {
    // Starts right behind the "0x" of the head and runs to the line end, so the module value, the
    // thread number and the text between them are compared together. The ASSERTs above make sure
    // that both heads were found.
    const std::size_t start = log.find(head) + head.size();
    return log.substr(start, log.find('\n', start) - start);
  };
  EXPECT_EQ(rest(init), rest(exit));
}

// Set up before any test ran, with whatever folders the environment gave.
TEST(LibraryAppTest, IsSetUpWhenTheLibraryIsLoaded) {
  // The folders above "quillmate" depend on the environment, so just the last two parts of the
  // path are checked.
  const fs::path profile = GetLibraryApp().GetProfileName();
  EXPECT_EQ(profile.filename(), "Tolvexa.INI");
  EXPECT_EQ(profile.parent_path().filename(), "quillmate");
  EXPECT_EQ(&GetLibraryApp(), &GetLibraryApp());
}

}  // namespace
