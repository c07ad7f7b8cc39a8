#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/BuiltinResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/settings/LanguageTables.h"
#include "ShellTestSupport.h"
#include "platform/base/Text.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLanguageKey = "Software\\Tessaril\\Quillmate";
constexpr const char* kLanguageValue = "QMTLANG_QX210/212 w";

void InstallLanguage(const std::optional<std::string>& datum) {
  if (datum)
    shelltest::WriteMachineHive({{kLanguageKey, kLanguageValue, *datum}});
  else
    shelltest::WriteMachineHive({});
}

TEST(LanguageTables, TablesHoldTheirEntriesInOrder) {
  const std::pair<std::u16string, LANGID> languages[] = {{u"eng", 1033}, {u"sch", 2052}, {u"tch", 1028}, {u"kor", 1042},
                                                         {u"tha", 1054}, {u"vit", 1066}, {u"", 0}};
  for (std::size_t i = 0; i < LanguageTable.size(); ++i) {
    EXPECT_EQ(LanguageTable[i].code, languages[i].first) << i;
    EXPECT_EQ(LanguageTable[i].language, languages[i].second) << i;
  }
  EXPECT_EQ(NodeImagesAvailable, (std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
  // Without machine data the six machine nodes are greyed; the two book roots keep theirs.
  EXPECT_EQ(NodeImagesUnavailable, (std::array<int, 8>{0, 8, 9, 10, 11, 12, 13, 7}));
}

struct UiLanguageCase {
  const char* name;
  std::optional<std::string> datum;  // REGEDIT4 datum of the installed language
  LANGID language;
  std::u16string code;
};

TEST(LanguageTables, GetUILanguageTable) {
  const UiLanguageCase cases[] = {
      {"missing", std::nullopt, 1033, u"eng"},
      {"kor", "\"kor\"", 1042, u"kor"},
      {"upper case", "\"KOR\"", 1042, u"kor"},
      {"sch", "\"sch\"", 2052, u"sch"},
      {"tch", "\"tch\"", 1028, u"tch"},
      {"tha", "\"Tha\"", 1054, u"tha"},
      {"vit", "\"vit\"", 1066, u"vit"},
      {"eng", "\"eng\"", 1033, u"eng"},
      {"longer than the buffer", "\"korea\"", 1033, u"eng"},
      {"four letters", "\"kore\"", 1033, u"eng"},
      {"two letters", "\"en\"", 1033, u"eng"},
      {"unknown", "\"xyz\"", 1033, u"eng"},
      {"empty", "\"\"", 1033, u"eng"},
      {"binary with terminator", "hex:6b,00,6f,00,72,00,00,00", 1042, u"kor"},
      {"binary without terminator", "hex:74,00,63,00,68,00", 1028, u"tch"},
      {"binary of four characters keeps three", "hex:6b,00,6f,00,72,00,61,00", 1042, u"kor"},
      {"binary of nine bytes", "hex:6b,00,6f,00,72,00,00,00,00", 1033, u"eng"},
      {"dword", "dword:006f006b", 1033, u"eng"},
  };
  for (const auto& c : cases) {
    qm::test::TempRoot root;
    InstallLanguage(c.datum);
    std::u16string code = u"old";
    EXPECT_EQ(GetUILanguage(&code), c.language) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(GetUILanguage(), c.language) << c.name;
  }
}

TEST(LanguageTables, BundleFolderNeedsAFolderPartAndRoomForTheName) {
  EXPECT_EQ(LanguageBundleFolder("Quillmate", u"kor"), std::nullopt);
  EXPECT_EQ(LanguageBundleFolder("", u"kor"), std::nullopt);
  EXPECT_EQ(LanguageBundleFolder("/opt/quillmate/Quillmate", u"kor"), fs::path("/opt/quillmate/"));
  EXPECT_EQ(LanguageBundleFolder("/Quillmate", u"eng"), fs::path("/"));

  // "QuillmateRes_kor.so" has 19 characters: a folder of 4075 characters with its
  // separator leaves room, one more does not.
  const std::string fits = "/" + std::string(4073, 'f') + "/";
  ASSERT_EQ(fits.size(), 4075u);
  EXPECT_EQ(LanguageBundleFolder(fits + "Quillmate", u"kor"), fs::path(fits));
  const std::string tooLong = "/" + std::string(4074, 'f') + "/";
  EXPECT_EQ(LanguageBundleFolder(tooLong + "Quillmate", u"kor"), std::nullopt);
}

TEST(LanguageTables, LoadLanguageResourcesPicksTheBundleOfTheInstalledLanguage) {
  const fs::path program = fs::path(QM_TEST_BUNDLE_DIR) / "Quillmate";
  struct Case {
    std::optional<std::string> datum;
    fs::path program;
    bool bundle;
    LANGID language;
    std::u16string title;
  };
  const Case cases[] = {
      {"\"kor\"", program, true, 1042, u"\ud034\ubc0b"},
      {"\"KOR\"", program, true, 1042, u"\ud034\ubc0b"},
      {"\"sch\"", program, false, 2052, u"Quillmate"},  // no such bundle there
      {std::nullopt, program, false, 1033, u"Quillmate"},
      {"\"kor\"", "Quillmate", false, 1042, u"Quillmate"},  // no folder part
  };
  for (const auto& c : cases) {
    qm::test::TempRoot root;
    InstallLanguage(c.datum);
    const LanguageResources resources = LoadLanguageResources(c.program, QuillmateBuiltinResources());
    const auto index = &c - cases;
    EXPECT_EQ(resources.module.IsBundle(), c.bundle) << index;
    EXPECT_EQ(resources.language, c.language) << index;
    EXPECT_EQ(resources.module.LoadString(IDS_APP_TITLE, resources.language), c.title) << index;
  }
}

TEST(LanguageTables, InstallLanguageResourcesUsesTheBuiltInTablesBesideATestProgram) {
  qm::test::TempRoot root;
  InstallLanguage("\"kor\"");
  InstallLanguageResources();
  EXPECT_FALSE(AppResourceModule().IsBundle());
  EXPECT_EQ(LoadAppString(IDS_APP_TITLE), u"Quillmate");
  SetAppResources(qm::res::ResourceModule(QuillmateBuiltinResources()), qm::res::LANG_ENGLISH_US);
}

TEST(LanguageTables, ProgramAnsiCodePageTable) {
  struct Case {
    std::optional<std::string> page;
    std::optional<std::string> language;
    UINT expected;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, 1252}, {std::nullopt, "\"sch\"", 936},
      {std::nullopt, "\"TCH\"", 950},     {std::nullopt, "\"kor\"", 949},
      {std::nullopt, "\"tha\"", 874},     {std::nullopt, "\"vit\"", 1258},
      {std::nullopt, "\"xyz\"", 1252},    {"dword:000003b5", "\"sch\"", 949},
      {"dword:000001b5", "\"sch\"", 936},  // 437 is not supported
  };
  for (const auto& c : cases) {
    qm::test::TempRoot root;
    if (c.page && c.language) {
      shelltest::WriteMachineHive({{"Software\\Tessaril\\Ovalyne QX21x w\\Quillmate", "AnsiCodePage", *c.page},
                                   {kLanguageKey, kLanguageValue, *c.language}});
    } else if (c.language) {
      InstallLanguage(c.language);
    } else {
      InstallLanguage(std::nullopt);
    }
    EXPECT_EQ(GetProgramAnsiCodePage(), c.expected) << (&c - cases);
  }
}

}  // namespace
