#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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

// The languages the program offers, written down here on their own rather than read from
// the program's table: the installed code, the language identifier it stands for and the
// resource bundle that holds its texts. The default comes first; the rest follow in the
// order the table lists them.
struct ExpectedLanguage {
  std::u16string code;
  LANGID language;
  const char* bundle;
};
const ExpectedLanguage kExpectedLanguages[] = {
    {u"eng", 1033, "QuillmateRes_eng.so"}, {u"sch", 2052, "QuillmateRes_sch.so"}, {u"tch", 1028, "QuillmateRes_tch.so"},
    {u"kor", 1042, "QuillmateRes_kor.so"}, {u"tha", 1054, "QuillmateRes_tha.so"}, {u"vit", 1066, "QuillmateRes_vit.so"},
};

std::string Quoted(std::u16string_view code) { return "\"" + qm::Utf16ToUtf8(code) + "\""; }

std::u16string Upper(std::u16string_view code) {
  std::u16string upper(code);
  for (char16_t& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return upper;
}

// The entries of the program's table before the one with the empty code that ends it.
std::vector<LanguageEntry> TableLanguages() {
  std::vector<LanguageEntry> entries;
  for (const LanguageEntry& entry : LanguageTable) {
    if (entry.code.empty()) break;
    entries.push_back(entry);
  }
  return entries;
}

// Where `code` stands in the program's table; nothing when it is not there.
std::optional<std::size_t> TablePosition(std::u16string_view code) {
  for (std::size_t i = 0; i < LanguageTable.size(); ++i) {
    if (LanguageTable[i].code == code) return i;
  }
  return std::nullopt;
}

TEST(LanguageTables, EachLanguageIsRecognisedInAnyCaseAndGivesItsIdentifier) {
  for (const ExpectedLanguage& expected : kExpectedLanguages) {
    const std::string name = qm::Utf16ToUtf8(expected.code);
    for (const std::u16string& recorded : {expected.code, Upper(expected.code)}) {
      qm::test::TempRoot root;
      InstallLanguage(Quoted(recorded));
      std::u16string code = u"old";
      EXPECT_EQ(GetUILanguage(&code), expected.language) << name;
      EXPECT_EQ(code, expected.code) << name;
      EXPECT_EQ(GetUILanguage(), expected.language) << name;
    }
  }
}

TEST(LanguageTables, AnUnknownOrMissingLanguageFallsBackToEnglish) {
  const std::optional<std::string> data[] = {std::nullopt, "\"xyz\"", "\"\"", "\"en\""};
  for (const auto& datum : data) {
    qm::test::TempRoot root;
    InstallLanguage(datum);
    std::u16string code = u"old";
    EXPECT_EQ(GetUILanguage(&code), 1033) << datum.value_or("missing");
    EXPECT_EQ(code, u"eng") << datum.value_or("missing");
  }
}

TEST(LanguageTables, EachLanguageLoadsTheBundleOfItsOwnName) {
  const fs::path bundle = fs::path(QM_TEST_BUNDLE_DIR) / "QuillmateRes_kor.so";
  ASSERT_TRUE(fs::is_regular_file(bundle));
  for (const ExpectedLanguage& expected : kExpectedLanguages) {
    const std::string name = qm::Utf16ToUtf8(expected.code);
    qm::test::TempRoot root;
    InstallLanguage(Quoted(expected.code));
    qm::test::TempDir folder("qmlang-");
    ASSERT_FALSE(folder.path().empty());
    const fs::path program = folder.path() / "Quillmate";

    // Without a bundle beside the program the built-in tables serve, in the language chosen.
    LanguageResources resources = LoadLanguageResources(program, QuillmateBuiltinResources());
    EXPECT_FALSE(resources.module.IsBundle()) << name;
    EXPECT_EQ(resources.language, expected.language) << name;
    EXPECT_EQ(resources.code, expected.code) << name;

    // A bundle under the language's own name is picked up.
    ASSERT_TRUE(fs::copy_file(bundle, folder.path() / expected.bundle)) << name;
    resources = LoadLanguageResources(program, QuillmateBuiltinResources());
    EXPECT_TRUE(resources.module.IsBundle()) << name;
    EXPECT_EQ(resources.language, expected.language) << name;
    EXPECT_EQ(resources.code, expected.code) << name;
  }
}

TEST(LanguageTables, TheTableHoldsTheLanguagesInOrderWithTheDefaultFirstAndAnEmptyCodeLast) {
  ASSERT_FALSE(LanguageTable.empty());
  // The first entry is what GetUILanguage falls back to.
  EXPECT_EQ(LanguageTable.front().code, u"eng");
  EXPECT_EQ(LanguageTable.front().language, 1033);
  // The entry with the empty code ends the table, and only the last entry has one.
  EXPECT_EQ(LanguageTable.back().code, u"");
  EXPECT_EQ(LanguageTable.back().language, 0);
  EXPECT_EQ(TableLanguages().size() + 1, LanguageTable.size());

  // Every expected language stands in the table once, with its identifier, in the order above.
  std::optional<std::size_t> previous;
  for (const ExpectedLanguage& expected : kExpectedLanguages) {
    const std::string name = qm::Utf16ToUtf8(expected.code);
    const auto position = TablePosition(expected.code);
    ASSERT_TRUE(position.has_value()) << name;
    EXPECT_EQ(LanguageTable[*position].language, expected.language) << name;
    if (previous) {
      EXPECT_GT(*position, *previous) << name;
    }
    previous = position;
  }
}

TEST(LanguageTables, EveryEntryOfTheTableRoundTripsAndIsExpected) {
  std::set<std::u16string_view> codes;
  std::set<LANGID> languages;
  for (const LanguageEntry& entry : TableLanguages()) {
    const std::string name = qm::Utf16ToUtf8(entry.code);
    // Three lower-case letters, as the installed code is compared after lower-casing it.
    ASSERT_EQ(entry.code.size(), 3u) << name;
    for (char16_t c : entry.code) EXPECT_TRUE(c >= u'a' && c <= u'z') << name;
    EXPECT_TRUE(codes.insert(entry.code).second) << name << " twice";
    EXPECT_TRUE(languages.insert(entry.language).second) << entry.language << " twice";
    EXPECT_NE(entry.language, 0) << name;

    // No language reaches the table unnoticed: each entry is one of the expected ones.
    const auto expected = std::find_if(std::begin(kExpectedLanguages), std::end(kExpectedLanguages),
                                       [&](const ExpectedLanguage& e) { return e.code == entry.code; });
    ASSERT_NE(expected, std::end(kExpectedLanguages)) << name;
    EXPECT_EQ(entry.language, expected->language) << name;

    // Installing the entry's code gives back the entry.
    qm::test::TempRoot root;
    InstallLanguage(Quoted(entry.code));
    std::u16string code;
    EXPECT_EQ(GetUILanguage(&code), entry.language) << name;
    EXPECT_EQ(code, entry.code) << name;
  }
}

TEST(LanguageTables, NodeImageTablesGreyOnlyTheMachineNodes) {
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
