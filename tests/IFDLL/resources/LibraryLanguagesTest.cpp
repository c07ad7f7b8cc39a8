// Every string and every dialog or property-page template of the library exists in each of
// the six languages it carries, in that language (never borrowed from English), with the
// printf conversions, file-filter patterns, line breaks, mnemonics and controls of the
// English one; and a thread's language picks them by the library's lookup rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "IFDLL/core/L10N.h"
#include "IFDLL/resources/ImportResource.h"
#include "IFDLL/resources/LibraryResources.h"
#include "IFDLL/resources/Resource.h"
#include "Tolvexa.h"
#include "platform/base/Text.h"

namespace {

using namespace qm::res;

constexpr LANGID kTranslated[] = {kLangChineseSimplified, kLangChineseTraditional, kLangKorean, kLangThai,
                                  kLangVietnamese};

std::string Utf8(std::u16string_view text) { return qm::Utf16ToUtf8(text); }

// The English tables (English brings several: the import windows' are kept apart).
std::vector<const LanguageTables*> EnglishTables() {
  std::vector<const LanguageTables*> tables;
  for (const LanguageTables& t : L10NResources().Languages()) {
    if (t.language == kLangEnglish) tables.push_back(&t);
  }
  return tables;
}

std::vector<const StringEntry*> EnglishStrings() {
  std::vector<const StringEntry*> strings;
  for (const LanguageTables* t : EnglishTables()) {
    for (const StringEntry& s : t->strings) strings.push_back(&s);
  }
  return strings;
}

std::vector<const DialogTemplate*> EnglishDialogs() {
  std::vector<const DialogTemplate*> dialogs;
  for (const LanguageTables* t : EnglishTables()) {
    for (const DialogTemplate& d : t->dialogs) dialogs.push_back(&d);
  }
  return dialogs;
}

// The printf conversions of a text in order, "%%" left out: what a formatter reads from
// its arguments. A changed order, type or width would print garbage or read the wrong one.
std::vector<std::string> Conversions(std::u16string_view text) {
  static const std::regex conversion(
      R"(%(%|[-+ #0]*(\*|\d+)?(\.(\*|\d+))?(hh|h|ll|l|L|z|j|t|I64|I32|I)?[diouxXeEfgGaAcCsSpn]))");
  const std::string utf8 = Utf8(text);
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(utf8.begin(), utf8.end(), conversion); it != std::sregex_iterator(); ++it) {
    if (it->str() != "%%") found.push_back(it->str());
  }
  return found;
}

// The fields of a file-dialog filter ("Description|pattern|...||") at the pattern places:
// only the descriptions are translated.
std::vector<std::u16string> FilterPatterns(std::u16string_view text) {
  std::vector<std::u16string> patterns;
  std::size_t field = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == u'|') {
      if (field % 2 == 1) patterns.emplace_back(text.substr(start, i - start));
      ++field;
      start = i + 1;
    }
  }
  return patterns;
}

std::size_t LeadingBreaks(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(u'\n');
  return first == std::u16string_view::npos ? text.size() : first;
}

std::size_t TrailingBreaks(std::u16string_view text) {
  const std::size_t last = text.find_last_not_of(u'\n');
  return last == std::u16string_view::npos ? text.size() : text.size() - 1 - last;
}

// Mnemonic markers: '&' before a character, "&&" being a literal ampersand.
int Mnemonics(std::u16string_view text) {
  int count = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] == u'&') {
      ++i;
      continue;
    }
    ++count;
  }
  return count;
}

// Texts that read the same in every language: file extensions, numbers, a bare format.
bool SameInEveryLanguage(std::u16string_view english) {
  static const std::u16string_view kSame[] = {u"csv", u"wab", u"%d%%", u"%s\n", u"(1 - 999)"};
  return std::find(std::begin(kSame), std::end(kSame), english) != std::end(kSame);
}

// A translated text against its English one; `where` names it in failures.
void ExpectTranslationOf(std::u16string_view english, std::u16string_view translated, LANGID language,
                         const std::string& where) {
  SCOPED_TRACE(where + ": \"" + Utf8(english) + "\" -> \"" + Utf8(translated) + "\"");
  if (english.empty()) {
    EXPECT_TRUE(translated.empty());
    return;
  }
  EXPECT_FALSE(translated.empty());
  // Vietnamese keeps the platform's "OK".
  const bool keepsEnglish = SameInEveryLanguage(english) || (language == kLangVietnamese && english == u"OK");
  if (keepsEnglish) {
    EXPECT_EQ(translated, english);
  } else {
    EXPECT_NE(translated, english) << "left in English";
  }
  EXPECT_EQ(Conversions(translated), Conversions(english));
  EXPECT_EQ(FilterPatterns(translated), FilterPatterns(english));
  EXPECT_EQ(LeadingBreaks(translated), LeadingBreaks(english));
  EXPECT_EQ(TrailingBreaks(translated), TrailingBreaks(english));
  EXPECT_EQ(Mnemonics(translated), Mnemonics(english));
}

TEST(LibraryLanguagesTest, ConversionsAreReadInOrderWithTheirTypes) {
  EXPECT_EQ(Conversions(u"%d%%"), (std::vector<std::string>{"%d"}));
  EXPECT_EQ(Conversions(u"Recipient %d item(s), %s %03d %ld %-5.2f"),
            (std::vector<std::string>{"%d", "%s", "%03d", "%ld", "%-5.2f"}));
  EXPECT_NE(Conversions(u"%s %d"), Conversions(u"%d %s"));
  EXPECT_NE(Conversions(u"%d"), Conversions(u"%u"));
  EXPECT_EQ(FilterPatterns(u"CSV (*.csv)|*.csv|All (*.*)|*.*||"), (std::vector<std::u16string>{u"*.csv", u"*.*", u""}));
  EXPECT_EQ(Mnemonics(u"&Add >>"), 1);
  EXPECT_EQ(Mnemonics(u"追加(&A) >>"), 1);
  EXPECT_EQ(Mnemonics(u"Fax && Mail"), 0);
}

TEST(LibraryLanguagesTest, EveryStringIsTranslatedKeepingItsConversions) {
  const std::vector<const StringEntry*> english = EnglishStrings();
  ASSERT_FALSE(english.empty());
  const ResourceModule& module = L10NResources();
  for (LANGID language : kTranslated) {
    for (const StringEntry* entry : english) {
      const std::string where = "language " + std::to_string(language) + " string " + std::to_string(entry->id);
      // Found in the language itself: no step of the rule falls back to English.
      ASSERT_EQ(module.ResolveLanguage(ResType::String, entry->id, language), std::optional<LANGID>(language)) << where;
      ExpectTranslationOf(entry->text, module.FindString(entry->id, language)->text, language, where);
    }
  }
}

TEST(LibraryLanguagesTest, EveryTemplateIsTranslatedWithTheEnglishControls) {
  const std::vector<const DialogTemplate*> english = EnglishDialogs();
  ASSERT_FALSE(english.empty());
  const ResourceModule& module = L10NResources();
  for (LANGID language : kTranslated) {
    for (const DialogTemplate* tmpl : english) {
      const std::string where = "language " + std::to_string(language) + " template " + std::to_string(tmpl->id);
      ASSERT_EQ(module.ResolveLanguage(ResType::Dialog, tmpl->id, language), std::optional<LANGID>(language)) << where;
      const DialogTemplate* translated = module.FindDialog(tmpl->id, language);
      ExpectTranslationOf(tmpl->caption, translated->caption, language, where + " caption");
      EXPECT_EQ(translated->style, tmpl->style) << where;
      EXPECT_EQ(translated->exStyle, tmpl->exStyle) << where;
      ASSERT_EQ(translated->controls.size(), tmpl->controls.size()) << where;
      for (std::size_t i = 0; i < tmpl->controls.size(); ++i) {
        const DialogControl& ours = translated->controls[i];
        const DialogControl& theirs = tmpl->controls[i];
        const std::string control = where + " control " + std::to_string(theirs.id);
        // The code finds controls by id and class and acts on their styles.
        EXPECT_EQ(ours.id, theirs.id) << control << " at " << i;
        EXPECT_EQ(std::u16string(ours.className), std::u16string(theirs.className)) << control;
        EXPECT_EQ(ours.style, theirs.style) << control;
        EXPECT_EQ(ours.exStyle, theirs.exStyle) << control;
        ExpectTranslationOf(theirs.text, ours.text, language, control);
      }
    }
  }
}

// The character a mnemonic marks, lower case; nothing when the text has none.
std::optional<char16_t> MnemonicKey(std::u16string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] == u'&') {
      ++i;
      continue;
    }
    const char16_t key = text[i + 1];
    return key >= u'A' && key <= u'Z' ? static_cast<char16_t>(key - u'A' + u'a') : key;
  }
  return std::nullopt;
}

// The strings a window shows beside its template's texts, one set for each way it can be
// shown: the buttons of the wizard or sheet that hosts a page (Next and Finish share a
// button, so both count), and on the column page the row labels of one destination.
std::vector<std::vector<UINT>> StringsShownWith(UINT templateId) {
  const std::vector<UINT> wizard = {IDS_WIZARD_BACK, IDS_WIZARD_NEXT, IDS_WIZARD_FINISH, IDS_SHEET_CANCEL,
                                    IDS_SHEET_HELP};
  const std::vector<UINT> sheet = {IDS_SHEET_OK, IDS_SHEET_CANCEL, IDS_SHEET_HELP};
  const auto with = [](std::vector<UINT> shown, std::initializer_list<UINT> more) {
    shown.insert(shown.end(), more);
    return shown;
  };
  switch (templateId) {
    case IDD_IMPORT_FILETYPE:
    case IDD_IMPORT_SELECT:
    case IDD_IMPORT_RESULT:
      return {wizard};
    case IDD_IMPORT_CSV:
      return {with(wizard, {IDS_IMP_FAX_NAME_LABEL, IDS_IMP_FAX_FAX_LABEL}),
              with(wizard, {IDS_IMP_PCFAX_NAME_LABEL, IDS_IMP_PCFAX_FAX_LABEL, IDS_IMP_PCFAX_COMPANY_LABEL,
                            IDS_IMP_PCFAX_NOTE_LABEL}),
              with(wizard, {IDS_IMP_CONTACT_NAME_LABEL, IDS_IMP_CONTACT_INDEX_LABEL, IDS_IMP_CONTACT_FAX_LABEL,
                            IDS_IMP_CONTACT_MAIL_LABEL, IDS_IMP_CONTACT_FAVORITE_LABEL})};
    case IDD_LDAP_SERVER:
    case IDD_LDAP_LOOKUP:
      return {sheet};
    default:
      return {{}};
  }
}

TEST(LibraryLanguagesTest, MnemonicsOfAWindowAreDistinct) {
  const ResourceModule& module = L10NResources();
  for (LANGID language :
       {kLangEnglish, kLangChineseSimplified, kLangChineseTraditional, kLangKorean, kLangThai, kLangVietnamese}) {
    for (const DialogTemplate* english : EnglishDialogs()) {
      const DialogTemplate* tmpl = module.FindDialog(english->id, language);
      for (const std::vector<UINT>& shownWith : StringsShownWith(tmpl->id)) {
        std::vector<std::u16string> texts;
        for (const DialogControl& control : tmpl->controls) texts.emplace_back(control.text);
        for (UINT id : shownWith) texts.push_back(L10NString(id, language));
        std::vector<char16_t> keys;
        for (const std::u16string& text : texts) {
          const std::optional<char16_t> key = MnemonicKey(text);
          if (!key) continue;
          EXPECT_EQ(std::count(keys.begin(), keys.end(), *key), 0)
              << "language " << language << " template " << tmpl->id << ": \"" << Utf8(text) << "\"";
          keys.push_back(*key);
        }
      }
    }
  }
}

// The language that the library's lookup gives for each requested language: exact, then
// the primary language's default sublanguage, then the first it carries (English).
struct RuleCase {
  LANGID requested;
  LANGID served;
};

constexpr RuleCase kRuleCases[] = {
    {kLangKorean, kLangKorean},
    {kLangChineseSimplified, kLangChineseSimplified},
    {kLangChineseTraditional, kLangChineseTraditional},
    {kLangThai, kLangThai},
    {kLangVietnamese, kLangVietnamese},
    {kLangEnglish, kLangEnglish},
    {3076, kLangChineseTraditional},  // Chinese (Hong Kong): the Chinese default sublanguage
    {2057, kLangEnglish},             // English (United Kingdom): the English default sublanguage
    {1031, kLangEnglish},             // German, not carried: the default search
    {0, kLangEnglish},                // a thread that never chose a language
};

class LibraryLanguageRuleTest : public ::testing::TestWithParam<RuleCase> {
 protected:
  void TearDown() override { L10NSetLangId(m_saved); }
  LANGID m_saved = L10NGetLangId();
};

TEST_P(LibraryLanguageRuleTest, EveryTextAndTemplateComesFromTheServedLanguage) {
  const RuleCase c = GetParam();
  ASSERT_EQ(Abif_Initialize(c.requested), ABIF_OK);
  const LANGID thread = L10NGetLangId();
  EXPECT_EQ(thread, c.requested);
  const ResourceModule& module = L10NResources();
  for (const StringEntry* entry : EnglishStrings()) {
    SCOPED_TRACE(entry->id);
    EXPECT_EQ(L10NString(entry->id, thread), module.FindString(entry->id, c.served)->text);
    EXPECT_EQ(module.ResolveLanguage(ResType::String, entry->id, thread), std::optional<LANGID>(c.served));
  }
  for (const DialogTemplate* tmpl : EnglishDialogs()) {
    SCOPED_TRACE(tmpl->id);
    EXPECT_EQ(L10NFindDialog(tmpl->id, thread), module.FindDialog(tmpl->id, c.served));
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LibraryLanguageRuleTest, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) {
                           return "Langid" + std::to_string(info.param.requested);
                         });

TEST(LibraryLanguagesTest, KoreanAndChineseThreadsSeeTheirOwnWords) {
  // Spot checks that the served tables are the languages they claim to be.
  EXPECT_EQ(L10NString(IDS_WARNING, kLangKorean), u"경고");
  EXPECT_EQ(std::u16string(L10NFindDialog(IDD_PASSWORD, kLangKorean)->caption), u"암호 입력");
  EXPECT_EQ(std::u16string(L10NFindDialog(IDD_PASSWORD, kLangChineseSimplified)->caption), u"输入密码");
  EXPECT_EQ(std::u16string(L10NFindDialog(IDD_PASSWORD, 3076)->caption), u"輸入密碼");
  EXPECT_EQ(std::u16string(L10NFindDialog(IDD_PASSWORD, kLangThai)->caption), u"ป้อนรหัสผ่าน");
  EXPECT_EQ(std::u16string(L10NFindDialog(IDD_PASSWORD, kLangVietnamese)->caption), u"Nhập mật khẩu");
  EXPECT_EQ(std::u16string(L10NFindDialog(IDD_PASSWORD, 2057)->caption), u"Enter Password");
  // The wizard's and sheet's buttons in the platform's words.
  EXPECT_EQ(L10NString(IDS_WIZARD_NEXT, kLangKorean), u"다음(&N) >");
  EXPECT_EQ(L10NString(IDS_WIZARD_FINISH, kLangKorean), u"마침");
  EXPECT_EQ(L10NString(IDS_SHEET_OK, kLangChineseSimplified), u"确定");
  EXPECT_EQ(L10NString(IDS_WIZARD_BACK, 3076), u"< 上一步(&B)");
  EXPECT_EQ(L10NString(IDS_SHEET_CANCEL, kLangThai), u"ยกเลิก");
  EXPECT_EQ(L10NString(IDS_SHEET_CANCEL, kLangVietnamese), u"Hủy");
  EXPECT_EQ(L10NString(IDS_WIZARD_BACK, 2057), u"< &Back");
}

}  // namespace
