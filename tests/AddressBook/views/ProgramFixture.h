// The real program started in this process under Xvfb against the simulator with the
// sample book (36 contacts, 2 fax groups, 2 e-mail groups, 2 servers), or offline, for the
// window tests of the views.
#pragma once

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/settings/UserInfo.h"
#include "AddressBook/shell/MainFrame.h"
#include "AddressBook/shell/QuillmateApp.h"
#include "AddressBook/shell/QuillmateDoc.h"
#include "AddressBook/views/QmtDetailView.h"
#include "AddressBook/views/QmtListRows.h"
#include "AddressBook/views/QmtListView.h"
#include "AddressBook/views/QmtTreeView.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/WxText.h"
#include "platform/ui/wx/WxUiServices.h"
#include "support/MachineSimProcess.h"
#include "support/TempRoot.h"
#include "support/WxTestSupport.h"

namespace viewgui {

inline const std::filesystem::path kSampleBook =
    std::filesystem::path(QM_SOURCE_DIR) / "tools/machine-sim/samples/office.json";

// The simulator with the sample book, logging the requests it receives.
class Machine : public qmtest::MachineSimProcess {
 public:
  Machine() : MachineSimProcess("qmviews-", true) {
    Start({"--control", "--no-sti", "--book", kSampleBook.string(), "--log", (Folder() / "requests.jsonl").string()});
  }

  // The commands the machine received ("read-contacts", "write-contacts"...), in order.
  std::vector<std::string> Commands() const {
    std::vector<std::string> commands;
    std::ifstream in(Folder() / "requests.jsonl");
    const std::string key = "\"command\":\"";
    for (std::string line; std::getline(in, line);) {
      const std::size_t at = line.find(key);
      if (at == std::string::npos) continue;
      const std::size_t start = at + key.size();
      commands.push_back(line.substr(start, line.find('"', start) - start));
    }
    return commands;
  }
};

// Answers the message boxes shown while it lives from a list of answers and records their
// texts; other dialogs show as usual.
class MessageAnswers : public wxModalDialogHook {
 public:
  explicit MessageAnswers(std::deque<int> answers) : m_answers(std::move(answers)) { Register(); }
  ~MessageAnswers() override { Unregister(); }
  const std::vector<std::u16string>& Texts() const { return m_texts; }

 protected:
  int Enter(wxDialog* dialog) override {
    auto* message = dynamic_cast<wxMessageDialog*>(dialog);
    if (message == nullptr) return wxID_NONE;
    m_texts.push_back(qm::ui::FromWx(message->GetMessage()));
    if (m_answers.empty()) return wxID_NO;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
  }
  void Exit(wxDialog*) override {}

 private:
  std::deque<int> m_answers;
  std::vector<std::u16string> m_texts;
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { qm::ui::InstallServices(&m_services); }
  void TearDown() override {
    Stop();
    qm::ui::InstallServices(nullptr);
  }

  // Starts the program on the simulator (or offline without one) and waits until the
  // main window's views are laid out.
  void StartOnMachine() {
    m_machine = std::make_unique<Machine>();
    ASSERT_TRUE(m_machine->Running());
    ASSERT_TRUE(Start({u"-NET", m_machine->Address()}));
  }
  void StartOffline() {
    CUserInfo settings;
    settings.SetDestType(CONNECTION_OFFLINE);
    settings.SetConTypeSave(TRUE);
    ASSERT_TRUE(Start({}));
  }
  bool Start(std::vector<std::u16string> arguments) {
    m_app = std::make_unique<CQuillmateApp>();
    if (!m_app->InitInstance(arguments)) return false;
    Frame().SetSize(40, 40, 1100, 760);
    Pump();
    return true;
  }
  // Closes the program as the user does, and lets its windows go.
  void Stop() {
    if (m_app && GetMainFrame()) GetMainFrame()->Close(true);
    m_app.reset();
    qm::ui::test::PumpEventsUntil([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(5));
  }
  // Processes what is pending (deferred layouts and selection checks).
  static void Pump() {
    for (int i = 0; i < 5; ++i) wxYield();
  }

  CMainFrame& Frame() const { return *GetMainFrame(); }
  CQuillmateDoc& Doc() const { return *m_app->GetDocument(); }
  CQmtListView& List() const { return *Frame().m_pListView; }
  wxListCtrl& Rows() const { return *List().ListCtrl(); }
  CQmtTreeView& Tree() const { return *Frame().m_pTreeView; }
  CQmtDetailView& Detail() const { return *Frame().m_pDetailView; }

  void SelectNode(NodeKind node) {
    Tree().SelectNode(node);
    Pump();
  }
  // Selects exactly these rows, as clicks with Ctrl would.
  void SelectRows(const std::vector<int>& rows) {
    for (int row : List().GetSelectedRows()) Rows().SetItemState(row, 0, wxLIST_STATE_SELECTED);
    for (int row : rows) Rows().SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Pump();
  }
  int RowOf(ItemKey key) const {
    bool found = false;
    const int row = List().FindRow(key & 0xFFFF0000, KeyId(key), &found);
    return found ? row : -1;
  }
  std::vector<ItemKey> Keys() const {
    std::vector<ItemKey> keys;
    for (int row = 0; row < List().GetRowCount(); ++row) keys.push_back(List().GetRowKey(row));
    return keys;
  }
  // The texts of one column, by ColumnId, top to bottom.
  std::vector<std::string> Column(ColumnId column) const {
    std::vector<std::string> texts;
    for (int row = 0; row < List().GetRowCount(); ++row) {
      texts.push_back(qm::Utf16ToUtf8(List().GetCellText(row, column)));
    }
    return texts;
  }
  // The header titles as the list shows them, left to right.
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (int position = 0; position < Rows().GetColumnCount(); ++position) {
      wxListItem item;
      item.SetMask(wxLIST_MASK_TEXT);
      Rows().GetColumn(position, item);
      titles.push_back(item.GetText().utf8_string());
    }
    return titles;
  }

  // Adds PC-Fax entries 1..count (and groups) to the book in one undo step and refreshes.
  void AddPcFaxEntries(int count, std::vector<std::pair<std::u16string, std::vector<WORD>>> groups = {}) {
    ASSERT_TRUE(Doc().History().BeginEdit());
    for (int i = 1; i <= count; ++i) {
      CAdrMemberPcFax entry;
      entry.SetId(static_cast<WORD>(i));
      entry.SetName(qm::Format(u"Customer %03d", i));
      entry.m_faxNumber = qm::Format(u"0600-555-%04d", i);
      entry.m_company = i % 2 ? u"Northwind" : u"Contoso";
      entry.m_note = u"first line\r\nsecond line";
      entry.m_updateTime = 1700000000 + i * 60;
      Doc().History().SetPcFax(&entry);
    }
    WORD groupId = 1;
    for (const auto& [name, members] : groups) {
      CAdrGroupPcFax group;
      group.SetId(groupId++);
      group.m_name = name;
      for (WORD member : members) group.AddMember(member);
      Doc().History().SetPcFaxGroup(&group);
    }
    ASSERT_TRUE(Doc().History().EndEdit(nullptr));
    List().Refresh();
    Pump();
  }

  qm::test::TempRoot m_root;
  qm::ui::WxUiServices m_services;
  std::unique_ptr<Machine> m_machine;
  std::unique_ptr<CQuillmateApp> m_app;
};

}  // namespace viewgui
