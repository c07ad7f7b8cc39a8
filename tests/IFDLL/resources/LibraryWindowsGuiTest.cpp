// Builds every dialog and property page of the library in each of its six languages, as
// the library builds them for a thread of that language: each control lies inside its
// window and shows its whole text, the template's own texts and those that the library's
// code puts into the controls at run time, and the buttons that the toolkit makes for the
// import wizard and the property sheet. A picture of each window goes to
// build/screenshots/<language>/<class>.png for review.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wizard.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "IFDLL/core/L10N.h"
#include "IFDLL/device/ProgressText.h"
#include "IFDLL/import/ui/ImportWizard.h"
#include "IFDLL/resources/DeviceResource.h"
#include "IFDLL/resources/ImportResource.h"
#include "IFDLL/resources/LibraryResources.h"
#include "IFDLL/resources/Resource.h"
#include "IFDLL/ui/L10NDialog.h"
#include "IFDLL/ui/L10NPropSheet.h"
#include "IFDLL/ui/PasscodeDlg.h"
#include "IFDLL/ui/ProgressDlg.h"
#include "Tolvexa.h"
#include "platform/base/Text.h"
#include "platform/ui/wx/WxText.h"
#include "support/ControlTextFit.h"
#include "support/LibraryHelpFile.h"
#include "support/Screenshot.h"
#include "support/WxTestSupport.h"

namespace {

using namespace qm::res;
using qm::ui::ToWx;

struct Language {
  LANGID id;
  const char* code;  // the folder of its pictures
};

constexpr Language kLanguages[] = {
    {kLangEnglish, "eng"}, {kLangChineseSimplified, "sch"}, {kLangChineseTraditional, "tch"}, {kLangKorean, "kor"},
    {kLangThai, "tha"},    {kLangVietnamese, "vit"},
};

// The library's windows by template, with the class that shows each (the picture's name).
struct Window {
  UINT templateId;
  const char* className;
};

constexpr Window kDialogs[] = {
    {IDD_PROGRESS, "CProgressDlg"},
    {IDD_PASSWORD, "CPasswordDlg"},
    {IDD_PASSCODE, "CPasscodeDlg"},
    {IDD_IMPORT_SELLINE, "CImportSelLineDlg"},
    {IDD_LDAP_SELLINE, "CImportSelLineLdapDlg"},
    {IDD_LDAP_ATTRIBUTES, "CImportLdapAttributeDlg"},
};
constexpr Window kWizardPages[] = {
    {IDD_IMPORT_FILETYPE, "CImportFileTypeWizPage"},
    {IDD_IMPORT_SELECT, "CImportSelectWizPage"},
    {IDD_IMPORT_CSV, "CImportCSVWizPage"},
    {IDD_IMPORT_RESULT, "CImportResultWizPage"},
};
constexpr Window kLdapPages[] = {
    {IDD_LDAP_SERVER, "CLdapSettingServerPage"},
    {IDD_LDAP_LOOKUP, "CLdapSettingLookupPage"},
};

// A text that the library's code puts into a control at run time.
struct RunTimeText {
  UINT templateId;
  UINT controlId;
  std::u16string (*text)(LANGID language);
};

template <UINT Id>
std::u16string Text(LANGID language) {
  return L10NString(Id, language);
}
std::u16string ItemCount(LANGID language) { return qm::Format(L10NString(IDS_IMP_ITEM_COUNT, language), 500); }
std::u16string FullPercent(LANGID language) { return ProgressPercentText(100, language); }
std::u16string HourLeft(LANGID language) { return ProgressTimeLeftText(3600, language); }

constexpr UINT kRowLabels[] = {IDC_CSV_ROW_LABEL0, IDC_CSV_ROW_LABEL0 + 1, IDC_CSV_ROW_LABEL0 + 2,
                               IDC_CSV_ROW_LABEL0 + 3, IDC_CSV_ROW_LABEL0 + 4};
constexpr UINT kRowButtons[] = {IDC_CSV_ROW_BUTTON0, IDC_CSV_ROW_BUTTON0 + 1, IDC_CSV_ROW_BUTTON0 + 2,
                                IDC_CSV_ROW_BUTTON0 + 3, IDC_CSV_ROW_BUTTON0 + 4};
using TextOf = std::u16string (*)(LANGID);
// Every label a row of the column page can carry, whatever the destination.
constexpr TextOf kRowLabelTexts[] = {
    Text<IDS_IMP_FAX_NAME_LABEL>,         Text<IDS_IMP_FAX_FAX_LABEL>,       Text<IDS_IMP_PCFAX_NAME_LABEL>,
    Text<IDS_IMP_PCFAX_FAX_LABEL>,        Text<IDS_IMP_PCFAX_COMPANY_LABEL>, Text<IDS_IMP_PCFAX_NOTE_LABEL>,
    Text<IDS_IMP_CONTACT_INDEX_LABEL>,    Text<IDS_IMP_CONTACT_FAX_LABEL>,   Text<IDS_IMP_CONTACT_MAIL_LABEL>,
    Text<IDS_IMP_CONTACT_FAVORITE_LABEL>, Text<IDS_IMP_CONTACT_NAME_LABEL>,
};

// In the order they are tried; the last one of a control stays for the picture.
std::vector<RunTimeText> RunTimeTexts() {
  std::vector<RunTimeText> texts = {
      {IDD_PASSWORD, IDC_PASSWORD_PROMPT, Text<IDS_PASSWORD_MAY_BE_SET>},
      {IDD_PASSWORD, IDC_PASSWORD_PROMPT, Text<IDS_PASSWORD_REQUIRED>},
      {IDD_PASSCODE, IDC_PASSCODE_PROMPT, Text<IDS_SCANFAX_LOCK_PROMPT>},
      {IDD_PASSCODE, IDC_PASSCODE_PROMPT, Text<IDS_PANEL_LOCK_PROMPT>},
      {IDD_PROGRESS, IDC_PROGRESS_STATUS, Text<IDS_RETRIEVING_STATUS>},
      {IDD_PROGRESS, IDC_PROGRESS_STATUS, Text<IDS_AUTHENTICATING>},
      {IDD_PROGRESS, IDC_PROGRESS_STATUS, Text<IDS_UPDATING>},
      {IDD_PROGRESS, IDC_PROGRESS_STATUS, Text<IDS_CANCELING>},
      {IDD_PROGRESS, IDC_PROGRESS_STATUS, Text<IDS_READING>},
      {IDD_PROGRESS, IDC_PROGRESS_PERCENT, FullPercent},
      {IDD_PROGRESS, IDC_PROGRESS_TIME_LEFT, HourLeft},
      {IDD_IMPORT_CSV, IDC_IMP_TITLE, Text<IDS_IMP_TITLE_FAX>},
      {IDD_IMPORT_CSV, IDC_IMP_TITLE, Text<IDS_IMP_TITLE_PCFAX>},
      {IDD_IMPORT_CSV, IDC_IMP_TITLE, Text<IDS_IMP_TITLE_CONTACT>},
      {IDD_IMPORT_RESULT, IDC_RES_COUNT, ItemCount},
  };
  for (std::size_t row = 0; row < std::size(kRowLabels); ++row) {
    for (TextOf label : kRowLabelTexts) texts.push_back({IDD_IMPORT_CSV, kRowLabels[row], label});
    texts.push_back({IDD_IMPORT_CSV, kRowButtons[row], Text<IDS_IMP_UNASSIGN>});
    texts.push_back({IDD_IMPORT_CSV, kRowButtons[row], Text<IDS_IMP_ASSIGN>});
  }
  return texts;
}

// The contact destination's labels, as the column page shows them, for the picture.
constexpr TextOf kContactRowLabels[] = {Text<IDS_IMP_CONTACT_NAME_LABEL>, Text<IDS_IMP_CONTACT_INDEX_LABEL>,
                                        Text<IDS_IMP_CONTACT_FAX_LABEL>, Text<IDS_IMP_CONTACT_MAIL_LABEL>,
                                        Text<IDS_IMP_CONTACT_FAVORITE_LABEL>};

wxWindow* ChildById(const wxWindow& parent, UINT id) {
  const wxWindowID wxId = qm::ui::DialogBuilder::ToWxId(id);
  for (wxWindow* child : parent.GetChildren()) {
    if (child->GetId() == wxId) return child;
  }
  return nullptr;
}

void SetText(wxWindow& control, const std::u16string& text) {
  // A label shows its text as given: a '&' of a mnemonic stays a marker, as on Windows.
  control.SetLabel(ToWx(text));
}

// Checks every control of `parent` (a dialog or a page built from template `templateId`):
// inside the parent, its text whole; then each run-time text in turn.
void ExpectControlsFit(wxWindow& parent, UINT templateId, LANGID language) {
  const wxRect client(wxPoint(0, 0), parent.GetClientSize());
  for (wxWindow* control : parent.GetChildren()) {
    if (!control->IsShown()) continue;
    EXPECT_TRUE(client.Contains(control->GetRect()))
        << "control " << control->GetId() << " at " << control->GetRect().x << "," << control->GetRect().y << " "
        << control->GetRect().width << "x" << control->GetRect().height << " outside " << client.width << "x"
        << client.height;
    EXPECT_TRUE(qmtest::TextFits(*control));
  }
  for (const RunTimeText& text : RunTimeTexts()) {
    if (text.templateId != templateId) continue;
    wxWindow* control = ChildById(parent, text.controlId);
    ASSERT_NE(control, nullptr) << "control " << text.controlId;
    SetText(*control, text.text(language));
    EXPECT_TRUE(qmtest::TextFits(*control));
  }
  if (templateId == IDD_IMPORT_CSV) {
    for (std::size_t row = 0; row < std::size(kRowLabels); ++row) {
      SetText(*ChildById(parent, kRowLabels[row]), kContactRowLabels[row](language));
    }
  }
}

// The window was built from the thread language's own template.
void ExpectBuiltInLanguage(const wxWindow& parent, UINT templateId, LANGID language) {
  const DialogTemplate* tmpl = L10NFindDialog(templateId, language);
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(L10NResources().ResolveLanguage(ResType::Dialog, templateId, language), language);
  for (const DialogControl& control : tmpl->controls) {
    if (!control.text || !*control.text || control.id == IDC_STATIC) continue;
    const wxWindow* built = ChildById(parent, control.id);
    ASSERT_NE(built, nullptr) << "control " << control.id;
    EXPECT_EQ(built->GetLabel(), ToWx(control.text)) << "control " << control.id;
  }
}

wxString PictureName(const Language& language, const char* className) {
  return wxString::Format("%s/%s", language.code, className);
}

// Waits until the window has painted itself, so that the checks see laid-out controls.
void ShowAndWait(wxWindow& window) {
  // The handler outlives this call: it keeps its flag alive itself.
  auto painted = std::make_shared<bool>(false);
  window.Bind(wxEVT_PAINT, [painted](wxPaintEvent& event) {
    *painted = true;
    event.Skip();
  });
  window.Show();
  ASSERT_TRUE(qm::ui::test::PumpEventsUntil([&] { return *painted; }));
  wxYield();
}

// Hidden at once, so that the next window's picture cannot catch this one.
void Close(wxWindow* window) {
  window->Hide();
  window->Destroy();
  wxYield();
}

// A button that the toolkit makes on the wizard or the sheet, with the library's text it
// shows.
struct ToolkitButton {
  wxWindowID id;
  UINT text;
};

constexpr ToolkitButton kWizardButtons[] = {
    {wxID_BACKWARD, IDS_WIZARD_BACK},
    {wxID_FORWARD, IDS_WIZARD_NEXT},
    {wxID_CANCEL, IDS_SHEET_CANCEL},
    {wxID_HELP, IDS_SHEET_HELP},
};
constexpr ToolkitButton kFinishButton = {wxID_FORWARD, IDS_WIZARD_FINISH};
constexpr ToolkitButton kSheetButtons[] = {
    {wxID_OK, IDS_SHEET_OK},
    {wxID_CANCEL, IDS_SHEET_CANCEL},
    {wxID_HELP, IDS_SHEET_HELP},
};

// The button with `id` that the window itself holds, not a control of one of its pages.
wxButton* OwnButton(const wxWindow& window, wxWindowID id) {
  for (wxWindow* child : window.GetChildren()) {
    if (child->GetId() == id) {
      if (auto* button = dynamic_cast<wxButton*>(child)) return button;
    }
  }
  return nullptr;
}

// Each button shows the text of `language`.
void ExpectButtonTexts(const wxWindow& window, std::span<const ToolkitButton> buttons, LANGID language) {
  for (const ToolkitButton& expected : buttons) {
    const wxButton* button = OwnButton(window, expected.id);
    ASSERT_NE(button, nullptr) << "button " << expected.id;
    EXPECT_EQ(button->GetLabel(), ToWx(L10NString(expected.text, language))) << "button " << expected.id;
  }
}

// Each button shows the text of `language`, lies inside the window and shows its text whole.
void ExpectButtonsFit(wxWindow& window, std::span<const ToolkitButton> buttons, LANGID language) {
  ExpectButtonTexts(window, buttons, language);
  const wxRect client(wxPoint(0, 0), window.GetClientSize());
  for (const ToolkitButton& expected : buttons) {
    wxButton* button = OwnButton(window, expected.id);
    if (button == nullptr) continue;
    EXPECT_TRUE(client.Contains(button->GetRect())) << "button " << expected.id;
    EXPECT_TRUE(qmtest::TextFits(*button));
  }
}

// The library's import wizard showing one page without its modal run, as it shows its
// pages.
class PageWizard : public CImportWizard {
 public:
  // Hosts the page made from `templateId`; nullptr when its template is missing.
  CL10NPropPage* AddPage(UINT templateId) {
    m_host = new wxWizardPageSimple(this);
    m_host->SetSizer(new wxBoxSizer(wxVERTICAL));
    auto* page = new CL10NPropPage(templateId);
    if (!page->PreProcessPageTemplate(m_host)) {
      delete page;
      return nullptr;
    }
    m_host->GetSizer()->Add(page, 1, wxEXPAND);
    GetPageAreaSizer()->Add(m_host);
    SetTitle(ToWx(page->GetCaption()));
    return page;
  }
  void ShowFirstPage() {
    DoWizardLayout();
    ShowPage(m_host, true);
  }

 private:
  wxWizardPageSimple* m_host = nullptr;
};

class LibraryWindowsTest : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    wxImage::AddHandler(new wxPNGHandler);
    ASSERT_EQ(Abif_Initialize(GetParam().id), ABIF_OK);
  }
  void TearDown() override { L10NSetLangId(m_saved); }
  LANGID m_saved = L10NGetLangId();
};

TEST_P(LibraryWindowsTest, EveryDialogShowsItsWholeTexts) {
  const Language language = GetParam();
  for (const Window& window : kDialogs) {
    SCOPED_TRACE(window.className);
    auto* dialog = new CL10NDialog(window.templateId);
    ASSERT_TRUE(dialog->IsBuilt());
    ShowAndWait(*dialog);
    ExpectBuiltInLanguage(*dialog, window.templateId, language.id);
    EXPECT_EQ(dialog->GetTitle(), ToWx(L10NFindDialog(window.templateId, language.id)->caption));
    ExpectControlsFit(*dialog, window.templateId, language.id);
    EXPECT_TRUE(qmtest::SaveScreenshot(*dialog, PictureName(language, window.className)));
    Close(dialog);
  }
}

TEST_P(LibraryWindowsTest, EveryImportWizardPageShowsItsWholeTexts) {
  const Language language = GetParam();
  // With a help file the wizard has its Help button too.
  const qmtest::ScopedHelpFile help(u"quillmate.chm");
  for (const Window& window : kWizardPages) {
    SCOPED_TRACE(window.className);
    auto* wizard = new PageWizard;
    CL10NPropPage* page = wizard->AddPage(window.templateId);
    ASSERT_NE(page, nullptr);
    wizard->ShowFirstPage();
    ShowAndWait(*wizard);
    ExpectBuiltInLanguage(*page, window.templateId, language.id);
    EXPECT_EQ(wizard->GetTitle(), ToWx(L10NFindDialog(window.templateId, language.id)->caption));
    ExpectControlsFit(*page, window.templateId, language.id);
    ExpectButtonsFit(*wizard, kWizardButtons, language.id);
    // Next turns into Finish in the same place; the last page keeps Finish for its picture.
    wizard->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    ExpectButtonsFit(*wizard, {&kFinishButton, 1}, language.id);
    if (window.templateId != IDD_IMPORT_RESULT) {
      wizard->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
      ExpectButtonTexts(*wizard, kWizardButtons, language.id);
    }
    EXPECT_TRUE(qmtest::SaveScreenshot(*wizard, PictureName(language, window.className)));
    Close(wizard);
  }
}

TEST_P(LibraryWindowsTest, LdapSettingsSheetShowsItsWholeTexts) {
  const Language language = GetParam();
  auto* sheet = new CL10NPropSheet(L10NString(IDS_LDAP_SETUP, language.id));
  std::vector<CL10NPropPage*> pages;
  for (const Window& window : kLdapPages)
    pages.push_back(sheet->AddPage(std::make_unique<CL10NPropPage>(window.templateId)));
  ASSERT_TRUE(sheet->BuildPropPageArray());
  sheet->CreateButtons(wxOK | wxCANCEL | wxHELP);
  sheet->LayoutDialog();
  ShowAndWait(*sheet);
  ExpectButtonsFit(*sheet, kSheetButtons, language.id);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const Window& window = kLdapPages[i];
    SCOPED_TRACE(window.className);
    sheet->GetBookCtrl()->SetSelection(i);
    wxYield();
    EXPECT_EQ(sheet->GetBookCtrl()->GetPageText(i), ToWx(L10NFindDialog(window.templateId, language.id)->caption));
    ExpectBuiltInLanguage(*pages[i], window.templateId, language.id);
    ExpectControlsFit(*pages[i], window.templateId, language.id);
    EXPECT_TRUE(qmtest::SaveScreenshot(*sheet, PictureName(language, window.className)));
  }
  Close(sheet);
}

// A thread's language and the language whose windows it gets by the library's rule.
struct RuleCase {
  LANGID requested;
  LANGID served;
};

constexpr RuleCase kRuleCases[] = {
    {kLangKorean, kLangKorean},
    {kLangChineseSimplified, kLangChineseSimplified},
    {3076, kLangChineseTraditional},  // Chinese (Hong Kong): the Chinese default sublanguage
    {2057, kLangEnglish},             // English (United Kingdom): the English default sublanguage
    {1031, kLangEnglish},             // German, not carried: the default search
};

class LibraryWindowLanguageTest : public ::testing::TestWithParam<RuleCase> {
 protected:
  void SetUp() override { ASSERT_EQ(Abif_Initialize(GetParam().requested), ABIF_OK); }
  void TearDown() override { L10NSetLangId(m_saved); }
  LANGID m_saved = L10NGetLangId();
};

TEST_P(LibraryWindowLanguageTest, EveryWindowComesInTheServedLanguage) {
  const RuleCase c = GetParam();
  for (const Window& window : kDialogs) {
    SCOPED_TRACE(window.className);
    auto* dialog = new CL10NDialog(window.templateId);
    EXPECT_EQ(dialog->GetTitle(), ToWx(L10NFindDialog(window.templateId, c.served)->caption));
    ExpectBuiltInLanguage(*dialog, window.templateId, c.served);
    dialog->Destroy();
  }
  auto* sheet = new CL10NPropSheet(L10NString(IDS_LDAP_SETUP, L10NGetLangId()));
  std::vector<const Window*> windows;
  for (std::span<const Window> pages : {std::span<const Window>(kWizardPages), std::span<const Window>(kLdapPages)}) {
    for (const Window& window : pages) {
      sheet->AddPage(std::make_unique<CL10NPropPage>(window.templateId));
      windows.push_back(&window);
    }
  }
  ASSERT_TRUE(sheet->BuildPropPageArray());
  sheet->CreateButtons(wxOK | wxCANCEL | wxHELP);
  ExpectButtonTexts(*sheet, kSheetButtons, c.served);
  for (std::size_t i = 0; i < windows.size(); ++i) {
    SCOPED_TRACE(windows[i]->className);
    EXPECT_EQ(sheet->GetBookCtrl()->GetPageText(i), ToWx(L10NFindDialog(windows[i]->templateId, c.served)->caption));
    ExpectBuiltInLanguage(*sheet->GetPage(i), windows[i]->templateId, c.served);
  }
  EXPECT_EQ(sheet->GetTitle(), ToWx(L10NString(IDS_LDAP_SETUP, c.served)));
  sheet->Destroy();
  const qmtest::ScopedHelpFile help(u"quillmate.chm");
  auto* wizard = new CImportWizard;
  ExpectButtonTexts(*wizard, kWizardButtons, c.served);
  wizard->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  ExpectButtonTexts(*wizard, {&kFinishButton, 1}, c.served);
  wizard->Destroy();
  wxYield();
}

TEST_P(LibraryWindowLanguageTest, PasscodeAndProgressWindowsSpeakTheServedLanguage) {
  const RuleCase c = GetParam();
  CPasscodeDlg passcode(1);
  passcode.InitDialog();
  EXPECT_EQ(passcode.GetDlgItemText(IDC_PASSCODE_PROMPT), L10NString(IDS_PANEL_LOCK_PROMPT, c.served));
  EXPECT_EQ(passcode.GetTitle(), ToWx(L10NFindDialog(IDD_PASSCODE, c.served)->caption));
  // The worker reports its step in the thread's language; the window shows it as given.
  CProgressDlg progress;
  progress.SetText(L10NString(IDS_READING, L10NGetLangId()));
  EXPECT_EQ(progress.GetDlgItemText(IDC_PROGRESS_STATUS), L10NString(IDS_READING, c.served));
  EXPECT_EQ(progress.GetTitle(), ToWx(L10NFindDialog(IDD_PROGRESS, c.served)->caption));
  ExpectBuiltInLanguage(progress, IDD_PROGRESS, c.served);
}

INSTANTIATE_TEST_SUITE_P(Langids, LibraryWindowLanguageTest, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) {
                           return "Langid" + std::to_string(info.param.requested);
                         });

INSTANTIATE_TEST_SUITE_P(Languages, LibraryWindowsTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });

}  // namespace
