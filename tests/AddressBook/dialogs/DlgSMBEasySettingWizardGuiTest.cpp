// The scan-folder wizard started from the server destination editor and driven through
// its pages as a user drives it: the folder page's proposals, the proposed scan account,
// an existing account for a shared folder, Back and Next keeping the texts, the
// confirmation rows, Cancel leaving the caller's data alone and Finish filling it. The
// system's users and shares are an in-memory back end.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/uiaction.h>

#include <filesystem>

#include "AddressBook/dialogs/DlgAioServerMember.h"
#include "AddressBook/dialogs/DlgSMBEasySettingWizard.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrShareData.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/services/ShareUtils.h"
#include "EditorTestSupport.h"
#include "EditorWindows.h"
#include "platform/accounts/MemoryAccountBackend.h"
#include "platform/base/Text.h"
#include "support/ImportWizardDriver.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;
using namespace editortest;
using qmtest::ModalStepDriver;
using qmtest::PageControl;
using qmtest::PressBack;
using qmtest::PressCancel;
using qmtest::PressNext;
using qmtest::RunningWizard;

// Belongs to the account QV_mine1 in a test below, which the wizard takes for the program's own:
// it does not ask whether that account may be used, as it does for alice.
constexpr char kComment[] = "Account for the scanner to save the scanned images to PC";

// The control must exist, because the result of the cast is dereferenced unchecked. Steps make
// sure of this by waiting for OnPage first.
wxTextCtrl& PageEdit(UINT id) { return *dynamic_cast<wxTextCtrl*>(PageControl(id)); }
std::u16string PageText(UINT id) { return qm::ui::FromWx(PageEdit(id).GetValue()); }
bool PageChecked(UINT id) { return dynamic_cast<wxCheckBox*>(PageControl(id))->GetValue(); }
// On the last page the same button finishes the wizard, which is why the steps call PressNext
// there as well.
bool NextEnabled() { return RunningWizard()->FindWindow(wxID_FORWARD)->IsEnabled(); }
// A page is recognised by a control it holds. The wizard is checked first because the driver asks
// before the wizard has opened. IDC_SCAN_LOGIN is on both account pages, so a step that must tell
// them apart also asks for IDC_SCAN_ENABLE_EDIT.
bool OnPage(UINT id) { return RunningWizard() != nullptr && PageControl(id) != nullptr; }
// An empty text passes, so the length has to be checked separately, as the caller does.
bool IsAlnum(std::u16string_view text) {
  for (char16_t c : text) {
    if (!std::isalnum(static_cast<int>(c))) return false;
  }
  return true;
}
// The rows of the confirmation page as "item|setting|remarks".
std::vector<std::u16string> ConfirmationTable() {
  auto* list = dynamic_cast<wxListCtrl*>(PageControl(IDC_SCAN_SETTINGS));
  std::vector<std::u16string> rows;
  for (long row = 0; row < list->GetItemCount(); ++row) {
    std::u16string line;
    // Bars stand between the columns, so an empty last column leaves one at the end: the path row
    // without a value reads "Path||".
    for (int column = 0; column < 3; ++column) {
      if (column > 0) line += u"|";
      line += qm::ui::FromWx(list->GetItemText(row, column));
    }
    rows.push_back(line);
  }
  return rows;
}

// Most tests prepare the back end, give a driver the wizard's steps and call RunFromEditor.
// Afterwards they compare three things: the texts the editor showed, the share record, and the
// scan account in login and password. The editor itself is cancelled, so the wizard's results are
// judged apart from the editor's OK.
class ScanFolderWizardTest : public EditorWindowTest {
 protected:
  ScanFolderWizardTest() {
    backend.SetComputerName("SCANPC");
    // A user that already exists on this PC, for the cases where an existing account is chosen or
    // its name collides with a share name.
    backend.AddExistingUser({"alice", 1001, "Alice", false});
    backend.AddExistingShare({"Shared", shared.string(), "", false});
    // Both folders must really exist, because the folder page keeps Next disabled for a missing
    // one.
    fs::create_directories(scans);
    fs::create_directories(shared);
    SetShareBackend(&backend);
    entry.SetId(4);
  }
  // The back end is a member and about to be destroyed, so its pointer is withdrawn. The command
  // is reset as well, since one test replaces it and the next test must not inherit that.
  ~ScanFolderWizardTest() override {
    SetShareBackend(nullptr);
    SetEasySettingCommand({});
  }
  // The state points at the fixture's own members, so whatever Finish stores can be read from
  // login and password. The last pointer, the helper slot, stays null except in the test that
  // fills it in.
  ScanSetupState State() { return {&created, &login, &password, nullptr}; }
  // Runs the editor, presses its wizard button, lets `driver` drive the wizard, then
  // cancels the editor; the editor's texts and whether its login edit is locked come back.
  void RunFromEditor(ModalStepDriver& driver, const ScanSetupState& state) {
    CDlgAioServerMember dialog(nullptr, book, entry, share, state);
    qmtest::WhenModal(dialog, [&] {
      // Two modal loops are nested here: the editor's, and the wizard's inside it. Press returns
      // once the driver has ended the wizard, so the lines after RunSteps already see what the
      // wizard put into the editor.
      driver.RunSteps([&] {
        qmtest::Press(dialog, IDC_SERVER_WIZARD);
        return 0;
      });
      // The texts are copied while the editor is still open, before Cancel ends it.
      host = Text(dialog, IDC_SERVER_HOST);
      shareName = Text(dialog, IDC_SERVER_SHARE);
      path = Text(dialog, IDC_SERVER_PATH);
      loginName = Text(dialog, IDC_SERVER_LOGIN);
      passwordText = Text(dialog, IDC_SERVER_PASSWORD);
      confirmation = Text(dialog, IDC_SERVER_CONFIRM);
      // The login edit stands for the fields that are made read-only when they come from the
      // wizard.
      locked = !Edit(dialog, IDC_SERVER_LOGIN).IsEditable();
      qmtest::Press(dialog, qm::ui::IDCANCEL);
    });
    dialog.DoModal();
  }

  qm::test::TempRoot root;
  qm::test::TempDir dir{"qmwizard-"};
  // This path and the next are built from dir, so they must stay declared below it.
  fs::path scans = dir.path() / "Scans";
  fs::path shared = dir.path() / "Shared";
  // Outlives the destructor's body, where the registered pointer to it is withdrawn.
  qm::accounts::MemoryAccountBackend backend;
  CAdrData book = OfficeBook();
  CAdrMemberAioServer entry;
  CAdrShareData share;
  BYTE created = 0;
  std::u16string login;
  std::u16string password;
  std::u16string host, shareName, path, loginName, passwordText, confirmation;
  bool locked = false;
};

TEST_F(ScanFolderWizardTest, AnUnsharedFolderGetsAHiddenShareAndTheProgramsAccount) {
  const std::u16string folder = qm::Utf8ToUtf16(scans.string());
  std::u16string proposedShare;
  std::u16string drawn;
  ModalStepDriver driver;
  driver
      .Then("folder page", [] { return OnPage(IDC_SCAN_SAVE_IN); },
            [&] {
              EXPECT_FALSE(NextEnabled()) << "no folder yet";
              EXPECT_FALSE(RunningWizard()->FindWindow(wxID_BACKWARD)->IsEnabled());
              // One SetValue is enough to make the page work out its proposals: the share name,
              // the folder to share and both boxes are checked straight after it.
              PageEdit(IDC_SCAN_SAVE_IN).SetValue(qm::ui::ToWx(folder));
              proposedShare = PageText(IDC_SCAN_SHARE_NAME);
              // The five characters of the prefix and nine more. The rest is not known beforehand,
              // so the name is kept and compared on the later pages.
              EXPECT_EQ(proposedShare.size(), 14u);
              EXPECT_EQ(proposedShare.substr(0, 5), u"SCAN_");
              EXPECT_TRUE(PageChecked(IDC_SCAN_USE_SHARED));
              // No existing share serves this folder, so sharing it automatically is proposed.
              EXPECT_TRUE(PageChecked(IDC_SCAN_AUTO_SHARE));
              EXPECT_EQ(PageText(IDC_SCAN_SHARED_FOLDER), folder);
              // A proposed name may be changed; the name of an existing share may not, as the test
              // with the shared folder shows.
              EXPECT_TRUE(PageEdit(IDC_SCAN_SHARE_NAME).IsEditable());
              EXPECT_TRUE(NextEnabled());
              EXPECT_TRUE(qmtest::SaveScreenshot(*RunningWizard(), "CDlgSMBEasySettingStep1"));
              PressNext();
            })
      .Then("new account page", [] { return OnPage(IDC_SCAN_ENABLE_EDIT); },
            [&] {
              const std::u16string proposed = PageText(IDC_SCAN_LOGIN);
              // Three characters of prefix and eight drawn letters or digits.
              EXPECT_EQ(proposed.size(), 11u);
              EXPECT_EQ(proposed.substr(0, 3), u"QV_");
              EXPECT_TRUE(IsAlnum(proposed.substr(3)));
              EXPECT_EQ(PageText(IDC_SCAN_PASSWORD).size(), 14u);
              EXPECT_EQ(PageText(IDC_SCAN_CONFIRM_PASSWORD), PageText(IDC_SCAN_PASSWORD));
              // The proposed account is read-only until IDC_SCAN_ENABLE_EDIT is ticked.
              EXPECT_FALSE(PageEdit(IDC_SCAN_LOGIN).IsEditable());
              EXPECT_TRUE(login.empty()) << "the drawn account reaches the document only through Finish";
              drawn = proposed;
              EXPECT_TRUE(qmtest::SaveScreenshot(*RunningWizard(), "CDlgSMBEasySettingStep21"));
              // Going back and forward again shows that the proposals are kept: a second draw
              // would give a different share name or login.
              PressBack();
            })
      .Then("folder page again", [] { return OnPage(IDC_SCAN_SAVE_IN); },
            [&] {
              EXPECT_EQ(PageText(IDC_SCAN_SAVE_IN), folder);
              EXPECT_EQ(PageText(IDC_SCAN_SHARE_NAME), proposedShare);
              PressNext();
            })
      .Then("new account page again", [] { return OnPage(IDC_SCAN_ENABLE_EDIT); },
            [&] {
              EXPECT_EQ(PageText(IDC_SCAN_LOGIN), drawn) << "the same proposal";
              PressNext();
            })
      .Then("confirmation", [] { return OnPage(IDC_SCAN_SETTINGS); },
            [&] {
              // The path is empty because the shared folder is the Save In folder itself. The
              // password row shows eight asterisks although the password has 14 characters, so its
              // length is not given away either.
              const std::vector<std::u16string> expected = {
                  u"Save In (Server Name / IP Address)|SCANPC|",
                  u"Share Name|" + proposedShare + u"|Sharing the folder automatically",
                  u"Path||",
                  u"Login Name|" + drawn + u"|Creating a new user account",
                  u"Login Password|********|",
                  u"Auto Share|On|",
                  u"Folder to Share|" + folder + u"|",
                  u"Scan Service User|Create and Use|",
              };
              EXPECT_EQ(ConfirmationTable(), expected);
              EXPECT_TRUE(qmtest::SaveScreenshot(*RunningWizard(), "CDlgSMBEasySettingStep3"));
              // Next on the confirmation page is Finish.
              PressNext();
            });
  RunFromEditor(driver, State());

  EXPECT_TRUE(answers.Texts().empty());
  EXPECT_EQ(login, drawn) << "Finish makes the drawn account the document's";
  EXPECT_EQ(password.size(), 14u);
  EXPECT_EQ(host, u"SCANPC");
  EXPECT_EQ(shareName, proposedShare);
  EXPECT_EQ(path, u"");
  EXPECT_EQ(loginName, login);
  EXPECT_EQ(passwordText, password);
  EXPECT_EQ(confirmation, password);
  // The fields filled by the wizard belong to the share record now, so the editor locks them.
  EXPECT_TRUE(locked);
  // The record is a request to be carried out later: share the folder and create the user, with
  // m_shareCreated still 0 because neither has been done yet.
  EXPECT_EQ(share.m_shareRequested, 1);
  EXPECT_EQ(share.m_createUser, 1);
  EXPECT_EQ(share.m_shareCreated, 0);
  EXPECT_EQ(share.m_folder, folder);
  EXPECT_EQ(share.m_shareName, proposedShare);
  EXPECT_EQ(share.m_loginName, login);
  EXPECT_EQ(share.m_password, password);
  EXPECT_EQ(share.m_server, u"SCANPC");
  EXPECT_EQ(backend.Users().size(), 2u) << "nothing is created while the wizard runs (root and alice only)";
}

TEST_F(ScanFolderWizardTest, CancelWritesNothingIntoTheCallersData) {
  ModalStepDriver driver;
  // Cancel comes on the last page, when the folder, share name and account are all decided, so
  // anything written too early would show up below.
  driver
      .Then("folder page", [] { return OnPage(IDC_SCAN_SAVE_IN); },
            [&] {
              PageEdit(IDC_SCAN_SAVE_IN).SetValue(wxString(scans.string()));
              PressNext();
            })
      .Then("new account page", [] { return OnPage(IDC_SCAN_ENABLE_EDIT); }, [] { PressNext(); })
      .Then("confirmation", [] { return OnPage(IDC_SCAN_SETTINGS); }, [] { PressCancel(); });
  RunFromEditor(driver, State());
  EXPECT_EQ(share.m_shareRequested, 0);
  EXPECT_EQ(share.m_folder, u"");
  EXPECT_EQ(host, u"");
  EXPECT_EQ(loginName, u"");
  EXPECT_FALSE(locked);
  EXPECT_TRUE(login.empty()) << "the drawn account is not kept";
  EXPECT_TRUE(password.empty());
}

TEST_F(ScanFolderWizardTest, OnceTheWizardEndsItKeepsNoPassword) {
  // Both ways out are tried, because Finish hands the password on and Cancel does not, yet the
  // wizard's own copies must be emptied in either case.
  for (const bool finish : {true, false}) {
    const std::string run = finish ? "Finish" : "Cancel";
    // The wizard is opened directly and not through the editor, so that its members can be read
    // after it has ended.
    CDlgSMBEasySettingWizard wizard(nullptr, &share, State());
    ModalStepDriver driver;
    driver
        .Then("folder page", [] { return OnPage(IDC_SCAN_SAVE_IN); },
              [&] {
                PageEdit(IDC_SCAN_SAVE_IN).SetValue(wxString(scans.string()));
                PressNext();
              })
        .Then("new account page", [] { return OnPage(IDC_SCAN_ENABLE_EDIT); },
              [&] {
                // Shows that there was a password to clear; without this the empty strings checked
                // below would prove nothing.
                EXPECT_EQ(wizard.m_proposedPassword.size(), 14u) << run << ": the page shows a drawn password";
                PressNext();
              })
        .Then("confirmation", [] { return OnPage(IDC_SCAN_SETTINGS); },
              [&] { finish ? PressNext() : PressCancel(); });
    // Finish has its own result code, ID_WIZFINISH, so a caller has to compare with that and not
    // with IDOK.
    EXPECT_EQ(driver.RunSteps([&] { return wizard.DoModal(); }), finish ? ID_WIZFINISH : qm::ui::IDCANCEL) << run;
    EXPECT_TRUE(wizard.m_proposedPassword.empty()) << run;
    EXPECT_TRUE(wizard.m_createAccountState.password.empty()) << run;
    EXPECT_TRUE(wizard.m_userAccountState.password.empty()) << run;
    // Finish hands the password on to the new server entry and the caller's account only.
    EXPECT_EQ(wizard.m_server->m_password.size(), finish ? 14u : 0u) << run;
    EXPECT_EQ(password.size(), finish ? 14u : 0u) << run;
    // The two runs share these members. Without the reset, the Cancel run would still find the 14
    // characters left by Finish, and its check for 0 would fail. The share record is assigned anew
    // in place, so its address stays the same.
    password.clear();
    login.clear();
    share = CAdrShareData();
  }
}

TEST_F(ScanFolderWizardTest, ASharedFolderAsksForAnExistingAccount) {
  const std::u16string folder = qm::Utf8ToUtf16(shared.string());
  ModalStepDriver driver;
  driver
      .Then("folder page", [] { return OnPage(IDC_SCAN_SAVE_IN); },
            [&] {
              PageEdit(IDC_SCAN_SAVE_IN).SetValue(qm::ui::ToWx(folder));
              // The name is taken from the share that already serves this folder, and it cannot be
              // edited.
              EXPECT_EQ(PageText(IDC_SCAN_SHARE_NAME), u"Shared");
              EXPECT_FALSE(PageEdit(IDC_SCAN_SHARE_NAME).IsEditable());
              // The folder is shared already, so automatic sharing is off and cannot be switched
              // on.
              EXPECT_FALSE(PageChecked(IDC_SCAN_AUTO_SHARE));
              EXPECT_FALSE(PageControl(IDC_SCAN_AUTO_SHARE)->IsEnabled());
              PressNext();
            })
      .Then("account page", [] { return OnPage(IDC_SCAN_LOGIN) && PageControl(IDC_SCAN_ENABLE_EDIT) == nullptr; },
            [&] {
              EXPECT_FALSE(NextEnabled()) << "no login name yet";
              qmtest::Type(PageEdit(IDC_SCAN_LOGIN), u"a,b");
              EXPECT_FALSE(NextEnabled()) << "a comma is not allowed";
              qmtest::Retype(PageEdit(IDC_SCAN_LOGIN), u"alice");
              qmtest::Type(PageEdit(IDC_SCAN_PASSWORD), u"Secret");
              // Differs from the password in the case of one letter. The page leaves Next enabled
              // and compares the two texts when it is pressed, so the mismatch brings up a message
              // and the page stays.
              qmtest::Type(PageEdit(IDC_SCAN_CONFIRM_PASSWORD), u"secret");
              EXPECT_TRUE(NextEnabled());
              EXPECT_TRUE(qmtest::SaveScreenshot(*RunningWizard(), "CDlgSMBEasySettingStep22"));
              answers.Answer(wxID_OK);
              PressNext();
              EXPECT_EQ(answers.Last(), u"Incorrect Login Password. \nPlease re-enter.");
              // Correcting the confirmation alone is enough; the login and the password are still
              // there after the message.
              qmtest::Retype(PageEdit(IDC_SCAN_CONFIRM_PASSWORD), u"Secret");
              PressNext();
            })
      .Then("confirmation", [] { return OnPage(IDC_SCAN_SETTINGS); },
            [&] {
              const std::vector<std::u16string> rows = ConfirmationTable();
              // The rows below are read by index, so the step stops here if the table has a
              // different size.
              ASSERT_EQ(rows.size(), 8u);
              EXPECT_EQ(rows[1], u"Share Name|Shared|Using user specified shared folder");
              EXPECT_EQ(rows[3], u"Login Name|alice|Using user specified account");
              EXPECT_EQ(rows[5], u"Auto Share|Off|");
              EXPECT_EQ(rows[7], u"Scan Service User|Off|");
              // From the confirmation, Back leads to the existing-account page again, the one that
              // was actually used, and not to the new-account page.
              PressBack();
            })
      .Then("account page keeps its texts", [] { return OnPage(IDC_SCAN_LOGIN); },
            [&] {
              EXPECT_EQ(PageText(IDC_SCAN_LOGIN), u"alice");
              PressNext();
            })
      .Then("finish", [] { return OnPage(IDC_SCAN_SETTINGS); }, [] { PressNext(); });
  RunFromEditor(driver, State());
  EXPECT_EQ(shareName, u"Shared");
  EXPECT_EQ(loginName, u"alice");
  EXPECT_EQ(passwordText, u"Secret");
  EXPECT_TRUE(locked);
  // The editor's fields are filled in and locked even so: locking does not depend on a share being
  // requested.
  EXPECT_EQ(share.m_shareRequested, 0) << "a folder shared already asks for nothing";
  EXPECT_TRUE(login.empty()) << "the document's scan account is not touched";
}

TEST_F(ScanFolderWizardTest, AnAccountTheProgramDidNotMakeIsUsedOnlyWhenTheUserSaysSo) {
  ModalStepDriver driver;
  driver
      .Then("folder page", [] { return OnPage(IDC_SCAN_SAVE_IN); },
            [&] {
              PageEdit(IDC_SCAN_SAVE_IN).SetValue(wxString(scans.string()));
              PressNext();
            })
      .Then("new account page", [] { return OnPage(IDC_SCAN_ENABLE_EDIT); },
            [&] {
              // Ticking the box empties the proposed login and opens the field for a name of the
              // user's own.
              qmtest::ClickCheck(*RunningWizard()->GetCurrentPage(), IDC_SCAN_ENABLE_EDIT, true);
              EXPECT_EQ(PageText(IDC_SCAN_LOGIN), u"");
              EXPECT_TRUE(PageEdit(IDC_SCAN_LOGIN).IsEditable());
              qmtest::ClickCheck(*RunningWizard()->GetCurrentPage(), IDC_SCAN_ENABLE_EDIT, false);
              EXPECT_FALSE(PageText(IDC_SCAN_LOGIN).empty()) << "cleared again, the proposal returns";
              qmtest::ClickCheck(*RunningWizard()->GetCurrentPage(), IDC_SCAN_ENABLE_EDIT, true);
              qmtest::Type(PageEdit(IDC_SCAN_LOGIN), u"alice");
              qmtest::Type(PageEdit(IDC_SCAN_PASSWORD), u"pw");
              qmtest::Type(PageEdit(IDC_SCAN_CONFIRM_PASSWORD), u"pw");
              // Three answers for two presses of Next. The first press asks whether the existing
              // account may be used and gets No; the second asks again, gets Yes, and then shows
              // the notice about the password, which takes the OK.
              answers.Answer(wxID_NO);
              answers.Answer(wxID_YES);
              answers.Answer(wxID_OK);
              PressNext();
              EXPECT_EQ(answers.Last(),
                        u"The \"Login Name\" has already existed. Do you want to use this account for scan?");
              EXPECT_TRUE(OnPage(IDC_SCAN_ENABLE_EDIT)) << "No keeps the page";
              PressNext();
              // The helper gives an existing account no share password: the person is told.
              EXPECT_EQ(answers.Last(),
                        u"The machine will log on as alice with the password you typed.\nThis PC's file sharing must "
                        u"know that password for alice: if it does not, an administrator sets it with the command "
                        u"\"smbpasswd -a alice\".");
            })
      .Then("confirmation", [] { return OnPage(IDC_SCAN_SETTINGS); },
            [&] {
              const std::vector<std::u16string> rows = ConfirmationTable();
              ASSERT_EQ(rows.size(), 8u);
              EXPECT_EQ(rows[3], u"Login Name|alice|Using user specified account");
              EXPECT_EQ(rows[7], u"Scan Service User|Off|");
              PressNext();
            });
  RunFromEditor(driver, State());
  // The folder still has to be shared, but the account is there already, so the two requests are
  // set independently.
  EXPECT_EQ(share.m_shareRequested, 1);
  EXPECT_EQ(share.m_createUser, 0) << "the account is not created at save time";
  EXPECT_EQ(share.m_loginName, u"alice");
}

TEST_F(ScanFolderWizardTest, TheFolderPageRefusesWhatCannotWork) {
  fs::create_directories(scans / "2024");
  // A share name in use for a different folder, to be refused when it is typed for this one.
  backend.AddExistingShare({"SCAN_TAKEN$", "/srv/elsewhere", "", true});
  ModalStepDriver driver;
  driver.Then("folder page", [] { return OnPage(IDC_SCAN_SAVE_IN); }, [&] {
    auto& page = *RunningWizard()->GetCurrentPage();
    const std::u16string below = qm::Utf8ToUtf16((scans / "2024").string());
    // The page is tested with one value after another in the same run. Next has to be switched off
    // and on again as the text changes, so the valid folder comes last and leaves the page ready
    // for the next part.
    const struct {
      const char* name;
      std::u16string saveIn;
      bool next;
    } saveIns[] = {
        {"missing folder", qm::Utf8ToUtf16((dir.path() / "missing").string()), false},
        {"bare drive", u"C:", false},
        {"existing folder", below, true},
    };
    for (const auto& c : saveIns) {
      PageEdit(IDC_SCAN_SAVE_IN).SetValue(qm::ui::ToWx(c.saveIn));
      EXPECT_EQ(NextEnabled(), c.next) << c.name;
    }
    // A shared folder given apart must be the Save In folder or a folder above it.
    qmtest::ClickCheck(page, IDC_SCAN_USE_SHARED, false);
    EXPECT_EQ(PageText(IDC_SCAN_SHARED_FOLDER), u"");
    EXPECT_FALSE(NextEnabled());
    // The first case ends in "Sca", and the Save In folder is "Scans/2024" beside it. As plain
    // text the one begins the other, but it is no folder above it, so whole path parts have to be
    // compared.
    const struct {
      const char* name;
      std::u16string folder;
      bool next;
    } sharedFolders[] = {
        {"a text the path contains but not a parent", qm::Utf8ToUtf16((dir.path() / "Sca").string()), false},
        {"the folder itself", below, true},
        {"the parent", qm::Utf8ToUtf16(scans.string()), true},
    };
    for (const auto& c : sharedFolders) {
      PageEdit(IDC_SCAN_SHARED_FOLDER).SetValue(qm::ui::ToWx(c.folder));
      EXPECT_EQ(NextEnabled(), c.next) << c.name;
    }
    // Control characters disappear at once; a forbidden character keeps Next unavailable.
    PageEdit(IDC_SCAN_SHARE_NAME).SetValue(qm::ui::ToWx(u"SCAN\x01X$"));
    // The control character is taken out of the middle and the rest of the name is kept.
    EXPECT_EQ(PageText(IDC_SCAN_SHARE_NAME), u"SCANX$");
    PageEdit(IDC_SCAN_SHARE_NAME).SetValue(qm::ui::ToWx(u"a[b"));
    EXPECT_FALSE(NextEnabled());
    // A share name that serves another folder is refused on Next.
    PageEdit(IDC_SCAN_SHARE_NAME).SetValue(qm::ui::ToWx(u"SCAN_TAKEN$"));
    // Next is enabled for this name because its form is valid; that it is taken comes out when
    // Next is pressed, and the message needs an answer.
    answers.Answer(wxID_OK);
    PressNext();
    EXPECT_EQ(answers.Last(), u"Cannot set up Shared Name. Already exists.");
    PageEdit(IDC_SCAN_SHARE_NAME).SetValue(qm::ui::ToWx(u"SCAN_FREE$"));
    // The page stayed after the refusal, so a free name can be tried at once.
    PressNext();
  });
  driver.Then("new account page", [] { return OnPage(IDC_SCAN_ENABLE_EDIT); }, [] { PressNext(); })
      .Then("confirmation", [] { return OnPage(IDC_SCAN_SETTINGS); }, [] { PressNext(); });
  RunFromEditor(driver, State());
  // Scans is the shared folder and Scans/2024 the one to save in, so the part below the share is
  // 2024 and the share record holds the parent.
  EXPECT_EQ(path, u"2024") << "the path below the share";
  EXPECT_EQ(share.m_folder, qm::Utf8ToUtf16(scans.string()));
  EXPECT_EQ(share.m_shareName, u"SCAN_FREE$");
}

TEST_F(ScanFolderWizardTest, APasswordTypedForTheProgramsExistingAccountIsSaidNotToBeSet) {
  // An account of the program's own that exists already, unlike the proposed one, which would
  // still have to be created.
  backend.AddExistingUser({"QV_mine1", 1700, kComment, true});
  ModalStepDriver driver;
  driver
      .Then("folder page", [] { return OnPage(IDC_SCAN_SAVE_IN); },
            [&] {
              PageEdit(IDC_SCAN_SAVE_IN).SetValue(wxString(scans.string()));
              PressNext();
            })
      .Then("new account page", [] { return OnPage(IDC_SCAN_ENABLE_EDIT); },
            [&] {
              qmtest::ClickCheck(*RunningWizard()->GetCurrentPage(), IDC_SCAN_ENABLE_EDIT, true);
              qmtest::Type(PageEdit(IDC_SCAN_LOGIN), u"QV_mine1");
              qmtest::Type(PageEdit(IDC_SCAN_PASSWORD), u"Other1");
              qmtest::Type(PageEdit(IDC_SCAN_CONFIRM_PASSWORD), u"Other1");
              // A single answer, for the notice about the password. The question whether to use an
              // existing account is not expected here.
              answers.Answer(wxID_OK);
              PressNext();
            })
      .Then("confirmation", [] { return OnPage(IDC_SCAN_SETTINGS); }, [] { RunningWizard()->Close(); });
  RunFromEditor(driver, State());
  // The whole list is compared, so an extra question would fail the test as well. The notice is
  // needed because the typed password is not set for an account that already exists.
  EXPECT_EQ(answers.Texts(),
            (std::vector<std::u16string>{
                u"The machine will log on as QV_mine1 with the password you typed.\nThis PC's file sharing must know "
                u"that password for QV_mine1: if it does not, an administrator sets it with the command \"smbpasswd "
                u"-a QV_mine1\"."}));
}

TEST_F(ScanFolderWizardTest, TheFolderPageRefusesAShareNameTheHelperWouldRefuseAndSaysWhy) {
  // A share whose name Samba reads with its blanks folded, and a login of this PC.
  backend.AddExistingShare({"Bob  Scans", "/srv/bob", "", true});
  const std::u16string head = u"This share name cannot be used for scanning:\n";
  // One name for each kind of refusal, with two for the forbidden characters. "Ho mes" counts as
  // the reserved homes in spite of its blank, and "ALICE" matches the login alice although the
  // letter case differs.
  const struct {
    const char16_t* name;
    const char16_t* reason;
  } cases[] = {
      {u"Team  Docs", u"It has blanks in a row, which file sharing reads as one blank."},
      {u"bob scans",
       u"File sharing reads it as the name of an existing share (letter case and blanks in a row do not count)."},
      {u"S%U", u"It must not begin with \"-\" or contain any of % # [ ] / \\ : ; , \" = + < > | * ?"},
      {u"Scans#1", u"It must not begin with \"-\" or contain any of % # [ ] / \\ : ; , \" = + < > | * ?"},
      {u"Ho mes", u"File sharing keeps this name for itself (global, homes, printers)."},
      {u"ALICE",
       u"It is the login name of a user of this PC: the share would take the place of that user's home share."},
  };
  ModalStepDriver driver;
  driver.Then("folder page", [] { return OnPage(IDC_SCAN_SAVE_IN); }, [&] {
    PageEdit(IDC_SCAN_SAVE_IN).SetValue(wxString(scans.string()));
    for (const auto& c : cases) {
      qmtest::Retype(PageEdit(IDC_SCAN_SHARE_NAME), c.name);
      // These names pass the check made while typing, unlike one with "[" in it, which disables
      // Next at once. They are refused when Next is pressed, with the reason.
      ASSERT_TRUE(NextEnabled()) << qm::Utf16ToUtf8(c.name);
      answers.Answer(wxID_OK);
      PressNext();
      EXPECT_EQ(answers.Last(), head + c.reason) << qm::Utf16ToUtf8(c.name);
      EXPECT_TRUE(OnPage(IDC_SCAN_SAVE_IN)) << "the page stays";
      // The focus returns to the share name, so the next one can be typed straight away.
      EXPECT_EQ(wxWindow::FindFocus(), &PageEdit(IDC_SCAN_SHARE_NAME));
    }
    // A single blank inside the name is allowed.
    qmtest::Retype(PageEdit(IDC_SCAN_SHARE_NAME), u"Team Docs");
    PressNext();
  });
  driver.Then("new account page", [] { return OnPage(IDC_SCAN_ENABLE_EDIT); }, [] { RunningWizard()->Close(); });
  RunFromEditor(driver, State());
  // One message for each refused name and none for the last one.
  EXPECT_EQ(answers.Texts().size(), std::size(cases)) << "the good name passes without a message";
}

// A back end that counts how often the shares are listed (on Linux each listing runs
// Samba's configuration tool, half a second or more).
class CountingBackend : public qm::accounts::MemoryAccountBackend {
 public:
  // Counts before passing the call on, so a listing that fails is counted too.
  std::optional<std::vector<qm::accounts::LocalShare>> ListShares() override {
    ++listings;
    return MemoryAccountBackend::ListShares();
  }
  int listings = 0;
};

TEST_F(ScanFolderWizardTest, TypingAFolderListsTheSharesOnceAndComparesFolderNamesExactly) {
  CountingBackend counting;
  counting.SetComputerName("SCANPC");
  counting.AddExistingShare({"Shared", shared.string(), "", false});
  // Takes the place of the fixture's back end for this test; it is a local object, so the exchange
  // must be undone before the test returns.
  SetShareBackend(&counting);
  // Another folder whose name differs from the shared one in letter case only.
  const fs::path lower = dir.path() / "shared";
  fs::create_directories(lower);
  ModalStepDriver driver;
  driver.Then("folder page", [] { return OnPage(IDC_SCAN_SAVE_IN); }, [&] {
    // The shares may already have been listed while the editor and the wizard opened, so the
    // difference from this count is what is checked.
    const int before = counting.listings;
    wxTextCtrl& saveIn = PageEdit(IDC_SCAN_SAVE_IN);
    saveIn.SetFocus();
    // Simulated keys go to the window that has the focus, so typing must wait until the edit has
    // it.
    qm::ui::test::PumpEventsUntil([&] { return wxWindow::FindFocus() == &saveIn; }, std::chrono::seconds(3));
    // Real key strokes are used because they change the text one character at a time. SetValue
    // changes it in one go and would not show a listing made for each key.
    wxUIActionSimulator keys;
    keys.Text(lower.string().c_str());
    // The keys are worked off by the event loop, so events are pumped until the whole path has
    // arrived or the time is up.
    qm::ui::test::PumpEventsUntil([&] { return PageText(IDC_SCAN_SAVE_IN) == qm::Utf8ToUtf16(lower.string()); },
                                  std::chrono::seconds(5));
    // With a path typed in part, the checks below would judge the wrong folder, so the step ends
    // here in that case.
    ASSERT_EQ(PageText(IDC_SCAN_SAVE_IN), qm::Utf8ToUtf16(lower.string()));
    EXPECT_LE(counting.listings - before, 1) << "the shares are listed once for the page, not per key";
    // "Shared" serves the folder spelt with a capital, not this one: a new share is proposed.
    EXPECT_EQ(PageText(IDC_SCAN_SHARE_NAME).substr(0, 5), u"SCAN_");
    EXPECT_TRUE(PageChecked(IDC_SCAN_AUTO_SHARE));
    PageEdit(IDC_SCAN_SAVE_IN).SetValue(qm::ui::ToWx(qm::Utf8ToUtf16(shared.string())));
    EXPECT_EQ(PageText(IDC_SCAN_SHARE_NAME), u"Shared");
    // A second folder is compared with the same listing: the bound of one still holds for both
    // together.
    EXPECT_LE(counting.listings - before, 1);
    RunningWizard()->Close();
  });
  RunFromEditor(driver, State());
  // The counting back end is destroyed when this function returns, so the registered pointer has
  // to lead back to the fixture's own first.
  SetShareBackend(&backend);
}

TEST_F(ScanFolderWizardTest, TheAccountPageRefusesWhatTheHelperRefusesAndANewNameAfterBackIsCreated) {
  // Given the user id of the running test, which makes it the person's own account whatever the
  // name is.
  backend.AddExistingUser({"me", getuid(), "Me", false});
  // Three user ids outside the range of ordinary accounts: 1 at the low end, 65534 and 4000000000
  // at the high end. They are all refused as system accounts, while alice with 1001 is accepted
  // after a question.
  backend.AddExistingUser({"daemon", 1, "", false});
  backend.AddExistingUser({"nobody", 65534, "", false});
  backend.AddExistingUser({"farout", 4000000000u, "", false});
  const struct {
    const char16_t* login;
    const char16_t* message;
  } refused[] = {
      {u"me", u"Your own login name cannot be the scan account: the machine would log on as you.\nType another "
              u"\"Login Name\"."},
      {u"daemon", u"daemon is an account of the system and cannot be the scan account.\nType another \"Login Name\"."},
      {u"nobody", u"nobody is an account of the system and cannot be the scan account.\nType another \"Login Name\"."},
      {u"farout", u"farout is an account of the system and cannot be the scan account.\nType another \"Login Name\"."},
  };
  // Names the helper's user-name rule refuses (a blank, an "@", digits alone).
  const std::u16string nameForm =
      u"A scan account's login name may hold only letters (a-z A-Z), digits and the characters _ . -, must not "
      u"begin with - or . and must not be digits only.\nType another \"Login Name\".";
  ModalStepDriver driver;
  driver
      .Then("folder page", [] { return OnPage(IDC_SCAN_SAVE_IN); },
            [&] {
              PageEdit(IDC_SCAN_SAVE_IN).SetValue(wxString(scans.string()));
              PressNext();
            })
      .Then("new account page", [] { return OnPage(IDC_SCAN_ENABLE_EDIT); },
            [&] {
              qmtest::ClickCheck(*RunningWizard()->GetCurrentPage(), IDC_SCAN_ENABLE_EDIT, true);
              // The passwords are filled in first and agree, so the login name is the one thing
              // left to refuse.
              qmtest::Type(PageEdit(IDC_SCAN_PASSWORD), u"pw");
              qmtest::Type(PageEdit(IDC_SCAN_CONFIRM_PASSWORD), u"pw");
              for (const auto& c : refused) {
                PageEdit(IDC_SCAN_LOGIN).SetValue(qm::ui::ToWx(std::u16string(c.login)));
                answers.Answer(wxID_OK);
                PressNext();
                EXPECT_EQ(answers.Last(), c.message);
                EXPECT_TRUE(OnPage(IDC_SCAN_ENABLE_EDIT)) << "the page stays";
                // After a refused name the focus is on the login; for the missing password further
                // down it is on the password.
                EXPECT_EQ(wxWindow::FindFocus(), &PageEdit(IDC_SCAN_LOGIN));
              }
              // These names exist nowhere in the back end. They are refused for their form, and
              // "1001" is refused as a name of digits alone although it is also the user id of
              // alice.
              for (const char16_t* name : {u"QV scan", u"qv@office", u"1001"}) {
                qmtest::Retype(PageEdit(IDC_SCAN_LOGIN), name);
                ASSERT_TRUE(NextEnabled()) << qm::Utf16ToUtf8(name);
                answers.Answer(wxID_OK);
                PressNext();
                EXPECT_EQ(answers.Last(), nameForm) << qm::Utf16ToUtf8(name);
                EXPECT_TRUE(OnPage(IDC_SCAN_ENABLE_EDIT)) << "the page stays";
                EXPECT_EQ(wxWindow::FindFocus(), &PageEdit(IDC_SCAN_LOGIN));
              }
              // A new account without a password: the helper would make none.
              qmtest::Retype(PageEdit(IDC_SCAN_LOGIN), u"QV_nopw1");
              qmtest::Retype(PageEdit(IDC_SCAN_PASSWORD), u"");
              qmtest::Retype(PageEdit(IDC_SCAN_CONFIRM_PASSWORD), u"");
              answers.Answer(wxID_OK);
              PressNext();
              EXPECT_EQ(answers.Last(), u"A new scan account needs a password.\nType a \"Login Password\".");
              EXPECT_TRUE(OnPage(IDC_SCAN_ENABLE_EDIT)) << "the page stays";
              EXPECT_EQ(wxWindow::FindFocus(), &PageEdit(IDC_SCAN_PASSWORD));
              qmtest::Type(PageEdit(IDC_SCAN_PASSWORD), u"pw");
              qmtest::Type(PageEdit(IDC_SCAN_CONFIRM_PASSWORD), u"pw");
              // An existing account chosen, then Back, then a new name: the new one is created.
              PageEdit(IDC_SCAN_LOGIN).SetValue("alice");
              // Yes to using the existing account, then OK to the notice about its password.
              answers.Answer(wxID_YES);
              answers.Answer(wxID_OK);
              PressNext();
            })
      .Then("confirmation", [] { return OnPage(IDC_SCAN_SETTINGS); },
            [&] { PressBack(); })
      .Then("new account page again", [] { return OnPage(IDC_SCAN_ENABLE_EDIT); },
            [&] {
              // No answer is prepared, because a name that does not exist yet raises neither the
              // question nor the notice. The passwords typed before are still in their fields.
              PageEdit(IDC_SCAN_LOGIN).SetValue("QV_NEWNAME1");
              PressNext();
            })
      .Then("confirmation again", [] { return OnPage(IDC_SCAN_SETTINGS); }, [&] { PressNext(); });
  RunFromEditor(driver, State());
  EXPECT_EQ(share.m_loginName, u"QV_NEWNAME1");
  // Choosing alice had decided against creating a user. That decision must be made afresh when
  // Next is pressed again, or the share would be set up for an account nobody creates.
  EXPECT_EQ(share.m_createUser, 1) << "the new name is created at save time";
}

TEST_F(ScanFolderWizardTest, TheFolderPageRefusesAFolderTheHelperWouldNotShareAndSaysWhy) {
  // The link leads to the very folder that is accepted at the end, so the link itself is the
  // reason for the refusal.
  fs::create_directory_symlink(scans, dir.path() / "link");
  // The folder chosen is "in", while the open permissions are set on its parent: the folders above
  // the chosen one are checked too.
  fs::create_directories(dir.path() / "open" / "in");
  fs::permissions(dir.path() / "open", fs::perms::all);  // writable by everyone, no sticky bit
  struct Case {
    fs::path folder;
    const char16_t* reason;
  };
  std::vector<Case> cases = {
      {dir.path() / "link", u"A part of its path is a symbolic link."},
      {dir.path() / "open" / "in", u"A folder above it belongs to another user or can be changed by others."},
  };
  // Giving a folder to another user takes root rights, so this case is added when the test runs as
  // root and left out otherwise.
  if (getuid() == 0) {
    fs::create_directories(dir.path() / "theirs");
    ASSERT_EQ(chown((dir.path() / "theirs").c_str(), 4321, 4321), 0);
    cases.push_back({dir.path() / "theirs", u"It does not belong to you."});
  }
  ModalStepDriver driver;
  driver.Then("folder page", [] { return OnPage(IDC_SCAN_SAVE_IN); }, [&] {
    for (const Case& c : cases) {
      PageEdit(IDC_SCAN_SAVE_IN).SetValue(wxString(c.folder.string()));
      // The folder exists, so Next is available; whether it may be shared is checked when Next is
      // pressed.
      ASSERT_TRUE(NextEnabled()) << c.folder;
      answers.Answer(wxID_OK);
      PressNext();
      EXPECT_EQ(answers.Last(), u"This folder cannot be shared for scanning:\n" + std::u16string(c.reason)) << c.folder;
      EXPECT_TRUE(OnPage(IDC_SCAN_SAVE_IN)) << "the page stays";
      EXPECT_EQ(wxWindow::FindFocus(), &PageEdit(IDC_SCAN_SAVE_IN));
    }
    // The folder as it should be passes.
    PageEdit(IDC_SCAN_SAVE_IN).SetValue(wxString(scans.string()));
    // No answer is prepared: the same page that refused the other folders lets this one through
    // without a message.
    PressNext();
  });
  driver.Then("new account page", [] { return OnPage(IDC_SCAN_ENABLE_EDIT); }, [] { RunningWizard()->Close(); });
  RunFromEditor(driver, State());
}

TEST_F(ScanFolderWizardTest, ANetworkPathNamesServerAndShare) {
  ModalStepDriver driver;
  driver
      .Then("folder page", [] { return OnPage(IDC_SCAN_SAVE_IN); },
            [&] {
              // In the source the backslashes are doubled; the path is \\fileserver\scans. Its
              // first part becomes the server name and its second the share name.
              PageEdit(IDC_SCAN_SAVE_IN).SetValue(qm::ui::ToWx(u"\\\\fileserver\\scans"));
              EXPECT_EQ(PageText(IDC_SCAN_SHARE_NAME), u"scans");
              // The folder is on another machine, so there is nothing for this PC to share.
              EXPECT_FALSE(PageChecked(IDC_SCAN_AUTO_SHARE));
              EXPECT_TRUE(NextEnabled());
              PressNext();
            })
      .Then("account page", [] { return OnPage(IDC_SCAN_LOGIN) && PageControl(IDC_SCAN_ENABLE_EDIT) == nullptr; },
            [&] {
              // The password is left empty, and the page for an existing account accepts that. The
              // name bob is not a user of this PC and raises no question, since the account
              // belongs to the other machine.
              qmtest::Type(PageEdit(IDC_SCAN_LOGIN), u"bob");
              PressNext();
            })
      .Then("confirmation", [] { return OnPage(IDC_SCAN_SETTINGS); }, [] { PressNext(); });
  RunFromEditor(driver, State());
  // The server name comes from the path, whereas a local folder gives this PC's own name, SCANPC.
  EXPECT_EQ(host, u"fileserver");
  EXPECT_EQ(shareName, u"scans");
  EXPECT_EQ(loginName, u"bob");
  EXPECT_EQ(share.m_shareRequested, 0);
}

TEST_F(ScanFolderWizardTest, ARefusedHelperOpensNoWizard) {
  EasySettingSlot helper;
  // /bin/false ends at once with a failure code, which stands for a helper that was refused.
  SetEasySettingCommand({"/bin/false"});
  ScanSetupState state = State();
  // Giving the wizard a slot for the helper is what makes this run different: the other tests
  // leave the pointer null.
  state.helper = &helper;
  // The driver has no steps on purpose. No wizard may open, so the press of the button has to
  // return by itself.
  ModalStepDriver driver;
  RunFromEditor(driver, state);
  // The slot stays empty after the refusal, so a caller can tell from it that no helper is
  // running.
  EXPECT_FALSE(helper);
  EXPECT_TRUE(answers.Texts().empty()) << "the refusal is silent";
  EXPECT_FALSE(locked);
}

TEST_F(ScanFolderWizardTest, TheButtonIsOffWhereThisPcCannotShare) {
  // Set before the dialog is made, so that the failure is already there when the editor decides
  // about its button.
  backend.AddFailure(qm::accounts::MemoryAccountBackend::Operation::ListShares);
  CDlgAioServerMember dialog(nullptr, book, entry, share, State());
  qmtest::WhenModal(dialog, [&] {
    // The entry is an SMB one, for which the button is otherwise enabled, so the failed listing is
    // what switches it off.
    EXPECT_FALSE(Enabled(dialog, IDC_SERVER_WIZARD));
    qmtest::Press(dialog, qm::ui::IDCANCEL);
  });
  dialog.DoModal();
}

}  // namespace
