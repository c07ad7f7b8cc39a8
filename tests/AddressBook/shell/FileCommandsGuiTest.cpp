// The document's file commands in the real program: new and open PC-Fax book, export with
// the export source dialog, backup and restore with a password (the library asks in its
// own window), and distribution.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AddressBook/dialogs/DlgExportFrom.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrInputOutput.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/views/QmtTreeView.h"
#include "FileCommandsFixture.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"
#include "platform/ui/wx/DialogBuilder.h"
#include "platform/ui/wx/TemplateDialog.h"
#include "platform/ui/wx/WxText.h"
#include "support/DialogInput.h"
#include "support/DocAccess.h"
#include "support/MessageAnswers.h"
#include "support/ModalStepDriver.h"
#include "support/Screenshot.h"

namespace fs = std::filesystem;
using filecmd::FileCommandsTest;
using qm::ui::DialogBuilder;

namespace {

// A file that cannot be opened gives an empty string, so a search in the result then finds nothing
// and the expectation fails without an exception.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The password edit among a window's controls, or nullptr.
wxTextCtrl* PasswordEdit(wxWindow& window) {
  for (wxWindow* child : window.GetChildren()) {
    if (auto* edit = dynamic_cast<wxTextCtrl*>(child); edit && edit->HasFlag(wxTE_PASSWORD)) return edit;
    // The edit may sit inside a nested panel, so a child's whole subtree is searched before its
    // next sibling. The first match in that order wins.
    if (wxTextCtrl* inner = PasswordEdit(*child)) return inner;
  }
  return nullptr;
}

// Answers the modal windows shown while it lives: message boxes from a queue (OK once it
// is empty), and the library's password window with the given password; the program's
// own dialogs show as usual. Records the message texts.
class Answers : public wxModalDialogHook {
 public:
  Answers(std::u16string password, std::deque<int> messageAnswers = {})
      : m_password(std::move(password)), m_messageAnswers(std::move(messageAnswers)) {
    // From here on wxWidgets calls Enter for the modal dialogs about to be shown, until the
    // destructor unregisters the hook. Tests therefore keep the object in a block around the one
    // command it should answer.
    Register();
  }
  ~Answers() override { Unregister(); }
  const std::vector<std::u16string>& Texts() const { return m_texts; }
  int PasswordWindows() const { return m_passwordWindows; }

 protected:
  // wxID_NONE lets the dialog open normally. Another value becomes the result of ShowModal without
  // the dialog being shown. Message boxes are tested first, then windows with a password edit, and
  // what remains is left to the program.
  int Enter(wxDialog* dialog) override {
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
      m_texts.push_back(qm::ui::FromWx(box->GetMessage()));
      if (m_messageAnswers.empty()) return wxID_OK;
      const int answer = m_messageAnswers.front();
      m_messageAnswers.pop_front();
      return answer;
    }
    wxTextCtrl* secret = PasswordEdit(*dialog);
    if (secret == nullptr) return wxID_NONE;
    ++m_passwordWindows;
    // ShowModal is cut short by this hook, so the initialisation that normally comes with showing
    // the window is run by hand before the password is entered.
    dialog->InitDialog();
    secret->SetFocus();
    secret->WriteText(qm::ui::ToWx(m_password));
    qmtest::Press(*dialog, wxID_OK);
    // The press runs the window's own OK handling, and the outcome is read back from its return
    // code. The template's IDOK is translated to wxID_OK for the caller, and anything else counts
    // as cancelled.
    return dialog->GetReturnCode() == qm::ui::IDOK ? wxID_OK : wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}

 private:
  std::u16string m_password;
  std::deque<int> m_messageAnswers;
  std::vector<std::u16string> m_texts;
  int m_passwordWindows = 0;
};

// Finds an open dialog by its template id. It returns nullptr until the dialog runs modally, so
// the step drivers use it both as the condition to wait for and, inside the step, to reach the
// dialog.
qm::ui::CTemplateDialog* ModalTemplate(UINT templateId) {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<qm::ui::CTemplateDialog*>(window);
    if (dialog && dialog->IsModal() && dialog->TemplateId() == templateId) return dialog;
  }
  return nullptr;
}

// Template ids differ from wx ids, so the id is mapped before the lookup. The result is nullptr
// both when no control has the id and when the control is not a T.
template <class T>
T* ControlOf(wxWindow& dialog, UINT id) {
  return dynamic_cast<T*>(dialog.FindWindow(DialogBuilder::ToWxId(id)));
}

}  // namespace

TEST_F(FileCommandsTest, NewAndOpenPcFaxBook) {
  StartOnMachine();
  // The helper also marks the PC-Fax part as modified, and that is what makes New ask its question
  // below.
  AddPcFaxEntry(5, u"Unsaved Entry");
  const std::u16string firstPath = Doc().GetPcFaxFileName();
  ASSERT_FALSE(firstPath.empty());

  // New with unsaved PC-Fax changes: No changes nothing.
  {
    qmtest::MessageAnswers messages({wxID_NO});
    RunCommand(ID_FILE_NEW_PCFAX);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], u"Do you want to cancel changes and create new PC Fax Address Book file?");
  }
  EXPECT_EQ(Count(ADRKIND_PCFAX), 1u);
  EXPECT_EQ(Doc().GetPcFaxFileName(), firstPath);

  // Yes empties the PC-Fax book and its path; the machine book stays; the old path is
  // proposed by the next file dialog.
  {
    qmtest::MessageAnswers messages({wxID_YES});
    RunCommand(ID_FILE_NEW_PCFAX);
  }
  EXPECT_EQ(Count(ADRKIND_PCFAX), 0u);
  // The contacts come from the book the simulator was started with, so this number changes with
  // that sample file.
  EXPECT_EQ(Count(ADRKIND_AIOCONTACT), 36u);
  EXPECT_TRUE(Doc().GetPcFaxFileName().empty());
  EXPECT_FALSE(Doc().IsPcFaxModified());
  // The last file name is held apart from the current one: New clears the current name while this
  // one still has the old path.
  EXPECT_EQ(Doc().LastPcFaxFileName(), firstPath);
  EXPECT_TRUE(qmtest::SaveScreenshot(Frame(), "CMainFrame_new_pcfax"));

  // Open: another book file replaces the PC-Fax part.
  CAdrData other;
  for (WORD id : {3, 8}) {
    CAdrMemberPcFax entry;
    entry.SetId(id);
    entry.SetName(u"Opened " + qm::Utf8ToUtf16(std::to_string(id)));
    entry.m_faxNumber = u"123";
    other.SetPcFax(&entry);
  }
  const fs::path otherFile = m_root.path() / "other.qad";
  {
    CAdrInputOutput writer;
    // The program's own writer produces the file, so the open command below gets a book in the
    // format it expects.
    ASSERT_EQ(writer.WritePcFaxBook(&other, qm::Utf8ToUtf16(otherFile.string())), ADRIO_OK);
  }
  m_services.PushFile(otherFile);
  RunCommand(ID_FILE_OPEN_PCFAX);
  ASSERT_FALSE(m_services.Choices().empty());
  EXPECT_FALSE(m_services.Choices().back().save);
  EXPECT_TRUE(m_services.Choices().back().mustExist);
  // New has emptied the current path, so the proposed name can only come from the last one. It is
  // the bare file name without its folder.
  EXPECT_EQ(m_services.Choices().back().defaultName, qm::Utf8ToUtf16(fs::path(qm::Utf16ToUtf8(firstPath)).filename().string()));
  CAdrData shown;
  ASSERT_TRUE(Doc().GetCurrentBook(shown));
  EXPECT_TRUE(shown.IsEqualPcFax(&other));
  EXPECT_EQ(Doc().GetPcFaxFileName(), qm::Utf8ToUtf16(otherFile.string()));
  EXPECT_EQ(Doc().LastPcFaxFileName(), Doc().GetPcFaxFileName());

  // A file that is not a PC-Fax book: "Cannot read the file." and the book stays.
  const fs::path notABook = m_root.path() / "notes.qad";
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // open command reads it.
  std::ofstream(notABook) << "not a book";
  m_services.PushFile(notABook);
  {
    qmtest::MessageAnswers messages({wxID_OK});
    RunCommand(ID_FILE_OPEN_PCFAX);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], u"Cannot read the file.");
  }
  // The book is fetched again, because the copy in `shown` dates from before the failed open and
  // would match `other` in any case.
  ASSERT_TRUE(Doc().GetCurrentBook(shown));
  EXPECT_TRUE(shown.IsEqualPcFax(&other));
  EXPECT_EQ(Doc().GetPcFaxFileName(), qm::Utf8ToUtf16(otherFile.string()));
}

TEST_F(FileCommandsTest, ExportBothKindsWithTheSourceDialog) {
  StartOnMachine();
  AddPcFaxEntry(5, u"Exported Entry");
  const fs::path pcFaxCsv = m_root.path() / "pcfax";

  // The two rows cover the two ways a name becomes a path. The bare name "contacts" is expected as
  // contacts.csv in the desktop folder, while the absolute path is expected exactly as typed, with
  // no extension added.
  const struct {
    const char* what;
    UINT source;
    std::u16string typed;
    fs::path written;
    std::string content;
  } cases[] = {
      {"contacts under a typed name", IDC_EXPORT_CONTACT, u"contacts", qm::DesktopFolder() / "contacts.csv", ""},
      {"PC-Fax entries at an absolute path", IDC_EXPORT_PCFAX, qm::Utf8ToUtf16(pcFaxCsv.string()), pcFaxCsv,
       "Exported Entry"},
  };
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qmtest::ModalStepDriver driver;
    // The step is queued before the command runs, because the command does not return until the
    // dialog is closed. The step then acts from inside the dialog's modal loop.
    driver.Then("export source dialog", [] { return ModalTemplate(IDD_EXPORT_FROM) != nullptr; },
                [&c, &first] {
                  wxDialog& dialog = *ModalTemplate(IDD_EXPORT_FROM);
                  auto* ok = ControlOf<wxButton>(dialog, qm::ui::IDOK);
                  ASSERT_NE(ok, nullptr);
                  EXPECT_FALSE(ok->IsEnabled());  // no name yet
                  // With a machine connected the contacts are preselected. Without one the PC-Fax
                  // choice is, as the offline test below checks.
                  EXPECT_TRUE(ControlOf<wxRadioButton>(dialog, IDC_EXPORT_CONTACT)->GetValue());
                  qmtest::ClickRadio(dialog, c.source);
                  // SetValue sends a text event as typing does, and the dialog reacts to it by
                  // enabling its OK button. ChangeValue would send none.
                  ControlOf<wxTextCtrl>(dialog, IDC_EXPORT_FILE_NAME)->SetValue(qm::ui::ToWx(c.typed));
                  EXPECT_TRUE(ok->IsEnabled());
                  if (first) {
                    EXPECT_TRUE(qmtest::SaveScreenshot(dialog, "CDlgExportFrom"));
                  }
                  first = false;
                  qmtest::Press(dialog, qm::ui::IDOK);
                });
    // Answers the completion message, which appears while RunSteps is still running the command,
    // so it has to exist before that call.
    qmtest::MessageAnswers messages({wxID_OK});
    driver.RunSteps([&] {
      RunCommand(ID_FILE_EXPORT);
      return 0;
    });
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], u"Export has been completed.");
    ASSERT_TRUE(fs::exists(c.written));
    // The contacts row leaves its content empty because the expected name is known only from the
    // machine's book. It is checked after the loop.
    if (!c.content.empty()) {
      EXPECT_NE(ReadAll(c.written).find(c.content), std::string::npos);
    }
  }
  // The contacts' file holds the machine's contacts.
  CAdrData shown;
  ASSERT_TRUE(Doc().GetCurrentBook(shown));
  CAdrMemberAioContact contact;
  // Contact 1 is read from the book on show, so the check does not depend on a name written into
  // the test.
  ASSERT_EQ(shown.GetAioContact(1, &contact), ADR_OK);
  EXPECT_NE(ReadAll(qm::DesktopFolder() / "contacts.csv").find(qm::Utf16ToUtf8(contact.GetName())), std::string::npos);
}

TEST_F(FileCommandsTest, ExportWithoutMachineOffersOnlyThePcFaxBook) {
  StartOffline();
  qmtest::ModalStepDriver driver;
  driver.Then("export source dialog", [] { return ModalTemplate(IDD_EXPORT_FROM) != nullptr; },
              [] {
                wxDialog& dialog = *ModalTemplate(IDD_EXPORT_FROM);
                EXPECT_FALSE(ControlOf<wxRadioButton>(dialog, IDC_EXPORT_CONTACT)->IsEnabled());
                // The choice moves to the PC-Fax book by itself, so the user need not change a
                // disabled default.
                EXPECT_TRUE(ControlOf<wxRadioButton>(dialog, IDC_EXPORT_PCFAX)->GetValue());
                auto* name = ControlOf<wxTextCtrl>(dialog, IDC_EXPORT_FILE_NAME);
                name->SetValue("x");
                name->SetValue("");  // deleting the name disables the start again
                EXPECT_FALSE(ControlOf<wxButton>(dialog, qm::ui::IDOK)->IsEnabled());
                qmtest::SaveScreenshot(dialog, "CDlgExportFrom_offline");
                qmtest::Press(dialog, qm::ui::IDCANCEL);
              });
  // No answer is queued, as cancelling the source dialog must end the command without a message.
  qmtest::MessageAnswers messages;
  driver.RunSteps([&] {
    RunCommand(ID_FILE_EXPORT);
    return 0;
  });
  EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(FileCommandsTest, BackupAndRestoreWithAPassword) {
  StartOnMachine();
  ASSERT_TRUE(CommandEnabled(ID_FILE_BACKUP));
  CAdrData original;
  ASSERT_TRUE(Doc().GetCurrentBook(original));
  // The path is given without an extension. The backup is expected to add ".qbk" itself, so
  // "machine" becomes "machine.qbk".
  const fs::path backup = m_root.path() / "machine";

  m_services.PushFile(backup);
  {
    Answers answers(u"s3cret-Pw");
    RunCommand(ID_FILE_BACKUP);
    // The password is asked for once per backup and once per restore. A second window, such as a
    // repeated prompt, would raise the count and fail here.
    EXPECT_EQ(answers.PasswordWindows(), 1);
    EXPECT_EQ(answers.Texts(), std::vector<std::u16string>{u"Backup has been completed."});
  }
  ASSERT_TRUE(fs::exists(backup.string() + ".qbk"));

  // After an edit, the restore brings the backed-up book back, marked modified.
  RenameContact(1, u"Changed After Backup");
  // RenameContact has set the flag. It is cleared so that the check after the restore proves that
  // the restore sets it.
  Doc().SetMachineModified(false);
  m_services.PushFile(fs::path(backup.string() + ".qbk"));
  {
    Answers answers(u"s3cret-Pw");
    RunCommand(ID_FILE_RESTORE);
    EXPECT_EQ(answers.PasswordWindows(), 1);
    EXPECT_EQ(answers.Texts(), std::vector<std::u16string>{u"Restore has been completed."});
  }
  CAdrData restored;
  ASSERT_TRUE(Doc().GetCurrentBook(restored));
  // `original` was fetched before the rename, so equality means that the changed name of contact 1
  // is gone again.
  EXPECT_TRUE(restored.IsEqualAioContact(&original));
  EXPECT_TRUE(Doc().IsMachineModified());
  EXPECT_TRUE(Doc().IsRecordModified(1, 2));

  // A wrong password: "Cannot read the file." and the book stays.
  m_services.PushFile(fs::path(backup.string() + ".qbk"));
  {
    Answers answers(u"wrong");
    RunCommand(ID_FILE_RESTORE);
    ASSERT_FALSE(answers.Texts().empty());
    // Only the last message is compared, so other messages may come before it when the password is
    // wrong.
    EXPECT_EQ(answers.Texts().back(), u"Cannot read the file.");
  }
  ASSERT_TRUE(Doc().GetCurrentBook(restored));
  EXPECT_TRUE(restored.IsEqualAioContact(&original));

  // Closing now asks to save the restored book.
  qmtest::MessageAnswers messages({wxID_CANCEL});
  // Close(false) lets the program refuse. The Cancel answer makes it do so, and the window stays
  // open until TearDown closes it by force.
  EXPECT_FALSE(Frame().Close(false));
  EXPECT_EQ(messages.Texts(), std::vector<std::u16string>{u"Address Book has been updated. \nDo you want to save changes?"});
}

TEST_F(FileCommandsTest, RestoreThatCannotBeOpenedForEditingSaysSo) {
  StartOnMachine();
  const fs::path backup = m_root.path() / "machine";
  m_services.PushFile(backup);
  {
    Answers answers(u"pw");
    RunCommand(ID_FILE_BACKUP);
  }
  // An edit left open elsewhere keeps the history from taking the restored book.
  ASSERT_TRUE(Doc().History().BeginEdit());
  // The restore is given the full name, with the extension that the backup added.
  m_services.PushFile(fs::path(backup.string() + ".qbk"));
  {
    Answers answers(u"pw");
    RunCommand(ID_FILE_RESTORE);
    // The whole list is compared, so a completion message after the failure would also fail the
    // test.
    EXPECT_EQ(answers.Texts(),
              std::vector<std::u16string>{u"The restored Machine Address Book could not be opened for editing."});
  }
  EXPECT_FALSE(Doc().IsMachineModified());
  // Ends the edit opened above, so that the program is not closed with an edit still pending.
  Doc().History().EndEdit(nullptr);
}

TEST_F(FileCommandsTest, BackupAfterAFailedSaveSaysWhatWasBackedUp) {
  StartOnMachine();
  RenameContact(1, u"Not On The Machine");
  // The fault is set after the program has started and applies to each contact write from now on,
  // so a repeated attempt would fail as well.
  ASSERT_EQ(m_machine->Control("fault status=0x83 count=always cmd=delete-write-contacts"), "ok");
  m_services.PushFile(m_root.path() / "unsaved");
  // One answer is queued, for the overwrite question. The three messages after it find the queue
  // empty and get OK.
  Answers answers(u"pw", {wxID_YES});
  RunCommand(ID_FILE_BACKUP);
  // The order matters: the question comes first, then the failed save, then the note on what the
  // backup holds, and only then the completion. The failed save does not stop the backup.
  EXPECT_EQ(answers.Texts(),
            (std::vector<std::u16string>{
                u"Address book data on your PC is different from data on the machine.\nDo you want to overwrite the "
                u"data on the device?",
                u"Cannot save some of the data because Address Book is being used by the machine.\nTo save all data, check that the machine is not in use and try again.",
                u"The Machine Address Book could not be saved to the machine.\nThe backup holds the address book as "
                u"shown, with the changes that are not on the machine.",
                u"Backup has been completed."}));
  EXPECT_TRUE(fs::exists(m_root.path() / "unsaved.qbk"));
  // The rename has not reached the machine, so the book must still count as modified although a
  // backup of it now exists.
  EXPECT_TRUE(Doc().IsMachineModified());
}

TEST_F(FileCommandsTest, DistributeRunsTheDistributionOnTheCurrentBook) {
  StartOnMachine();
  EXPECT_TRUE(CommandEnabled(ID_FILE_DISTRIBUTE));
  std::size_t contacts = 0;
  int runs = 0;
  // Puts a counter in place of the real distribution. It captures local variables by reference, so
  // the document must not run it after this test body has ended.
  qmtest::DocAccess(Doc()).Distribution() = [&](const CAdrData* book) {
    ++runs;
    // A null book is counted as 0 contacts, so it shows as a wrong number below instead of a
    // crash.
    contacts = book ? book->GetCount(ADRKIND_AIOCONTACT) : 0;
  };
  RunCommand(ID_FILE_DISTRIBUTE);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(contacts, 36u);
  // The first program must be gone before the next one starts, since the fixture reaches the main
  // window through a single global function. Stop also ends the simulator.
  Stop();

  StartOffline();
  EXPECT_FALSE(CommandEnabled(ID_FILE_DISTRIBUTE));
  EXPECT_FALSE(CommandEnabled(ID_FILE_BACKUP));
  EXPECT_FALSE(CommandEnabled(ID_FILE_SAVE_MACHINE));
}

namespace {

// A PC-Fax book file holding one entry of each given name, written by the program's bridge.
void WriteBook(const fs::path& file, const std::vector<std::u16string>& names) {
  CAdrData book;
  // Ids follow the order of the names from 1 on, so a test that adds an entry later has to pick an
  // id after the last name.
  WORD id = 1;
  for (const std::u16string& name : names) {
    CAdrMemberPcFax entry;
    entry.SetId(id++);
    entry.SetName(name);
    entry.m_faxNumber = u"0600-555-0199";
    book.SetPcFax(&entry);
  }
  // Creates the missing folders first, so callers can name a book in a folder that does not exist
  // yet.
  fs::create_directories(file.parent_path());
  CAdrInputOutput writer;
  // ASSERT needs a function that returns void. On failure it leaves only this helper, and the
  // calling test goes on with the failure recorded.
  ASSERT_EQ(writer.WritePcFaxBook(&book, qm::Utf8ToUtf16(file.string())), ADRIO_OK);
}

// The names of the PC-Fax entries in a book file, read as the program reads it.
std::vector<std::u16string> NamesInBook(const fs::path& file) {
  CAdrInputOutput reader;
  CAdrData book;
  // The marker keeps an unreadable file apart from a readable book without entries, which gives an
  // empty list.
  if (reader.ReadPcFaxBook(&book, qm::Utf8ToUtf16(file.string())) != ADRIO_OK) return {u"(unreadable)"};
  std::vector<std::u16string> names;
  // Ids are tried in ascending order and gaps are skipped, so the names come out sorted by id.
  // Entries above 500 would not be found.
  for (WORD id = 1; id <= 500; ++id) {
    CAdrMemberPcFax entry;
    if (book.GetPcFax(id, &entry) == ADR_OK) names.push_back(entry.GetName());
  }
  return names;
}

// Changes one byte of the book's first enciphered block, which holds its check block.
void SpoilCheckBlock(const fs::path& file) {
  // Opening for both reading and writing keeps the contents, whereas output alone would truncate
  // the file.
  std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
  constexpr std::streamoff kFirstBlock = 4 + 8;  // length and signature before it
  io.seekg(kFirstBlock);
  const char byte = static_cast<char>(io.get());
  // Reading one byte has moved the shared file position from 12 to 13. The seek goes back to the
  // same byte, and a file stream also needs it when switching from reading to writing.
  io.seekp(kFirstBlock);
  // XOR with a value other than zero changes any byte, for example 0x00 to 0x5A. A second call
  // would restore the old byte.
  io.put(static_cast<char>(byte ^ 0x5A));
}

// Stores the offline choice without starting the program, for tests that pass their own arguments
// to Start. It has to run before Start.
void StartOfflineSettings() {
  CUserInfo settings;
  settings.SetDestType(CONNECTION_OFFLINE);
  settings.SetConTypeSave(TRUE);
}

}  // namespace

TEST_F(FileCommandsTest, BrowseInTheExportDialogEnablesStartExporting) {
  StartOffline();
  AddPcFaxEntry(4, u"Browsed Entry");
  const fs::path chosen = m_root.path() / "exports" / "browsed.csv";
  fs::create_directories(chosen.parent_path());
  m_services.PushFile(chosen);
  qmtest::ModalStepDriver driver;
  driver.Then("export source dialog", [] { return ModalTemplate(IDD_EXPORT_FROM) != nullptr; },
              [&chosen] {
                wxDialog& dialog = *ModalTemplate(IDD_EXPORT_FROM);
                auto* ok = ControlOf<wxButton>(dialog, qm::ui::IDOK);
                ASSERT_NE(ok, nullptr);
                EXPECT_FALSE(ok->IsEnabled());
                // Browse asks the program's file service, which takes the path queued above, so no
                // real file dialog opens.
                qmtest::Press(dialog, IDC_EXPORT_BROWSE);
                EXPECT_EQ(ControlOf<wxTextCtrl>(dialog, IDC_EXPORT_FILE_NAME)->GetValue().utf8_string(),
                          chosen.string());
                EXPECT_TRUE(ok->IsEnabled());
                EXPECT_TRUE(qmtest::SaveScreenshot(dialog, "CDlgExportFrom_browsed"));
                // The dialog is closed in either case. If the OK button stayed disabled, pressing
                // only that would leave the modal loop running and the test hanging.
                if (ok->IsEnabled()) {
                  qmtest::Press(dialog, qm::ui::IDOK);
                } else {
                  qmtest::Press(dialog, qm::ui::IDCANCEL);
                }
              });
  qmtest::MessageAnswers messages({wxID_OK});
  driver.RunSteps([&] {
    // Goes through the menu bar, so the test also fails if the item is missing or disabled, which
    // sending the bare command would not show.
    ChooseMenuCommand(ID_FILE_EXPORT);
    return 0;
  });
  // Browse accounts for the one choice recorded, so the export itself must not ask for a file
  // again.
  ASSERT_EQ(m_services.Choices().size(), 1u);
  EXPECT_TRUE(m_services.Choices()[0].save);
  EXPECT_EQ(messages.Texts(), std::vector<std::u16string>{u"Export has been completed."});
  ASSERT_TRUE(fs::exists(chosen));
  EXPECT_NE(ReadAll(chosen).find("Browsed Entry"), std::string::npos);
}

TEST_F(FileCommandsTest, SaveAsAndOpenProposeTheBookWhereItIs) {
  const fs::path mine = m_root.path() / "books" / "mine.qad";
  WriteBook(mine, {u"Kept Entry"});
  StartOfflineSettings();
  {
    // Named relative to the folder the program starts in: the book is kept by its full path.
    const fs::path startFolder = fs::current_path();
    fs::current_path(mine.parent_path());
    const bool started = Start({u"mine.qad"});
    // The old folder is restored before the result is asserted, because the current folder belongs
    // to the whole process and a failed assertion would leave the test at once.
    fs::current_path(startFolder);
    ASSERT_TRUE(started);
  }
  ASSERT_EQ(Doc().GetPcFaxFileName(), qm::Utf8ToUtf16(mine.string()));
  // The file already holds entry 1, so the new one takes id 2 and is listed second.
  AddPcFaxEntry(2, u"Added Entry");

  // Save As, confirmed as proposed: the proposal is the book itself, so the user is asked
  // before it is replaced, and the book is written where it is.
  m_services.PushProposal();
  {
    qmtest::MessageAnswers messages({wxID_YES});
    ChooseMenuCommand(ID_FILE_SAVE_PCFAX_AS);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::u16string>{qm::Utf8ToUtf16(mine.string()) + u" already exists.\nDo you want to replace it?"});
  }
  ASSERT_EQ(m_services.Choices().size(), 1u);
  EXPECT_TRUE(m_services.Choices()[0].save);
  EXPECT_EQ(m_services.Choices()[0].defaultFolder, mine.parent_path());
  EXPECT_EQ(m_services.Choices()[0].defaultName, u"mine.qad");
  EXPECT_EQ(NamesInBook(mine), (std::vector<std::u16string>{u"Kept Entry", u"Added Entry"}));
  const fs::path dataFolder(qm::Utf16ToUtf8(qmtest::DocAccess(Doc()).DataFolder()));
  // A copy in the data folder would mean that the proposal kept the name of the book but lost its
  // folder.
  EXPECT_FALSE(fs::exists(dataFolder / "mine.qad"));
  EXPECT_EQ(Doc().GetPcFaxFileName(), qm::Utf8ToUtf16(mine.string()));
  EXPECT_FALSE(Doc().IsPcFaxModified());

  // Open proposes the same book, in its folder.
  m_services.PushFile(std::nullopt);
  ChooseMenuCommand(ID_FILE_OPEN_PCFAX);
  // The recorded choices accumulate over the test, so the Save As dialog is number 0 and this one
  // is number 1. An answer of nullopt stands for a cancelled dialog, which still records its
  // proposal.
  ASSERT_EQ(m_services.Choices().size(), 2u);
  EXPECT_FALSE(m_services.Choices()[1].save);
  EXPECT_EQ(m_services.Choices()[1].defaultFolder, mine.parent_path());
  EXPECT_EQ(m_services.Choices()[1].defaultName, u"mine.qad");

  // After New, the last book is still the proposal.
  ChooseMenuCommand(ID_FILE_NEW_PCFAX);
  m_services.PushFile(std::nullopt);
  ChooseMenuCommand(ID_FILE_SAVE_PCFAX_AS);
  ASSERT_EQ(m_services.Choices().size(), 3u);
  EXPECT_EQ(m_services.Choices()[2].defaultFolder, mine.parent_path());
  EXPECT_EQ(m_services.Choices()[2].defaultName, u"mine.qad");
}

TEST_F(FileCommandsTest, StartWithAnUnreadableNamedBookOpensTheDefaultBookAndSaysWhy) {
  // Each row pairs a kind of bad file with the reason shown for it. A book with one byte changed
  // is reported as undecipherable, while plain text is reported as not being a book.
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;  // leaves the named file as the case needs it
    bool defaultExists;
    std::u16string reason;
  } cases[] = {
      {"check block differs, no default book yet",
       [](const fs::path& file) {
         WriteBook(file, {u"Spoilt Entry"});
         SpoilCheckBlock(file);
       },
       false, u"The file could not be deciphered: it is damaged or was not written as a PC Fax Address Book file."},
      {"named file missing, default book present", [](const fs::path&) {}, true, u"The file does not exist."},
      {"a text file", [](const fs::path& file) { std::ofstream(file) << "not a book"; }, true,
       u"The file is not a PC Fax Address Book file, or its contents are damaged."},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The increment gives every case its own file and leaves index at 1 for the rest of the first
    // turn, which the screenshot condition below relies on.
    const fs::path named = m_root.path() / ("named" + std::to_string(index++) + ".qad");
    c.make(named);
    const fs::path defaultBook = qm::DocumentsFolder() / "Tessaril" / "Ovalyne QX21x w" / "Quillmate" / "default.qad";
    std::error_code error;
    // Clears what the previous case left behind. With the error_code overload a failed removal
    // does not throw.
    fs::remove(defaultBook, error);
    if (c.defaultExists) WriteBook(defaultBook, {u"Default Entry"});

    StartOfflineSettings();
    // The message appears while the program starts, so the answer must be in place before Start is
    // called.
    qmtest::MessageAnswers messages({wxID_OK});
    ASSERT_TRUE(Start({qm::Utf8ToUtf16(named.string())}));
    Pump();
    const std::u16string defaultPath = qm::Utf8ToUtf16(defaultBook.string());
    EXPECT_EQ(messages.Texts(),
              std::vector<std::u16string>{u"Cannot read the file.\n" + qm::Utf8ToUtf16(named.string()) + u"\n" +
                                          c.reason +
                                          u"\n\nThe default PC Fax Address Book is opened instead:\n" + defaultPath});
    EXPECT_EQ(Doc().GetPcFaxFileName(), defaultPath);
    // Without a default book the list must be empty, not "(unreadable)", so the start has to have
    // written a readable book without entries there.
    EXPECT_EQ(NamesInBook(defaultBook),
              c.defaultExists ? std::vector<std::u16string>{u"Default Entry"} : std::vector<std::u16string>{});
    EXPECT_EQ(Count(ADRKIND_PCFAX), c.defaultExists ? 1u : 0u);

    // The status bar of the PC Fax Address Book names the default book, not a new one.
    Frame().m_pTreeView->SelectNode(NODE_PCFAX);
    Pump();
    const std::string status = Frame().GetStatusBar()->GetStatusText(0).utf8_string();
    EXPECT_NE(status.find("QAD File Name " + defaultBook.string()), std::string::npos) << status;
    if (index == 1) {
      EXPECT_TRUE(qmtest::SaveScreenshot(Frame(), "CMainFrame_default_book_after_unreadable"));
    }
    // Each turn starts a program of its own, so this one is closed before the next case replaces
    // the files.
    Stop();
  }
}

TEST_F(FileCommandsTest, TheNextStartOpensTheBookOpenAtQuitting) {
  const fs::path other = m_root.path() / "books" / "other.qad";
  WriteBook(other, {u"Other Entry"});
  const fs::path defaultBook = qm::DocumentsFolder() / "Tessaril" / "Ovalyne QX21x w" / "Quillmate" / "default.qad";

  // Open another book, quit: the next start opens it.
  StartOfflineSettings();
  ASSERT_TRUE(Start({}));
  // Start has no file argument and no book has been opened before, so the default book is the one
  // expected.
  EXPECT_EQ(Doc().GetPcFaxFileName(), qm::Utf8ToUtf16(defaultBook.string()));
  m_services.PushFile(other);
  ChooseMenuCommand(ID_FILE_OPEN_PCFAX);
  ASSERT_EQ(Doc().GetPcFaxFileName(), qm::Utf8ToUtf16(other.string()));
  Stop();
  ASSERT_TRUE(Start({}));
  EXPECT_EQ(Doc().GetPcFaxFileName(), qm::Utf8ToUtf16(other.string()));
  EXPECT_EQ(Count(ADRKIND_PCFAX), 1u);

  // New PC-Fax book, quit: the stored last book is empty and the next start opens the
  // default book, not the one open before New.
  ChooseMenuCommand(ID_FILE_NEW_PCFAX);
  ASSERT_TRUE(Doc().GetPcFaxFileName().empty());
  Stop();
  // The preset text shows whether the call below really delivers a value. If nothing were stored,
  // "(unset)" could remain and would differ from the empty string.
  std::u16string stored = u"(unset)";
  ASSERT_TRUE(CUserInfo().GetLastFileName(stored));
  EXPECT_EQ(stored, u"");
  {
    qmtest::MessageAnswers messages;
    ASSERT_TRUE(Start({}));
    // An empty stored name must lead to the default book quietly, without the message for a book
    // that cannot be read.
    EXPECT_TRUE(messages.Texts().empty());
  }
  EXPECT_EQ(Doc().GetPcFaxFileName(), qm::Utf8ToUtf16(defaultBook.string()));
  EXPECT_EQ(Count(ADRKIND_PCFAX), 0u);
  // New only detaches the book from the program, so the file opened earlier must still hold its
  // entry.
  EXPECT_EQ(NamesInBook(other), std::vector<std::u16string>{u"Other Entry"});
}
