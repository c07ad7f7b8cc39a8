// Every resource of the program's English tables exists in each language bundle, in that
// language (never borrowed from English): strings with the English conversions, filter
// patterns, line breaks and mnemonics; menus with the English commands, structure and
// accelerator names; the English accelerators; dialog templates with the English controls;
// the program's images. Mnemonics are distinct within each window and menu. The installed
// language picks its bundle beside the program, and anything else gives the English tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <span>

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "LanguageTestSupport.h"
#include "platform/base/Registry.h"
#include "support/TempRoot.h"

namespace {

using namespace qm::res;
using namespace langtest;
namespace fs = std::filesystem;

// Strings that are names rather than words: settings' names, file names and types, the
// product's and maker's names, the connection's and member count's bare formats. They read
// the same in every language (a translated settings name would lose the settings).
bool SameInEveryLanguage(UINT id) {
  static const std::set<UINT> kSame = {
      IDS_MAKER_WEB_SITE,
      IDS_SCAN_USER_PREFIX,
      IDS_USB,
      IDS_ACCOUNT_STORE_FILE,
      IDS_ACCOUNT_STORE_VERSION,
      IDS_ACCOUNT_STORE_LEGACY_KEY,
      IDS_CONNECTION_SUFFIX,
      IDS_DOCUMENT_STRING,
      IDS_MODEL_NAME,
      IDS_VALUE_DEST_TYPE,
      IDS_VALUE_DEVICE_URI,
      IDS_VALUE_SUBNET,
      IDS_VALUE_COMMUNITY_NAME,
      IDS_VALUE_DISCOVERY_TIMEOUT,
      IDS_VALUE_CON_TYPE_SAVE,
      IDS_APP_TITLE,
      IDS_REGISTRY_KEY,
      IDS_VALUE_WINDOW_POSITION,
      IDS_VALUE_COLUMN_DATA,
      IDS_VALUE_CONFIG,
      IDS_MEMBER_COUNT,
      IDS_DEFAULT_BOOK_NAME,
      IDS_PCFAX_BOOK_EXTENSION,
      IDS_VALUE_LAST_FILE_NAME,
      IDS_CSV_EXTENSION,
      IDS_BACKUP_EXTENSION,
      IDS_HIDDEN_PASSWORD,
      IDS_CELL_INDENT,
  };
  return kSame.contains(id);
}

// Ids of the menu bar's commands: their strings are the status-bar prompt, and after a
// line break the toolbar button's tip, so the breaks stay where they are.
std::set<UINT> CommandIds(std::span<const MenuItem> items, std::set<UINT> ids = {}) {
  for (const MenuItem& item : items) {
    if (item.flags & MF_POPUP)
      ids = CommandIds(item.children, std::move(ids));
    else if (item.id != 0)
      ids.insert(item.id);
  }
  return ids;
}

std::size_t Breaks(std::u16string_view text) { return std::count(text.begin(), text.end(), u'\n'); }

class ProgramLanguagesTest : public ::testing::TestWithParam<ProgramLanguage> {
 protected:
  void SetUp() override {
    std::string error;
    m_bundle = LoadBundle(GetParam().code, &error);
    ASSERT_TRUE(m_bundle.has_value()) << error;
  }
  LANGID Language() const { return GetParam().language; }
  const ResourceModule& Bundle() const { return *m_bundle; }
  std::string Where(const char* kind, UINT id) const { return GetParam().code + " " + kind + " " + std::to_string(id); }

  std::optional<ResourceModule> m_bundle;
};

TEST(ProgramLanguagesTest, EveryLanguageFolderIsALanguageOfTheProgram) {
  const std::vector<ProgramLanguage> languages = BundleLanguages();
  for (const ProgramLanguage& language : languages) {
    EXPECT_NE(language.language, 0) << language.code;
    EXPECT_NE(language.code, "eng") << "English is built in";
  }
  // Korean is always among them; the other languages join as their folders appear.
  EXPECT_TRUE(std::any_of(languages.begin(), languages.end(),
                          [](const ProgramLanguage& language) { return language.code == "kor"; }));
}

TEST_P(ProgramLanguagesTest, TheBundleHoldsOnlyItsOwnLanguage) {
  ASSERT_TRUE(Bundle().IsBundle());
  ASSERT_FALSE(Bundle().Empty());
  for (const LanguageTables& tables : Bundle().Languages()) EXPECT_EQ(tables.language, Language());
}

TEST_P(ProgramLanguagesTest, EveryStringIsTranslatedKeepingItsConversions) {
  std::set<UINT> commands;
  for (const Menu* menu : EnglishEntries<Menu>([](const LanguageTables& t) { return t.menus; })) {
    if (menu->id == IDR_MAINFRAME) commands = CommandIds(menu->items);
  }
  ASSERT_FALSE(commands.empty());
  const auto english = EnglishEntries<StringEntry>([](const LanguageTables& t) { return t.strings; });
  ASSERT_FALSE(english.empty());
  for (const StringEntry* entry : english) {
    const std::string where = Where("string", entry->id);
    // Found in the language itself: no step of the lookup falls back to English.
    ASSERT_EQ(Bundle().ResolveLanguage(ResType::String, entry->id, Language()), std::optional<LANGID>(Language()))
        << where;
    const std::u16string_view translated = Bundle().FindString(entry->id, Language())->text;
    ExpectTranslationOf(entry->text, translated, SameInEveryLanguage(entry->id), Language(), where);
    if (commands.contains(entry->id)) {
      EXPECT_EQ(Breaks(translated), Breaks(entry->text)) << where;
    }
  }
  // Nothing more than the English strings.
  std::size_t count = 0;
  for (const LanguageTables& tables : Bundle().Languages()) count += tables.strings.size();
  EXPECT_EQ(count, english.size());
}

// The menus side by side: the same commands, popups, separators and flags in the same
// places, each text translated with the English mnemonic count and accelerator name.
void ExpectSameMenu(std::span<const MenuItem> english, std::span<const MenuItem> translated, LANGID language,
                    const std::string& where) {
  ASSERT_EQ(translated.size(), english.size()) << where;
  for (std::size_t i = 0; i < english.size(); ++i) {
    const std::string item = where + " item " + std::to_string(i);
    EXPECT_EQ(translated[i].id, english[i].id) << item;
    EXPECT_EQ(translated[i].flags, english[i].flags) << item;
    if (english[i].text != nullptr) {
      ASSERT_NE(translated[i].text, nullptr) << item;
      ExpectTranslationOf(english[i].text, translated[i].text, false, language, item);
    }
    ExpectSameMenu(english[i].children, translated[i].children, language, item);
  }
}

TEST_P(ProgramLanguagesTest, EveryMenuHasTheEnglishCommandsInItsLanguage) {
  const auto english = EnglishEntries<Menu>([](const LanguageTables& t) { return t.menus; });
  ASSERT_FALSE(english.empty());
  for (const Menu* menu : english) {
    const std::string where = Where("menu", menu->id);
    ASSERT_EQ(Bundle().ResolveLanguage(ResType::Menu, menu->id, Language()), std::optional<LANGID>(Language()))
        << where;
    ExpectSameMenu(menu->items, Bundle().FindMenu(menu->id, Language())->items, Language(), where);
  }
}

TEST_P(ProgramLanguagesTest, AcceleratorsAreTheEnglishOnes) {
  for (const AcceleratorTable* table :
       EnglishEntries<AcceleratorTable>([](const LanguageTables& t) { return t.accelerators; })) {
    const std::string where = Where("accelerators", table->id);
    ASSERT_EQ(Bundle().ResolveLanguage(ResType::Accelerator, table->id, Language()), std::optional<LANGID>(Language()))
        << where;
    const AcceleratorTable* translated = Bundle().FindAccelerators(table->id, Language());
    ASSERT_EQ(translated->entries.size(), table->entries.size()) << where;
    for (std::size_t i = 0; i < table->entries.size(); ++i) {
      EXPECT_EQ(translated->entries[i].flags, table->entries[i].flags) << where << " " << i;
      EXPECT_EQ(translated->entries[i].key, table->entries[i].key) << where << " " << i;
      EXPECT_EQ(translated->entries[i].command, table->entries[i].command) << where << " " << i;
    }
  }
}

TEST_P(ProgramLanguagesTest, EveryTemplateIsTranslatedWithTheEnglishControls) {
  const auto english = EnglishEntries<DialogTemplate>([](const LanguageTables& t) { return t.dialogs; });
  ASSERT_FALSE(english.empty());
  for (const DialogTemplate* tmpl : english) {
    const std::string where = Where("template", tmpl->id);
    ASSERT_EQ(Bundle().ResolveLanguage(ResType::Dialog, tmpl->id, Language()), std::optional<LANGID>(Language()))
        << where;
    const DialogTemplate* translated = Bundle().FindDialog(tmpl->id, Language());
    ExpectTranslationOf(tmpl->caption, translated->caption, false, Language(), where + " caption");
    EXPECT_EQ(translated->style, tmpl->style) << where;
    EXPECT_EQ(translated->exStyle, tmpl->exStyle) << where;
    EXPECT_EQ(std::u16string(translated->fontName), std::u16string(tmpl->fontName)) << where;
    EXPECT_EQ(translated->pointSize, tmpl->pointSize) << where;
    ASSERT_EQ(translated->controls.size(), tmpl->controls.size()) << where;
    for (std::size_t i = 0; i < tmpl->controls.size(); ++i) {
      const DialogControl& ours = translated->controls[i];
      const DialogControl& theirs = tmpl->controls[i];
      const std::string control = where + " control " + std::to_string(theirs.id) + " at " + std::to_string(i);
      // The code finds controls by id and class and acts on their styles.
      EXPECT_EQ(ours.id, theirs.id) << control;
      EXPECT_EQ(std::u16string(ours.className), std::u16string(theirs.className)) << control;
      EXPECT_EQ(ours.style, theirs.style) << control;
      EXPECT_EQ(ours.exStyle, theirs.exStyle) << control;
      ExpectTranslationOf(theirs.text, ours.text, false, Language(), control);
    }
  }
  const auto inits = EnglishEntries<DialogInit>([](const LanguageTables& t) { return t.dialogInits; });
  for (const DialogInit* init : inits) {
    EXPECT_EQ(Bundle().ResolveLanguage(ResType::DialogInit, init->id, Language()), std::optional<LANGID>(Language()))
        << Where("dialog init", init->id);
  }
}

TEST_P(ProgramLanguagesTest, TheProgramsImagesShowWithTheBundle) {
  const struct {
    ResType type;
    std::span<const Image> (*images)(const LanguageTables&);
  } kinds[] = {
      {ResType::Icon, [](const LanguageTables& t) { return t.icons; }},
      {ResType::Bitmap, [](const LanguageTables& t) { return t.bitmaps; }},
      {ResType::Cursor, [](const LanguageTables& t) { return t.cursors; }},
  };
  for (const auto& kind : kinds) {
    for (const Image* image : EnglishEntries<Image>(kind.images)) {
      const std::string where = Where("image", image->id);
      ASSERT_EQ(Bundle().ResolveLanguage(kind.type, image->id, Language()), std::optional<LANGID>(Language())) << where;
      const Image* bundled = Bundle().FindImage(kind.type, image->id, Language());
      ASSERT_EQ(bundled->png.size(), image->png.size()) << where;
      EXPECT_EQ(std::memcmp(bundled->png.data(), image->png.data(), image->png.size()), 0) << where;
      EXPECT_EQ(bundled->hotspotX, image->hotspotX) << where;
      EXPECT_EQ(bundled->hotspotY, image->hotspotY) << where;
    }
  }
  for (const VersionInfo* version : EnglishEntries<VersionInfo>([](const LanguageTables& t) { return t.versions; })) {
    const VersionInfo* translated = Bundle().FindVersion(version->id, Language());
    ASSERT_NE(translated, nullptr);
    EXPECT_EQ(translated->fileVersion, version->fileVersion);
    EXPECT_EQ(translated->productVersion, version->productVersion);
  }
}

// The strings that the program puts into a dialog's controls when it opens, beside the
// template's own texts: one set for each way the dialog can be shown. A page of the
// scan-folder wizard shows beside the wizard's own buttons, which the toolkit makes and
// the program labels: Back, Next (Finish in its place on the last page), Cancel and Help.
std::vector<std::vector<UINT>> StringsShownWith(UINT templateId) {
  switch (templateId) {
    case IDD_MEMBERSHIP:
      return {{IDS_SELECTABLE_REGISTERS, IDS_MEMBERS_IN_GROUP}, {IDS_SELECTABLE_GROUPS, IDS_ENTRY_MEMBER_OF}};
    case IDD_SCAN_FOLDER:
    case IDD_SCAN_NEW_ACCOUNT:
    case IDD_SCAN_ACCOUNT:
    case IDD_SCAN_CONFIRM:
      return {{IDS_WIZ_BACK_BUTTON, IDS_WIZ_NEXT_BUTTON, IDS_WIZ_FINISH_BUTTON, IDS_WIZ_CANCEL_BUTTON,
               IDS_WIZ_HELP_BUTTON}};
    default:
      return {{}};
  }
}

// The mnemonic keys of `texts` that more than one of them marks.
std::set<char16_t> RepeatedKeys(const std::vector<std::u16string>& texts) {
  std::set<char16_t> seen;
  std::set<char16_t> repeated;
  for (const std::u16string& text : texts) {
    const std::optional<char16_t> key = MnemonicKey(text);
    if (key && !seen.insert(*key).second) repeated.insert(*key);
  }
  return repeated;
}

// Within each window of `module` in `language` a key leads to one control: no two of the
// texts it shows at once mark the same key.
void ExpectDistinctWindowKeys(const ResourceModule& module, LANGID language, const std::string& code) {
  for (const DialogTemplate* english :
       EnglishEntries<DialogTemplate>([](const LanguageTables& t) { return t.dialogs; })) {
    const DialogTemplate* tmpl = module.FindDialog(english->id, language);
    ASSERT_NE(tmpl, nullptr) << code << " template " << english->id;
    for (const std::vector<UINT>& shownWith : StringsShownWith(tmpl->id)) {
      std::vector<std::u16string> texts;
      for (const DialogControl& control : tmpl->controls) texts.emplace_back(control.text);
      for (UINT id : shownWith) texts.push_back(module.LoadString(id, language));
      const std::set<char16_t> repeated = RepeatedKeys(texts);
      EXPECT_TRUE(repeated.empty()) << code << " template " << tmpl->id << ": "
                                    << Utf8(std::u16string(repeated.begin(), repeated.end()));
    }
  }
}

TEST_P(ProgramLanguagesTest, MnemonicsOfAWindowAreDistinct) {
  ExpectDistinctWindowKeys(Bundle(), Language(), GetParam().code);
}

TEST(ProgramLanguagesTest, MnemonicsOfAnEnglishWindowAreDistinct) {
  ExpectDistinctWindowKeys(English(), LANG_ENGLISH_US, "eng");
}

// Within one menu level the keys are distinct, so that each key chooses its item at once.
void ExpectDistinctMenuKeys(std::span<const MenuItem> english, std::span<const MenuItem> translated,
                            const std::string& where) {
  std::vector<std::u16string> texts;
  for (const MenuItem& item : translated) {
    if (item.text != nullptr) texts.emplace_back(item.text);
  }
  for (char16_t key : RepeatedKeys(texts)) {
    EXPECT_TRUE(false) << where << ": key " << Utf8(std::u16string(1, key)) << " repeated";
  }
  for (std::size_t i = 0; i < english.size() && i < translated.size(); ++i) {
    ExpectDistinctMenuKeys(english[i].children, translated[i].children, where + " " + std::to_string(i));
  }
}

TEST_P(ProgramLanguagesTest, MnemonicsOfAMenuAreDistinct) {
  for (const Menu* menu : EnglishEntries<Menu>([](const LanguageTables& t) { return t.menus; })) {
    const Menu* translated = Bundle().FindMenu(menu->id, Language());
    ASSERT_NE(translated, nullptr);
    ExpectDistinctMenuKeys(menu->items, translated->items, Where("menu", menu->id));
  }
}

// Every text's marked key can be typed on the keyboard the language is written with: a
// letter or digit of a US keyboard, but for Thai, whose keyboard types its own letters.
void CollectMenuTexts(std::span<const MenuItem> items, std::vector<std::u16string>& texts) {
  for (const MenuItem& item : items) {
    if (item.text != nullptr) texts.emplace_back(item.text);
    CollectMenuTexts(item.children, texts);
  }
}

TEST_P(ProgramLanguagesTest, MnemonicsAreOnKeysTheKeyboardTypes) {
  if (GetParam().code == "tha") GTEST_SKIP() << "Thai mnemonics are Thai letters";
  // The strings that label buttons; the others are messages.
  std::vector<std::u16string> texts;
  for (UINT id : {IDS_MSGBOX_OK, IDS_MSGBOX_CANCEL, IDS_MSGBOX_YES, IDS_MSGBOX_NO, IDS_WIZ_BACK_BUTTON,
                  IDS_WIZ_NEXT_BUTTON, IDS_WIZ_FINISH_BUTTON, IDS_WIZ_CANCEL_BUTTON, IDS_WIZ_HELP_BUTTON}) {
    texts.push_back(Bundle().LoadString(id, Language()));
  }
  for (const DialogTemplate* english :
       EnglishEntries<DialogTemplate>([](const LanguageTables& t) { return t.dialogs; })) {
    const DialogTemplate* tmpl = Bundle().FindDialog(english->id, Language());
    ASSERT_NE(tmpl, nullptr);
    for (const DialogControl& control : tmpl->controls) texts.emplace_back(control.text);
  }
  for (const Menu* menu : EnglishEntries<Menu>([](const LanguageTables& t) { return t.menus; })) {
    const Menu* translated = Bundle().FindMenu(menu->id, Language());
    ASSERT_NE(translated, nullptr);
    CollectMenuTexts(translated->items, texts);
  }
  for (const std::u16string& text : texts) {
    const std::optional<char16_t> key = MnemonicKey(text);
    if (!key) continue;
    EXPECT_TRUE((*key >= u'a' && *key <= u'z') || (*key >= u'0' && *key <= u'9'))
        << GetParam().code << ": " << Utf8(text);
  }
}

TEST(ProgramLanguagesTest, MnemonicsOfAnEnglishMenuAreDistinct) {
  for (const Menu* menu : EnglishEntries<Menu>([](const LanguageTables& t) { return t.menus; })) {
    ExpectDistinctMenuKeys(menu->items, menu->items, "eng menu " + std::to_string(menu->id));
  }
}

TEST(ProgramLanguagesTest, TextIsLaidOutInTheProgramsLanguage) {
  const std::pair<LANGID, std::string_view> cases[] = {
      {2052, "zh-cn"}, {1028, "zh-tw"}, {1042, "ko"}, {1054, "th"}, {1066, "vi"}, {1033, ""}, {1031, ""}, {0, ""},
  };
  for (const auto& [language, tag] : cases) EXPECT_EQ(TextLanguageTag(language), tag) << language;
}

// Every text a window shows of `module` in `language`: strings, template captions and
// controls, menu items.
std::vector<std::pair<std::string, std::u16string>> ShownTexts(const ResourceModule& module, LANGID language) {
  std::vector<std::pair<std::string, std::u16string>> texts;
  for (const LanguageTables& tables : module.Languages()) {
    if (tables.language != language) continue;
    const auto text = [](const char16_t* shown) { return std::u16string(shown != nullptr ? shown : u""); };
    for (const StringEntry& entry : tables.strings)
      texts.emplace_back("string " + std::to_string(entry.id), text(entry.text));
    for (const DialogTemplate& tmpl : tables.dialogs) {
      const std::string where = "template " + std::to_string(tmpl.id);
      texts.emplace_back(where, text(tmpl.caption));
      for (const DialogControl& control : tmpl.controls) texts.emplace_back(where, text(control.text));
    }
    for (const Menu& menu : tables.menus) {
      std::vector<std::u16string> items;
      CollectMenuTexts(menu.items, items);
      for (std::u16string& item : items) texts.emplace_back("menu " + std::to_string(menu.id), std::move(item));
    }
  }
  return texts;
}

// Chinese texts about another machine or several say "device", not "this machine"; an
// address-book address is an address, not a network address (the server's entry title,
// the wizard's window title and its closing words among them); Simplified Chinese calls
// this PC a computer throughout.
TEST(ProgramLanguagesWordingTest, ChineseTextsNameTheMachinesTheyMean) {
  const struct {
    const char* code;
    std::vector<UINT> ids;
    std::vector<UINT> captions;
    std::u16string_view wrong;
  } cases[] = {
      {"sch",
       {IDS_RETRY_SAME_CONNECTION, IDS_DIST_SOME_FAILED, IDS_DIST_SEND_CANCELED, ID_FILE_CONNECT_ANOTHER,
        ID_FILE_DISTRIBUTE},
       {},
       u"\u672c\u673a"},
      {"tch",
       {IDS_RETRY_SAME_CONNECTION, IDS_DIST_SOME_FAILED, IDS_DIST_SEND_CANCELED, ID_FILE_CONNECT_ANOTHER,
        ID_FILE_DISTRIBUTE},
       {},
       u"\u672c\u6a5f"},
      {"tch",
       {IDS_ADDRESS_ID, IDS_EMAIL_GROUP_TITLE, IDS_SERVER_TITLE, IDS_WIZ_CONFIRM_SUBTITLE},
       {IDD_SCAN_FOLDER, IDD_SCAN_NEW_ACCOUNT, IDD_SCAN_ACCOUNT, IDD_SCAN_CONFIRM},
       u"\u4f4d\u5740"},
  };
  for (const auto& c : cases) {
    const std::optional<ResourceModule> bundle = LoadBundle(c.code);
    ASSERT_TRUE(bundle.has_value()) << c.code;
    const LANGID language = bundle->Languages().front().language;
    for (UINT id : c.ids) {
      EXPECT_EQ(bundle->LoadString(id, language).find(c.wrong), std::u16string::npos) << c.code << " " << id;
    }
    for (UINT id : c.captions) {
      const DialogTemplate* tmpl = bundle->FindDialog(id, language);
      ASSERT_NE(tmpl, nullptr) << c.code << " template " << id;
      EXPECT_EQ(std::u16string_view(tmpl->caption).find(c.wrong), std::u16string_view::npos)
          << c.code << " template " << id << ": " << Utf8(tmpl->caption);
    }
  }
  const std::optional<ResourceModule> simplified = LoadBundle("sch");
  ASSERT_TRUE(simplified.has_value());
  for (const auto& [where, text] : ShownTexts(*simplified, simplified->Languages().front().language)) {
    EXPECT_EQ(text.find(u"\u7535\u8111"), std::u16string::npos) << "sch " << where << ": " << Utf8(text);
  }
}

// The membership button names what it picks: in the PC-Fax entry editor the groups the
// entry belongs to, in the group editors the group's members. Each language words them as
// its own texts do ("groups it is a member of", "belongs to", "members in group").
TEST(ProgramLanguagesWordingTest, MembershipButtonsNameWhatTheyPick) {
  const struct {
    const char* code;
    std::u16string_view groupsItBelongsTo;
    std::u16string_view groupMembers;
  } cases[] = {
      {"sch", u"所属组", u"组成员"},
      {"tch", u"所屬群組", u"群組成員"},
      {"tha", u"กลุ่มที่เป็นสมาชิก", u"สมาชิกกลุ่ม"},
      {"vit", u"thuộc", u"Thành viên nhóm"},
  };
  const auto buttonText = [](const ResourceModule& bundle, UINT dialog) {
    const LANGID language = bundle.Languages().front().language;
    const DialogTemplate* tmpl = bundle.FindDialog(dialog, language);
    std::u16string text;
    if (tmpl == nullptr) return text;
    for (const DialogControl& control : tmpl->controls) {
      if (control.id == IDC_GROUP_MEMBERSHIP) text = control.text;
    }
    std::erase(text, u'&');
    return text;
  };
  for (const auto& c : cases) {
    const std::optional<ResourceModule> bundle = LoadBundle(c.code);
    ASSERT_TRUE(bundle.has_value()) << c.code;
    const std::u16string entry = buttonText(*bundle, IDD_PCFAX_MEMBER);
    EXPECT_NE(entry.find(c.groupsItBelongsTo), std::u16string::npos) << c.code << ": " << Utf8(entry);
    EXPECT_EQ(entry.find(c.groupMembers), std::u16string::npos) << c.code << ": " << Utf8(entry);
    for (UINT dialog : {IDD_PCFAX_GROUP, IDD_FAX_GROUP, IDD_EMAIL_GROUP}) {
      const std::u16string group = buttonText(*bundle, dialog);
      EXPECT_NE(group.find(c.groupMembers), std::u16string::npos) << c.code << " " << dialog << ": " << Utf8(group);
      EXPECT_EQ(group.find(c.groupsItBelongsTo), std::u16string::npos)
          << c.code << " " << dialog << ": " << Utf8(group);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Bundles, ProgramLanguagesTest, ::testing::ValuesIn(BundleLanguages()), LanguageName);

// Records the installed language in the machine hive (a REGEDIT4 datum), or none.
void InstallLanguage(const std::optional<std::string>& datum) {
  std::string text = "REGEDIT4\n";
  if (datum) text += "\n[HKEY_LOCAL_MACHINE\\Software\\Tessaril\\Quillmate]\n\"QMTLANG_QX210/212 w\"=" + *datum + "\n";
  const fs::path hive = qm::RegHivePath(qm::RegHive::LocalMachine);
  fs::create_directories(hive.parent_path());
  std::ofstream(hive, std::ios::binary) << text;
}

// The installed language picks the bundle beside the program; a code in any case is
// lower-cased first; an unknown code, no code, or a language whose bundle is not there
// gives the built-in English tables.
TEST(ProgramLanguageSelectionTest, TheInstalledLanguagePicksItsBundleBesideTheProgram) {
  const fs::path program = ProgramFolder() / "Quillmate";
  qm::test::TempDir elsewhere("qmlang-");
  const fs::path lone = elsewhere.path() / "Quillmate";
  struct Case {
    std::optional<std::string> datum;
    fs::path program;
    bool bundle;
    LANGID language;
    std::u16string machineNode;
  };
  const Case cases[] = {
      {"\"kor\"", program, true, 1042, u"기기 주소록"},
      {"\"KOR\"", program, true, 1042, u"기기 주소록"},
      {"\"xyz\"", program, false, 1033, u"Machine Address Book"},
      {std::nullopt, program, false, 1033, u"Machine Address Book"},
      {"\"eng\"", program, false, 1033, u"Machine Address Book"},
      {"\"kor\"", lone, false, 1042, u"Machine Address Book"},  // no bundle beside this one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.datum.value_or("none") + " " + c.program.string());
    qm::test::TempRoot root;
    InstallLanguage(c.datum);
    const LanguageResources resources = LoadLanguageResources(c.program, QuillmateBuiltinResources());
    EXPECT_EQ(resources.module.IsBundle(), c.bundle);
    EXPECT_EQ(resources.language, c.language);
    EXPECT_EQ(resources.module.LoadString(IDS_NODE_MACHINE, resources.language), c.machineNode);
    // The whole table comes from the one module: the program's name, menus and images too.
    EXPECT_EQ(resources.module.LoadString(IDS_APP_TITLE, resources.language), u"Quillmate");
    EXPECT_NE(resources.module.FindMenu(IDR_MAINFRAME, resources.language), nullptr);
    EXPECT_NE(resources.module.FindImage(ResType::Bitmap, IDB_TOOLBAR_SAVE_ALL, resources.language), nullptr);
  }
}

// Every built bundle is picked by its code, beside the program and beside this test
// program (where the running program's own lookup finds it).
TEST(ProgramLanguageSelectionTest, EveryBundleIsPickedByItsCode) {
  for (const ProgramLanguage& language : BundleLanguages()) {
    SCOPED_TRACE(language.code);
    qm::test::TempRoot root;
    InstallLanguage("\"" + language.code + "\"");
    const LanguageResources resources =
        LoadLanguageResources(ProgramFolder() / "Quillmate", QuillmateBuiltinResources());
    EXPECT_TRUE(resources.module.IsBundle());
    EXPECT_EQ(resources.language, language.language);
    InstallLanguageResources();
    EXPECT_TRUE(AppResourceModule().IsBundle());
    EXPECT_EQ(AppLanguage(), language.language);
    const std::optional<ResourceModule> bundle = LoadBundle(language.code);
    ASSERT_TRUE(bundle.has_value());
    EXPECT_EQ(LoadAppString(IDS_NODE_MACHINE), bundle->LoadString(IDS_NODE_MACHINE, language.language));
  }
  SetAppResources(ResourceModule(QuillmateBuiltinResources()), LANG_ENGLISH_US);
}

}  // namespace
