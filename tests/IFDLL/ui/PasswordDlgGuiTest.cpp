/*
 * Checks the password dialog on its own (prompt by mode and language, length limit, help request)
 * and then as the backup and restore exports use it. The direct tests follow one pattern: choose
 * the language, build the dialog, hand the user's actions to WhenModal, and read the results after
 * DoModal has returned. The export test never holds the dialog; it supplies answers in the order
 * the windows are expected and collects the prompts along the way. Language and help path are
 * shared library state, so the fixture puts the language back after each test.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "IFDLL/core/L10N.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/resources/Resource.h"
#include "IFDLL/ui/PasswordDlg.h"
#include "Tolvexa.h"
#include "platform/base/Text.h"
#include "platform/ui/Help.h"
#include "platform/ui/wx/WxText.h"
#include "support/DialogInput.h"
#include "support/LibraryHelpFile.h"
#include "support/RecordingHelp.h"
#include "support/TempRoot.h"

namespace {

using namespace qm::ui;
using namespace qmtest;

const std::u16string kMayBeSet = u"A password can be set for the file.\nSet a password as needed.";
const std::u16string kRequired = u"A password has been set for the file.\nEnter the password.";

std::u16string PromptText(CPasswordDlg& dialog) { return dialog.GetDlgItemText(IDC_PASSWORD_PROMPT); }

class PasswordDlgTest : public ::testing::Test {
 protected:
  void TearDown() override { L10NSetLangId(m_savedLang); }
  // Read while the fixture is constructed, before a test body can call Abif_Initialize, so
  // TearDown restores the language that was in force before the test.
  LANGID m_savedLang = L10NGetLangId();
  ScopedHelpFile m_help;
};

// Answers the password dialog, recording its prompt.
using AnswerPassword = AnswerSecret<CPasswordDlg, IDC_PASSWORD_PROMPT, IDC_PASSWORD>;

TEST_F(PasswordDlgTest, BuiltFromItsTemplateWithThePromptOfItsMode) {
  const struct {
    LANGID langId;
    int mode;
    std::u16string prompt;
  } cases[] = {{1033, 0, kMayBeSet},
               {1033, 1, u"A password has been set for the file.\nEnter the password."},
               {2052, 1, u"已为文件设置密码。\n请输入密码。"}};
  GetLibraryApp().SetHelpFilePath(CQVADBKIFApp::kNoHelpFile);
  for (const auto& c : cases) {
    // Language and mode are packed into one number for the failure message: 1033 with mode 1 gives
    // 10331, and 2052 with mode 1 gives 20521.
    SCOPED_TRACE(c.langId * 10 + c.mode);
    Abif_Initialize(c.langId);
    CPasswordDlg dialog(c.mode);
    ASSERT_TRUE(dialog.IsBuilt());
    EXPECT_EQ(dialog.TemplateId(), IDD_PASSWORD);
    std::u16string prompt;
    // Starts as true so that the check for a disabled button fails if the callback never runs.
    bool helpEnabled = true;
    WhenModal(dialog, [&] {
      prompt = PromptText(dialog);
      helpEnabled = dialog.GetDlgItem(IDC_PASSWORD_HELP)->IsEnabled();
      Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(prompt, c.prompt);
    // The help file "DMY" means the library has no help.
    EXPECT_FALSE(helpEnabled);
    auto* edit = dialog.FindControl<wxTextCtrl>(IDC_PASSWORD);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->HasFlag(wxTE_PASSWORD));
  }
  // Ties the literal used in the first row to the library's own string for language 1033.
  EXPECT_EQ(L10NString(IDS_PASSWORD_MAY_BE_SET, 1033), kMayBeSet);
}

TEST_F(PasswordDlgTest, OkTakesAtMostSixteenCharacters) {
  Abif_Initialize(1033);
  // The first text has exactly 16 characters and has to be kept whole; the second has 17 and has
  // to lose its final "g".
  for (const std::u16string typed : {u"0123456789abcdef", u"0123456789abcdefg"}) {
    CPasswordDlg dialog(0);
    std::u16string shown;
    WhenModal(dialog, [&] {
      auto* edit = dialog.FindControl<wxTextCtrl>(IDC_PASSWORD);
      edit->SetFocus();
      // Each character is written by its own call, so a refused 17th leaves the 16 before it in
      // place.
      for (char16_t c : typed) edit->WriteText(qm::ui::ToWx(std::u16string(1, c)));  // key by key
      shown = qm::ui::FromWx(edit->GetValue());
      Press(dialog, IDOK);
      if (dialog.GetReturnCode() != IDOK) dialog.EndDialog(IDCANCEL);  // OK refused the text
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, u"0123456789abcdef");
    EXPECT_EQ(dialog.m_strPassword, u"0123456789abcdef");
  }
}

TEST_F(PasswordDlgTest, HelpOpensTheBackupPasswordContext) {
  Abif_Initialize(1033);
  qmtest::RecordingHelpViewer viewer;
  GetLibraryApp().SetHelpFilePath(u"/opt/help/Quillmate.chm");
  CPasswordDlg dialog(1);
  // Starts as false, the opposite of the expected state, so a callback that does not run is
  // noticed.
  bool helpEnabled = false;
  WhenModal(dialog, [&] {
    helpEnabled = dialog.GetDlgItem(IDC_PASSWORD_HELP)->IsEnabled();
    Press(dialog, IDC_PASSWORD_HELP);
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(helpEnabled);
  ASSERT_EQ(viewer.requests.size(), 1u);
  EXPECT_EQ(viewer.requests[0].format, HelpFormat::HtmlHelp);
  EXPECT_EQ(viewer.requests[0].command, HH_HELP_CONTEXT);
  EXPECT_EQ(viewer.requests[0].data, 100005u);
  EXPECT_EQ(viewer.requests[0].book, u"/opt/help/Quillmate.chm");
}

// The exports ask with the password dialog inside a wx application.
TEST_F(PasswordDlgTest, BackupAndRestoreAskWithTheDialog) {
  qm::test::TempRoot root;
  Abif_Initialize(1033);
  const std::u16string path = qm::Utf8ToUtf16((root.path() / "machine.qbk").string());
  CAbifData* book = ABIFData_Create();
  CAbifData* restored = ABIFData_Create();
  CAbifContactData contact{};
  contact.wNo = 4;
  contact.szName[0] = u'N';
  ASSERT_EQ(ABIFData_Add_Contact(book, 1, &contact), ABIF_OK);

  std::vector<std::u16string> prompts;
  // Room for the 16 characters the dialog accepts plus the terminating null.
  char16_t password[17] = {};
  DWORD status = 0;
  // The password typed in the dialog has to come back through the caller's buffer, not just be
  // applied to the file.
  wxTEST_DIALOG(status = Abif_Backup(path.c_str(), book, 0x17, password),
                AnswerPassword(std::u16string(u"gui-pass"), &prompts));
  EXPECT_EQ(status, ABIF_OK);
  EXPECT_EQ(std::u16string(password), u"gui-pass");

  char16_t typed[17] = {};
  // The expectations are met in order: a wrong password, the message box it causes, then a second
  // password dialog that is cancelled. So a wrong password leads to another question, and only the
  // cancel ends the call.
  wxTEST_DIALOG(status = Abif_Restore(path.c_str(), restored, 0x17, typed),
                AnswerPassword(std::u16string(u"wrong"), &prompts), wxExpectModal<wxMessageDialog>(wxID_OK),
                AnswerPassword(std::nullopt, &prompts));
  EXPECT_EQ(status, ABIF_ERR_CANCELED);
  // Neither the wrong password nor the cancel may leave contacts in the target.
  EXPECT_EQ(ABIFData_GetCount_Contact(restored), 0);

  // The same target and buffer are used again, which shows that a cancelled restore does not
  // prevent a later one.
  wxTEST_DIALOG(status = Abif_Restore(path.c_str(), restored, 0x17, typed),
                AnswerPassword(std::u16string(u"gui-pass"), &prompts));
  EXPECT_EQ(status, ABIF_OK);
  EXPECT_EQ(std::u16string(typed), u"gui-pass");
  EXPECT_EQ(ABIFData_GetCount_Contact(restored), 1);
  // Four dialogs in all: one for the backup, then the wrong, the cancelled and the correct answer
  // of the two restores.
  EXPECT_EQ(prompts, (std::vector<std::u16string>{kMayBeSet, kRequired, kRequired, kRequired}));

  ABIFData_Delete(book);
  ABIFData_Delete(restored);
}

}  // namespace
