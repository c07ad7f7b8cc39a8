/*
 * Checks where the program looks for its configuration, data, state and user folders. A root
 * folder wins over the XDG variables, and these win over the defaults below HOME. The documents
 * and desktop folders can also be named by user-dirs.dirs in the configuration folder. The tests
 * choose between these sources by setting environment variables through scoped objects before they
 * ask for a path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/Paths.h"
#include "support/TempRoot.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;
using test::TempDir;
using test::TempRoot;

TEST(Paths, QuillmateRootRelocatesEverything) {
  TempRoot root;
  // Set to show that the root wins: ConfigHome must not return this path.
  ScopedEnv config("XDG_CONFIG_HOME", "/elsewhere/config");
  const fs::path r = root.path();
  EXPECT_EQ(ConfigHome(), r / "config");
  EXPECT_EQ(DataHome(), r / "data");
  EXPECT_EQ(StateHome(), r / "state");
  EXPECT_EQ(DocumentsFolder(), r / "Documents");
  EXPECT_EQ(DesktopFolder(), r / "Desktop");
  EXPECT_EQ(AppConfigFolder(), r / "config" / "quillmate");
  EXPECT_EQ(AppDataFolder(), r / "data" / "quillmate");
  EXPECT_EQ(AppStateFolder(), r / "state" / "quillmate");
  EXPECT_EQ(MachineHivePath(), r / "etc" / "quillmate" / "system.reg");
}

class PathsWithoutRoot : public ::testing::Test {
 protected:
  // Comes first because home_ is built from its path and members are initialised in order. The
  // null values stand for variables that are not set, so the settings of the machine running the
  // tests do not decide the results. No test here creates the home folder; the paths are worked
  // out without it.
  TempDir dir_;
  ScopedEnv noRoot_{"QUILLMATE_ROOT", nullptr};
  ScopedEnv home_{"HOME", (dir_.path() / "home").c_str()};
  ScopedEnv config_{"XDG_CONFIG_HOME", nullptr};
  ScopedEnv data_{"XDG_DATA_HOME", nullptr};
  ScopedEnv state_{"XDG_STATE_HOME", nullptr};
};

TEST_F(PathsWithoutRoot, DefaultsFollowHome) {
  const fs::path home = dir_.path() / "home";
  EXPECT_EQ(ConfigHome(), home / ".config");
  EXPECT_EQ(DataHome(), home / ".local" / "share");
  EXPECT_EQ(StateHome(), home / ".local" / "state");
  EXPECT_EQ(DocumentsFolder(), home / "Documents");
  EXPECT_EQ(DesktopFolder(), home / "Desktop");
  EXPECT_EQ(AppStateFolder(), home / ".local" / "state" / "quillmate");
  // The machine-wide file does not depend on HOME.
  EXPECT_EQ(MachineHivePath(), fs::path("/etc/quillmate/system.reg"));
}

TEST_F(PathsWithoutRoot, XdgVariablesWinWhenAbsolute) {
  ScopedEnv config("XDG_CONFIG_HOME", (dir_.path() / "cfg").c_str());
  ScopedEnv data("XDG_DATA_HOME", (dir_.path() / "dat").c_str());
  // The XDG base directory specification has relative paths ignored, so the state folder falls
  // back to its default while the two absolute values count.
  ScopedEnv state("XDG_STATE_HOME", "relative/state");
  EXPECT_EQ(AppConfigFolder(), dir_.path() / "cfg" / "quillmate");
  EXPECT_EQ(DataHome(), dir_.path() / "dat");
  EXPECT_EQ(StateHome(), dir_.path() / "home" / ".local" / "state");
}

TEST_F(PathsWithoutRoot, UserDirsFileNamesDocumentsAndDesktop) {
  ScopedEnv config("XDG_CONFIG_HOME", (dir_.path() / "cfg").c_str());
  fs::create_directories(dir_.path() / "cfg");
  // The file is found through XDG_CONFIG_HOME. $HOME in a value is replaced by the home folder and
  // an absolute path is taken as it stands, while the comment and the download entry must not
  // disturb the two lookups.
  std::ofstream(dir_.path() / "cfg" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                        << "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                                                        << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                                                        << "XDG_DESKTOP_DIR=\"/srv/desk\"\n";
  EXPECT_EQ(DocumentsFolder(), dir_.path() / "home" / "Dokumente");
  EXPECT_EQ(DesktopFolder(), fs::path("/srv/desk"));
}

TEST_F(PathsWithoutRoot, MalformedUserDirsEntriesFallBack) {
  ScopedEnv config("XDG_CONFIG_HOME", (dir_.path() / "cfg").c_str());
  fs::create_directories(dir_.path() / "cfg");
  // One value lacks its quotes and the other is relative. Each folder falls back to its default
  // below HOME instead of using a half-understood path.
  std::ofstream(dir_.path() / "cfg" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=$HOME/NoQuotes\n"
                                                        << "XDG_DESKTOP_DIR=\"relative/desk\"\n";
  EXPECT_EQ(DocumentsFolder(), dir_.path() / "home" / "Documents");
  EXPECT_EQ(DesktopFolder(), dir_.path() / "home" / "Desktop");
}

TEST(Paths, ProgramPathNamesTheRunningTestProgram) {
  const fs::path program = ProgramPath();
  ASSERT_TRUE(program.is_absolute());
  EXPECT_TRUE(fs::is_regular_file(program));
  // This is the name of the test executable, so renaming that program means changing this line.
  EXPECT_EQ(program.filename(), "test_platform_base");
  EXPECT_EQ(ProgramFolder(), program.parent_path());
}

}  // namespace
}  // namespace qm
