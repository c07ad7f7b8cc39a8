// The server destination editor driven as a user drives it: the server type and its
// default port, the number, the scan-folder set-up's button, bad input, OK writing the
// entry and its share link, and Cancel leaving both.
#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/wizard.h>

#include "AddressBook/dialogs/DlgAioServerMember.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrShareData.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/services/ShareUtils.h"
#include "EditorTestSupport.h"
#include "EditorWindows.h"
#include "platform/accounts/MemoryAccountBackend.h"

namespace {

using namespace editortest;
using qmtest::ClickCheck;
using qmtest::ClickRadio;
using qmtest::Press;
using qmtest::Retype;
using qmtest::Type;
using qmtest::WhenModal;

// A read-only edit still counts as enabled, so locked fields have to be tested here and not with
// Enabled.
bool Editable(const wxWindow& dialog, UINT id) { return Edit(dialog, id).IsEditable(); }

// The editor is given an entry and m_share and writes into both on OK, so the tests compare these
// two objects once DoModal has returned. Message boxes are answered and recorded by answers, which
// comes from the base class.
class ServerEditorTest : public EditorWindowTest {
 protected:
  // A new entry as the caller makes it: SMB, empty texts, port 0.
  static CAdrMemberAioServer NewEntry(WORD number) {
    CAdrMemberAioServer entry;
    entry.SetId(number);
    return entry;
  }

  // The address of a member is handed out here. The destructor's body runs before the members are
  // destroyed, so the pointer is taken back while m_accounts still exists.
  ServerEditorTest() { SetShareBackend(&m_accounts); }
  ~ServerEditorTest() override { SetShareBackend(nullptr); }

  // The users and shares of this PC: none, so the scan-folder wizard may share.
  qm::accounts::MemoryAccountBackend m_accounts;
  // The test about duplicates depends on what this book holds: a server entry named Scans on
  // fileserver, and number 2 already taken.
  CAdrData m_book = OfficeBook();
  CAdrShareData m_share;
};

// The new entry comes with port 0 and is still shown with 139 and a ticked default box. An
// existing entry with port 0 is treated differently: it keeps 0 and a clear box, as the table of
// ports further down shows.
TEST_F(ServerEditorTest, ANewSmbEntryIsTypedInWithItsDefaultPortAndOkWritesIt) {
  CAdrMemberAioServer entry = NewEntry(3);
  CDlgAioServerMember dialog(nullptr, m_book, entry, m_share);
  // The steps are registered before DoModal because that call does not return until the dialog
  // closes; they run while it is open.
  WhenModal(dialog, [&] {
    // The number is padded to three digits, and nothing follows the colon because the name is
    // still empty.
    EXPECT_EQ(Title(dialog), u"Server Address - 003 : ");
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(qmtest::Control(dialog, IDC_SERVER_SMB))->GetValue());
    EXPECT_EQ(Text(dialog, IDC_SERVER_PORT), u"139");
    EXPECT_TRUE(Checked(dialog, IDC_SERVER_DEFAULT_PORT));
    // The port is closed while the default box is ticked. The number is closed too, until
    // IDC_SPECIFY_NUMBER is ticked.
    EXPECT_FALSE(Enabled(dialog, IDC_SERVER_PORT));
    EXPECT_FALSE(Enabled(dialog, IDC_NUMBER));
    EXPECT_TRUE(Enabled(dialog, IDC_SERVER_WIZARD));
    Type(Edit(dialog, IDC_SERVER_NAME), u"Reports");
    Type(Edit(dialog, IDC_SERVER_HOST), u"192.168.0.10");
    Type(Edit(dialog, IDC_SERVER_SHARE), u"reports");
    Type(Edit(dialog, IDC_SERVER_PATH), u"in\\2024");
    Type(Edit(dialog, IDC_SERVER_LOGIN), u"scan");
    Type(Edit(dialog, IDC_SERVER_PASSWORD), u"pw");
    Type(Edit(dialog, IDC_SERVER_CONFIRM), u"pw");
    EXPECT_TRUE(qmtest::SaveScreenshot(dialog, "CDlgAioServerMember"));
    Press(dialog, qm::ui::IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), qm::ui::IDOK);
  // No message came up: the required fields are filled, both passwords agree, and the name and
  // server are not yet in the book.
  EXPECT_TRUE(answers.Texts().empty());
  EXPECT_EQ(entry.GetId(), 3);
  EXPECT_EQ(entry.GetName(), u"Reports");
  EXPECT_EQ(entry.m_serverType, ADRSERVER_SMB);
  EXPECT_EQ(entry.m_serverName, u"192.168.0.10");
  EXPECT_EQ(entry.m_shareName, u"reports");
  EXPECT_EQ(entry.m_path, u"in\\2024");
  EXPECT_EQ(entry.m_loginName, u"scan");
  EXPECT_EQ(entry.m_password, u"pw");
  // Nobody typed a port. The 139 comes from the ticked default box and replaces the 0 the entry
  // came with.
  EXPECT_EQ(entry.m_port, 139);
  // Fields typed by hand tie the share record to no server entry, so its link stays 0.
  EXPECT_EQ(m_share.m_linkedServerId, 0);
  // The caller stores it into the book.
  m_book.SetAioServer(&entry, &m_share);
  CAdrMemberAioServer stored;
  ASSERT_EQ(m_book.GetAioServer(3, &stored), ADR_OK);
  EXPECT_TRUE(stored.IsEqual(&entry));
}

TEST_F(ServerEditorTest, FtpTakesItsPortEmptiesTheShareNameAndKeepsNoneInTheEntry) {
  CAdrMemberAioServer entry = Server(1, u"Scans", u"fileserver");
  // Guards the premise: without a share name at the start, the empty field after the switch to FTP
  // would prove nothing.
  ASSERT_EQ(entry.m_shareName, u"scans");
  CDlgAioServerMember dialog(nullptr, m_book, entry, m_share);
  WhenModal(dialog, [&] {
    EXPECT_EQ(Text(dialog, IDC_SERVER_SHARE), u"scans");
    ClickRadio(dialog, IDC_SERVER_FTP);
    EXPECT_EQ(Text(dialog, IDC_SERVER_PORT), u"21");
    // The name is dropped, not just hidden. Going back to SMB opens the field again but leaves it
    // empty, which is why the first OK below is refused.
    EXPECT_EQ(Text(dialog, IDC_SERVER_SHARE), u"");
    EXPECT_FALSE(Enabled(dialog, IDC_SERVER_SHARE));
    EXPECT_FALSE(Enabled(dialog, IDC_SERVER_WIZARD));
    ClickRadio(dialog, IDC_SERVER_SMB);
    EXPECT_EQ(Text(dialog, IDC_SERVER_PORT), u"139");
    EXPECT_TRUE(Enabled(dialog, IDC_SERVER_SHARE));
    // An SMB destination needs its share name again.
    Press(dialog, qm::ui::IDOK);
    // The refused OK leaves the editor open, so the same run can switch to FTP, where no share
    // name is needed, and press OK again.
    EXPECT_EQ(answers.Last(), u"Fill in\n\nShare Name\n");
    ClickRadio(dialog, IDC_SERVER_FTP);
    Press(dialog, qm::ui::IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), qm::ui::IDOK);
  EXPECT_EQ(entry.m_serverType, ADRSERVER_FTP);
  EXPECT_EQ(entry.m_port, 21);
  EXPECT_EQ(entry.m_shareName, u"");
}

// Both 21 and 139 count as default ports, and for an SMB entry either one is shown as SMB's own
// 139. So an SMB entry stored with 21 opens with the box ticked and 139 in the closed field, while
// 445 and 0 are kept as they are, with the box clear and the field open.
TEST_F(ServerEditorTest, AnExistingEntrysPortDecidesTheDefaultPortBox) {
  const struct {
    WORD port;
    bool box;
    std::u16string shown;
  } cases[] = {{21, true, u"139"}, {139, true, u"139"}, {445, false, u"445"}, {0, false, u"0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port);
    CAdrMemberAioServer entry = Server(1, u"Scans", u"fileserver", ADRSERVER_SMB, c.port);
    CDlgAioServerMember dialog(nullptr, m_book, entry, m_share);
    // InitDialog fills the controls without a modal loop, which is enough here because no button
    // is pressed.
    dialog.InitDialog();
    EXPECT_EQ(Checked(dialog, IDC_SERVER_DEFAULT_PORT), c.box);
    EXPECT_EQ(Text(dialog, IDC_SERVER_PORT), c.shown);
    EXPECT_EQ(Enabled(dialog, IDC_SERVER_PORT), !c.box);
    dialog.Destroy();
  }
}

// One fault at a time is put in and then mended, so that a message can be tied to its field. The
// editor stays open through all the refusals.
TEST_F(ServerEditorTest, BadInputShowsItsMessageAndPutsTheFocusOnTheField) {
  // Port 0 lies below the allowed 1 to 65535, so the first OK fails before anything is typed.
  CAdrMemberAioServer entry = Server(1, u"Scans", u"fileserver", ADRSERVER_SMB, 0);
  CDlgAioServerMember dialog(nullptr, m_book, entry, m_share);
  WhenModal(dialog, [&] {
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(), u"Specify from 1 to 65535 for the port number when SMB is selected for the server type.");
    EXPECT_TRUE(FocusedWithTextSelected(dialog, IDC_SERVER_PORT));
    Retype(Edit(dialog, IDC_SERVER_PORT), u"445");
    // The underscore is the fault: besides letters and digits, just the characters - . : are
    // allowed.
    Retype(Edit(dialog, IDC_SERVER_HOST), u"file_server");
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(),
              u"Invalid characters in Server Name / IP Address.\nYou can only use alphanumeric characters and "
              u"symbols(- . :).");
    EXPECT_TRUE(FocusedWithTextSelected(dialog, IDC_SERVER_HOST));
    Retype(Edit(dialog, IDC_SERVER_HOST), u"fileserver2");
    // The confirmation alone is changed, so it no longer matches the password. The focus goes to
    // the password field all the same.
    Retype(Edit(dialog, IDC_SERVER_CONFIRM), u"Secret");
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(), u"Invalid Login Password.\nPlease re-enter.");
    EXPECT_TRUE(FocusedWithTextSelected(dialog, IDC_SERVER_PASSWORD));
    ClickCheck(dialog, IDC_SPECIFY_NUMBER, true);
    // One above the upper limit of 32.
    Retype(Edit(dialog, IDC_NUMBER), u"33");
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(), u"The value of ID is invalid.\nSpecify the number within the range from 1 to 32.");
    EXPECT_TRUE(FocusedWithTextSelected(dialog, IDC_NUMBER));
    EXPECT_EQ(answers.Texts().size(), 4u);
    Press(dialog, qm::ui::IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDCANCEL);
  // Built afresh from the same arguments, so that port 445, host fileserver2 or anything else
  // typed would show up as a difference if Cancel let it through.
  const CAdrMemberAioServer original = Server(1, u"Scans", u"fileserver", ADRSERVER_SMB, 0);
  EXPECT_TRUE(entry.IsEqual(&original));
}

TEST_F(ServerEditorTest, TheSameNameAndServerAndANumberInUseAreQuestions) {
  CAdrMemberAioServer entry = NewEntry(3);
  CDlgAioServerMember dialog(nullptr, m_book, entry, m_share);
  // The answers are used up in the order the questions appear. The first OK asks one question
  // (No), the second asks two (Yes, then Cancel), the third asks both again (Yes, then OK): 1 + 2
  // + 2 = 5, the count checked at the end.
  answers.Answer(wxID_NO);      // same name and server
  answers.Answer(wxID_YES);     // same name and server
  answers.Answer(wxID_CANCEL);  // number 2 in use
  answers.Answer(wxID_YES);     // same name and server
  answers.Answer(wxID_OK);      // number 2 in use
  WhenModal(dialog, [&] {
    Type(Edit(dialog, IDC_SERVER_NAME), u"Scans");
    Type(Edit(dialog, IDC_SERVER_HOST), u"fileserver");
    Type(Edit(dialog, IDC_SERVER_SHARE), u"scans");
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(), u"The same Name and Server Name / IP Address already exists.  Do you want to save them?");
    EXPECT_TRUE(dialog.IsModal());
    // The number field has to be opened by this box before a number can be typed.
    ClickCheck(dialog, IDC_SPECIFY_NUMBER, true);
    Retype(Edit(dialog, IDC_NUMBER), u"2");
    // The title follows the number field while it is being typed, before anything is saved.
    EXPECT_EQ(Title(dialog), u"Server Address - 002 : Scans");
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(), u"The specified ID already exists. Do you want to overwrite?");
    EXPECT_TRUE(dialog.IsModal());
    Press(dialog, qm::ui::IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDOK);
  EXPECT_EQ(answers.Texts().size(), 5u);
  // The typed number replaces the 3 the entry came with.
  EXPECT_EQ(entry.GetId(), 2);
}

TEST_F(ServerEditorTest, TheWizardButtonAsksBeforeClearingFilledFields) {
  CAdrMemberAioServer entry = NewEntry(3);
  CDlgAioServerMember dialog(nullptr, m_book, entry, m_share);
  // This answer is meant for the second press of the button. If the first press asked anything, it
  // would use the answer up.
  answers.Answer(wxID_NO);
  WhenModal(dialog, [&] {
    // Empty fields: the wizard opens without a question (Cancel ends it here).
    qmtest::ModalStepDriver driver;
    driver.Then("wizard", [] { return qmtest::ModalDialog<wxWizard>() != nullptr; },
                [] { Press(*qmtest::ModalDialog<wxWizard>(), wxID_CANCEL); });
    // Pressing the button does not return while the wizard is open, so the press runs inside
    // RunSteps and the driver's step closes the wizard. The 0 is merely a result to hand back.
    driver.RunSteps([&] {
      Press(dialog, IDC_SERVER_WIZARD);
      return 0;
    });
    EXPECT_TRUE(answers.Texts().empty());
    Type(Edit(dialog, IDC_SERVER_HOST), u"fileserver");
    Press(dialog, IDC_SERVER_WIZARD);
    EXPECT_EQ(answers.Last(), u"The settings that are already set will be cleared. Do you want to continue?");
    // No leaves the typed server name where it was.
    EXPECT_EQ(Text(dialog, IDC_SERVER_HOST), u"fileserver");
    Press(dialog, qm::ui::IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDCANCEL);
  EXPECT_EQ(answers.Texts().size(), 1u);
}

TEST_F(ServerEditorTest, LinkedShareDataLocksItsFieldsAndStaysLinkedOnlyWhileTheyAreUnchanged) {
  CAdrMemberAioServer entry = Server(1, u"Scans", u"fileserver");
  // This is the entry's own number, which ties the share record to the entry being edited.
  m_share.m_linkedServerId = 1;
  {
    CDlgAioServerMember dialog(nullptr, m_book, entry, m_share);
    WhenModal(dialog, [&] {
      for (const UINT id : {IDC_SERVER_HOST, IDC_SERVER_SHARE, IDC_SERVER_PATH, IDC_SERVER_LOGIN, IDC_SERVER_PASSWORD,
                            IDC_SERVER_CONFIRM}) {
        EXPECT_FALSE(Editable(dialog, id)) << id;
      }
      // The name is not part of the shared folder's data, so it stays open, and changing it keeps
      // the link.
      EXPECT_TRUE(Editable(dialog, IDC_SERVER_NAME));
      Retype(Edit(dialog, IDC_SERVER_NAME), u"Scans 2");
      Press(dialog, qm::ui::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), qm::ui::IDOK);
    EXPECT_EQ(m_share.m_linkedServerId, 1);
  }
  // Switching to FTP empties the share name: the link goes, and no share name stays behind.
  CDlgAioServerMember dialog(nullptr, m_book, entry, m_share);
  WhenModal(dialog, [&] {
    ClickRadio(dialog, IDC_SERVER_FTP);
    Press(dialog, qm::ui::IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDOK);
  EXPECT_EQ(m_share.m_linkedServerId, 0);
  EXPECT_EQ(entry.m_shareName, u"");
}

}  // namespace
