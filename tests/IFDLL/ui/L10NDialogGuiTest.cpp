/*
 * Builds CL10NDialog in a running wx application and checks which template it comes from, what its
 * modal run returns and what a failure leaves behind. Each test sets the thread's language through
 * Abif_Initialize before it constructs a dialog, because the template is picked at construction.
 * DoModal blocks until something ends it, so each action is handed to WhenModal first and runs
 * inside the modal loop. The password template of the library serves most cases; one test brings a
 * template of its own.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <new>
#include <stdexcept>

#include "IFDLL/core/L10N.h"
#include "IFDLL/resources/Resource.h"
#include "IFDLL/ui/L10NDialog.h"
#include "support/DialogInput.h"
#include "Tolvexa.h"

namespace {

using namespace qm::ui;
using qmtest::Press;
using qmtest::WhenModal;

// Restores the thread's language after each test.
class L10NDialogTest : public ::testing::Test {
 protected:
  void TearDown() override { L10NSetLangId(m_saved); }
  // Read while the fixture is constructed, before the test body calls Abif_Initialize, so it holds
  // the language from before the test.
  LANGID m_saved = L10NGetLangId();
};

// The strings are UTF-8 and keep the '&' of the mnemonic, since GetLabel returns a label with its
// marker.
struct DialogCase {
  LANGID langId;
  const char* caption;
  const char* label;
  const char* ok;
  const char* help;
};

TEST_F(L10NDialogTest, TemplateComesInTheThreadsLanguage) {
  const DialogCase cases[] = {
      {1033, "Enter Password", "&Password:", "OK", "&Help"},
      {2052, "输入密码", "密码(&P):", "确定", "帮助(&H)"},
      {1042, "암호 입력", "암호(&P):", "확인", "도움말(&H)"},
      // Chinese with no sublanguage -> Traditional Chinese (1028).
      {4, "輸入密碼", "密碼(&P):", "確定", "說明(&H)"},
      // No German template: the rule ends at English.
      {1031, "Enter Password", "&Password:", "OK", "&Help"},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.langId);
    Abif_Initialize(c.langId);
    CL10NDialog dialog(IDD_PASSWORD);
    EXPECT_TRUE(dialog.IsBuilt());
    EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8(c.caption));
    // ASSERT leaves the test on a missing control, so the next line cannot call through a null
    // pointer.
    ASSERT_NE(dialog.FindControl<wxStaticText>(IDC_PASSWORD_LABEL), nullptr);
    EXPECT_EQ(dialog.FindControl<wxStaticText>(IDC_PASSWORD_LABEL)->GetLabel(), wxString::FromUTF8(c.label));
    ASSERT_NE(dialog.FindControl<wxButton>(IDOK), nullptr);
    EXPECT_EQ(dialog.FindControl<wxButton>(IDOK)->GetLabel(), wxString::FromUTF8(c.ok));
    ASSERT_NE(dialog.FindControl<wxButton>(IDC_PASSWORD_HELP), nullptr);
    EXPECT_EQ(dialog.FindControl<wxButton>(IDC_PASSWORD_HELP)->GetLabel(), wxString::FromUTF8(c.help));
    auto* password = dialog.FindControl<wxTextCtrl>(IDC_PASSWORD);
    ASSERT_NE(password, nullptr);
    EXPECT_TRUE(password->HasFlag(wxTE_PASSWORD));
  }
}

TEST_F(L10NDialogTest, ModalDialogReturnsTheButtonsId) {
  Abif_Initialize(1033);
  CL10NDialog dialog(IDD_PASSWORD);
  WhenModal(dialog, [&dialog] { Press(dialog, IDOK); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The same dialog runs a second time; closing it without a button counts as Cancel.
  WhenModal(dialog, [&dialog] { dialog.Close(); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// An exception inside the modal run ends it with -1: the dialog is gone and its owner
// takes input again; nothing reaches the caller.
TEST_F(L10NDialogTest, AnExceptionInTheModalRunGivesMinusOneWithTheOwnerEnabled) {
  Abif_Initialize(1033);
  wxFrame owner(nullptr, wxID_ANY, "Owner");
  owner.Show();
  for (const bool outOfMemory : {false, true}) {
    SCOPED_TRACE(outOfMemory);
    CL10NDialog dialog(IDD_PASSWORD, &owner);
    WhenModal(dialog, [outOfMemory] {
      if (outOfMemory) throw std::bad_alloc();
      throw std::runtime_error("settings error");
    });
    // Starts at 0, so that -1 can only come from DoModal.
    int result = 0;
    EXPECT_NO_THROW(result = dialog.DoModal());
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(dialog.IsModal());
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_TRUE(owner.IsEnabled());
  }
  // A later modal run works as ever.
  CL10NDialog again(IDD_PASSWORD, &owner);
  WhenModal(again, [&again] { Press(again, IDOK); });
  EXPECT_EQ(again.DoModal(), IDOK);
}

TEST_F(L10NDialogTest, TemplateFoundInNoLanguageGivesMinusOneWithoutAWindow) {
  Abif_Initialize(1033);
  CL10NDialog dialog(9999);
  int result = 0;
  {
    wxTestingModalHook unexpected(__FILE__, __LINE__);  // any modal window fails the test
    result = dialog.DoModal();
  }
  EXPECT_EQ(result, -1);
  EXPECT_FALSE(dialog.IsShown());
  // TRUE does not mean that a control was filled: this dialog has no window at all.
  EXPECT_EQ(dialog.ExecuteDlgInit(9999), TRUE);
  EXPECT_EQ(dialog.ExecuteDlgInit(0), TRUE);
}

constexpr qm::res::DialogControl kOwnControls[] = {
    {IDOK, u"BUTTON", u"Go", 10, 10, 50, 14, qm::res::WS_CHILD | qm::res::WS_VISIBLE | qm::res::BS_DEFPUSHBUTTON}};
// The button ends at 10 + 50 = 60 across and 10 + 14 = 24 down, inside the 80 by 40 of the dialog.
constexpr qm::res::DialogTemplate kOwnTemplate{
    500, u"Own", 0, 0, 80, 40, qm::res::WS_POPUP | qm::res::WS_CAPTION, 0, u"MS Shell Dlg", 8, kOwnControls};

TEST_F(L10NDialogTest, InMemoryTemplateIsUsedAsItIs) {
  // A Chinese thread still gets the title "Own", which shows that no language lookup takes place.
  Abif_Initialize(2052);
  CL10NDialog dialog(kOwnTemplate);
  EXPECT_EQ(dialog.GetTitle(), "Own");
  ASSERT_NE(dialog.FindControl<wxButton>(IDOK), nullptr);
  WhenModal(dialog, [&dialog] { dialog.EndDialog(IDOK); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

}  // namespace
