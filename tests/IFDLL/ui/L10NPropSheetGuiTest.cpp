/*
 * Runs CL10NPropSheet with small test pages and checks the language each page is built in, the
 * result of DoModal, and the calls that pages get when they are shown, left, accepted or
 * cancelled. Pages are handed over to the sheet through AddPage, and the tests keep the returned
 * raw pointers to look into them. The test templates live in a ResourceModule made from the tables
 * below, beside which the library's own password template serves as a second source. Recording
 * pages of one sheet write to one log, so the order of calls across pages can be compared as a
 * list.
 */
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/testing.h>

#include <memory>
#include <string>
#include <vector>

#include "IFDLL/core/L10N.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/resources/Resource.h"
#include "IFDLL/ui/L10NPropSheet.h"
#include "Tolvexa.h"
#include "support/DialogInput.h"
#include "support/LibraryHelpFile.h"

namespace {

using namespace qm::res;
using qmtest::Press;
using qmtest::WhenModal;

// Looked up in the test's own ResourceModule, which each page with this template has to be given.
constexpr UINT IDD_KIND_PAGE = 300;
constexpr UINT IDC_KIND = 1100;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DialogControl kEnglishControls[] = {{IDC_KIND, u"COMBOBOX", u"", 7, 7, 100, 60, kChild | CBS_DROPDOWNLIST}};
constexpr DialogTemplate kEnglishDialogs[] = {
    {IDD_KIND_PAGE, u"Kind", 0, 0, 150, 60, WS_CHILD | WS_CAPTION, 0, u"MS Shell Dlg", 8, kEnglishControls}};
constexpr const char16_t* kEnglishKinds[] = {u"Fax", u"E-mail"};
// The list items come from here and not from the control: page 300 leads to control 1100, and that
// to its strings in list order, so item 0 is "Fax".
constexpr DialogInitEntry kEnglishInitEntries[] = {{IDC_KIND, kEnglishKinds}};
constexpr DialogInit kEnglishInits[] = {{IDD_KIND_PAGE, kEnglishInitEntries}};

// Shares the English controls, so only the caption and the list items tell the two languages
// apart.
constexpr DialogTemplate kKoreanDialogs[] = {
    {IDD_KIND_PAGE, u"종류", 0, 0, 150, 60, WS_CHILD | WS_CAPTION, 0, u"MS Shell Dlg", 8, kEnglishControls}};
constexpr const char16_t* kKoreanKinds[] = {u"팩스", u"이메일"};
constexpr DialogInitEntry kKoreanInitEntries[] = {{IDC_KIND, kKoreanKinds}};
constexpr DialogInit kKoreanInits[] = {{IDD_KIND_PAGE, kKoreanInitEntries}};

// Only English and Korean are carried; a thread in 2052 or 2057 gets the English page.
constexpr LanguageTables kLanguages[] = {
    {.language = 1033, .dialogs = kEnglishDialogs, .dialogInits = kEnglishInits},
    {.language = 1042, .dialogs = kKoreanDialogs, .dialogInits = kKoreanInits},
};

// Counts the OnInitDialog calls, which reveals a page that is built twice. The override does not
// call the base, and the combo box is still expected to have its items.
class CountingPage : public CL10NPropPage {
 public:
  using CL10NPropPage::CL10NPropPage;
  bool OnInitDialog() override {
    ++initCalls;
    return true;
  }
  int initCalls = 0;
};

// Records what the sheet tells it in a log shared by the pages of a sheet.
class RecordingPage : public CL10NPropPage {
 public:
  // The log is not owned and must outlive the page; the tests declare it before the sheet, so it
  // is destroyed after it.
  RecordingPage(UINT templateId, const ResourceModule& module, std::string name, std::vector<std::string>* log)
      : CL10NPropPage(templateId, module), m_name(std::move(name)), m_log(log) {}
  BOOL OnSetActive() override { return Record("SetActive"), TRUE; }
  // Records before it answers, so a refused attempt to leave appears in the log too.
  BOOL OnKillActive() override {
    Record("KillActive");
    return allowLeave ? TRUE : FALSE;
  }
  void OnOK() override { Record("OK"); }
  void OnCancel() override { Record("Cancel"); }
  void OnHelp() override { Record("Help"); }
  bool allowLeave = true;

 private:
  void Record(const char* what) { m_log->push_back(m_name + ":" + what); }
  std::string m_name;
  std::vector<std::string>* m_log;
};

class L10NPropSheetTest : public ::testing::Test {
 protected:
  void TearDown() override { L10NSetLangId(m_saved); }
  LANGID m_saved = L10NGetLangId();
  // Pages take the module by reference. As a fixture member it outlives the sheets, which are
  // locals of the test bodies.
  ResourceModule m_module{kLanguages};
};

TEST_F(L10NPropSheetTest, PagesAreBuiltInTheThreadsLanguage) {
  // The two pages resolve their language separately: for 2052 the test's module falls back to
  // "Kind", while the library page in the same sheet is Chinese.
  const struct {
    LANGID langId;
    const char* kindLabel;
    const char* firstKind;
    const char* libraryLabel;
  } cases[] = {
      {1042, "종류", "팩스", "암호 입력"},
      {2052, "Kind", "Fax", "输入密码"},
      {2057, "Kind", "Fax", "Enter Password"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.langId);
    Abif_Initialize(c.langId);
    CL10NPropSheet sheet(u"Settings");
    auto* kind = static_cast<CountingPage*>(sheet.AddPage(std::make_unique<CountingPage>(IDD_KIND_PAGE, m_module)));
    auto* library = sheet.AddPage(std::make_unique<CL10NPropPage>(IDD_PASSWORD));
    ASSERT_TRUE(sheet.BuildPropPageArray());
    ASSERT_EQ(sheet.GetBookCtrl()->GetPageCount(), 2u);
    EXPECT_EQ(sheet.GetBookCtrl()->GetPage(0), kind);
    EXPECT_EQ(sheet.GetBookCtrl()->GetPageText(0), wxString::FromUTF8(c.kindLabel));
    EXPECT_EQ(sheet.GetBookCtrl()->GetPageText(1), wxString::FromUTF8(c.libraryLabel));
    EXPECT_EQ(kind->initCalls, 1);

    auto* combo = kind->FindControl<wxComboBox>(IDC_KIND);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 2u);
    EXPECT_EQ(combo->GetString(0), wxString::FromUTF8(c.firstKind));
    EXPECT_NE(library->FindControl<wxButton>(IDC_PASSWORD_HELP), nullptr);

    // Built pages are not built again.
    ASSERT_TRUE(sheet.BuildPropPageArray());
    EXPECT_EQ(sheet.GetBookCtrl()->GetPageCount(), 2u);
    EXPECT_EQ(kind->initCalls, 1);
  }
}

TEST_F(L10NPropSheetTest, ModalSheetReturnsOkOrCancel) {
  Abif_Initialize(1033);
  CL10NPropSheet sheet(u"Settings");
  sheet.AddPage(std::make_unique<CL10NPropPage>(IDD_KIND_PAGE, m_module));
  // The modal run ends with a wx id, and DoModal translates it into the library's IDOK or
  // IDCANCEL.
  WhenModal(sheet, [&sheet] { sheet.EndModal(wxID_OK); });
  EXPECT_EQ(sheet.DoModal(), qm::ui::IDOK);
  WhenModal(sheet, [&sheet] { sheet.EndModal(wxID_CANCEL); });
  EXPECT_EQ(sheet.DoModal(), qm::ui::IDCANCEL);
  // The second run uses the page built for the first one and adds no other.
  EXPECT_EQ(sheet.GetBookCtrl()->GetPageCount(), 1u);
}

TEST_F(L10NPropSheetTest, PageTemplateFoundInNoLanguageStopsTheSheet) {
  Abif_Initialize(1033);
  CL10NPropSheet sheet(u"Settings");
  sheet.AddPage(std::make_unique<CL10NPropPage>(IDD_KIND_PAGE, m_module));
  auto* missing = sheet.AddPage(std::make_unique<CL10NPropPage>(9999));
  sheet.AddPage(std::make_unique<CL10NPropPage>(IDD_PASSWORD));
  int result = 0;
  {
    wxTestingModalHook unexpected(__FILE__, __LINE__);  // any modal window fails the test
    result = sheet.DoModal();
  }
  EXPECT_EQ(result, -1);
  // Building stops at the missing template: the page before it is in the book, and the one after
  // it is not, although its template exists. The sheet itself still holds all three.
  EXPECT_EQ(sheet.GetBookCtrl()->GetPageCount(), 1u);
  EXPECT_EQ(sheet.GetPageCount(), 3u);
  EXPECT_EQ(sheet.GetPage(1), missing);
  EXPECT_EQ(missing->GetHandle(), nullptr);
}

TEST_F(L10NPropSheetTest, PageRefusingToBeLeftVetoesPageChangeAndOk) {
  Abif_Initialize(1033);
  std::vector<std::string> log;
  CL10NPropSheet sheet(u"Settings");
  auto* first = static_cast<RecordingPage*>(
      sheet.AddPage(std::make_unique<RecordingPage>(IDD_KIND_PAGE, m_module, "first", &log)));
  sheet.AddPage(std::make_unique<RecordingPage>(IDD_KIND_PAGE, m_module, "second", &log));
  sheet.AddPage(std::make_unique<RecordingPage>(IDD_KIND_PAGE, m_module, "third", &log));
  std::vector<std::string> atStart;
  std::vector<std::string> afterRefusals;
  // GetSelection gives an index or wxNOT_FOUND (-1), so -2 would show that the inner callback
  // never ran.
  int selectionAfterVeto = -2;
  bool modalAfterVeto = false;
  WhenModal(sheet, [&] {
    atStart = log;
    first->allowLeave = false;
    sheet.GetBookCtrl()->SetSelection(1);
    // The refused change is undone once the toolkit has finished with it.
    sheet.CallAfter([&] {
      selectionAfterVeto = sheet.GetBookCtrl()->GetSelection();
      // OK asks the active page for leave as a page change does, so this press is refused and the
      // sheet stays open.
      Press(sheet, wxID_OK);
      modalAfterVeto = sheet.IsModal();
      afterRefusals = log;
      // From here the log holds only what follows once the page allows being left.
      log.clear();
      first->allowLeave = true;
      sheet.GetBookCtrl()->SetSelection(1);
      Press(sheet, wxID_OK);
    });
  });
  EXPECT_EQ(sheet.DoModal(), qm::ui::IDOK);
  EXPECT_EQ(atStart, (std::vector<std::string>{"first:SetActive"}));
  EXPECT_EQ(selectionAfterVeto, 0);
  EXPECT_TRUE(modalAfterVeto);
  // One SetActive from the start, then one KillActive for the refused page change and one for the
  // refused OK.
  EXPECT_EQ(afterRefusals, (std::vector<std::string>{"first:SetActive", "first:KillActive", "first:KillActive"}));
  // The page never shown (third) is not told of OK; the shown ones are, in the order shown.
  EXPECT_EQ(log, (std::vector<std::string>{"first:KillActive", "second:SetActive", "second:KillActive", "first:OK",
                                           "second:OK"}));
}

TEST_F(L10NPropSheetTest, CancelTellsShownPagesAndHelpGoesToTheActivePage) {
  Abif_Initialize(1033);
  std::vector<std::string> log;
  // The Help button needs both a help file and SetHasHelp(true), so the name is in place before
  // the sheet runs.
  const qmtest::ScopedHelpFile help(u"/tmp/help.hlp");
  CL10NPropSheet sheet(u"Settings");
  sheet.SetHasHelp(true);
  sheet.AddPage(std::make_unique<RecordingPage>(IDD_KIND_PAGE, m_module, "first", &log));
  sheet.AddPage(std::make_unique<RecordingPage>(IDD_KIND_PAGE, m_module, "second", &log));
  bool hasHelpButton = false;
  WhenModal(sheet, [&] {
    hasHelpButton = sheet.FindWindow(wxID_HELP) != nullptr;
    sheet.GetBookCtrl()->SetSelection(1);
    // Guarded so that without a Help button the Cancel below still ends the modal run, and the
    // check after it reports the failure.
    if (hasHelpButton) Press(sheet, wxID_HELP);
    Press(sheet, wxID_CANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), qm::ui::IDCANCEL);
  EXPECT_TRUE(hasHelpButton);
  // Help reaches only the second page, active by then. Cancel goes to both shown pages without
  // asking the active one for leave: no second:KillActive comes before it.
  EXPECT_EQ(log, (std::vector<std::string>{"first:SetActive", "first:KillActive", "second:SetActive", "second:Help",
                                           "first:Cancel", "second:Cancel"}));
}

TEST_F(L10NPropSheetTest, NoHelpButtonWhileTheLibraryHasNoHelpFile) {
  Abif_Initialize(1033);
  const qmtest::ScopedHelpFile help(CQVADBKIFApp::kNoHelpFile);
  CL10NPropSheet sheet(u"Settings");
  sheet.SetHasHelp(true);
  sheet.AddPage(std::make_unique<CL10NPropPage>(IDD_KIND_PAGE, m_module));
  // Starts as true, so the test also fails if the modal action never runs.
  bool hasHelpButton = true;
  WhenModal(sheet, [&] {
    hasHelpButton = sheet.FindWindow(wxID_HELP) != nullptr;
    Press(sheet, wxID_CANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), qm::ui::IDCANCEL);
  EXPECT_FALSE(hasHelpButton);
}

}  // namespace
