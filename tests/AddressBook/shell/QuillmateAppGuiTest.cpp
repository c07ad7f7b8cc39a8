// The program started as a user starts it, in this process under Xvfb: its command line,
// its connection dialogs and questions, the main window, and the document reading the
// simulated machine's book. A second start runs the real program file.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "AddressBook/dialogs/AboutDlg.h"
#include "AddressBook/dialogs/DlgConfiguration.h"
#include "AddressBook/dialogs/DlgConnectCaution.h"
#include "AddressBook/dialogs/DlgConnectionType.h"
#include "AddressBook/dialogs/IPAddrDlg.h"
#include "AddressBook/dialogs/PreferenceDlg.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/services/EasySettingClient.h"
#include "AddressBook/services/ShareUtils.h"
#include "AddressBook/settings/UserInfo.h"
#include "AddressBook/shell/MainFrame.h"
#include "AddressBook/shell/QuillmateApp.h"
#include "AddressBook/shell/QuillmateDoc.h"
#include "AddressBook/views/QmtDetailView.h"
#include "AddressBook/views/QmtListView.h"
#include "ShellTestSupport.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/CommandIds.h"
#include "platform/ui/wx/DialogBuilder.h"
#include "platform/ui/wx/WxText.h"
#include "platform/ui/wx/WxUiServices.h"
#include "support/DialogInput.h"
#include "support/DocAccess.h"
#include "support/MachineSimProcess.h"
#include "support/ModalStepDriver.h"
#include "support/Screenshot.h"
#include "support/TempRoot.h"
#include "support/WxTestSupport.h"

namespace fs = std::filesystem;
using qm::ui::DialogBuilder;
using qm::ui::test::PumpEventsUntil;
using qmtest::ModalDialog;

namespace {

const fs::path kSampleBook = fs::path(QM_SOURCE_DIR) / "tools/machine-sim/samples/office.json";

// The simulator with a book file and a request log.
class Machine : public qmtest::MachineSimProcess {
 public:
  // The log lives in the simulator's own folder, which the base class has already set up by the
  // time this body runs Start. Commands() reads the same path back.
  explicit Machine(const fs::path& book) : MachineSimProcess("qmapp-", true) {
    Start({"--control", "--no-sti", "--book", book.string(), "--log", (Folder() / "requests.jsonl").string()});
  }

  // The commands the machine received, in order.
  std::vector<std::string> Commands() const {
    // Reads the whole log again on each call, so a later call also contains what earlier ones
    // returned. Tests compare sizes between two calls to see what was sent in between.
    std::vector<std::string> commands;
    std::ifstream in(Folder() / "requests.jsonl");
    std::string line;
    while (std::getline(in, line)) {
      const std::string key = "\"command\":\"";
      const std::size_t at = line.find(key);
      // A log line without a command field is left out, so the result can be shorter than the log.
      if (at == std::string::npos) continue;
      const std::size_t start = at + key.size();
      // Takes the text from behind the key up to the next quote. For {"command":"abc"} the key is
      // found at 1 and is 11 characters long, so start is 12, the closing quote is at 15 and "abc"
      // is stored.
      commands.push_back(line.substr(start, line.find('"', start) - start));
    }
    return commands;
  }
};

// Answers the message boxes shown while it lives from a list of answers, and records
// their texts; every other dialog shows as usual (and is driven by the test's steps).
class MessageAnswers : public wxModalDialogHook {
 public:
  // The hook is active from here until the destructor, so an instance must exist before the code
  // that shows the message box runs.
  explicit MessageAnswers(std::deque<int> answers) : m_answers(std::move(answers)) { Register(); }
  // wxWidgets keeps a pointer to a registered hook, so it has to be taken out before this object
  // goes away.
  ~MessageAnswers() override { Unregister(); }

  const std::vector<std::u16string>& Texts() const { return m_texts; }

 protected:
  int Enter(wxDialog* dialog) override {
    auto* message = dynamic_cast<wxMessageDialog*>(dialog);
    // wxID_NONE tells wxWidgets to show the dialog normally. Any other value returned from Enter
    // becomes the result of ShowModal, and the box never appears.
    if (message == nullptr) return wxID_NONE;
    m_texts.push_back(qm::ui::FromWx(message->GetMessage()));
    // An unplanned question is cancelled rather than left open with nobody to answer it. Its text
    // has been recorded by then, so a check on the size of Texts() still notices it.
    if (m_answers.empty()) return wxID_CANCEL;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
  }
  void Exit(wxDialog*) override {}

 private:
  std::deque<int> m_answers;
  std::vector<std::u16string> m_texts;
};

// A template dialog of the program shown modally now, by its template id.
qm::ui::CTemplateDialog* ModalTemplate(UINT templateId) {
  // Returns null while no such dialog is up, so the driver steps can use it both as their "is it
  // there yet" condition and to fetch the dialog in their action. Closed or merely created dialogs
  // are passed over by the IsModal test.
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<qm::ui::CTemplateDialog*>(window);
    if (dialog && dialog->IsModal() && dialog->TemplateId() == templateId) return dialog;
  }
  return nullptr;
}

// Chooses a connection in the connection dialog, with or without keeping it, and confirms it.
qmtest::ModalStepDriver::Step ChooseConnection(UINT radio, bool keep = true) {
  // The step is built before the dialog exists. That is why the action looks the dialog up again
  // and captures just the two values by copy.
  return {"connection dialog", [] { return ModalTemplate(IDD_CONNECTION_TYPE) != nullptr; },
          [radio, keep] {
            wxDialog* dialog = ModalTemplate(IDD_CONNECTION_TYPE);
            qmtest::SaveScreenshot(*dialog, "CDlgConnectionType");
            qmtest::ClickCheck(*dialog, IDC_CONNECT_SAVE, keep);
            qmtest::ClickRadio(*dialog, radio);
            // OK may open the IP address dialog: press it after this step, so that the
            // driver's next steps run inside that dialog's loop.
            dialog->CallAfter([dialog] { qmtest::Press(*dialog, qm::ui::IDOK); });
          }};
}

// Types an address in the IP address dialog and confirms it.
qmtest::ModalStepDriver::Step EnterAddress(const std::u16string& address) {
  return {"IP address dialog", [] { return ModalTemplate(IDD_IP_ADDRESS) != nullptr; },
          [address] {
            wxDialog* dialog = ModalTemplate(IDD_IP_ADDRESS);
            // Controls are known by their template ids. ToWxId turns such an id into the one the
            // wx window carries, which FindWindow needs.
            auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(DialogBuilder::ToWxId(IDC_IP_ADDRESS)));
            // A failed assertion leaves this lambda alone, not the test, but it does so before the
            // null pointer is used.
            ASSERT_NE(edit, nullptr);
            edit->SetValue(qm::ui::ToWx(address));
            qmtest::SaveScreenshot(*dialog, "CIPAddrDlg");
            qmtest::Press(*dialog, qm::ui::IDOK);
          }};
}

// The library's passcode prompt: the one modal dialog that is not the program's.
wxDialog* LibraryPrompt() {
  // Recognised by its shape, having no template id to look for: a modal dialog, not a message box,
  // with an editable text control as a direct child. A read-only text control does not count. Null
  // means that no such dialog is open.
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog && dialog->IsModal() && dynamic_cast<wxMessageDialog*>(dialog) == nullptr) {
      for (wxWindow* child : dialog->GetChildren()) {
        if (auto* edit = dynamic_cast<wxTextCtrl*>(child); edit && edit->IsEditable()) return dialog;
      }
    }
  }
  return nullptr;
}

// Runs the application object inside the test process. A test prepares the machine, stored
// settings and dialog steps first, then calls Start, and looks at the document and the main window
// through the helpers. Members are destroyed in reverse order, so the application goes before the
// UI services and the temporary root.
class QuillmateAppTest : public ::testing::Test {
 protected:
  void SetUp() override { qm::ui::InstallServices(&m_services); }
  void TearDown() override {
    // The order matters: the application goes first, while the UI services are still installed,
    // then its windows are given time to disappear, and only then is the pointer to m_services
    // withdrawn.
    m_app.reset();
    // Windows closed by the application go away at the next idle time.
    PumpEventsUntil([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(5));
    qm::ui::InstallServices(nullptr);
  }

  // Dialogs of the start run inside this call, so whatever answers them must be set up beforehand.
  // The result is false when the start was given up. For a second start in one test, reset m_app
  // first: the assignment below builds the new application before it destroys the old one.
  bool Start(std::vector<std::u16string> arguments) {
    m_app = std::make_unique<CQuillmateApp>();
    return m_app->InitInstance(arguments);
  }
  // Needs a started application; there is no null check here.
  CQuillmateDoc& Doc() const { return *m_app->GetDocument(); }
  std::size_t Count(WORD kind) const {
    CAdrData book;
    // Zero stands both for an empty book and for no current book, so tests that expect zero check
    // the connection state as well.
    return Doc().GetCurrentBook(book) ? book.GetCount(kind) : 0;
  }

  qm::test::TempRoot m_root;
  qm::ui::WxUiServices m_services;
  std::unique_ptr<CQuillmateApp> m_app;
};

TEST_F(QuillmateAppTest, NetworkStartShowsTheMainWindowWithTheMachineBook) {
  Machine machine(kSampleBook);
  ASSERT_TRUE(machine.Running());
  // With the address on the command line no connection dialog is expected, so no driver is set up
  // to answer one.
  ASSERT_TRUE(Start({u"-NET", machine.Address()}));

  CMainFrame* frame = GetMainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(frame->GetTitle(), "Quillmate");
  ASSERT_NE(frame->StandardToolBar(), nullptr);
  EXPECT_TRUE(frame->StandardToolBar()->IsShown());
  EXPECT_EQ(frame->StandardToolBar()->GetToolsCount(), 14u);
  ASSERT_NE(frame->SearchBar(), nullptr);
  EXPECT_TRUE(frame->SearchBar()->IsShown());
  ASSERT_NE(frame->GetStatusBar(), nullptr);
  EXPECT_TRUE(frame->GetStatusBar()->IsShown());
  EXPECT_NE(frame->m_pTreeView, nullptr);
  EXPECT_NE(frame->m_pListView, nullptr);
  EXPECT_NE(frame->m_pDetailView, nullptr);

  EXPECT_TRUE(Doc().IsMachineConnected());
  EXPECT_TRUE(Doc().IsMachineBookRead());
  // These counts are those of the sample book office.json; a change to that sample has to be
  // followed here and in the other tests that expect 36 contacts.
  EXPECT_EQ(Count(ADRKIND_AIOCONTACT), 36u);
  EXPECT_EQ(Count(ADRKIND_AIOFAXGROUP), 2u);
  EXPECT_EQ(Count(ADRKIND_AIOEMAILGROUP), 2u);
  EXPECT_EQ(Count(ADRKIND_AIOSERVER), 2u);
  const std::vector<std::string> commands = machine.Commands();
  EXPECT_FALSE(commands.empty());
  // Any command that mentions contacts will do. This shows that the book came over the connection
  // without tying the test to the exact command sequence.
  EXPECT_TRUE(std::find_if(commands.begin(), commands.end(), [](const std::string& c) {
                return c.find("contact") != std::string::npos;
              }) != commands.end());

  // A connection from the command line is not remembered.
  CUserInfo settings;
  // The settings object is made after the start, so it reads what the start left behind; -1 is
  // what it reports when no type is stored.
  EXPECT_EQ(settings.GetDestType(), -1);
  EXPECT_TRUE(qmtest::SaveScreenshot(*frame, "CMainFrame"));
}

TEST_F(QuillmateAppTest, PanelLockedMachineAsksForThePasscode) {
  const fs::path book = m_root.path() / "locked.json";
  // The stream is a temporary that is closed at the end of this statement, so the file is complete
  // before the simulator opens it.
  std::ofstream(book) << R"({"locks": {"panel": 2468}, "contacts": [{"no": 1, "name": "Front Desk", "fax": "0312-555-0101"}]})";
  Machine machine(book);
  ASSERT_TRUE(machine.Running());

  qmtest::ModalStepDriver driver;
  driver.Then("passcode prompt", [] { return LibraryPrompt() != nullptr; },
              [] {
                wxDialog* prompt = LibraryPrompt();
                for (wxWindow* child : prompt->GetChildren()) {
                  // The value has to match the panel lock written into the book above.
                  if (auto* edit = dynamic_cast<wxTextCtrl*>(child); edit && edit->IsEditable()) edit->SetValue("2468");
                }
                qmtest::Press(*prompt, qm::ui::IDOK);
              });
  // The prompt appears while Start is still running, so the driver has to be under way before the
  // call and can be finished only after it.
  driver.Begin();
  ASSERT_TRUE(Start({u"-NET", machine.Address()}));
  driver.Finish();
  EXPECT_TRUE(Doc().IsMachineConnected());
  EXPECT_EQ(Count(ADRKIND_AIOCONTACT), 1u);
}

TEST_F(QuillmateAppTest, WithoutASwitchTheConnectionDialogComesFirstAndOfflineHasNoMachineBook) {
  qmtest::ModalStepDriver driver;
  bool usbOffered = false;
  bool keepOffered = false;
  // Both steps wait for the same dialog. This one just reads the two controls and leaves the
  // dialog open, so the next step finds it again and closes it.
  driver.Then("first look", [] { return ModalTemplate(IDD_CONNECTION_TYPE) != nullptr; },
              [&] {
                wxDialog* dialog = ModalTemplate(IDD_CONNECTION_TYPE);
                usbOffered = dynamic_cast<wxRadioButton*>(qmtest::Control(*dialog, IDC_CONNECT_USB))->GetValue();
                keepOffered = dynamic_cast<wxCheckBox*>(qmtest::Control(*dialog, IDC_CONNECT_SAVE))->GetValue();
              });
  // Passing false clears the save box that was ticked when the dialog opened, which is what the
  // last two checks depend on.
  driver.Then(ChooseConnection(IDC_CONNECT_OFFLINE, false));
  driver.Begin();
  ASSERT_TRUE(Start({}));
  driver.Finish();
  // Before any connection was chosen the dialog offers USB, and keeping the choice.
  EXPECT_TRUE(usbOffered);
  EXPECT_TRUE(keepOffered);
  EXPECT_EQ(Doc().Connection().type, CONNECTION_OFFLINE);
  EXPECT_FALSE(Doc().IsMachineConnected());
  EXPECT_EQ(Count(ADRKIND_AIOCONTACT), 0u);
  EXPECT_NE(GetMainFrame(), nullptr);
  // Offline without the save box: nothing is remembered and the dialog comes again next time.
  EXPECT_EQ(CUserInfo().GetConTypeSave(), 0);
  EXPECT_EQ(CUserInfo().GetDestType(), CONNECTION_NONE);
}

TEST_F(QuillmateAppTest, AStoredNetworkConnectionIsUsedWithoutTheDialog) {
  Machine machine(kSampleBook);
  ASSERT_TRUE(machine.Running());
  CUserInfo settings;
  // Type, address and the save flag are all written before the start, as it reads them to decide
  // whether to ask. No driver is running, so a connection dialog would have nobody to answer it.
  ASSERT_TRUE(settings.SetDestType(CONNECTION_NET));
  ASSERT_TRUE(settings.SetDeviceURI(machine.Address()));
  ASSERT_TRUE(settings.SetConTypeSave(TRUE));
  ASSERT_TRUE(Start({}));
  EXPECT_TRUE(Doc().IsMachineConnected());
  EXPECT_EQ(Count(ADRKIND_AIOCONTACT), 36u);
}

TEST_F(QuillmateAppTest, NetworkChosenInTheDialogIsTriedAndNoChoosesAgain) {
  // One answer for one expected question: No leads back to the connection dialog. A further
  // question would be cancelled and would raise the count checked below.
  MessageAnswers answers({wxID_NO});
  qmtest::ModalStepDriver driver;
  driver.Then(ChooseConnection(IDC_CONNECT_NETWORK));
  // Relies on no machine answering at the loopback address, so that the attempt fails and the
  // question comes up.
  driver.Then(EnterAddress(u"::1"));
  driver.Then(ChooseConnection(IDC_CONNECT_OFFLINE));
  driver.Begin();
  ASSERT_TRUE(Start({}));
  driver.Finish();
  ASSERT_EQ(answers.Texts().size(), 1u);
  // Searching backwards from position 0 can match just at the start, so this is a prefix test; the
  // rest of the message is left open.
  EXPECT_EQ(answers.Texts()[0].rfind(u"No response from the machine.", 0), 0u);
  EXPECT_EQ(Doc().Connection().type, CONNECTION_OFFLINE);
  // The address typed before the failed attempt stays with the connection although its type is now
  // offline, and it is kept in brackets as an IPv6 address.
  EXPECT_EQ(Doc().Connection().address, u"[::1]");
  // Offline with the save box ticked is remembered.
  EXPECT_EQ(CUserInfo().GetDestType(), CONNECTION_OFFLINE);
}

TEST_F(QuillmateAppTest, AnUnreachableAddressAsksToRetryAndCancelEndsTheProgram) {
  // A port nobody listens on: ask the simulator for a free one and stop it again.
  std::u16string address;
  {
    Machine machine(kSampleBook);
    // The simulator stops when this block ends, so the address is still well formed but nobody
    // answers there any more.
    address = machine.Address();
  }
  // Yes makes the program try again, which fails again and asks a second time; Cancel then gives
  // up. Two recorded texts therefore prove that the retry took place.
  MessageAnswers answers({wxID_YES, wxID_CANCEL});
  EXPECT_FALSE(Start({u"-NET", address}));
  // Start has returned false, but m_app still holds the application, so its exit code can be read.
  EXPECT_EQ(m_app->ExitCode(), 1);
  EXPECT_EQ(GetMainFrame(), nullptr);
  ASSERT_EQ(answers.Texts().size(), 2u);
  EXPECT_EQ(answers.Texts()[0].rfind(u"No response from the machine.", 0), 0u);
}

TEST_F(QuillmateAppTest, ASecondStartRaisesTheFirstAndEnds) {
  qmtest::ModalStepDriver driver;
  driver.Then(ChooseConnection(IDC_CONNECT_OFFLINE));
  driver.Begin();
  ASSERT_TRUE(Start({}));

  const std::string program = std::string(QM_BUILD_DIR) + "/AddressBook/Quillmate";
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = -1;
  // The child gets this process's environment, so it runs on the same display and with the same
  // surroundings as the first instance.
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
  int status = -1;
  bool ended = false;
  // WNOHANG keeps this thread pumping events, which the first instance needs to notice the second
  // one. Once waitpid has collected the child, another call would fail with -1, so the flag
  // remembers the success and stops further calls.
  EXPECT_TRUE(PumpEventsUntil([&] { return ended = ended || waitpid(pid, &status, WNOHANG) == pid; },
                              std::chrono::seconds(30)));
  EXPECT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Waits separately, as the child's exit does not by itself mean that the first instance has
  // already handled the request.
  EXPECT_TRUE(PumpEventsUntil([&] { return m_app->RaiseCount() == 1; }));
}

TEST_F(QuillmateAppTest, AnotherProcessMayCloseTheWindowOnlyWhileNothingIsModified) {
  qmtest::ModalStepDriver driver;
  driver.Then(ChooseConnection(IDC_CONNECT_OFFLINE));
  driver.Begin();
  ASSERT_TRUE(Start({}));
  const fs::path socket = CInstanceChannel::SocketPath(kInstanceName);

  Doc().SetPcFaxModified(true);
  // Send runs on another thread because the answer has to come from this thread's event loop,
  // which is pumped below. Waiting for it here directly would leave nobody to answer.
  std::future<std::optional<int>> answer =
      std::async(std::launch::async, [&] { return CInstanceChannel::Send(socket, InstanceCommand::Close); });
  EXPECT_TRUE(PumpEventsUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  // 0 means that the window refused to close, 1 that it agreed. An empty optional is equal to
  // neither, so a send without an answer fails the check too.
  EXPECT_EQ(answer.get(), 0);
  EXPECT_NE(GetMainFrame(), nullptr);

  Doc().SetPcFaxModified(false);
  answer = std::async(std::launch::async, [&] { return CInstanceChannel::Send(socket, InstanceCommand::Close); });
  EXPECT_TRUE(PumpEventsUntil([&] {
    // The answer can arrive before the frame is gone, so both are waited for. The future is read
    // after the loop since get() may be called only once.
    return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready && GetMainFrame() == nullptr;
  }));
  EXPECT_EQ(answer.get(), 1);
}

}  // namespace

namespace {

// Counts the commands `command` that reach the frame's handlers.
class CommandCounter {
 public:
  CommandCounter(wxWindow& frame, UINT command) : m_frame(frame), m_id(qm::ui::ToWxCommandId(command)) {
    m_frame.Bind(wxEVT_MENU, &CommandCounter::OnCommand, this, m_id);
  }
  // Unbind finds the handler by the same event type, method, object and id that were given to
  // Bind. Without it the frame would keep calling a destroyed object.
  ~CommandCounter() { m_frame.Unbind(wxEVT_MENU, &CommandCounter::OnCommand, this, m_id); }
  int Count() const { return m_count; }

 private:
  void OnCommand(wxCommandEvent&) { ++m_count; }
  wxWindow& m_frame;
  int m_id;
  int m_count = 0;
};

// Stores an offline connection before each test, so that Start({}) opens the main window with
// neither a dialog nor a machine.
class MainFrameTest : public QuillmateAppTest {
 protected:
  void SetUp() override {
    QuillmateAppTest::SetUp();
    CUserInfo settings;
    settings.SetDestType(CONNECTION_OFFLINE);
    settings.SetConTypeSave(TRUE);
  }
  // Valid from a successful Start until the frame is closed; tests that restart must fetch it anew
  // instead of keeping a reference.
  CMainFrame& Frame() const { return *GetMainFrame(); }
  wxTextCtrl& SearchEdit() const { return *Frame().SearchBar()->SearchEdit(); }
  // Brings the frame to the front with the focus in `window`, as a click would.
  void FocusOn(wxWindow& window) const {
    Frame().Raise();
    window.SetFocus();
    // Focus changes reach the window through events, so the loop runs until wxWidgets reports the
    // new focus, for three seconds at most. Simulated keys go to whichever window has it.
    PumpEventsUntil([&] { return wxWindow::FindFocus() == &window; }, std::chrono::seconds(3));
  }
};

TEST_F(MainFrameTest, EnterInTheSearchBoxSearchesOnlyAndEditingKeysActOnItsText) {
  ASSERT_TRUE(Start({}));
  CommandCounter edit(Frame(), ID_TOOL_EDIT);
  CommandCounter copy(Frame(), ID_EDIT_COPY);
  FocusOn(SearchEdit());
  // ChangeValue sends no text event, unlike SetValue, so filling the box starts no search of its
  // own and the count taken below is a steady starting point.
  SearchEdit().ChangeValue("Anderson");
  SearchEdit().SelectAll();
  const int refreshes = Frame().m_pListView->RefreshCount();

  const auto copied = [] {
    wxTextDataObject text;
    wxClipboardLocker clipboard;
    // When the clipboard cannot be opened or holds no text the result is empty, so the wait below
    // simply tries again.
    return !clipboard || !wxTheClipboard->GetData(text) ? wxString() : text.GetText();
  };
  wxUIActionSimulator input;
  input.Char(WXK_RETURN);
  input.Char('c', wxMOD_CONTROL);
  // Both keys have been handled once the list was searched and the text is on the clipboard.
  EXPECT_TRUE(PumpEventsUntil(
      [&] { return Frame().m_pListView->RefreshCount() > refreshes && copied() == "Anderson"; },
      std::chrono::seconds(10)));
  // Exactly one refresh: Enter searched once, and Ctrl+C caused no search. The two zero counts
  // that follow show that neither key became the frame's edit or copy command.
  EXPECT_EQ(Frame().m_pListView->RefreshCount(), refreshes + 1);
  EXPECT_EQ(edit.Count(), 0);
  EXPECT_EQ(copy.Count(), 0);
  EXPECT_EQ(Frame().GetSearchText(), u"Anderson");
  EXPECT_EQ(copied(), "Anderson");
}

TEST_F(MainFrameTest, TypingSearchesAtOnceOnlyWithRealTimeSearch) {
  ASSERT_TRUE(Start({}));
  int refreshes = Frame().m_pListView->RefreshCount();
  // SetValue delivers its text event before it returns, so the refresh can be checked at once
  // without pumping events.
  SearchEdit().SetValue("A");
  EXPECT_EQ(Frame().m_pListView->RefreshCount(), refreshes + 1);

  UserConfig config;
  CUserInfo().GetConfig(config);
  config.realTimeSearch = 0;
  // The change is made behind the back of the running frame, which must take the stored value into
  // account at the next keystroke, without a restart.
  CUserInfo().SetConfig(config);
  refreshes = Frame().m_pListView->RefreshCount();
  SearchEdit().SetValue("An");
  EXPECT_EQ(Frame().m_pListView->RefreshCount(), refreshes);
}

TEST_F(MainFrameTest, TabMovesBetweenTheTreeAndTheList) {
  ASSERT_TRUE(Start({}));
  FocusOn(*Frame().m_pDetailView);
  Frame().m_pDetailView->SetFocus();
  // Starting from the detail view, the first call leads to pane 1 and the next to pane 2.
  Frame().CyclePane();
  EXPECT_EQ(Frame().GetActivePaneKind(), 1);
  Frame().CyclePane();
  EXPECT_EQ(Frame().GetActivePaneKind(), 2);
}

TEST_F(MainFrameTest, AHiddenSearchBarStaysHiddenAfterARestart) {
  ASSERT_TRUE(Start({}));
  EXPECT_TRUE(Frame().IsSearchBarShown());
  wxCommandEvent toggle(wxEVT_MENU, qm::ui::ToWxCommandId(ID_VIEW_SEARCH_BAR));
  // Handled before the call returns, so the bar's state can be checked in the next line.
  Frame().ProcessWindowEvent(toggle);
  EXPECT_FALSE(Frame().IsSearchBarShown());
  EXPECT_FALSE(Frame().SearchBar()->IsShown());
  Frame().Close();
  // The first run must be completely over, windows included, before the second begins. Otherwise
  // GetMainFrame and the window list could still show the old one.
  m_app.reset();
  PumpEventsUntil([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(5));

  ASSERT_TRUE(Start({}));
  EXPECT_FALSE(Frame().IsSearchBarShown());
  EXPECT_TRUE(Frame().IsStandardToolBarShown());
  wxUpdateUIEvent update(qm::ui::ToWxCommandId(ID_VIEW_SEARCH_BAR));
  Frame().ProcessWindowEvent(update);
  EXPECT_FALSE(update.GetChecked());
}

TEST_F(MainFrameTest, SettingsOkKeepsASettingAnotherInstanceChangedMeanwhile) {
  ASSERT_TRUE(Start({}));
  UserConfig opened;
  ASSERT_TRUE(CUserInfo().GetConfig(opened));
  // These two checks fix the starting values; without them the later comparison could pass
  // although nothing had changed.
  ASSERT_EQ(opened.realTimeSearch, 1);
  ASSERT_EQ(opened.speedDialRule, SPEED_DIAL_LOWEST_FREE);
  qmtest::ModalStepDriver driver;
  driver.Then("Environmental Settings", [] { return ModalTemplate(IDD_CONFIGURATION) != nullptr; },
              [] {
                // Another instance turns real-time search off through the same profile
                // while the dialog is open.
                UserConfig other;
                ASSERT_TRUE(CUserInfo().GetConfig(other));
                other.realTimeSearch = 0;
                ASSERT_TRUE(CUserInfo().SetConfig(other));
                wxDialog* dialog = ModalTemplate(IDD_CONFIGURATION);
                // The dialog was filled while real-time search was still on. Confirming it must
                // write the changed speed dial rule and not the older copy of the other settings.
                qmtest::ClickRadio(*dialog, IDC_SPEED_DIAL_LARGEST);
                qmtest::Press(*dialog, qm::ui::IDOK);
              });
  driver.RunSteps([&] {
    // Brings the menu items up to date first, as ProcessCommand does nothing for an item that is
    // disabled.
    Frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
    // Does not return until the settings dialog is closed, so the step above has to run from
    // within the dialog's own event loop.
    Frame().ProcessCommand(qm::ui::ToWxCommandId(ID_FILE_ENVIRONMENT));
    return 0;
  });
  UserConfig stored;
  ASSERT_TRUE(CUserInfo().GetConfig(stored));
  EXPECT_EQ(stored.speedDialRule, 2);
  EXPECT_EQ(stored.realTimeSearch, 0);
  // A setting that neither side touched must come through unchanged.
  EXPECT_EQ(stored.machineAccess, opened.machineAccess);
}

TEST_F(MainFrameTest, ThePlacementIsKeptAcrossStarts) {
  ASSERT_TRUE(Start({}));
  Frame().SetSize(40, 50, 800, 600);
  // The new size and position are applied through the window system, so closing at once could
  // store the old rectangle.
  PumpEventsUntil([&] { return Frame().GetRect() == wxRect(40, 50, 800, 600); }, std::chrono::seconds(3));
  Frame().Close();
  m_app.reset();
  PumpEventsUntil([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(5));

  ASSERT_TRUE(Start({}));
  EXPECT_EQ(Frame().GetSize(), wxSize(800, 600));
  EXPECT_EQ(Frame().GetPosition(), wxPoint(40, 50));
}

}  // namespace

namespace {

TEST_F(QuillmateAppTest, CheckForUpdatedInformationReadsTheMachineAgain) {
  Machine machine(kSampleBook);
  ASSERT_TRUE(machine.Running());
  ASSERT_TRUE(Start({u"-NET", machine.Address()}));
  const std::size_t firstRead = machine.Commands().size();
  EXPECT_EQ(Doc().OnFileCheckUpdate(), ADRIO_OK);
  // The log also holds the commands of the start. If the start sent n commands and the repeated
  // read sends the same ones, the total is 2n.
  EXPECT_EQ(machine.Commands().size(), 2 * firstRead);
  EXPECT_EQ(Count(ADRKIND_AIOCONTACT), 36u);
  EXPECT_TRUE(Doc().IsMachineConnected());
}

TEST_F(QuillmateAppTest, ConnectingToNoDeviceKeepsOnlyThePcFaxBook) {
  Machine machine(kSampleBook);
  ASSERT_TRUE(machine.Running());
  ASSERT_TRUE(Start({u"-NET", machine.Address()}));
  ASSERT_EQ(Count(ADRKIND_AIOCONTACT), 36u);

  qmtest::ModalStepDriver driver;
  driver.Then(ChooseConnection(IDC_CONNECT_OFFLINE, false));
  driver.Begin();
  EXPECT_EQ(Doc().OnFileConnectAnother(), ADRIO_OK);
  driver.Finish();
  EXPECT_EQ(Doc().Connection().type, CONNECTION_OFFLINE);
  EXPECT_FALSE(Doc().IsMachineConnected());
  EXPECT_FALSE(Doc().IsMachineBookRead());
  EXPECT_EQ(Count(ADRKIND_AIOCONTACT), 0u);
  // One snapshot is left, so there is no earlier state with the former machine's contacts to go
  // back to.
  EXPECT_EQ(Doc().History().GetSnapshotCount(), 1);
}

TEST_F(QuillmateAppTest, CancelInConnectToAnotherDeviceKeepsTheConnection) {
  Machine machine(kSampleBook);
  ASSERT_TRUE(machine.Running());
  ASSERT_TRUE(Start({u"-NET", machine.Address()}));

  qmtest::ModalStepDriver driver;
  driver.Then("cancel the connection dialog", [] { return ModalTemplate(IDD_CONNECTION_TYPE) != nullptr; },
              [] { qmtest::Press(*ModalTemplate(IDD_CONNECTION_TYPE), qm::ui::IDCANCEL); });
  driver.Begin();
  // The connection and the book are given up only after a choice has been made, so a cancelled
  // dialog leaves type, address and contacts as they were.
  EXPECT_EQ(Doc().OnFileConnectAnother(), ADRIO_CANCEL);
  driver.Finish();
  EXPECT_EQ(Doc().Connection().type, CONNECTION_NET);
  EXPECT_EQ(Doc().Connection().address, machine.Address());
  EXPECT_TRUE(Doc().IsMachineConnected());
  EXPECT_EQ(Count(ADRKIND_AIOCONTACT), 36u);
}

TEST_F(QuillmateAppTest, AfterAMachineSaveTheDocumentHasItsHelperMakeTheRequestedUserAndShare) {
  Machine machine(kSampleBook);
  ASSERT_TRUE(machine.Running());
  ASSERT_TRUE(Start({u"-NET", machine.Address()}));
  qm::test::TempDir dir{"qmdocshare-"};
  const std::filesystem::path folder = dir.path() / "Scans";
  std::filesystem::create_directories(folder);
  const std::filesystem::path state = dir.path() / "accounts.state";
  // Writes an account state without entries, so that the helper process and the backend below have
  // a file to start from.
  ASSERT_TRUE(qm::accounts::MemoryAccountBackend().SaveToFile(state));
  shelltest::StateFileBackend accounts(state);
  // The backend and the helper command are set outside the fixture, and this one points to a local
  // object. Both are put back at the end of the test, so that later tests do not use them.
  SetShareBackend(&accounts);
  SetEasySettingCommand({QM_UTIL_MEMORY, state.string(), std::to_string(getuid())});

  // The book as the save took it, with a server entry that the scan-folder wizard filled.
  CAdrData book;
  ASSERT_TRUE(Doc().GetCurrentBook(book));
  WORD id = 0;
  CAdrMemberAioServer server;
  // Finds the lowest server number in use; the loop stops as soon as id is set. If the book has no
  // server id stays 0, which the assertion below catches.
  for (WORD candidate = 1; candidate <= 32 && id == 0; ++candidate) {
    if (book.GetAioServer(candidate, &server) == ADR_OK) id = candidate;
  }
  ASSERT_NE(id, 0);
  CAdrShareData share;
  share.m_shareRequested = 1;
  share.m_createUser = 1;
  share.m_shareName = u"SCAN_DOC1$";
  share.m_folder = qm::Utf8ToUtf16(folder.string());
  share.m_loginName = u"QV_doc12345";
  share.m_password = u"Doc password1";
  // Ties the share data to the server entry it is stored with.
  share.m_linkedServerId = id;
  book.SetAioServer(&server, &share);
  // The document's own scan account carries the same login as the request, so that creating the
  // user is also noted there; its created flag is checked below.
  qmtest::DocAccess(Doc()).ScanAccount().login = u"QV_doc12345";

  Doc().ApplyShareSettings(&book);
  ASSERT_TRUE(qmtest::DocAccess(Doc()).Helper()) << "the document keeps its helper";
  // Read afresh from the file: the user and the share must have been written there, not merely be
  // known to an object in this process.
  qm::accounts::MemoryAccountBackend now;
  ASSERT_TRUE(now.LoadFromFile(state));
  EXPECT_EQ(now.PasswordOf("QV_doc12345"), "Doc password1");
  EXPECT_EQ(now.ShareUserOf("SCAN_DOC1$"), "QV_doc12345");
  EXPECT_EQ(qmtest::DocAccess(Doc()).ScanAccount().created, 1);
  CAdrShareData stored;
  // ApplyShareSettings works on the book it is given and marks the share as created there, so the
  // entry is read again from the same book.
  ASSERT_EQ(book.GetAioServer(id, &server, &stored), ADR_OK);
  EXPECT_EQ(stored.m_shareCreated, 1);
  EXPECT_EQ(Doc().History().GetShareListSize(), 1u);

  // The helper ends with the document.
  const pid_t helper = qmtest::DocAccess(Doc()).Helper()->Pid();
  m_app.reset();
  // Signal 0 delivers nothing and just asks whether the process exists. An ended child that nobody
  // has waited for would still count as existing, so this also shows that it was collected.
  EXPECT_NE(kill(helper, 0), 0);
  SetEasySettingCommand({});
  SetShareBackend(nullptr);
}

}  // namespace
