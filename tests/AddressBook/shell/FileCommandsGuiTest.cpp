// The document's file commands in the real program: new and open PC-Fax book, export with
// the export source dialog, backup and restore with a password (the library asks in its
// own window), and distribution.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <deque>
#include <filesystem>
#include <fstream>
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
#include "support/MessageAnswers.h"
#include "support/ModalStepDriver.h"
#include "support/Screenshot.h"

namespace fs = std::filesystem;
using filecmd::FileCommandsTest;
using qm::ui::DialogBuilder;

namespace {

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
    Register();
  }
  ~Answers() override { Unregister(); }
  const std::vector<std::u16string>& Texts() const { return m_texts; }
  int PasswordWindows() const { return m_passwordWindows; }

 protected:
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
    dialog->InitDialog();
    secret->SetFocus();
    secret->WriteText(qm::ui::ToWx(m_password));
    qmtest::Press(*dialog, wxID_OK);
    return dialog->GetReturnCode() == qm::ui::IDOK ? wxID_OK : wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}

 private:
  std::u16string m_password;
  std::deque<int> m_messageAnswers;
  std::vector<std::u16string> m_texts;
  int m_passwordWindows = 0;
};

qm::ui::CTemplateDialog* ModalTemplate(UINT templateId) {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<qm::ui::CTemplateDialog*>(window);
    if (dialog && dialog->IsModal() && dialog->TemplateId() == templateId) return dialog;
  }
  return nullptr;
}

template <class T>
T* ControlOf(wxWindow& dialog, UINT id) {
  return dynamic_cast<T*>(dialog.FindWindow(DialogBuilder::ToWxId(id)));
}

}  // namespace

TEST_F(FileCommandsTest, NewAndOpenPcFaxBook) {
  StartOnMachine();
  AddPcFaxEntry(5, u"Unsaved Entry");
  const std::u16string firstPath = Doc().m_pcFaxPath;
  ASSERT_FALSE(firstPath.empty());

  // New with unsaved PC-Fax changes: No changes nothing.
  {
    qmtest::MessageAnswers messages({wxID_NO});
    RunCommand(ID_FILE_NEW_PCFAX);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], u"Do you want to cancel changes and create new PC Fax Address Book file?");
  }
  EXPECT_EQ(Count(ADRKIND_PCFAX), 1u);
  EXPECT_EQ(Doc().m_pcFaxPath, firstPath);

  // Yes empties the PC-Fax book and its path; the machine book stays; the old path is
  // proposed by the next file dialog.
  {
    qmtest::MessageAnswers messages({wxID_YES});
    RunCommand(ID_FILE_NEW_PCFAX);
  }
  EXPECT_EQ(Count(ADRKIND_PCFAX), 0u);
  EXPECT_EQ(Count(ADRKIND_AIOCONTACT), 36u);
  EXPECT_TRUE(Doc().m_pcFaxPath.empty());
  EXPECT_FALSE(Doc().m_pcFaxModified);
  EXPECT_EQ(Doc().m_lastPcFaxPath, firstPath);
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
    ASSERT_EQ(writer.WritePcFaxBook(&other, qm::Utf8ToUtf16(otherFile.string())), ADRIO_OK);
  }
  m_services.PushFile(otherFile);
  RunCommand(ID_FILE_OPEN_PCFAX);
  ASSERT_FALSE(m_services.Choices().empty());
  EXPECT_FALSE(m_services.Choices().back().save);
  EXPECT_TRUE(m_services.Choices().back().mustExist);
  EXPECT_EQ(m_services.Choices().back().defaultName, qm::Utf8ToUtf16(fs::path(qm::Utf16ToUtf8(firstPath)).filename().string()));
  CAdrData shown;
  ASSERT_TRUE(Doc().GetCurrentBook(shown));
  EXPECT_TRUE(shown.IsEqualPcFax(&other));
  EXPECT_EQ(Doc().m_pcFaxPath, qm::Utf8ToUtf16(otherFile.string()));
  EXPECT_EQ(Doc().m_lastPcFaxPath, Doc().m_pcFaxPath);

  // A file that is not a PC-Fax book: "Cannot read the file." and the book stays.
  const fs::path notABook = m_root.path() / "notes.qad";
  std::ofstream(notABook) << "not a book";
  m_services.PushFile(notABook);
  {
    qmtest::MessageAnswers messages({wxID_OK});
    RunCommand(ID_FILE_OPEN_PCFAX);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], u"Cannot read the file.");
  }
  ASSERT_TRUE(Doc().GetCurrentBook(shown));
  EXPECT_TRUE(shown.IsEqualPcFax(&other));
  EXPECT_EQ(Doc().m_pcFaxPath, qm::Utf8ToUtf16(otherFile.string()));
}

TEST_F(FileCommandsTest, ExportBothKindsWithTheSourceDialog) {
  StartOnMachine();
  AddPcFaxEntry(5, u"Exported Entry");
  const fs::path pcFaxCsv = m_root.path() / "pcfax";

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
    driver.Then("export source dialog", [] { return ModalTemplate(IDD_EXPORT_FROM) != nullptr; },
                [&c, &first] {
                  wxDialog& dialog = *ModalTemplate(IDD_EXPORT_FROM);
                  auto* ok = ControlOf<wxButton>(dialog, qm::ui::IDOK);
                  ASSERT_NE(ok, nullptr);
                  EXPECT_FALSE(ok->IsEnabled());  // no name yet
                  EXPECT_TRUE(ControlOf<wxRadioButton>(dialog, IDC_EXPORT_CONTACT)->GetValue());
                  qmtest::ClickRadio(dialog, c.source);
                  ControlOf<wxTextCtrl>(dialog, IDC_EXPORT_FILE_NAME)->SetValue(qm::ui::ToWx(c.typed));
                  EXPECT_TRUE(ok->IsEnabled());
                  if (first) {
                    EXPECT_TRUE(qmtest::SaveScreenshot(dialog, "CDlgExportFrom"));
                  }
                  first = false;
                  qmtest::Press(dialog, qm::ui::IDOK);
                });
    qmtest::MessageAnswers messages({wxID_OK});
    driver.RunSteps([&] {
      RunCommand(ID_FILE_EXPORT);
      return 0;
    });
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], u"Export has been completed.");
    ASSERT_TRUE(fs::exists(c.written));
    if (!c.content.empty()) {
      EXPECT_NE(ReadAll(c.written).find(c.content), std::string::npos);
    }
  }
  // The contacts' file holds the machine's contacts.
  CAdrData shown;
  ASSERT_TRUE(Doc().GetCurrentBook(shown));
  CAdrMemberAioContact contact;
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
                EXPECT_TRUE(ControlOf<wxRadioButton>(dialog, IDC_EXPORT_PCFAX)->GetValue());
                auto* name = ControlOf<wxTextCtrl>(dialog, IDC_EXPORT_FILE_NAME);
                name->SetValue("x");
                name->SetValue("");  // deleting the name disables the start again
                EXPECT_FALSE(ControlOf<wxButton>(dialog, qm::ui::IDOK)->IsEnabled());
                qmtest::SaveScreenshot(dialog, "CDlgExportFrom_offline");
                qmtest::Press(dialog, qm::ui::IDCANCEL);
              });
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
  const fs::path backup = m_root.path() / "machine";

  m_services.PushFile(backup);
  {
    Answers answers(u"s3cret-Pw");
    RunCommand(ID_FILE_BACKUP);
    EXPECT_EQ(answers.PasswordWindows(), 1);
    EXPECT_EQ(answers.Texts(), std::vector<std::u16string>{u"Backup has been completed."});
  }
  ASSERT_TRUE(fs::exists(backup.string() + ".qbk"));

  // After an edit, the restore brings the backed-up book back, marked modified.
  RenameContact(1, u"Changed After Backup");
  Doc().m_machineModified = FALSE;
  m_services.PushFile(fs::path(backup.string() + ".qbk"));
  {
    Answers answers(u"s3cret-Pw");
    RunCommand(ID_FILE_RESTORE);
    EXPECT_EQ(answers.PasswordWindows(), 1);
    EXPECT_EQ(answers.Texts(), std::vector<std::u16string>{u"Restore has been completed."});
  }
  CAdrData restored;
  ASSERT_TRUE(Doc().GetCurrentBook(restored));
  EXPECT_TRUE(restored.IsEqualAioContact(&original));
  EXPECT_TRUE(Doc().m_machineModified);
  EXPECT_TRUE(Doc().IsRecordModified(1, 2));

  // A wrong password: "Cannot read the file." and the book stays.
  m_services.PushFile(fs::path(backup.string() + ".qbk"));
  {
    Answers answers(u"wrong");
    RunCommand(ID_FILE_RESTORE);
    ASSERT_FALSE(answers.Texts().empty());
    EXPECT_EQ(answers.Texts().back(), u"Cannot read the file.");
  }
  ASSERT_TRUE(Doc().GetCurrentBook(restored));
  EXPECT_TRUE(restored.IsEqualAioContact(&original));

  // Closing now asks to save the restored book.
  qmtest::MessageAnswers messages({wxID_CANCEL});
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
  ASSERT_TRUE(Doc().m_history.BeginEdit());
  m_services.PushFile(fs::path(backup.string() + ".qbk"));
  {
    Answers answers(u"pw");
    RunCommand(ID_FILE_RESTORE);
    EXPECT_EQ(answers.Texts(),
              std::vector<std::u16string>{u"The restored Machine Address Book could not be opened for editing."});
  }
  EXPECT_FALSE(Doc().m_machineModified);
  Doc().m_history.EndEdit(nullptr);
}

TEST_F(FileCommandsTest, BackupAfterAFailedSaveSaysWhatWasBackedUp) {
  StartOnMachine();
  RenameContact(1, u"Not On The Machine");
  ASSERT_EQ(m_machine->Control("fault status=0x83 count=always cmd=delete-write-contacts"), "ok");
  m_services.PushFile(m_root.path() / "unsaved");
  Answers answers(u"pw", {wxID_YES});
  RunCommand(ID_FILE_BACKUP);
  EXPECT_EQ(answers.Texts(),
            (std::vector<std::u16string>{
                u"Address book data on your PC is different from data on the machine.\nDo you want to overwrite the "
                u"data on the device?",
                u"Cannot save some of the data because Address Book is being used by the machine.\nTo save all data, check that the machine is not in use and try again.",
                u"The Machine Address Book could not be saved to the machine.\nThe backup holds the address book as "
                u"shown, with the changes that are not on the machine.",
                u"Backup has been completed."}));
  EXPECT_TRUE(fs::exists(m_root.path() / "unsaved.qbk"));
  EXPECT_TRUE(Doc().m_machineModified);
}

TEST_F(FileCommandsTest, DistributeRunsTheDistributionOnTheCurrentBook) {
  StartOnMachine();
  EXPECT_TRUE(CommandEnabled(ID_FILE_DISTRIBUTE));
  std::size_t contacts = 0;
  int runs = 0;
  Doc().m_runDistribution = [&](const CAdrData* book) {
    ++runs;
    contacts = book ? book->GetCount(ADRKIND_AIOCONTACT) : 0;
  };
  RunCommand(ID_FILE_DISTRIBUTE);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(contacts, 36u);
  Stop();

  StartOffline();
  EXPECT_FALSE(CommandEnabled(ID_FILE_DISTRIBUTE));
  EXPECT_FALSE(CommandEnabled(ID_FILE_BACKUP));
  EXPECT_FALSE(CommandEnabled(ID_FILE_SAVE_MACHINE));
}
