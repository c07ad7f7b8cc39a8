/*
 * Runs the passcode dialog through its modal loop and checks its prompt, its digit rule and its
 * help request, first on its own and then through the service that asks for secrets. Tests that
 * build the dialog hand their user actions to WhenModal before calling DoModal, because DoModal
 * returns only once the dialog has ended. The last test enters through PromptSecret instead and
 * lets AnswerPasscode play the user. Language and help path belong to the library, not to a
 * dialog, so they are set before a dialog is built.
 */
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <string>
#include <vector>

#include "IFDLL/core/L10N.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/resources/DeviceResource.h"
#include "IFDLL/ui/PasscodeDlg.h"
#include "Tolvexa.h"
#include "platform/ui/wx/WxText.h"
#include "platform/ui/wx/WxUiServices.h"
#include "support/DialogInput.h"
#include "support/LibraryHelpFile.h"
#include "support/RecordingHelp.h"

namespace {

using namespace qm::ui;
using namespace qmtest;

const std::u16string kPanelPrompt = u"Panel Lock Password has been set in the device.\nEnter the password.";
const std::u16string kScanFaxPrompt = u"Scan/Fax Lock Password has been set in the device.\nEnter the password.";

class PasscodeDlgTest : public ::testing::Test {
 protected:
  // 1033 is US English, the language of the title and prompts that the tests compare.
  void SetUp() override { Abif_Initialize(1033); }
  ScopedHelpFile m_help;
};

// Answers the passcode dialog, recording its prompt.
using AnswerPasscode = AnswerSecret<CPasscodeDlg, IDC_PASSCODE_PROMPT, IDC_PASSCODE>;

TEST_F(PasscodeDlgTest, PromptNamesTheLockAndHelpFollowsTheHelpFile) {
  const struct {
    int panelLock;
    std::u16string helpFile;
    std::u16string prompt;
    bool helpEnabled;
  } cases[] = {{1, std::u16string(CQVADBKIFApp::kNoHelpFile), kPanelPrompt, false},
               {0, u"/opt/help/Quillmate.chm", kScanFaxPrompt, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panelLock);
    // Row 1 passes the no-help value and expects a Help button that is visible but disabled; row 0
    // passes a .chm path and expects the same button enabled.
    GetLibraryApp().SetHelpFilePath(c.helpFile);
    CPasscodeDlg dialog(c.panelLock);
    ASSERT_TRUE(dialog.IsBuilt());
    EXPECT_EQ(dialog.TemplateId(), IDD_PASSCODE);
    EXPECT_EQ(dialog.GetTitle(), "Enter Password");
    std::u16string prompt;
    bool helpShown = false, helpEnabled = false;
    WhenModal(dialog, [&] {
      prompt = dialog.GetDlgItemText(IDC_PASSCODE_PROMPT);
      helpShown = dialog.GetDlgItem(IDC_PASSCODE_HELP)->IsShown();
      helpEnabled = dialog.GetDlgItem(IDC_PASSCODE_HELP)->IsEnabled();
      Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(prompt, c.prompt);
    EXPECT_TRUE(helpShown);
    EXPECT_EQ(helpEnabled, c.helpEnabled);
    auto* edit = dialog.FindControl<wxTextCtrl>(IDC_PASSCODE);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->HasFlag(wxTE_PASSWORD));
    // Only digits: the edit's validator filters everything else.
    auto* validator = dynamic_cast<wxTextValidator*>(edit->GetValidator());
    ASSERT_NE(validator, nullptr);
    EXPECT_TRUE(validator->HasFlag(wxFILTER_DIGITS));
  }
}

TEST_F(PasscodeDlgTest, OkWantsExactlyFourDigits) {
  CPasscodeDlg dialog(1);
  std::u16string shown;
  WhenModal(dialog, [&] {
    auto* edit = dialog.FindControl<wxTextCtrl>(IDC_PASSCODE);
    edit->SetFocus();
    edit->WriteText("123");
    // Three digits are one short, so OK has to raise a message box and leave the dialog open. The
    // expectation answers that box, which would otherwise wait for a user.
    wxTEST_DIALOG(Press(dialog, IDOK), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the 4-digit message"));
    const bool stayed = dialog.IsModal() && dialog.IsShown();
    EXPECT_TRUE(stayed);
    // A fifth digit is refused by the edit.
    for (const char* digit : {"4", "5"}) edit->WriteText(digit);
    // After "123" the "4" is accepted and the "5" dropped, so the text reads "1234".
    shown = qm::ui::FromWx(edit->GetValue());
    Press(dialog, IDOK);
    // If this OK is refused too, the dialog is ended by hand, so that DoModal returns and the IDOK
    // check fails instead of the test hanging.
    if (dialog.GetReturnCode() != IDOK) dialog.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown, u"1234");
  EXPECT_EQ(dialog.m_strPasscode, u"1234");
}

TEST_F(PasscodeDlgTest, HelpOpensThePasscodeContext) {
  qmtest::RecordingHelpViewer viewer;
  GetLibraryApp().SetHelpFilePath(u"/opt/help/Quillmate.chm");
  CPasscodeDlg dialog(0);
  WhenModal(dialog, [&] {
    Press(dialog, IDC_PASSCODE_HELP);
    // Help leaves the dialog open, so Cancel is still needed to end DoModal.
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Asserted rather than expected, because requests[0] must not be read from an empty vector.
  ASSERT_EQ(viewer.requests.size(), 1u);
  EXPECT_EQ(viewer.requests[0].data, 100004u);
}

// The certification's passcode prompt shows this dialog inside a wx application.
TEST_F(PasscodeDlgTest, PasscodePromptOfTheServicesUsesTheDialog) {
  CPasscodeDlg::RegisterWithServices();
  // Both answers append here, so the last check covers the order of the two prompts as well as
  // their texts.
  std::vector<std::u16string> prompts;
  const SecretRequest panel{.kind = SecretKind::Passcode, .message = kPanelPrompt, .maxLength = 4};
  const SecretRequest scanFax{.kind = SecretKind::Passcode, .message = kScanFaxPrompt, .maxLength = 4};
  std::optional<std::u16string> typed;
  wxTEST_DIALOG(typed = Services().PromptSecret(panel), AnswerPasscode(std::u16string(u"2468"), &prompts));
  EXPECT_EQ(typed, std::optional<std::u16string>(u"2468"));
  // An answer without a text cancels the dialog, which the caller sees as an empty optional,
  // distinct from an empty string.
  wxTEST_DIALOG(typed = Services().PromptSecret(scanFax), AnswerPasscode(std::nullopt, &prompts));
  EXPECT_FALSE(typed.has_value());
  EXPECT_EQ(prompts, (std::vector<std::u16string>{kPanelPrompt, kScanFaxPrompt}));
}

}  // namespace
