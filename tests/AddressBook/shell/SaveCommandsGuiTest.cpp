// Saving the books in the real program on the simulator: Save All writes only the kinds
// that changed to the machine (its request log shows it) and the PC-Fax book to its file;
// a machine whose book is in use (or held for delayed jobs), a machine book never read and
// a write that cannot be read back keep the changes and say why; the question when the
// window closes with changes. A server edited from the list runs its scan-folder wizard
// with the stored scan account; a folder share still to be made outlives a save that the
// helper refused and Check for Updated Information, and the requests that cannot are named.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AddressBook/dialogs/DlgConnectCaution.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrInputOutput.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/services/AccountStore.h"
#include "AddressBook/services/EasySettingClient.h"
#include "AddressBook/services/ShareUtils.h"
#include "AddressBook/settings/AppProfile.h"
#include "AddressBook/shell/MainFrame.h"
#include "AddressBook/shell/QuillmateApp.h"
#include "AddressBook/shell/QuillmateDoc.h"
#include "AddressBook/views/QmtListRows.h"
#include "AddressBook/views/QmtListView.h"
#include "AddressBook/views/QmtTreeView.h"
#include "FileCommandsFixture.h"
#include "ShellTestSupport.h"
#include "platform/accounts/MemoryAccountBackend.h"
#include "platform/base/Text.h"
#include "platform/ui/wx/TemplateDialog.h"
#include "platform/ui/wx/WxText.h"
#include "support/DialogInput.h"
#include "support/DocAccess.h"
#include "support/ImportWizardDriver.h"
#include "support/MessageAnswers.h"
#include "support/ModalStepDriver.h"
#include "support/Screenshot.h"
#include "support/WxTestSupport.h"

namespace fs = std::filesystem;
using filecmd::FileCommandsTest;

namespace {

bool Contains(const std::vector<std::string>& commands, const std::string& command) {
  return std::find(commands.begin(), commands.end(), command) != commands.end();
}

}  // namespace

TEST_F(FileCommandsTest, SaveAllWritesOnlyTheChangedKindsAndThePcFaxFile) {
  StartOnMachine();
  ASSERT_FALSE(Doc().GetPcFaxFileName().empty());  // the default PC-Fax book
  RenameContact(1, u"Renamed Contact");
  AddPcFaxEntry(5, u"Saved Entry");
  const std::size_t before = m_machine->Commands().size();

  qmtest::MessageAnswers messages;
  RunCommand(ID_FILE_SAVE_ALL);
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_FALSE(Doc().IsMachineModified());
  EXPECT_FALSE(Doc().IsPcFaxModified());

  std::vector<std::string> commands = m_machine->Commands();
  commands.erase(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(before));
  EXPECT_TRUE(Contains(commands, "delete-write-contacts"));
  for (const char* untouched : {"delete-write-fax-groups", "delete-write-email-groups", "write-servers",
                                "delete-servers", "write-subject", "write-body"}) {
    EXPECT_FALSE(Contains(commands, untouched)) << untouched;
  }
  EXPECT_NE(m_machine->Control("dump").find("Renamed Contact"), std::string::npos);

  // The file holds the PC-Fax book as shown, and the snapshot is no longer marked.
  CAdrInputOutput reader;
  CAdrData file;
  ASSERT_EQ(reader.ReadPcFaxBook(&file, Doc().GetPcFaxFileName()), ADRIO_OK);
  CAdrData shown;
  ASSERT_TRUE(Doc().GetCurrentBook(shown));
  EXPECT_TRUE(file.IsEqualPcFax(&shown));
  EXPECT_FALSE(Doc().IsRecordModified(1, 2));
  EXPECT_FALSE(Doc().IsRecordModified(5, 4));
  EXPECT_TRUE(qmtest::SaveScreenshot(Frame(), "CMainFrame_saved"));
}

// The scan account's password read from the store (here by Check for Updated
// Information) is not kept in the clear by the program, and Save All writes the store
// back with it whole.
TEST_F(FileCommandsTest, TheStoredScanPasswordIsKeptSealedAndWrittenBackWhole) {
  StartOnMachine();
  ASSERT_EQ(CAccountStore().Save({0, u"QV_kept1", u"Kept password9"}), 0u);
  qmtest::MessageAnswers messages;
  RunCommand(ID_FILE_CHECK_UPDATE);
  EXPECT_EQ(qmtest::DocAccess(Doc()).ScanAccount().login, u"QV_kept1");
  EXPECT_TRUE(qmtest::DocAccess(Doc()).ScanAccount().password.empty());

  RenameContact(1, u"Renamed Contact");
  RunCommand(ID_FILE_SAVE_ALL);
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_FALSE(Doc().IsMachineModified());
  ScanServiceAccount stored;
  ASSERT_EQ(CAccountStore().Load(stored).outcome, AccountStoreLoad::Loaded);
  EXPECT_EQ(stored.login, u"QV_kept1");
  EXPECT_EQ(stored.password, u"Kept password9");
  EXPECT_TRUE(qmtest::DocAccess(Doc()).ScanAccount().password.empty());
}

TEST_F(FileCommandsTest, SaveAllWithoutPcFaxFileAsksForOneFirst) {
  StartOnMachine();
  qmtest::DocAccess(Doc()).ForgetPcFaxFile();
  RenameContact(1, u"Renamed Contact");
  AddPcFaxEntry(5, u"Saved Entry");
  const fs::path chosen = m_root.path() / "chosen";

  // Cancelling the file dialog shows nothing and still saves the machine's book.
  m_services.PushFile(std::nullopt);
  qmtest::MessageAnswers messages;
  RunCommand(ID_FILE_SAVE_ALL);
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_FALSE(Doc().IsMachineModified());
  EXPECT_TRUE(Doc().IsPcFaxModified());
  EXPECT_TRUE(Doc().GetPcFaxFileName().empty());

  // A typed name gets the book's extension and becomes the book's file.
  m_services.PushFile(chosen);
  RunCommand(ID_FILE_SAVE_ALL);
  EXPECT_FALSE(Doc().IsPcFaxModified());
  EXPECT_EQ(Doc().GetPcFaxFileName(), qm::Utf8ToUtf16(chosen.string() + ".qad"));
  EXPECT_TRUE(fs::exists(chosen.string() + ".qad"));
  EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(FileCommandsTest, SaveAgainstAMachineInUseKeepsTheChanges) {
  StartOnMachine();
  RenameContact(1, u"Renamed Contact");
  AddPcFaxEntry(5, u"Saved Entry");
  ASSERT_EQ(m_machine->Control("fault status=0x83 count=always cmd=delete-write-contacts"), "ok");

  qmtest::MessageAnswers messages;
  RunCommand(ID_FILE_SAVE_ALL);
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_EQ(messages.Texts()[0],
            u"Cannot save some of the data because Address Book is being used by the machine.\nTo save all data, "
            u"check that the machine is not in use and try again.");
  // The machine part keeps its changes; the PC-Fax book was still saved.
  EXPECT_TRUE(Doc().IsMachineModified());
  EXPECT_FALSE(Doc().IsPcFaxModified());
  EXPECT_TRUE(Doc().IsRecordModified(1, 2));
  EXPECT_EQ(m_machine->Control("dump").find("Renamed Contact"), std::string::npos);

  // Once the machine is free again the same command saves it.
  ASSERT_EQ(m_machine->Control("clear-faults"), "ok");
  RunCommand(ID_FILE_SAVE_ALL);
  EXPECT_FALSE(Doc().IsMachineModified());
  EXPECT_NE(m_machine->Control("dump").find("Renamed Contact"), std::string::npos);
}

TEST_F(FileCommandsTest, SaveThatTheMachineTookInPartKeepsTheMachineMarkedModified) {
  StartOnMachine();
  RenameContact(1, u"Renamed Contact");
  AddPcFaxEntry(5, u"Saved Entry");
  const int editIndex = Doc().History().GetCurrentIndex();
  ASSERT_EQ(m_machine->Control("fault status=0x87 count=always cmd=delete-write-contacts"), "ok");

  qmtest::MessageAnswers messages;
  RunCommand(ID_FILE_SAVE_ALL);
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_EQ(messages.Texts()[0].substr(0, 30), u"Failed to save the fax changes");
  EXPECT_TRUE(Doc().IsMachineModified());
  EXPECT_FALSE(Doc().IsPcFaxModified());
  // The book shows what the machine holds; the refused change stays in the history.
  CAdrData shown;
  ASSERT_TRUE(Doc().GetCurrentBook(shown));
  CAdrMemberAioContact contact;
  ASSERT_EQ(shown.GetAioContact(1, &contact), ADR_OK);
  EXPECT_NE(contact.GetName(), u"Renamed Contact");
  EXPECT_GE(Doc().History().GetCurrentIndex(), editIndex);
}

TEST_F(FileCommandsTest, CloseQuestionAnswers) {
  const struct {
    const char* what;
    int answer;
    bool closes;
    bool saved;
  } cases[] = {
      {"Cancel keeps the window", wxID_CANCEL, false, false},
      {"No closes without saving", wxID_NO, true, false},
      {"Yes saves both books and closes", wxID_YES, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartOnMachine();
    RenameContact(1, u"Renamed Contact");
    AddPcFaxEntry(5, u"Saved Entry");
    const std::u16string pcFaxPath = Doc().GetPcFaxFileName();

    qmtest::MessageAnswers messages({c.answer});
    EXPECT_EQ(Frame().Close(false), c.closes);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], u"Address Book has been updated. \nDo you want to save changes?");
    EXPECT_EQ(m_machine->Control("dump").find("Renamed Contact") != std::string::npos, c.saved);
    CAdrInputOutput reader;
    CAdrData file;
    ASSERT_EQ(reader.ReadPcFaxBook(&file, pcFaxPath), ADRIO_OK);
    EXPECT_EQ(file.Exists(5, ADRKIND_PCFAX) == ADR_OK, c.saved);
    if (!c.closes) {
      EXPECT_TRUE(Doc().IsAnyBookModified());
      EXPECT_TRUE(Frame().IsShown());
    }
    Stop();
  }
}

TEST_F(FileCommandsTest, YesWithAFailingSaveKeepsTheWindowOpen) {
  StartOnMachine();
  RenameContact(1, u"Renamed Contact");
  ASSERT_EQ(m_machine->Control("fault status=0x83 count=always cmd=delete-write-contacts"), "ok");
  {
    qmtest::MessageAnswers messages({wxID_YES, wxID_OK});
    EXPECT_FALSE(Frame().Close(false));
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_EQ(messages.Texts()[1].substr(0, 80), u"Cannot save some of the data because Address Book is being used by the machine.\n");
  }
  EXPECT_TRUE(Frame().IsShown());
  EXPECT_TRUE(Doc().IsMachineModified());
  EXPECT_TRUE(Doc().IsRecordModified(1, 2));

  // The machine is free again: Yes saves and the window closes.
  ASSERT_EQ(m_machine->Control("clear-faults"), "ok");
  qmtest::MessageAnswers messages({wxID_YES});
  EXPECT_TRUE(Frame().Close(false));
  EXPECT_NE(m_machine->Control("dump").find("Renamed Contact"), std::string::npos);
}

TEST_F(FileCommandsTest, MachineBookNeverReadIsSavedOnlyWhenTheUserAgrees) {
  // The debug flag skips the start-up read: the program holds no machine data of its own.
  StartOnMachine([] { WriteProfileDword(u"DebugFlag", 1); });
  ASSERT_TRUE(Doc().IsMachineConnected());
  ASSERT_EQ(Count(ADRKIND_AIOCONTACT), 0u);
  WriteProfileDword(u"DebugFlag", 0);
  CAdrMemberAioContact added;
  added.SetId(50);
  added.SetName(u"Typed Offline");
  added.m_faxNumber = u"555";
  ASSERT_TRUE(Doc().History().BeginEdit());
  Doc().History().SetAioContact(&added);
  ASSERT_TRUE(Doc().History().EndEdit(nullptr));
  Doc().SetMachineModified(true);
  const std::size_t before = m_machine->Commands().size();

  // No: nothing is written, nothing of the user's book is replaced, and it stays modified.
  {
    qmtest::MessageAnswers messages({wxID_NO});
    RunCommand(ID_FILE_SAVE_MACHINE);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find(u"was not read from the machine"), std::u16string::npos);
  }
  EXPECT_EQ(m_machine->Commands().size(), before);
  EXPECT_TRUE(Doc().IsMachineModified());
  EXPECT_EQ(Count(ADRKIND_AIOCONTACT), 1u);

  // Yes: the machine is read afresh, then written with the book shown.
  {
    qmtest::MessageAnswers messages({wxID_YES});
    RunCommand(ID_FILE_SAVE_MACHINE);
    EXPECT_EQ(messages.Texts().size(), 1u);
  }
  std::vector<std::string> commands = m_machine->Commands();
  commands.erase(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(before));
  const auto read = std::find(commands.begin(), commands.end(), "read-contacts");
  const auto written = std::find(commands.begin(), commands.end(), "delete-write-contacts");
  ASSERT_NE(read, commands.end());
  ASSERT_NE(written, commands.end());
  EXPECT_LT(read, written);
  EXPECT_FALSE(Doc().IsMachineModified());
  EXPECT_NE(m_machine->Control("dump").find("Typed Offline"), std::string::npos);
  CAdrData shown;
  ASSERT_TRUE(Doc().GetCurrentBook(shown));
  CAdrMemberAioContact kept;
  EXPECT_EQ(shown.GetAioContact(50, &kept), ADR_OK);
}

TEST_F(FileCommandsTest, MachineWrittenButNotReadableAfterwardsStaysModified) {
  StartOnMachine();
  RenameContact(1, u"Renamed Contact");
  // Meanwhile the machine took a server entry of a type this program cannot show.
  std::ifstream sample(filecmd::kSampleBook);
  std::string book((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
  const std::size_t servers = book.find("\"servers\": [");
  ASSERT_NE(servers, std::string::npos);
  book.insert(servers + std::string("\"servers\": [").size(),
              R"({"no": 30, "type": 2, "name": "Odd", "host": "pc", "port": 21, "login": "", "password": "",
                  "path": "", "share": ""},)");
  const fs::path odd = m_machine->Folder() / "odd.json";
  std::ofstream(odd) << book;
  ASSERT_EQ(m_machine->Control("load " + odd.string()), "ok");

  qmtest::MessageAnswers messages({wxID_OK});
  RunCommand(ID_FILE_SAVE_MACHINE);
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_NE(messages.Texts()[0].find(u"was written to the machine, but the machine's new data could not be read back"),
            std::u16string::npos);
  EXPECT_NE(m_machine->Control("dump").find("Renamed Contact"), std::string::npos);
  EXPECT_TRUE(Doc().IsMachineModified());
  EXPECT_TRUE(Doc().IsRecordModified(1, 2));
}

TEST_F(FileCommandsTest, CheckForUpdatesWhileTheMachineBookIsInUseSaysSo) {
  StartOnMachine();
  RenameContact(1, u"Renamed Contact");
  ASSERT_EQ(m_machine->Control("fault status=0x83 count=always cmd=read-contacts"), "ok");
  ASSERT_TRUE(CommandEnabled(ID_FILE_CHECK_UPDATE));

  // Yes to dropping the changes, then the read meets the busy book.
  qmtest::MessageAnswers messages({wxID_YES});
  RunCommand(ID_FILE_CHECK_UPDATE);
  // The read's failure is told once, as the machine's book in use.
  ASSERT_EQ(messages.Texts().size(), 2u);
  EXPECT_EQ(messages.Texts()[0], u"Do you want to cancel changes and retrieve updated machine information?");
  EXPECT_EQ(messages.Texts()[1],
            u"Cannot save some of the data because Address Book is being used by the machine.\nTo save all data, "
            u"check that the machine is not in use and try again.");
  // The book shown keeps the user's change.
  EXPECT_TRUE(Doc().IsRecordModified(1, 2));
  EXPECT_TRUE(Doc().IsMachineModified());
}

TEST_F(FileCommandsTest, CheckForUpdatesWithTheConnectionDroppedSaysTheMachineCannotBeReached) {
  StartOnMachine();
  ASSERT_EQ(m_machine->Control("fault drop count=always cmd=read-contacts"), "ok");

  // The read's failure is the connection caution, closed with OK; no message calls the
  // machine's data corrupt.
  qmtest::MessageAnswers messages;
  qmtest::ModalStepDriver driver;
  bool cautionShown = false;
  driver.Then("connection caution", [] { return qmtest::ModalDialog<CDlgConnectCaution>() != nullptr; },
              [&cautionShown] {
                cautionShown = true;
                wxDialog* caution = qmtest::ModalDialog<CDlgConnectCaution>();
                qmtest::SaveScreenshot(*caution, "CDlgConnectCaution_ReadDropped");
                qmtest::Press(*caution, qm::ui::IDOK);
              });
  driver.RunSteps([&] {
    ChooseMenuCommand(ID_FILE_CHECK_UPDATE);
    return 0;
  });
  EXPECT_TRUE(cautionShown);
  EXPECT_TRUE(messages.Texts().empty()) << qm::Utf16ToUtf8(messages.Last());
  EXPECT_TRUE(Contains(m_machine->Commands(), "read-contacts"));
  EXPECT_FALSE(Doc().IsMachineConnected());
}

TEST_F(FileCommandsTest, YesWhileTheMachineIsGoneSaysWhyTheWindowStaysOpen) {
  StartOnMachine();
  // The connect caution would stand in for the read's failure here: it is hidden.
  CUserInfo settings;
  UserConfig config;
  ASSERT_TRUE(settings.GetConfig(config));
  config.flags |= CONFIG_FLAG_HIDE_CONNECT_CAUTION;
  ASSERT_TRUE(settings.SetConfig(config));
  RenameContact(1, u"Renamed Contact");
  m_machine.reset();  // the machine can no longer be reached
  {
    // Yes to dropping the changes; the read then fails and says so.
    qmtest::MessageAnswers messages({wxID_YES, wxID_OK});
    RunCommand(ID_FILE_CHECK_UPDATE);
    ASSERT_GE(messages.Texts().size(), 1u);
  }
  ASSERT_FALSE(Doc().IsMachineConnected());

  qmtest::MessageAnswers messages({wxID_YES, wxID_OK});
  EXPECT_FALSE(Frame().Close(false));
  ASSERT_EQ(messages.Texts().size(), 2u);
  EXPECT_EQ(messages.Texts()[0], u"Address Book has been updated. \nDo you want to save changes?");
  EXPECT_EQ(messages.Texts()[1],
            u"The Address Book could not be saved.\nThe window stays open so that your changes are not lost.");
  EXPECT_TRUE(Frame().IsShown());
  EXPECT_TRUE(Doc().IsMachineModified());
  EXPECT_TRUE(Doc().IsRecordModified(1, 2));
}

TEST_F(FileCommandsTest, YesWithTheFileDialogCancelledSaysWhyTheWindowStaysOpen) {
  StartOffline();
  AddPcFaxEntry(5, u"Unsaved Entry");
  qmtest::DocAccess(Doc()).ForgetPcFaxFile();
  m_services.PushFile(std::nullopt);

  qmtest::MessageAnswers messages({wxID_YES, wxID_OK});
  EXPECT_FALSE(Frame().Close(false));
  ASSERT_EQ(messages.Texts().size(), 2u);
  EXPECT_EQ(messages.Texts()[1],
            u"The Address Book could not be saved.\nThe window stays open so that your changes are not lost.");
  EXPECT_TRUE(Doc().IsPcFaxModified());
  EXPECT_EQ(m_services.Choices().size(), 1u);
}

namespace {

// The scan-folder helper on the in-memory back end for one test: the program asks the
// stand-in helper, which changes a state file that the program's own checks read.
class ScopedShareHelper {
 public:
  explicit ScopedShareHelper(const fs::path& state) : m_view(state) {
    SetShareBackend(&m_view);
    SetEasySettingCommand({QM_UTIL_MEMORY, state.string(), std::to_string(getuid())});
  }
  ~ScopedShareHelper() {
    SetEasySettingCommand({});
    SetShareBackend(nullptr);
  }

 private:
  shelltest::StateFileBackend m_view;
};

}  // namespace

TEST_F(FileCommandsTest, AFailedFolderShareIsKeptAndMadeAtTheNextSave) {
  qm::test::TempDir dir{"qmsaveshare-"};
  const fs::path state = dir.path() / "accounts.state";
  const fs::path scans = dir.path() / "Scans";
  fs::create_directories(scans);
  qm::accounts::MemoryAccountBackend accounts;
  accounts.AddExistingUser({"alice", 1001, "Alice", false});
  qm::accounts::MemoryAccountBackend refusing = accounts;
  refusing.AddFailure(qm::accounts::MemoryAccountBackend::Operation::AddShare);
  const auto shareOwner = [&state] {
    qm::accounts::MemoryAccountBackend now;
    EXPECT_TRUE(now.LoadFromFile(state));
    return now.ShareUserOf("SCANS$");
  };
  ScopedShareHelper helper(state);
  for (const UINT command : {ID_FILE_SAVE_ALL, ID_FILE_SAVE_MACHINE}) {
    SCOPED_TRACE(command == ID_FILE_SAVE_ALL ? "Save All" : "Save Machine Address Book");
    ASSERT_TRUE(refusing.SaveToFile(state));
    StartOnMachine();
    ASSERT_TRUE(CommandEnabled(command));

    // A new scan destination with its folder share asked for, as the scan-folder wizard
    // leaves it for the save.
    CAdrData shown;
    ASSERT_TRUE(Doc().GetCurrentBook(shown));
    const int free = shown.GetFreeId(ADRFREE_FIRST_GAP, ADRKIND_AIOSERVER);
    ASSERT_GT(free, 0);
    const WORD id = static_cast<WORD>(free);
    CAdrMemberAioServer server;
    server.SetId(id);
    server.SetName(u"Scan to PC");
    server.m_serverType = 1;
    server.m_serverName = u"SCANPC";
    server.m_shareName = u"SCANS$";
    server.m_loginName = u"alice";
    server.m_password = u"Pw12345";
    server.m_path = u"in";
    CAdrShareData request;
    request.m_shareRequested = 1;
    request.m_server = server.m_serverName;
    request.m_shareName = server.m_shareName;
    request.m_folder = qm::Utf8ToUtf16(scans.string());
    request.m_path = server.m_path;
    request.m_loginName = server.m_loginName;
    request.m_password = server.m_password;
    request.m_linkedServerId = id;
    ASSERT_TRUE(Doc().History().BeginEdit());
    Doc().History().SetAioServer(&server, &request);
    ASSERT_TRUE(Doc().History().EndEdit(nullptr));
    Doc().SetMachineModified(true);

    const auto shareOfServer = [&] {
      CAdrData book;
      EXPECT_TRUE(Doc().GetCurrentBook(book));
      CAdrMemberAioServer stored;
      CAdrShareData share;
      EXPECT_EQ(book.GetAioServer(id, &stored, &share), ADR_OK);
      return share;
    };

    // The helper refuses the share: the server is on the machine, its request stays.
    {
      qmtest::MessageAnswers messages({wxID_OK});
      RunCommand(command);
      EXPECT_EQ(messages.Texts(), std::vector<std::u16string>{u"Unable to share the folder."});
    }
    EXPECT_NE(m_machine->Control("dump").find("SCANS$"), std::string::npos);
    EXPECT_EQ(shareOwner(), "");
    CAdrShareData kept = shareOfServer();
    EXPECT_EQ(kept.m_linkedServerId, id);
    EXPECT_EQ(kept.m_shareRequested, 1);
    EXPECT_EQ(kept.m_shareCreated, 0);
    EXPECT_EQ(kept.m_folder, request.m_folder);
    EXPECT_TRUE(Doc().IsRecordModified(id, 3));
    EXPECT_TRUE(Doc().IsMachineModified());
    // The server list shows the destination still waiting for its share as modified.
    Frame().m_pTreeView->SelectNode(NODE_SERVER);
    Pump();
    EXPECT_TRUE(qmtest::SaveScreenshot(Frame(), "CMainFrame_share_pending"));

    // The helper may share now (it reads its state when it starts, so the running one
    // ends): the next save makes the share.
    ASSERT_TRUE(accounts.SaveToFile(state));
    ReleaseEasySetting(&qmtest::DocAccess(Doc()).Helper());
    {
      qmtest::MessageAnswers messages;
      RunCommand(command);
      EXPECT_TRUE(messages.Texts().empty());
    }
    EXPECT_EQ(shareOwner(), "alice");
    const CAdrShareData made = shareOfServer();
    EXPECT_EQ(made.m_linkedServerId, id);
    EXPECT_EQ(made.m_shareCreated, 1);
    EXPECT_NE(made.m_shareIndex, 0);
    EXPECT_FALSE(Doc().IsRecordModified(id, 3));
    EXPECT_FALSE(Doc().IsMachineModified());
    Stop();
  }
}

namespace {

constexpr char kScanComment[] = "Account for the scanner to save the scanned images to PC";

// A left click, or a double click, at a point of the screen, through the X server.
void ClickAt(const wxPoint& point, bool twice = false) {
  wxUIActionSimulator input;
  input.MouseMove(point);
  if (twice) {
    input.MouseDblClick();
  } else {
    input.MouseClick();
  }
}
void ClickOn(const wxWindow& window) {
  const wxRect rect = window.GetScreenRect();
  ClickAt(rect.GetPosition() + rect.GetSize() / 2);
}
qm::ui::CTemplateDialog* ModalTemplate(UINT templateId) {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<qm::ui::CTemplateDialog*>(window);
    if (dialog && dialog->IsModal() && dialog->TemplateId() == templateId) return dialog;
  }
  return nullptr;
}
bool OnPage(UINT id) { return qmtest::RunningWizard() != nullptr && qmtest::PageControl(id) != nullptr; }
std::u16string PageText(UINT id) {
  return qm::ui::FromWx(dynamic_cast<wxTextCtrl*>(qmtest::PageControl(id))->GetValue());
}
void ClickNext() { ClickOn(*qmtest::RunningWizard()->FindWindow(wxID_FORWARD)); }

// The rows of the confirmation page as "item|setting|remarks".
std::vector<std::u16string> ConfirmationTable() {
  auto* list = dynamic_cast<wxListCtrl*>(qmtest::PageControl(IDC_SCAN_SETTINGS));
  std::vector<std::u16string> rows;
  for (long row = 0; row < list->GetItemCount(); ++row) {
    std::u16string line;
    for (int column = 0; column < 3; ++column) {
      line += (column > 0 ? u"|" : u"") + qm::ui::FromWx(list->GetItemText(row, column));
    }
    rows.push_back(line);
  }
  return rows;
}

// The server editor's wizard run as a person runs it, with clicks and keys: the editor's
// wizard button (its question about the filled fields answered by `messages`), `folder`
// typed as the Save In folder, the proposed account taken, Finish, then OK in the editor.
// `name`, when given, is typed as the new server's name first. `account` receives the
// account page's login and password, `login` the confirmation's login row.
void AddWizardSteps(qmtest::ModalStepDriver& driver, const fs::path& folder, const std::u16string& name,
                    std::pair<std::u16string, std::u16string>& account, std::u16string& login) {
  driver
      .Then("server editor", [] { return ModalTemplate(IDD_SERVER_MEMBER) != nullptr; },
            [name] {
              qm::ui::CTemplateDialog& editor = *ModalTemplate(IDD_SERVER_MEMBER);
              if (!name.empty()) {
                auto& field = *dynamic_cast<wxTextCtrl*>(qmtest::Control(editor, IDC_SERVER_NAME));
                ClickOn(field);
                qm::ui::test::PumpEventsUntil([&] { return wxWindow::FindFocus() == &field; }, std::chrono::seconds(3));
                wxUIActionSimulator().Text(qm::Utf16ToUtf8(name).c_str());
                qm::ui::test::PumpEventsUntil([&] { return qm::ui::FromWx(field.GetValue()) == name; },
                                              std::chrono::seconds(5));
              }
              ClickOn(*qmtest::Control(editor, IDC_SERVER_WIZARD));
            })
      .Then("folder page", [] { return OnPage(IDC_SCAN_SAVE_IN); },
            [folder] {
              wxWindow& saveIn = *qmtest::PageControl(IDC_SCAN_SAVE_IN);
              ClickOn(saveIn);
              qm::ui::test::PumpEventsUntil([&] { return wxWindow::FindFocus() == &saveIn; }, std::chrono::seconds(3));
              wxUIActionSimulator().Text(folder.string().c_str());
              qm::ui::test::PumpEventsUntil(
                  [&] { return PageText(IDC_SCAN_SAVE_IN) == qm::Utf8ToUtf16(folder.string()); },
                  std::chrono::seconds(5));
              ASSERT_EQ(PageText(IDC_SCAN_SAVE_IN), qm::Utf8ToUtf16(folder.string()));
              ClickNext();
            })
      .Then("account page", [] { return OnPage(IDC_SCAN_ENABLE_EDIT); },
            [&account] {
              account = {PageText(IDC_SCAN_LOGIN), PageText(IDC_SCAN_PASSWORD)};
              EXPECT_EQ(PageText(IDC_SCAN_CONFIRM_PASSWORD), account.second);
              EXPECT_TRUE(qmtest::SaveScreenshot(*qmtest::RunningWizard(), "CDlgSMBEasySettingStep21_stored"));
              ClickNext();
            })
      .Then("confirmation", [] { return OnPage(IDC_SCAN_SETTINGS); },
            [&login] {
              const std::vector<std::u16string> rows = ConfirmationTable();
              login = rows.size() > 3 ? rows[3] : u"";
              ClickNext();
            })
      .Then("server editor after Finish",
            [] { return qmtest::RunningWizard() == nullptr && ModalTemplate(IDD_SERVER_MEMBER) != nullptr; },
            [] { ClickOn(*qmtest::Control(*ModalTemplate(IDD_SERVER_MEMBER), qm::ui::IDOK)); });
}

// The share data of server `id` in the book shown.
CAdrShareData ShareOf(const CQuillmateDoc& doc, WORD id) {
  CAdrData book;
  CAdrMemberAioServer server;
  CAdrShareData share;
  if (doc.GetCurrentBook(book)) book.GetAioServer(id, &server, &share);
  return share;
}

}  // namespace

// A program state with the scan account an earlier run stored, the account on this PC, and
// the stand-in helper; the Server node chosen with a click.
class ScanShareCommandsTest : public FileCommandsTest {
 protected:
  void SetUp() override {
    FileCommandsTest::SetUp();
    fs::create_directories(m_scans);
    fs::create_directories(m_desk);
    m_accounts.SetComputerName("SCANPC");
    m_accounts.AddExistingUser({"QV_stored12", 1600, kScanComment, true});
    ASSERT_TRUE(m_accounts.SaveToFile(m_state));
    m_helper.emplace(m_state);
    StartOnMachine([] { ASSERT_EQ(CAccountStore().Save({0, u"QV_stored12", u"Stored pw 1234"}), 0u); });
    Frame().Raise();
    CQmtTreeView& tree = *Frame().m_pTreeView;
    wxRect node;
    ASSERT_TRUE(tree.GetBoundingRect(tree.GetNode(NODE_SERVER), node, true));
    ClickAt(tree.ClientToScreen(node.GetPosition() + wxSize(4, node.GetHeight() / 2)));
    ASSERT_TRUE(qm::ui::test::PumpEventsUntil([&] { return tree.GetSelectedNodeKind() == NODE_SERVER; },
                                              std::chrono::seconds(5)));
    Pump();
  }
  void TearDown() override {
    FileCommandsTest::TearDown();
    m_helper.reset();
  }
  // Runs `driver`'s steps after a double click on the row of server `id`.
  void DoubleClickServer(WORD id, qmtest::ModalStepDriver& driver) {
    CQmtListView& list = *Frame().m_pListView;
    bool found = false;
    const int row = list.FindRow(MakeItemKey(ADRKIND_AIOSERVER, id) & 0xFFFF0000, id, &found);
    ASSERT_TRUE(found);
    wxListCtrl& rows = *list.ListCtrl();
    rows.EnsureVisible(row);
    Pump();
    wxRect rect;
    ASSERT_TRUE(rows.GetItemRect(row, rect));
    const wxPoint point = list.ListCtrl()->RowsWindow()->ClientToScreen(rect.GetPosition() +
                                                                          wxSize(60, rect.GetHeight() / 2));
    RunDriven(driver, [point] { ClickAt(point, true); });
  }
  // Runs `driver`'s steps after `act`, until every step ran and no dialog is left.
  void RunDriven(qmtest::ModalStepDriver& driver, const std::function<void()>& act) {
    driver.RunSteps([&] {
      act();
      qm::ui::test::PumpEventsUntil(
          [&] { return driver.Done() && ModalTemplate(IDD_SERVER_MEMBER) == nullptr; }, std::chrono::seconds(60));
      return 0;
    });
    Pump();
  }
  // The helper refuses (or again allows) new shares.
  void RefuseShares(bool refuse) {
    qm::accounts::MemoryAccountBackend state = m_accounts;
    if (refuse) state.AddFailure(qm::accounts::MemoryAccountBackend::Operation::AddShare);
    ASSERT_TRUE(state.SaveToFile(m_state));
    // The helper reads its state when it starts: the running one ends.
    ReleaseEasySetting(&qmtest::DocAccess(Doc()).Helper());
  }
  std::string ShareUser(const std::string& share) const {
    qm::accounts::MemoryAccountBackend now;
    EXPECT_TRUE(now.LoadFromFile(m_state));
    return now.ShareUserOf(share);
  }

  qm::test::TempDir m_dir{"qmscanshare-"};
  fs::path m_state = m_dir.path() / "accounts.state";
  fs::path m_scans = m_dir.path() / "Scans";
  fs::path m_desk = m_dir.path() / "Desk";
  qm::accounts::MemoryAccountBackend m_accounts;
  std::optional<ScopedShareHelper> m_helper;
};

TEST_F(ScanShareCommandsTest, EditingAServerFromTheListProposesTheStoredScanAccountInItsWizard) {
  qmtest::MessageAnswers messages({wxID_YES});
  std::pair<std::u16string, std::u16string> account;
  std::u16string login;
  qmtest::ModalStepDriver driver;
  AddWizardSteps(driver, m_scans, u"", account, login);
  DoubleClickServer(1, driver);

  EXPECT_EQ(messages.Texts().size(), 1u) << "the question about the filled fields, answered Yes";
  EXPECT_EQ(account.first, u"QV_stored12");
  EXPECT_EQ(account.second, u"Stored pw 1234");
  EXPECT_EQ(login, u"Login Name|QV_stored12|Using the scanner account");
  EXPECT_TRUE(qmtest::DocAccess(Doc()).Helper()) << "the helper started with the wizard";
  const CAdrShareData share = ShareOf(Doc(), 1);
  EXPECT_EQ(share.m_linkedServerId, 1);
  EXPECT_EQ(share.m_shareRequested, 1);
  EXPECT_EQ(share.m_folder, qm::Utf8ToUtf16(m_scans.string()));
  EXPECT_EQ(share.m_loginName, u"QV_stored12");
  EXPECT_EQ(share.m_password, u"Stored pw 1234");
  EXPECT_EQ(qmtest::DocAccess(Doc()).ScanAccount().login, u"QV_stored12");
  EXPECT_TRUE(qmtest::DocAccess(Doc()).ScanAccount().password.empty()) << "kept sealed";
  EXPECT_TRUE(Doc().IsMachineModified());
}

TEST_F(ScanShareCommandsTest, CancellingChangesKeepsAShareStillToBeMadeAndSaysWhichRequestsGo) {
  RefuseShares(true);
  std::pair<std::u16string, std::u16string> account;
  std::u16string login;
  qmtest::MessageAnswers messages({wxID_YES});
  {
    qmtest::ModalStepDriver driver;
    AddWizardSteps(driver, m_scans, u"", account, login);
    DoubleClickServer(1, driver);
  }
  const CAdrShareData request = ShareOf(Doc(), 1);
  ASSERT_EQ(request.m_shareRequested, 1);
  // The machine takes the server; the helper refuses its share, which stays to be made.
  messages.Answer(wxID_OK);
  ChooseMenuCommand(ID_FILE_SAVE_ALL);
  ASSERT_EQ(messages.Last(), u"Unable to share the folder.");
  ASSERT_TRUE(Doc().IsMachineModified());

  // A new server with its own share request, never saved.
  {
    qmtest::ModalStepDriver driver;
    AddWizardSteps(driver, m_desk, u"Desk scans", account, login);
    RunDriven(driver, [this] { ChooseMenuCommand(ID_NEW_SERVER); });
  }
  ASSERT_EQ(ShareOf(Doc(), 3).m_shareRequested, 1);
  // The waiting server's wizard run again for another folder, not saved either.
  messages.Answer(wxID_YES);
  {
    qmtest::ModalStepDriver driver;
    AddWizardSteps(driver, m_desk, u"", account, login);
    DoubleClickServer(1, driver);
  }
  ASSERT_EQ(ShareOf(Doc(), 1).m_folder, qm::Utf8ToUtf16(m_desk.string()));
  messages.Clear();

  // Check for Updated Information, its question answered Yes: the saved request of the
  // server the machine holds is kept, the others go and are named.
  messages.Answer(wxID_YES);
  messages.Answer(wxID_OK);
  ChooseMenuCommand(ID_FILE_CHECK_UPDATE);
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::u16string>{
                u"Do you want to cancel changes and retrieve updated machine information?",
                u"The folders of these servers were still to be shared. The Machine Address Book just read no longer "
                u"holds the servers as they were set up, so their folders will not be shared:\nDesk scans\nTo share "
                u"a folder, edit the server and run its Computer Settings wizard again."}));
  CAdrData book;
  ASSERT_TRUE(Doc().GetCurrentBook(book));
  EXPECT_NE(book.Exists(3, ADRKIND_AIOSERVER), ADR_OK) << "the unsaved server is gone";
  const CAdrShareData kept = ShareOf(Doc(), 1);
  EXPECT_TRUE(CAdrShareData::IsEqual(&kept, &request, SHARECMP_CONTENT));
  EXPECT_EQ(kept.m_linkedServerId, 1);
  EXPECT_TRUE(Doc().IsRecordModified(1, 3));
  EXPECT_TRUE(Doc().IsMachineModified());
  EXPECT_TRUE(qmtest::SaveScreenshot(Frame(), "CMainFrame_share_kept_after_check"));

  // The next save makes the share.
  RefuseShares(false);
  messages.Clear();
  ChooseMenuCommand(ID_FILE_SAVE_ALL);
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_EQ(ShareUser(qm::Utf16ToUtf8(request.m_shareName)), "QV_stored12");
  EXPECT_EQ(ShareOf(Doc(), 1).m_shareCreated, 1);
  EXPECT_FALSE(Doc().IsMachineModified());
}
