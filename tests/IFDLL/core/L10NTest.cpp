/*
 * Checks how strings, dialogs and message boxes are found by language and what reaches the user
 * interface. Lookups are tried on the library's own resources and on small modules built in the
 * test, where a missing or overlong string can be arranged. The language belongs to the thread, so
 * the fixture puts it back after a test. The message box fixture adds scripted services: a test
 * sets the language, queues the button to press, opens the box, then reads what was shown. Without
 * those services a box answers by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <string>
#include <thread>

#include "IFDLL/core/L10N.h"
#include "IFDLL/resources/ImportResource.h"
#include "IFDLL/resources/LibraryResources.h"
#include "IFDLL/resources/Resource.h"
#include "platform/ui/ScriptedUiServices.h"

namespace {

using namespace qm::ui;

// Restores the test thread's language after each test.
class L10NTest : public ::testing::Test {
 protected:
  void TearDown() override { L10NSetLangId(m_saved); }
  LANGID m_saved = L10NGetLangId();
};

// An expected lookup result. A language id holds the primary language in its low 10 bits and the
// sublanguage above them. 3076 is 0x0C04, primary 0x04, whose default sublanguage is 0x0404 =
// 1028; 2057 is 0x0809 and leads to 0x0409 = 1033. 2052 (0x0804) is carried itself, so the exact
// match wins over 1028.
struct FallbackCase {
  LANGID langId;
  const char16_t* information;      // string 98
  const char16_t* passwordCaption;  // caption of dialog 102
};

// Exact language, then the primary language's default sublanguage, then English (the
// first language the library carries).
const FallbackCase kFallbackCases[] = {
    {1033, u"Information", u"Enter Password"},
    {2052, u"信息", u"输入密码"},
    {1028, u"資訊", u"輸入密碼"},
    {1042, u"정보", u"암호 입력"},
    {1054, u"ข้อมูล", u"ป้อนรหัสผ่าน"},
    {1066, u"Thông tin", u"Nhập mật khẩu"},
    {2057, u"Information", u"Enter Password"},  // English (United Kingdom) -> 1033
    {3076, u"資訊", u"輸入密碼"},               // Chinese (Hong Kong) -> 1028
    {1031, u"Information", u"Enter Password"},  // German: none carried
    {1037, u"Information", u"Enter Password"},  // Hebrew: none carried
    {0, u"Information", u"Enter Password"},     // a thread that never set its language
};

TEST_F(L10NTest, ResourcesFollowTheLanguageRule) {
  for (const FallbackCase& c : kFallbackCases) {
    SCOPED_TRACE(c.langId);
    EXPECT_EQ(L10NString(IDS_INFORMATION, c.langId), c.information);
    const qm::res::DialogTemplate* dialog = L10NFindDialog(IDD_PASSWORD, c.langId);
    // An assertion, since the caption is read through the pointer next.
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::u16string(dialog->caption), c.passwordCaption);
  }
}

TEST_F(L10NTest, LibraryCarriesItsSixLanguagesEnglishFirst) {
  std::vector<LANGID> languages;
  for (const qm::res::LanguageTables& tables : L10NResources().Languages()) {
    // A language may bring several tables (the import windows' are kept apart).
    if (std::find(languages.begin(), languages.end(), tables.language) == languages.end()) {
      languages.push_back(tables.language);
    }
  }
  // The order is part of the check: the first language is the one lookups end at when nothing else
  // matches.
  EXPECT_EQ(languages, (std::vector<LANGID>{1033, 1028, 2052, 1042, 1054, 1066}));
  // Texts of the extra English tables are found in a language the library does not carry.
  EXPECT_EQ(L10NString(IDS_IMP_FAILED, 1031), u"Unable to import.");
  EXPECT_EQ(L10NString(IDS_IMP_FAILED, 1042), u"가져올 수 없습니다.");
}

TEST_F(L10NTest, StringMissingInALanguageComesFromEnglish) {
  const qm::res::StringEntry english[] = {{7, u"seven"}, {8, u"eight"}};
  // Korean has a table but no entry 8, so the fallback must work for a single string and not just
  // for a language that is absent.
  const qm::res::StringEntry korean[] = {{7, u"일곱"}};
  const qm::res::LanguageTables languages[] = {{.language = 1033, .strings = english},
                                               {.language = 1042, .strings = korean}};
  const qm::res::ResourceModule module(languages);
  EXPECT_EQ(L10NString(module, 7, 1042), u"일곱");
  EXPECT_EQ(L10NString(module, 8, 1042), u"eight");
  EXPECT_EQ(L10NString(IDS_PASSWORD_REQUIRED, 2052), u"已为文件设置密码。\n请输入密码。");
}

TEST_F(L10NTest, LoadStringFillsAndTerminatesTheBuffer) {
  char16_t buffer[kL10NStringBufferSize];
  // With the buffer full of 'x', a missing terminator would make the text compared below run on
  // past its end.
  std::fill(std::begin(buffer), std::end(buffer), u'x');
  const int length = L10NLoadString(IDS_CONFIRM_OVERWRITE, buffer, 1033);
  const std::u16string expected = u"The file will be overwritten. Are you sure?";
  // The returned length does not count the terminator.
  EXPECT_EQ(length, static_cast<int>(expected.size()));
  EXPECT_EQ(std::u16string(buffer), expected);
}

TEST_F(L10NTest, MissingStringGivesAnEmptyBuffer) {
  char16_t buffer[kL10NStringBufferSize];
  std::fill(std::begin(buffer), std::end(buffer), u'x');
  EXPECT_EQ(L10NLoadString(9999, buffer, 1033), 0);
  EXPECT_EQ(buffer[0], u'\0');
  EXPECT_EQ(L10NString(9999, 1033), u"");
}

TEST_F(L10NTest, LongStringIsCutTo1023Units) {
  // The entry keeps a pointer to these units, so the string must outlive the module.
  static const std::u16string longText(1500, u'a');
  const qm::res::StringEntry strings[] = {{7, longText.c_str()}, {8, u"short"}};
  const qm::res::LanguageTables languages[] = {{.language = 1033, .strings = strings}};
  const qm::res::ResourceModule module(languages);

  char16_t buffer[kL10NStringBufferSize];
  // 1500 units meet a limit of 1023, and index 1023 holds the terminator. L10NString, which has no
  // caller's buffer, cuts at the same place.
  EXPECT_EQ(L10NLoadString(module, 7, buffer, 1033), 1023);
  EXPECT_EQ(buffer[1023], u'\0');
  EXPECT_EQ(std::u16string(buffer), std::u16string(1023, u'a'));
  EXPECT_EQ(L10NString(module, 7, 1033), std::u16string(1023, u'a'));

  // A smaller buffer keeps what fits, terminator included.
  char16_t small[4];
  // Four units hold "sho" and the terminator, so the result is 3, the length copied and not the 5
  // of "short".
  EXPECT_EQ(L10NLoadString(module, 8, small, 1033), 3);
  EXPECT_EQ(std::u16string(small), u"sho");
  // An empty span has no room even for a terminator, so nothing may be written.
  EXPECT_EQ(L10NLoadString(module, 8, std::span<char16_t>(), 1033), 0);
}

TEST_F(L10NTest, EachThreadLoadsInItsOwnLanguage) {
  // Without the latch one thread could set and load before the other began, and a language shared
  // by the whole process would go unnoticed. With it, one of the two would load the other's text.
  std::latch bothSet(2);
  std::u16string korean, chinese;
  // A start value that is not a result expected here, so the 0 checked below must come from the
  // thread.
  LANGID fresh = 0xFFFF;
  auto worker = [&bothSet](LANGID langId, std::u16string* caption) {
    L10NSetLangId(langId);
    bothSet.arrive_and_wait();  // both languages are set before either thread loads
    *caption = L10NString(IDS_WARNING, L10NGetLangId());
  };
  std::thread first(worker, 1042, &korean);
  std::thread second(worker, 2052, &chinese);
  first.join();
  second.join();
  // Started after the test thread and two others had a language, this thread still begins with 0:
  // nothing is inherited.
  std::thread([&fresh] { fresh = L10NGetLangId(); }).join();

  EXPECT_EQ(korean, u"경고");
  EXPECT_EQ(chinese, u"警告");
  EXPECT_EQ(fresh, 0);
  EXPECT_EQ(L10NGetLangId(), m_saved);
}

class L10NMessageBoxTest : public L10NTest {
 protected:
  ScriptedUiServices m_ui;
  // Declared after m_ui, so it is destroyed first, while the services still exist.
  ScopedServices m_scope{m_ui};
};

// `style` is what the caller passes, `shownStyle` what the user interface receives. The caption is
// "Information" for the information icon alone; the error and question icons get "Warning" too.
// {1025, MB_YESNO} gains the question icon from its buttons and the right-to-left flags from its
// language, while its caption falls back to English.
struct BoxCase {
  LANGID langId;
  UINT style;
  const char16_t* caption;
  UINT shownStyle;
};

TEST_F(L10NMessageBoxTest, CaptionIconAndReadingOrder) {
  constexpr UINT kRtl = MB_RTLREADING | MB_RIGHT;
  const BoxCase cases[] = {
      {1033, MB_OK | MB_ICONINFORMATION, u"Information", MB_OK | MB_ICONINFORMATION},
      {1033, MB_OK | MB_ICONWARNING, u"Warning", MB_OK | MB_ICONWARNING},
      {1033, MB_OK | MB_ICONERROR, u"Warning", MB_OK | MB_ICONERROR},
      {1033, MB_YESNO | MB_ICONQUESTION, u"Warning", MB_YESNO | MB_ICONQUESTION},
      // No icon: caption "Warning", then the icon the buttons suggest.
      {1033, MB_OK, u"Warning", MB_OK | MB_ICONWARNING},
      {1033, MB_OKCANCEL | MB_DEFBUTTON2, u"Warning", MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING},
      {1033, MB_YESNO, u"Warning", MB_YESNO | MB_ICONQUESTION},
      {1033, MB_YESNOCANCEL, u"Warning", MB_YESNOCANCEL | MB_ICONQUESTION},
      {1042, MB_OK | MB_ICONINFORMATION, u"정보", MB_OK | MB_ICONINFORMATION},
      {1042, MB_OK | MB_ICONERROR, u"경고", MB_OK | MB_ICONERROR},
      {2052, MB_OKCANCEL, u"警告", MB_OKCANCEL | MB_ICONWARNING},
      {1066, MB_OK | MB_ICONINFORMATION, u"Thông tin", MB_OK | MB_ICONINFORMATION},
      // Hebrew and Arabic boxes read right to left; their texts come from English.
      {1037, MB_OK | MB_ICONINFORMATION, u"Information", MB_OK | MB_ICONINFORMATION | kRtl},
      {1025, MB_YESNO, u"Warning", MB_YESNO | MB_ICONQUESTION | kRtl},
      {0, MB_OK | MB_ICONERROR, u"Warning", MB_OK | MB_ICONERROR},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.langId << " style 0x" << std::hex << c.style);
    // Drops the box of the previous case, or the count of 1 below would fail from the second case
    // on.
    m_ui.Clear();
    L10NSetLangId(c.langId);
    L10NMessageBoxText(u"text", c.style, 0);
    const auto shown = m_ui.ShownOf(ScriptedUiServices::Kind::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"text");
    EXPECT_EQ(shown[0].caption, c.caption);
    EXPECT_EQ(shown[0].style, c.shownStyle);
  }
}

TEST_F(L10NMessageBoxTest, MessageByNumberInTheThreadsLanguage) {
  const struct {
    LANGID langId;
    const char16_t* text;
    const char16_t* caption;
  } cases[] = {
      {1033, u"The file will be overwritten. Are you sure?", u"Warning"},
      {2052, u"文件将被覆盖。是否确定？", u"警告"},
      {1028, u"檔案將被覆寫。是否確定？", u"警告"},
      {1042, u"파일을 덮어씁니다. 계속하시겠습니까?", u"경고"},
      {1054, u"ไฟล์จะถูกเขียนทับ คุณแน่ใจหรือไม่?", u"คำเตือน"},
      {1066, u"Tệp sẽ bị ghi đè. Bạn có chắc không?", u"Cảnh báo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.langId);
    m_ui.Clear();
    L10NSetLangId(c.langId);
    // The answer has to be queued before the call, which returns it as the button pressed.
    m_ui.PushAnswer(IDOK);
    EXPECT_EQ(L10NMessageBox(IDS_CONFIRM_OVERWRITE, MB_OKCANCEL), IDOK);
    ASSERT_EQ(m_ui.ShownItems().size(), 1u);
    EXPECT_EQ(m_ui.ShownItems()[0].text, c.text);
    EXPECT_EQ(m_ui.ShownItems()[0].caption, c.caption);
  }
}

TEST_F(L10NMessageBoxTest, ReturnsTheButtonPressed) {
  L10NSetLangId(1033);
  m_ui.PushAnswer(IDCANCEL);
  EXPECT_EQ(L10NMessageBox(IDS_CONFIRM_OVERWRITE, MB_OKCANCEL), IDCANCEL);
  m_ui.PushAnswer(IDNO);
  EXPECT_EQ(L10NMessageBoxText(u"Replace?", MB_YESNO, kL10NNoHelpContext), IDNO);
}

TEST_F(L10NMessageBoxTest, FormatBoxUsesTheStringOfTheThreadsLanguage) {
  L10NSetLangId(1042);
  // The string has no place for an argument, so 42 leaves no trace in the text. The caption comes
  // from the icon, not from the string's number.
  L10NMessageBoxFormat(MB_OK | MB_ICONINFORMATION, 0, IDS_WARNING, 42);
  ASSERT_EQ(m_ui.ShownItems().size(), 1u);
  EXPECT_EQ(m_ui.ShownItems()[0].text, u"경고");
  EXPECT_EQ(m_ui.ShownItems()[0].caption, u"정보");
}

TEST_F(L10NMessageBoxTest, StringFoundInNoLanguageShowsAnEmptyText) {
  L10NSetLangId(1033);
  // The box is still shown although its text is missing; the caption is looked up apart from it.
  L10NMessageBox(9999, MB_OK | MB_ICONERROR);
  ASSERT_EQ(m_ui.ShownItems().size(), 1u);
  EXPECT_EQ(m_ui.ShownItems()[0].text, u"");
  EXPECT_EQ(m_ui.ShownItems()[0].caption, u"Warning");
}

// Uses the plain fixture, so no services are in place. The answer is the button that declines:
// Cancel for OK/Cancel, and No for Yes/No, which has no Cancel button. A caller asking whether to
// overwrite thus does not get a yes.
TEST_F(L10NTest, WithoutAUserInterfaceBoxesAnswerCancel) {
  L10NSetLangId(1033);
  EXPECT_EQ(L10NMessageBox(IDS_CONFIRM_OVERWRITE, MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(L10NMessageBoxText(u"Replace?", MB_YESNO, 0), IDNO);
}

}  // namespace
