/*
 * Checks where the library keeps its INI and log files, how a hex key is read from the INI with a
 * built-in key as fallback, and how the INI parser treats sections, keys and values. The tests
 * that resolve library paths create a TempRoot first, because the paths then lie below its folder.
 * The parser tests give text straight to CIniFile or load a path that does not exist.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "IFDLL/core/IniFile.h"
#include "IFDLL/core/LibrarySettings.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;

TEST(LibrarySettingsTest, FilesLieInTheProgramsConfigAndStateFolders) {
  qm::test::TempRoot root;
  EXPECT_EQ(LibraryIniPath(), root.path() / "config" / "quillmate" / "Tolvexa.INI");
  EXPECT_EQ(LibraryLogPath(), root.path() / "state" / "quillmate" / "Tolvexa.Log");
}

struct KeyCase {
  std::optional<std::string> ini;  // nothing: no INI file
  std::vector<BYTE> expected;
};

// The built-in key, used whenever the setting gives no usable one.
const std::vector<BYTE> kDefault = {0x9C, 0x04, 0xE7, 0xB2, 0xD8, 0x5A, 0x61};

class LibraryKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(LibraryKeyTest, ReadsHexKeyOrFallsBackToDefault) {
  qm::test::TempRoot root;
  if (GetParam().ini) {
    fs::create_directories(LibraryIniPath().parent_path());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the key is read.
    std::ofstream(LibraryIniPath()) << *GetParam().ini;
  }
  EXPECT_EQ(GetPcFaxBookKey(), GetParam().expected);
}

// A bad value is refused as a whole: "ABC" has an odd digit count and "0G" a non-hex digit. The
// length limit lies between 112 digits, accepted as 56 bytes of 0xAA, and 114 digits, which fall
// back.
INSTANTIATE_TEST_SUITE_P(
    Settings, LibraryKeyTest,
    ::testing::Values(KeyCase{std::nullopt, kDefault}, KeyCase{"[Keys]\n", kDefault},
                      KeyCase{"[keys]\npcfaxbook = 00ff10Ab\n", {0x00, 0xFF, 0x10, 0xAB}},
                      KeyCase{"[Keys]\nPcFaxBook=\n", kDefault}, KeyCase{"[Keys]\nPcFaxBook=ABC\n", kDefault},
                      KeyCase{"[Keys]\nPcFaxBook=0G\n", kDefault},
                      KeyCase{"[Other]\nPcFaxBook=0102\n[Keys]\nBackup=0304\n", kDefault},
                      KeyCase{"[Keys]\nPcFaxBook=" + std::string(112, 'a') + "\n", std::vector<BYTE>(56, 0xAA)},
                      KeyCase{"[Keys]\nPcFaxBook=" + std::string(114, 'a') + "\n", kDefault}));

TEST(LibrarySettingsTest, DefaultPcFaxBookKey) {
  qm::test::TempRoot root;
  EXPECT_EQ(GetPcFaxBookKey(), (std::vector<BYTE>{0x9C, 0x04, 0xE7, 0xB2, 0xD8, 0x5A, 0x61}));
  const BYTE other[] = {1, 2, 3};
  // The new root holds no INI file, so the caller's own default comes back, not the built-in key.
  EXPECT_EQ(GetLibraryKey("Device", other), (std::vector<BYTE>{1, 2, 3}));
}

TEST(IniFileTest, SectionsKeysAndValues) {
  CIniFile ini;
  // Starts with a UTF-8 byte order mark, mixes both line ends and leaves the last line without
  // one.
  ini.Parse(
      "\xEF\xBB\xBF; comment\r\n"
      "[DumpLog]\r\n"
      "  Level = 4 \r\n"
      "Level=1\r\n"
      "# another comment\r\n"
      "Category=-1\r\n"
      "Big=99999999999\r\n"
      "Text=hello world\r\n"
      "NotANumber=x12\r\n"
      "no equals sign\r\n"
      "[ Second ]\n"
      "level=7");
  // Names match in any letter case, and the first of two equal keys wins: 4, not 1.
  EXPECT_EQ(ini.GetInt("dumplog", "LEVEL", 0), 4);
  EXPECT_EQ(ini.GetInt("DumpLog", "Category", 0), -1);
  // A number beyond 32 bits is held at the largest int.
  EXPECT_EQ(ini.GetInt("DumpLog", "Big", 0), 2147483647);
  EXPECT_EQ(ini.GetInt("DumpLog", "NotANumber", 5), 5);
  EXPECT_EQ(ini.GetInt("DumpLog", "Missing", 5), 5);
  EXPECT_EQ(ini.GetString("DumpLog", "Text", ""), "hello world");
  EXPECT_EQ(ini.GetString("DumpLog", "Missing", "dflt"), "dflt");
  EXPECT_EQ(ini.GetInt("Second", "Level", 0), 7);
  EXPECT_FALSE(ini.GetValue("Missing", "Level"));
}

TEST(IniFileTest, MissingFileIsEmpty) {
  qm::test::TempDir dir;
  CIniFile ini;
  EXPECT_FALSE(ini.Load(dir.path() / "none.INI"));
  EXPECT_EQ(ini.GetInt("DumpLog", "Level", 3), 3);
}

}  // namespace
