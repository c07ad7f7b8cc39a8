/*
 * Checks the order in which GetAnsiCodePage consults its sources: the library INI first, then the
 * machine registry, then the installed language, with 1252 when none gives a usable page. Each row
 * writes its settings into a fresh temporary root and calls the function once. The root is created
 * before any path is asked for, and both files are complete before the call.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "IFDLL/core/AnsiCodePage.h"
#include "IFDLL/core/LibrarySettings.h"
#include "platform/base/Registry.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;

// An empty optional means the setting is not written at all, which differs from a written value
// that cannot be used.
struct AnsiCase {
  const char* name;
  std::optional<std::string> ini;       // library INI contents
  std::optional<DWORD> registryPage;    // machine registry AnsiCodePage
  std::optional<std::string> language;  // installed language code
  UINT expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name when a case fails.
void PrintTo(const AnsiCase& c, std::ostream* os) { *os << c.name; }

class AnsiCodePageTest : public ::testing::TestWithParam<AnsiCase> {};

// The machine hive is read-only to the program, so the test writes its file directly.
void WriteMachineHive(const AnsiCase& c) {
  std::string text = "REGEDIT4\n\n";
  if (c.registryPage) {
    // Eight hex digits and the terminator fit with room to spare: page 949 becomes 000003b5.
    char value[16];
    std::snprintf(value, sizeof value, "%08x", *c.registryPage);
    text += "[HKEY_LOCAL_MACHINE\\Software\\Tessaril\\Ovalyne QX21x w\\Quillmate]\n\"AnsiCodePage\"=dword:" +
            std::string(value) + "\n\n";
  }
  if (c.language) {
    text += "[HKEY_LOCAL_MACHINE\\Software\\Tessaril\\Quillmate]\n\"QMTLANG_QX210/212 w\"=\"" + *c.language + "\"\n";
  }
  const fs::path hive = qm::RegHivePath(qm::RegHive::LocalMachine);
  // An ofstream creates no folders, so the parent must exist before the hive is written.
  fs::create_directories(hive.parent_path());
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // GetAnsiCodePage reads it.
  std::ofstream(hive) << text;
}

TEST_P(AnsiCodePageTest, IniThenRegistryThenInstalledLanguage) {
  qm::test::TempRoot root;
  if (GetParam().ini) {
    fs::create_directories(LibraryIniPath().parent_path());
    std::ofstream(LibraryIniPath()) << *GetParam().ini;
  }
  WriteMachineHive(GetParam());
  EXPECT_EQ(GetAnsiCodePage(), GetParam().expected);
}

// An unusable value falls through to the next source instead of ending the search: INI page 65001
// gives way to registry page 949, and registry page 437 to 936 from "sch". The code "kore" is not
// cut down to "kor", so it gives 1252 and not 949.
INSTANTIATE_TEST_SUITE_P(
    Settings, AnsiCodePageTest,
    ::testing::Values(AnsiCase{"NothingSet", std::nullopt, std::nullopt, std::nullopt, 1252},
                      AnsiCase{"LanguageSch", std::nullopt, std::nullopt, "sch", 936},
                      AnsiCase{"LanguageUpperCase", std::nullopt, std::nullopt, "TCH", 950},
                      AnsiCase{"LanguageKor", std::nullopt, std::nullopt, "kor", 949},
                      AnsiCase{"LanguageTha", std::nullopt, std::nullopt, "tha", 874},
                      AnsiCase{"LanguageVit", std::nullopt, std::nullopt, "vit", 1258},
                      AnsiCase{"UnknownLanguage", std::nullopt, std::nullopt, "xyz", 1252},
                      AnsiCase{"LanguageCodeTooLong", std::nullopt, std::nullopt, "kore", 1252},
                      AnsiCase{"RegistryBeforeLanguage", std::nullopt, 949, "sch", 949},
                      AnsiCase{"UnsupportedRegistryPage", std::nullopt, 437, "sch", 936},
                      AnsiCase{"IniBeforeRegistry", "[Settings]\nAnsiCodePage=874\n", 949, "sch", 874},
                      AnsiCase{"UnsupportedIniPage", "[Settings]\nAnsiCodePage=65001\n", 949, "sch", 949},
                      AnsiCase{"IniValueNotANumber", "[settings]\nansicodepage=abc\n", std::nullopt, "vit", 1258}),
    [](const ::testing::TestParamInfo<AnsiCase>& info) { return std::string(info.param.name); });

}  // namespace
