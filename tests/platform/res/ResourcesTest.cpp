/*
 * Checks how a ResourceModule finds a resource by type, id and language, and how a bundle loaded
 * from a shared object takes the place of the program's own tables. The lookup tests build a
 * module straight from TestLanguages() and need no files, apart from the image comparison. The
 * bundle tests go through LoadBundle or SelectForProgram, using a prepared bundle directory and a
 * temporary folder for damaged or misplaced files. Where a bundle cannot be used, the same
 * TestLanguages() tables serve as the fallback, so a plain English "Hello" is the sign that the
 * fallback took effect.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "TestTables.h"
#include "platform/res/Resources.h"
#include "support/FileContent.h"
#include "support/TempRoot.h"

namespace qm::res {
namespace {

using namespace qm::res::test;

class ResourceLookupTest : public ::testing::Test {
 protected:
  ResourceModule module_{TestLanguages()};
};

struct LookupCase {
  LANGID asked;
  UINT id;
  LANGID expectedLanguage;
  const char16_t* expectedText;
};

TEST_F(ResourceLookupTest, StringFollowsExactThenDefaultSublanguageThenAny) {
  // The steps follow from the LANGID layout, with the primary language in the low 10 bits and the
  // sublanguage above. For example 3081 is 0x0C09: no table has it, so the lookup tries 0x0409,
  // which is 1033, and finds "Color" there instead of the British "Colour". For 1031 (0x0407) the
  // default sublanguage is 1031 itself, so only the last step is left and it takes the first
  // registered table.
  const LookupCase cases[] = {
      {1033, IDS_HELLO, 1033, u"Hello"},                   // exact
      {2057, IDS_COLOUR, 2057, u"Colour"},                 // exact wins over the default sublanguage
      {2057, IDS_HELLO, 1033, u"Hello"},                   // en-GB lacks it: primary default en-US
      {3081, IDS_COLOUR, 1033, u"Color"},                  // en-AU: default sublanguage, not a sibling
      {3076, IDS_HELLO, 1028, u"\u54c8\u56c9"},            // zh-HK finds zh-TW
      {2052, IDS_COLOUR, 1028, u"\u984f\u8272"},           // zh-CN absent: the Chinese default sublanguage
      {1028, IDS_ENGLISH_ONLY, 1033, u"Only in English"},  // missing in zh-TW: any language
      {1031, IDS_HELLO, 1033, u"Hello"},                   // German absent: first registered
      {0, IDS_HELLO, 1033, u"Hello"},                      // neutral
      {1042, IDS_HELLO, 1042, u"\uc548\ub155"},
      {1042, IDS_COLOUR, 1033, u"Color"},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "language " << c.asked << " id " << c.id);
    // Checking the language as well as the text shows which table answered and that both calls
    // follow the same rule.
    EXPECT_EQ(module_.ResolveLanguage(ResType::String, c.id, c.asked), c.expectedLanguage);
    EXPECT_EQ(module_.LoadString(c.id, c.asked), c.expectedText);
  }
}

// The result keeps the low 10 bits and sets the sublanguage to 1. So 2057 (0x0809) becomes 0x0409,
// or 1033, and 3076 (0x0C04) becomes 0x0404, or 1028. Neutral 0 has no primary bits and gives a
// bare 0x400.
TEST_F(ResourceLookupTest, DefaultSubLanguageKeepsPrimaryLanguage) {
  EXPECT_EQ(DefaultSubLanguage(2057), 1033);
  EXPECT_EQ(DefaultSubLanguage(3076), 1028);
  EXPECT_EQ(DefaultSubLanguage(2052), 1028);
  EXPECT_EQ(DefaultSubLanguage(1033), 1033);
  EXPECT_EQ(DefaultSubLanguage(0), 0x400);
}

TEST_F(ResourceLookupTest, MissingResourcesGiveNothing) {
  // No table holds id 999. FindString reports that as null, while LoadString turns it into an
  // empty string that callers can use without a check.
  EXPECT_EQ(module_.FindString(999, 1033), nullptr);
  EXPECT_EQ(module_.LoadString(999, 1033), u"");
  EXPECT_EQ(LoadString(module_, 999, 2057), u"");
  EXPECT_FALSE(module_.ResolveLanguage(ResType::Dialog, 999, 1033).has_value());
  EXPECT_EQ(module_.FindDialog(IDS_HELLO, 1033), nullptr);  // a string id is not a dialog
  // Id 1 exists both as a string and as an icon, so null here shows that FindImage honours the
  // type it is given and does not match on the id alone.
  EXPECT_EQ(module_.FindImage(ResType::String, IDS_HELLO, 1033), nullptr);
  EXPECT_EQ(module_.FindImage(ResType::Bitmap, IDI_APP, 1033), nullptr);  // an icon, not a bitmap

  // A default-constructed module has no tables at all, and lookups on it must still return the
  // empty result.
  ResourceModule empty;
  EXPECT_TRUE(empty.Empty());
  EXPECT_EQ(empty.LoadString(IDS_HELLO, 1033), u"");
}

TEST_F(ResourceLookupTest, EmptyStringIsFoundButEmpty) {
  // Only FindString can tell an empty string from a missing one; LoadString gives the same result
  // for both.
  EXPECT_NE(module_.FindString(IDS_EMPTY, 1033), nullptr);
  EXPECT_EQ(module_.LoadString(IDS_EMPTY, 1033), u"");
}

TEST_F(ResourceLookupTest, EveryTypeIsFoundThroughTheRule) {
  // Apart from strings, the tables are registered under 1033 only. So 1033 is an exact match,
  // while 1028 and 0 have to fall through to the step that accepts another language.
  for (LANGID language : {LANGID{1033}, LANGID{1028}, LANGID{0}}) {
    SCOPED_TRACE(language);
    const DialogTemplate* dialog = module_.FindDialog(IDD_ABOUT, language);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::u16string(dialog->caption), u"About");
    // The size is asserted, not just expected, because the lines below index into the controls and
    // would read past the end of a shorter list.
    ASSERT_EQ(dialog->controls.size(), 4u);
    EXPECT_EQ(dialog->controls[1].id, IDC_NAME);
    EXPECT_EQ(dialog->controls[1].exStyle, WS_EX_CLIENTEDGE);
    EXPECT_EQ(dialog->controls[0].exStyle, 0u);

    const DialogInit* init = module_.FindDialogInit(IDD_ABOUT, language);
    ASSERT_NE(init, nullptr);
    ASSERT_EQ(init->entries.size(), 1u);
    EXPECT_EQ(init->entries[0].controlId, IDC_KIND);
    ASSERT_EQ(init->entries[0].strings.size(), 2u);
    EXPECT_EQ(std::u16string(init->entries[0].strings[1]), u"E-mail");

    const Menu* menu = module_.FindMenu(IDR_MAIN, language);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 1u);
    EXPECT_EQ(menu->items[0].flags & MF_POPUP, MF_POPUP);
    ASSERT_EQ(menu->items[0].children.size(), 3u);
    EXPECT_EQ(menu->items[0].children[2].id, ID_APP_EXIT);
    EXPECT_EQ(menu->items[0].children[1].flags, MF_SEPARATOR);

    const AcceleratorTable* accelerators = module_.FindAccelerators(IDR_MAIN, language);
    ASSERT_NE(accelerators, nullptr);
    EXPECT_EQ(accelerators->entries[0].command, ID_FILE_OPEN);

    const VersionInfo* version = module_.FindVersion(VS_VERSION_INFO, language);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->fileVersion[2], 3);
    EXPECT_EQ(std::u16string(version->strings[0].value), u"Quillmate");

    EXPECT_TRUE(module_.Contains(ResType::Icon, IDI_APP, language));
  }
}

TEST_F(ResourceLookupTest, EmbeddedImageHoldsThePngBytes) {
  const Image* icon = module_.FindImage(ResType::Icon, IDI_APP, 1033);
  ASSERT_NE(icon, nullptr);
  const std::string bytes = qm::test::ReadFileText(QM_TEST_IMAGE);
  ASSERT_FALSE(bytes.empty());
  // Equal sizes must be settled first, since memcmp reads bytes.size() bytes from both buffers.
  ASSERT_EQ(icon->png.size(), bytes.size());
  EXPECT_EQ(std::memcmp(icon->png.data(), bytes.data(), bytes.size()), 0);
  EXPECT_EQ(std::memcmp(icon->png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
}

class ResourceBundleTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp skips the test body. With an empty path the files written below would
  // land in the working directory.
  void SetUp() override { ASSERT_FALSE(temp_.path().empty()); }

  std::filesystem::path bundles_{QM_TEST_BUNDLE_DIR};
  qm::test::TempDir temp_{"qm-res-"};
};

TEST_F(ResourceBundleTest, BundleIsSwappedInForTheProgram) {
  ResourceModule module = ResourceModule::SelectForProgram(bundles_, "tst", TestLanguages());
  ASSERT_TRUE(module.IsBundle());
  // Any language finds the bundle's tables: the whole module is replaced.
  EXPECT_EQ(module.LoadString(1, 1033), u"\u4f60\u597d");
  EXPECT_EQ(module.LoadString(3, 2052), u"\u989c\u8272");
  // The bundle has strings 1 and 3 but not 2. The empty result shows that the program's tables do
  // not fill gaps in a bundle.
  EXPECT_EQ(module.LoadString(IDS_ENGLISH_ONLY, 1033), u"");
  const DialogTemplate* dialog = module.FindDialog(100, 1033);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(std::u16string(dialog->caption), u"\u5173\u4e8e");
  // Both the bundle and the program have a dialog 100; size 9 is the bundle's, as the program's
  // uses 8.
  EXPECT_EQ(dialog->pointSize, 9);
}

TEST_F(ResourceBundleTest, BundleTablesOutliveTheSelectingCopy) {
  // The optional holding the first module is gone when the inner block ends, so the copy alone
  // must keep the tables readable.
  ResourceModule copy;
  {
    auto loaded = ResourceModule::LoadBundle(bundles_ / ResourceModule::BundleFileName("tst"));
    ASSERT_TRUE(loaded.has_value());
    copy = *loaded;
  }
  EXPECT_EQ(copy.LoadString(1, 2052), u"\u4f60\u597d");
}

TEST_F(ResourceBundleTest, MissingOrBadBundleFallsBackToEnglish) {
  {
    // The inner block closes the stream, which flushes the text to disk before a load is tried.
    std::ofstream bad(temp_.path() / "QuillmateRes_bad.so", std::ios::binary);
    bad << "not a shared object";
  }
  std::filesystem::copy_file(bundles_ / "QuillmateRes_tst.so", temp_.path() / "QuillmateRes_tst.so");
  struct Case {
    std::filesystem::path folder;
    std::string code;
  };
  const Case cases[] = {
      {bundles_, "xyz"},                  // no such bundle
      {temp_.path(), "bad"},              // not a shared object
      {temp_.path() / "missing", "tst"},  // no such folder
      {temp_.path() / "sub", "../tst"},   // a code that would leave the folder
      {bundles_, ""},
  };
  // With this folder in place, the "../tst" case cannot fail merely because its folder is missing.
  // The array above holds only paths, so creating it now is early enough.
  std::filesystem::create_directory(temp_.path() / "sub");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.string() + " " + c.code);
    ResourceModule module = ResourceModule::SelectForProgram(c.folder, c.code, TestLanguages());
    EXPECT_FALSE(module.IsBundle());
    EXPECT_EQ(module.LoadString(IDS_HELLO, 1033), u"Hello");
  }
}

TEST_F(ResourceBundleTest, LoadBundleExplainsFailures) {
  std::string error;
  EXPECT_FALSE(ResourceModule::LoadBundle(temp_.path() / "QuillmateRes_none.so", &error).has_value());
  EXPECT_NE(error.find("QuillmateRes_none.so"), std::string::npos);
  // A real shared object without the entry function is refused.
  error.clear();
  // The path depends on the system, so the last candidate that exists is used, and the check is
  // skipped when none does.
  std::filesystem::path libm;
  for (const char* candidate :
       {"/lib/x86_64-linux-gnu/libm.so.6", "/usr/lib/x86_64-linux-gnu/libm.so.6", "/lib/aarch64-linux-gnu/libm.so.6"}) {
    if (std::filesystem::exists(candidate)) libm = candidate;
  }
  if (!libm.empty()) {
    EXPECT_FALSE(ResourceModule::LoadBundle(libm, &error).has_value());
    EXPECT_NE(error.find("not a resource bundle"), std::string::npos);
  }
}

}  // namespace
}  // namespace qm::res
