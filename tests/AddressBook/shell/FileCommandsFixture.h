// The real program started in this process under Xvfb on the simulator (sample book,
// request log), for the window tests of the saving and file commands. File dialogs are
// answered from a queue; every other window shows as usual.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/settings/UserInfo.h"
#include "AddressBook/shell/MainFrame.h"
#include "AddressBook/shell/QuillmateApp.h"
#include "AddressBook/shell/QuillmateDoc.h"
#include "AddressBook/views/QmtListView.h"
#include "platform/base/Text.h"
#include "platform/ui/wx/CommandIds.h"
#include "platform/ui/wx/WxUiServices.h"
#include "support/MachineSimProcess.h"
#include "support/TempRoot.h"
#include "support/WxTestSupport.h"

namespace filecmd {

inline const std::filesystem::path kSampleBook =
    std::filesystem::path(QM_SOURCE_DIR) / "tools/machine-sim/samples/office.json";

// The simulator with the sample book and a request log.
class Machine : public qmtest::MachineSimProcess {
 public:
  Machine() : MachineSimProcess("qmfile-", true) {
    Start({"--control", "--no-sti", "--book", kSampleBook.string(), "--log", (Folder() / "requests.jsonl").string()});
  }

  // The commands the machine received, in order.
  std::vector<std::string> Commands() const {
    std::vector<std::string> commands;
    std::ifstream in(Folder() / "requests.jsonl");
    std::string line;
    const std::string key = "\"command\":\"";
    while (std::getline(in, line)) {
      const std::size_t at = line.find(key);
      if (at == std::string::npos) continue;
      const std::size_t start = at + key.size();
      commands.push_back(line.substr(start, line.find('"', start) - start));
    }
    return commands;
  }
};

// The program's services with the file dialog answered from a queue (nothing once it
// is empty); the file choices asked are recorded.
class FileAnswers : public qm::ui::WxUiServices {
 public:
  using Answer = std::function<std::optional<std::filesystem::path>(const qm::ui::FileChoice&)>;

  void PushFile(std::optional<std::filesystem::path> file) {
    m_files.push_back([file = std::move(file)](const qm::ui::FileChoice&) { return file; });
  }
  // The next file dialog is confirmed with the folder and name it proposes.
  void PushProposal() {
    m_files.push_back([](const qm::ui::FileChoice& choice) -> std::optional<std::filesystem::path> {
      return choice.defaultFolder / qm::Utf16ToUtf8(choice.defaultName);
    });
  }
  const std::vector<qm::ui::FileChoice>& Choices() const { return m_choices; }

  std::optional<std::filesystem::path> ChooseFile(const qm::ui::FileChoice& choice) override {
    m_choices.push_back(choice);
    if (m_files.empty()) return std::nullopt;
    const Answer answer = m_files.front();
    m_files.pop_front();
    return answer(choice);
  }

 private:
  std::deque<Answer> m_files;
  std::vector<qm::ui::FileChoice> m_choices;
};

class FileCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { qm::ui::InstallServices(&m_services); }
  void TearDown() override {
    Stop();
    qm::ui::InstallServices(nullptr);
  }

  // `beforeStart` runs once the application object exists (so the profile can be
  // written) and before the program starts.
  void StartOnMachine(const std::function<void()>& beforeStart = {}) {
    m_machine = std::make_unique<Machine>();
    ASSERT_TRUE(m_machine->Running());
    ASSERT_TRUE(Start({u"-NET", m_machine->Address()}, beforeStart));
  }
  void StartOffline() {
    CUserInfo settings;
    settings.SetDestType(CONNECTION_OFFLINE);
    settings.SetConTypeSave(TRUE);
    ASSERT_TRUE(Start({}));
  }
  bool Start(std::vector<std::u16string> arguments, const std::function<void()>& beforeStart = {}) {
    m_app = std::make_unique<CQuillmateApp>();
    if (beforeStart) beforeStart();
    if (!m_app->InitInstance(arguments)) return false;
    Frame().SetSize(40, 40, 1100, 760);
    Pump();
    return true;
  }
  // Closes the program without questions, and lets its windows go.
  void Stop() {
    if (m_app) {
      if (CMainFrame* frame = GetMainFrame(); frame && !frame->IsBeingDeleted()) frame->Close(true);
    }
    m_app.reset();
    qm::ui::test::PumpEventsUntil([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(5));
    m_machine.reset();
  }
  static void Pump() {
    for (int i = 0; i < 5; ++i) wxYield();
  }

  CMainFrame& Frame() const { return *GetMainFrame(); }
  CQuillmateDoc& Doc() const { return *m_app->GetDocument(); }

  // Runs a menu command as the menu does.
  void RunCommand(UINT id) {
    wxCommandEvent event(wxEVT_MENU, qm::ui::ToWxCommandId(id));
    event.SetEventObject(&Frame());
    Frame().ProcessWindowEvent(event);
    Pump();
  }
  // Chooses a command of the main window's menu bar as a click on its item does: the
  // menus' update pass decides the item's state first, then the menu sends the command.
  void ChooseMenuCommand(UINT id) {
    wxMenuBar* bar = Frame().GetMenuBar();
    ASSERT_NE(bar, nullptr);
    bar->UpdateMenus();
    wxMenuItem* item = bar->FindItem(qm::ui::ToWxCommandId(id));
    ASSERT_NE(item, nullptr) << "command " << id << " is in no menu";
    ASSERT_TRUE(item->IsEnabled()) << "command " << id << " is disabled";
    Frame().ProcessCommand(item);
    Pump();
  }
  bool CommandEnabled(UINT id) {
    wxUpdateUIEvent event(qm::ui::ToWxCommandId(id));
    event.SetEventObject(&Frame());
    Frame().ProcessWindowEvent(event);
    return !event.GetSetEnabled() || event.GetEnabled();
  }

  // One undo step that renames a machine contact, as its editor would.
  void RenameContact(WORD id, const std::u16string& name) {
    CAdrData book;
    ASSERT_TRUE(Doc().GetCurrentBook(book));
    CAdrMemberAioContact contact;
    ASSERT_EQ(book.GetAioContact(id, &contact), ADR_OK);
    contact.SetName(name);
    ASSERT_TRUE(Doc().History().BeginEdit());
    Doc().History().SetAioContact(&contact);
    ASSERT_TRUE(Doc().History().EndEdit(nullptr));
    Doc().SetMachineModified(true);
  }
  // One undo step that adds a PC-Fax entry.
  void AddPcFaxEntry(WORD id, const std::u16string& name) {
    CAdrMemberPcFax entry;
    entry.SetId(id);
    entry.SetName(name);
    entry.m_faxNumber = u"0600-555-0100";
    entry.m_updateTime = 1700000000;
    ASSERT_TRUE(Doc().History().BeginEdit());
    Doc().History().SetPcFax(&entry);
    ASSERT_TRUE(Doc().History().EndEdit(nullptr));
    Doc().SetPcFaxModified(true);
  }
  std::size_t Count(WORD kind) const {
    CAdrData book;
    return Doc().GetCurrentBook(book) ? book.GetCount(kind) : 0;
  }

  qm::test::TempRoot m_root;
  FileAnswers m_services;
  std::unique_ptr<Machine> m_machine;
  std::unique_ptr<CQuillmateApp> m_app;
};

}  // namespace filecmd
