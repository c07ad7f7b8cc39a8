// The network search of the IP address dialog and the distribution dialog as a user meets
// them, with the real discovery library against Debian's snmpd on a loopback port, and the
// distribution of a book to simulated machines on loopback. Every search names 127.0.0.1
// (the settings' subnet), so no request leaves the computer.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AddressBook/dialogs/DlgDistribution.h"
#include "AddressBook/dialogs/IPAddrDlg.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrInputOutput.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/services/DiscoverySearch.h"
#include "AddressBook/settings/UserInfo.h"
#include "platform/base/Text.h"
#include "platform/ui/wx/WxText.h"
#include "platform/ui/wx/WxUiServices.h"
#include "support/DialogInput.h"
#include "support/ListInput.h"
#include "support/MachineSimProcess.h"
#include "support/MessageAnswers.h"
#include "support/ModalStepDriver.h"
#include "support/Screenshot.h"
#include "support/SnmpdProcess.h"
#include "support/TempRoot.h"

namespace {

using namespace std::chrono_literals;
using qm::ui::CTemplateDialog;
using Step = qmtest::ModalStepDriver::Step;

const char* const kAgentName = "Front Office MFP";
const char* const kAgentLocation = "2nd floor, copy room";

// Looks through the open top-level windows for a template dialog that is in its modal loop. The
// null result is a normal answer: the step conditions below poll with it until the dialog appears.
CTemplateDialog* Modal(UINT templateId) {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<CTemplateDialog*>(window);
    if (dialog && dialog->IsModal() && dialog->TemplateId() == templateId) return dialog;
  }
  return nullptr;
}

// Acts in the dialog `templateId` once it is the innermost modal dialog (`above` must
// have closed first); a failed check cancels the dialog so that the run ends.
Step In(UINT templateId, std::function<void(CTemplateDialog&)> act, UINT above = 0) {
  // A step is a name, a condition to wait for and an action. The condition refers to the dialog by
  // its template ID and looks it up afresh, because the dialog usually does not exist yet when the
  // steps are built.
  return {"dialog " + std::to_string(templateId),
          [templateId, above] { return Modal(templateId) != nullptr && (above == 0 || Modal(above) == nullptr); },
          [templateId, act = std::move(act)] {
            // Dereferenced without a check because the condition above has just found the dialog.
            CTemplateDialog& dialog = *Modal(templateId);
            act(dialog);
            // HasFailure covers the whole test so far, so a failure in an earlier step also closes
            // this dialog. The IsModal check is needed because the action may already have ended
            // the modal loop by pressing OK or Cancel.
            if (::testing::Test::HasFailure() && dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
          }};
}

// Waits until `ready` holds in the dialog `templateId`, then acts there.
Step When(std::string name, UINT templateId, std::function<bool(CTemplateDialog&)> ready,
          std::function<void(CTemplateDialog&)> act) {
  return {std::move(name),
          [templateId, ready = std::move(ready)] {
            // The dialog may be absent or already closed while this is polled, so the null check
            // comes before the caller's condition sees it.
            CTemplateDialog* dialog = Modal(templateId);
            return dialog != nullptr && ready(*dialog);
          },
          [templateId, act = std::move(act)] {
            CTemplateDialog& dialog = *Modal(templateId);
            act(dialog);
            if (::testing::Test::HasFailure() && dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
          }};
}

// Presses a button whose handler opens a modal window, after the current step.
void PressLater(CTemplateDialog& dialog, UINT id) {
  // A direct press would run the nested modal loop inside the step, which could then not return to
  // let the next step act in the new window. CallAfter queues the press for the event loop
  // instead; the dialog is captured by reference and must still exist when it runs.
  dialog.CallAfter([&dialog, id] { qmtest::Press(dialog, id); });
}

// Finds a control by its resource ID and checks that it really is of the class the test wants to
// drive.
template <class T>
T& ControlOf(const wxWindow& dialog, UINT id) {
  auto* control = dynamic_cast<T*>(qmtest::Control(dialog, id));
  EXPECT_NE(control, nullptr);
  return *control;
}
wxListCtrl& ListOf(const wxWindow& dialog, UINT id) { return ControlOf<wxListCtrl>(dialog, id); }
std::string Cell(const wxListCtrl& list, long row, int column) { return list.GetItemText(row, column).utf8_string(); }
// SetValue sends the text-changed event as typing does, so a handler in the dialog that follows
// the field runs as well.
void Type(const wxWindow& dialog, UINT id, const std::u16string& text) {
  ControlOf<wxTextCtrl>(dialog, id).SetValue(qm::ui::ToWx(text));
}
// Walks all rows and gives selection and focus to one. The mask names both states, so each other
// row loses both, whatever it had before.
void SelectOnly(wxListCtrl& list, long row) {
  for (long item = 0; item < list.GetItemCount(); ++item) {
    list.SetItemState(item, item == row ? wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED : 0,
                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
}
// Expected messages are read from the same string table the dialogs use, so a reworded resource
// does not break the comparison.
std::string AppText(UINT id) { return qm::ui::ToWx(LoadAppString(id)).utf8_string(); }
// UTF-8 strings let gtest print readable text when two lists of messages differ.
std::vector<std::string> Utf8(const std::vector<std::u16string>& texts) {
  std::vector<std::string> result;
  for (const std::u16string& text : texts) result.push_back(qm::ui::ToWx(text).utf8_string());
  return result;
}

// The commands a simulator started with "--log <folder>/requests.jsonl" was sent so far.
std::vector<std::string> LoggedCommands(const qmtest::MachineSimProcess& machine) {
  std::vector<std::string> commands;
  // If the log does not exist yet, the loop reads nothing and the result is empty, so a step
  // condition can poll this before the first request arrives.
  std::ifstream log(machine.Folder() / "requests.jsonl");
  for (std::string line; std::getline(log, line);) {
    // The false turns exceptions off: a line that is not complete JSON, such as one still being
    // written, becomes a discarded value, which is no object and is skipped.
    const nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
    // A request without a command is kept as an empty string, so the size of the result still
    // counts it.
    if (request.is_object()) commands.push_back(request.value("command", ""));
  }
  return commands;
}
// Picks out the commands that change a machine's book, told by their prefix. An empty result
// together with a non-empty LoggedCommands means the machine was contacted but not altered.
std::vector<std::string> LoggedWrites(const qmtest::MachineSimProcess& machine) {
  std::vector<std::string> writes;
  for (const std::string& command : LoggedCommands(machine)) {
    if (command.starts_with("write-") || command.starts_with("delete-")) writes.push_back(command);
  }
  return writes;
}

// The progress window of a machine operation, while one is shown.
wxDialog* ProgressWindow() {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    // Recognized by its title. Hidden windows stay in wxTopLevelWindows too, hence the IsShown
    // check.
    if (dialog && dialog->IsShown() && dialog->GetTitle() == "Please wait...") return dialog;
  }
  return nullptr;
}

// Holds what a discovery dialog needs around it: one snmpd shared by the whole suite, and for each
// test a program folder with the discovery library, settings that point at loopback, and a
// recorder for message boxes. A test changes the timeout or the discovery port before it starts a
// search, then hands its dialog and a list of steps to Run.
class DiscoveryDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Without snmpd the pointer stays null, which SetUp checks before it asks for a port. The
    // tests that use a silent port or simulated machines do not need the agent.
    if (!qmtest::SnmpdProcess::Installed()) return;
    s_agent = std::make_unique<qmtest::SnmpdProcess>(qmtest::SnmpdProcess::Agent{"public", kAgentName, kAgentLocation});
    // Adds the agent's own log to the failure, since the tests that follow would just show an
    // empty list.
    if (!s_agent->Start()) ADD_FAILURE() << "snmpd did not start:\n" << s_agent->Log();
  }
  // Ends the agent with the suite instead of leaving it to the destruction of statics at program
  // exit.
  static void TearDownTestSuite() { s_agent.reset(); }

  void SetUp() override {
    // Installed before a test builds its dialog, because the dialogs and their messages run on
    // these services.
    qm::ui::InstallServices(&m_services);
    // The library is copied to a temporary folder that then serves as the program folder, so the
    // search loads this build of it and nothing else lying beside the test program.
    std::filesystem::copy_file(QM_DISCOVERY_LIBRARY,
                               m_library.path() / std::filesystem::path(QM_DISCOVERY_LIBRARY).filename());
    SetProgramLibraryFolder(m_library.path());
    m_settings.SetSubnet(u"127.0.0.1");
    // Short, so that a search against the agent ends quickly. Tests that must act while a search
    // is running raise it to 8 or 60 seconds.
    m_settings.SetDiscoveryTimeOut(2);
    m_settings.SetCommunityName(u"public");
    // Set again for each test, because some tests redirect the port to a silent socket that is
    // gone once they end.
    if (s_agent) qmtest::SetDiscoveryPort(s_agent->Port());
  }
  void TearDown() override {
    // Undone here, before the members are destroyed: the library folder and the services belong to
    // the fixture, and the global settings must not point at them afterwards.
    SetProgramLibraryFolder({});
    qm::ui::InstallServices(nullptr);
  }
  void RequireAgent() {
    if (!qmtest::SnmpdProcess::Installed()) GTEST_SKIP() << "snmpd is not installed (scripts/install-deps installs it)";
  }

  // Queues the steps in order and opens the dialog inside the driver, so the steps act while
  // DoModal is running. The result is the code the dialog closed with. Steps may capture the
  // test's locals by reference, since they have no use after this returns.
  int Run(CTemplateDialog& dialog, std::vector<Step> steps) {
    qmtest::ModalStepDriver driver;
    for (Step& step : steps) driver.Then(std::move(step));
    return driver.RunSteps([&] { return dialog.DoModal(); });
  }

  // Static because SetUpTestSuite is static and runs once, before a fixture object exists.
  static std::unique_ptr<qmtest::SnmpdProcess> s_agent;
  qm::test::TempRoot m_root;
  qm::test::TempDir m_library{"qm-program-"};
  qm::ui::WxUiServices m_services;
  // Dialogs receive a pointer to this, so it has to outlive them; each dialog is a local of the
  // test and goes first.
  CUserInfo m_settings;
  // Takes the place of the user at message boxes: it records their texts and gives the answers
  // queued with Answer.
  qmtest::MessageAnswers m_messages;
};
// The definition that the static member needs; it stays null until the suite is set up.
std::unique_ptr<qmtest::SnmpdProcess> DiscoveryDialogsTest::s_agent;

// Follows one address from the network to the caller: the search fills the list, activating the
// row copies its address into the text field, and OK returns that field through GetIPAddress.
TEST_F(DiscoveryDialogsTest, TheAddressDialogsSearchListsTheAgentAndADoubleClickTakesItsAddress) {
  RequireAgent();
  CIPAddrDlg dialog(nullptr, &m_settings);
  const int result = Run(
      dialog,
      {In(IDD_IP_ADDRESS, [](CTemplateDialog& shown) { qmtest::ClickCheck(shown, IDC_IP_SEARCH_ALL, true); }),
       When("search ended", IDD_IP_ADDRESS,
            [](CTemplateDialog& shown) {
              // The check box is also enabled before the search has begun, so being enabled is not
              // enough. The row count shows that a result has come in.
              return shown.GetDlgItem(IDC_IP_SEARCH_ALL)->IsEnabled() &&
                     ListOf(shown, IDC_IP_FOUND_LIST).GetItemCount() > 0;
            },
            [](CTemplateDialog& shown) {
              wxListCtrl& list = ListOf(shown, IDC_IP_FOUND_LIST);
              // ASSERT leaves just this lambda; the step around it then sees the failure and
              // cancels the dialog, so DoModal returns.
              ASSERT_EQ(list.GetItemCount(), 1);
              EXPECT_EQ(Cell(list, 0, 0), kAgentName);
              EXPECT_EQ(Cell(list, 0, 1), kAgentLocation);
              EXPECT_EQ(Cell(list, 0, 2), "127.0.0.1");
              EXPECT_TRUE(qmtest::SaveScreenshot(shown, "CIPAddrDlg-search"));
              // A double click is imitated by sending the list its activation event, with the row
              // index and sender filled in as a real one would have.
              wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, list.GetId());
              event.SetEventObject(&list);
              event.m_itemIndex = 0;
              list.GetEventHandler()->ProcessEvent(event);
              // ProcessEvent runs the handler before it returns, so the field can be checked
              // straight away.
              EXPECT_EQ(ControlOf<wxTextCtrl>(shown, IDC_IP_ADDRESS).GetValue(), "127.0.0.1");
              qmtest::Press(shown, qm::ui::IDOK);
            })});
  EXPECT_EQ(result, qm::ui::IDOK);
  EXPECT_EQ(dialog.GetIPAddress(), u"127.0.0.1");
  // The whole path must run without a message box.
  EXPECT_TRUE(m_messages.Texts().empty());
}

// A search that waits for an agent that never answers: the dialog's Cancel or Close stops
// it at once, and the dialog holds no worker once it has closed.
TEST_F(DiscoveryDialogsTest, ClosingADialogDuringASearchStopsItAndLeavesNoThread) {
  // Far longer than the limit checked below, so a search that ends in time was stopped and did not
  // simply run out.
  m_settings.SetDiscoveryTimeOut(60);
  for (const bool distribution : {false, true}) {
    SCOPED_TRACE(distribution ? "distribution dialog" : "address dialog");
    // Declared before the dialog, so it is destroyed after it and the port stays occupied while a
    // worker may still be sending to it.
    const qmtest::SilentUdpPort silent;
    qmtest::SetDiscoveryPort(silent.Port());
    std::unique_ptr<CTemplateDialog> dialog;
    // Hides which of the two dialogs is under test. The lambdas keep a raw pointer, valid as long
    // as the unique_ptr above holds the dialog, and that includes the check after the dialog has
    // closed.
    std::function<bool()> searching;
    if (distribution) {
      auto* shown = new CDlgDistribution(nullptr, nullptr, &m_settings, nullptr);
      dialog.reset(shown);
      searching = [shown] { return shown->IsSearching(); };
    } else {
      auto* shown = new CIPAddrDlg(nullptr, &m_settings);
      dialog.reset(shown);
      searching = [shown] { return shown->IsSearching(); };
    }
    // A first value only; the second step sets it again right before Cancel, so the time to open
    // the dialog and start the search is not measured.
    auto start = std::chrono::steady_clock::now();
    const UINT templateId = distribution ? IDD_DISTRIBUTION : IDD_IP_ADDRESS;
    // The second step waits for a request at the silent port, which proves the worker is really
    // inside a network wait. It asks with a wait of 0 ms because a blocking wait would hold up the
    // event loop.
    const std::vector<Step> steps = {
        In(templateId,
           [&](CTemplateDialog& shown) {
             // Opening the dialog must not start a search by itself.
             EXPECT_FALSE(searching());
             if (distribution) {
               qmtest::Press(shown, IDC_DIST_SEARCH);
             } else {
               qmtest::ClickCheck(shown, IDC_IP_SEARCH_ALL, true);
             }
           }),
        When("searching", templateId, [&](CTemplateDialog&) { return silent.WaitForRequest(0ms); },
             [&](CTemplateDialog& shown) {
               // While the search runs, the controls that could start another one, or add a row by
               // hand, are locked.
               if (distribution) {
                 EXPECT_FALSE(shown.GetDlgItem(IDC_DIST_SEARCH)->IsEnabled());
                 EXPECT_FALSE(shown.GetDlgItem(IDC_DIST_ADD_ADDRESS)->IsEnabled());
                 EXPECT_TRUE(qmtest::SaveScreenshot(shown, "CDlgDistribution-search"));
               } else {
                 EXPECT_FALSE(shown.GetDlgItem(IDC_IP_SEARCH_ALL)->IsEnabled());
               }
               // Checked before Cancel; without it the check for a stopped worker at the end would
               // also pass if no search had ever run.
               EXPECT_TRUE(searching());
               start = std::chrono::steady_clock::now();
               qmtest::Press(shown, qm::ui::IDCANCEL);
             })};
    EXPECT_EQ(Run(*dialog, steps), qm::ui::IDCANCEL);
    // A pass alone would wait 15 s, a device 60 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    // The worker was joined when the dialog closed, not left to end on its own.
    EXPECT_FALSE(searching());
  }
}

TEST_F(DiscoveryDialogsTest, EnterDuringADistributionSearchStopsItAndKeepsTheDialogOpen) {
  const qmtest::SilentUdpPort silent;
  qmtest::SetDiscoveryPort(silent.Port());
  // The long timeout makes sure it is the key, not the end of the search, that stops the worker.
  m_settings.SetDiscoveryTimeOut(60);
  CDlgDistribution dialog(nullptr, nullptr, &m_settings, nullptr);
  const int result = Run(
      dialog, {In(IDD_DISTRIBUTION, [](CTemplateDialog& shown) { qmtest::Press(shown, IDC_DIST_SEARCH); }),
               When("searching", IDD_DISTRIBUTION, [&](CTemplateDialog&) { return silent.WaitForRequest(0ms); },
                    [&](CTemplateDialog& shown) {
                      // The checks follow in the same step without returning to the event loop, so
                      // the search must have stopped, and Search be enabled again, by the time the
                      // key press has been handled.
                      qmtest::PressKey(shown, WXK_RETURN);
                      EXPECT_TRUE(shown.IsModal());
                      EXPECT_FALSE(dialog.IsSearching());
                      EXPECT_TRUE(shown.GetDlgItem(IDC_DIST_SEARCH)->IsEnabled());
                      qmtest::Press(shown, qm::ui::IDCANCEL);
                    })});
  EXPECT_EQ(result, qm::ui::IDCANCEL);
}

// OK stops the search before it judges the address. A refused address therefore leaves an idle
// dialog that can search again, and a valid one then closes it.
TEST_F(DiscoveryDialogsTest, OkWithABadAddressDuringASearchStopsItAndKeepsTheAddressDialogOpen) {
  const qmtest::SilentUdpPort silent;
  qmtest::SetDiscoveryPort(silent.Port());
  m_settings.SetDiscoveryTimeOut(60);
  CIPAddrDlg dialog(nullptr, &m_settings);
  const int result = Run(
      dialog,
      {In(IDD_IP_ADDRESS, [](CTemplateDialog& shown) { qmtest::ClickCheck(shown, IDC_IP_SEARCH_ALL, true); }),
       When("searching", IDD_IP_ADDRESS, [&](CTemplateDialog&) { return silent.WaitForRequest(0ms); },
            [&](CTemplateDialog& shown) {
              // Three parts instead of four, so this is no IPv4 address.
              Type(shown, IDC_IP_ADDRESS, u"10.0.0");
              qmtest::Press(shown, qm::ui::IDOK);
              EXPECT_TRUE(shown.IsModal());
              EXPECT_EQ(Utf8(m_messages.Texts()), std::vector<std::string>{AppText(IDS_INVALID_IP_ADDRESS)});
              // The search has stopped: it can be started again.
              EXPECT_TRUE(shown.GetDlgItem(IDC_IP_SEARCH_ALL)->IsEnabled());
              EXPECT_TRUE(shown.GetDlgItem(IDC_IP_SEARCH_AGAIN)->IsEnabled());
              // The first message is not cleared, and nothing is queued for a second one: this
              // address is accepted.
              Type(shown, IDC_IP_ADDRESS, u"fe80::1");
              qmtest::Press(shown, qm::ui::IDOK);
            })});
  EXPECT_EQ(result, qm::ui::IDOK);
  // An IPv6 address comes back in brackets, fe80::1 as [fe80::1], though it was typed without
  // them.
  EXPECT_EQ(dialog.GetIPAddress(), u"[fe80::1]");
}

// A new search rebuilds the list, yet a row added by hand keeps its address, password and tick and
// is placed after the machines found.
TEST_F(DiscoveryDialogsTest, ADistributionSearchListsTheAgentAndBringsBackTheRowsAddedByAddress) {
  RequireAgent();
  CDlgDistribution dialog(nullptr, nullptr, &m_settings, nullptr);
  const int result = Run(
      dialog,
      {In(IDD_DISTRIBUTION,
          [&](CTemplateDialog& shown) {
            // Added directly through the dialog's method, which spares this test the separate
            // window for entering an address.
            dialog.AddManualRow(u"10.0.0.9");
            wxListCtrl& list = ListOf(shown, IDC_DIST_LIST);
            list.CheckItem(0, true);
            SelectOnly(list, 0);
            Type(shown, IDC_DIST_PASSWORD, u"0000");
            // The tick goes through the Settings group as well, since Apply writes both the
            // password and this check box to the selected row. Leaving the box clear could remove
            // the tick set above.
            qmtest::ClickCheck(shown, IDC_DIST_TICK_SELECTED, true);
            qmtest::Press(shown, IDC_DIST_APPLY);
            qmtest::Press(shown, IDC_DIST_SEARCH);
          }),
       When("search ended", IDD_DISTRIBUTION,
            [&](CTemplateDialog& shown) {
              // Two rows are expected: the agent and the address added by hand. Waiting for both
              // conditions avoids judging the list while it is still being filled.
              return !dialog.IsSearching() && ListOf(shown, IDC_DIST_LIST).GetItemCount() == 2;
            },
            [&](CTemplateDialog& shown) {
              wxListCtrl& list = ListOf(shown, IDC_DIST_LIST);
              EXPECT_EQ(Cell(list, 0, 0), kAgentName);
              EXPECT_EQ(Cell(list, 0, 1), "127.0.0.1");
              // A machine that was just found starts without a tick, so nothing is sent to it
              // unless the user chooses it.
              EXPECT_FALSE(list.IsItemChecked(0));
              // No agent answered for this address, so its name stays empty.
              EXPECT_EQ(Cell(list, 1, 0), "");
              EXPECT_EQ(Cell(list, 1, 1), "10.0.0.9");
              EXPECT_EQ(Cell(list, 1, 2), "****");  // a password of four zeros is a password
              EXPECT_TRUE(list.IsItemChecked(1));
              EXPECT_TRUE(shown.GetDlgItem(IDC_DIST_SEND)->IsEnabled());
              qmtest::Press(shown, qm::ui::IDCANCEL);
            })});
  EXPECT_EQ(result, qm::ui::IDCANCEL);
}

// While a search runs, the machines it has found so far can be chosen: the Settings group
// and Apply follow the selection and Send the ticks; only adding by address and a second
// search wait for the search to end.
TEST_F(DiscoveryDialogsTest, DuringASearchTheSettingsApplyAndSendFollowTheFoundMachines) {
  RequireAgent();
  // Each pass takes 2 s, so the search is still running after the first pass's report.
  m_settings.SetDiscoveryTimeOut(8);
  CDlgDistribution dialog(nullptr, nullptr, &m_settings, nullptr);
  // The controls of the Settings group, which are expected to be enabled and disabled together.
  const UINT settings[] = {IDC_DIST_SETTINGS_GROUP, IDC_DIST_TICK_SELECTED, IDC_DIST_PASSWORD_LABEL,
                           IDC_DIST_PASSWORD, IDC_DIST_APPLY};
  const int result = Run(
      dialog,
      {In(IDD_DISTRIBUTION, [](CTemplateDialog& shown) { qmtest::Press(shown, IDC_DIST_SEARCH); }),
       When("found while searching", IDD_DISTRIBUTION,
            [&](CTemplateDialog& shown) {
              // Aims at the time between the first result and the end of the search; the dialog
              // must still be searching when the row is there.
              return dialog.IsSearching() && ListOf(shown, IDC_DIST_LIST).GetItemCount() == 1;
            },
            [&](CTemplateDialog& shown) {
              wxListCtrl& list = ListOf(shown, IDC_DIST_LIST);
              // The ID is added to the message because a failure inside the loop would not show
              // which control was wrong.
              for (UINT id : settings) EXPECT_FALSE(shown.GetDlgItem(id)->IsEnabled()) << id;
              EXPECT_FALSE(shown.GetDlgItem(IDC_DIST_SEND)->IsEnabled());
              // Selection and tick are separate: selecting the row opens the Settings group, but
              // Send stays off until a row is ticked.
              SelectOnly(list, 0);
              for (UINT id : settings) EXPECT_TRUE(shown.GetDlgItem(id)->IsEnabled()) << id;
              EXPECT_FALSE(shown.GetDlgItem(IDC_DIST_SEND)->IsEnabled());
              // A password and a tick given through the Settings group.
              Type(shown, IDC_DIST_PASSWORD, u"1357");
              // Nothing reaches the row until Apply is pressed, which is why the cell and the tick
              // are checked after it.
              qmtest::ClickCheck(shown, IDC_DIST_TICK_SELECTED, true);
              qmtest::Press(shown, IDC_DIST_APPLY);
              EXPECT_EQ(Cell(list, 0, 2), "****");
              EXPECT_TRUE(list.IsItemChecked(0));
              EXPECT_TRUE(shown.GetDlgItem(IDC_DIST_SEND)->IsEnabled());
              // Still searching: neither another search nor adding by address.
              EXPECT_TRUE(dialog.IsSearching());
              EXPECT_FALSE(shown.GetDlgItem(IDC_DIST_SEARCH)->IsEnabled());
              EXPECT_FALSE(shown.GetDlgItem(IDC_DIST_ADD_ADDRESS)->IsEnabled());
              EXPECT_TRUE(qmtest::SaveScreenshot(shown, "CDlgDistribution-search-choose"));
              // The reverse path, one condition at a time: removing the tick turns Send off while
              // the row is still selected, and removing the selection then turns the Settings
              // group off.
              list.CheckItem(0, false);
              EXPECT_FALSE(shown.GetDlgItem(IDC_DIST_SEND)->IsEnabled());
              list.SetItemState(0, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
              for (UINT id : settings) EXPECT_FALSE(shown.GetDlgItem(id)->IsEnabled()) << id;
            }),
       When("search ended", IDD_DISTRIBUTION, [&](CTemplateDialog&) { return !dialog.IsSearching(); },
            [&](CTemplateDialog& shown) {
              // The end of the search gives back the two buttons it had locked. The Settings group
              // stays disabled because the selection was cleared in the step before.
              EXPECT_TRUE(shown.GetDlgItem(IDC_DIST_SEARCH)->IsEnabled());
              EXPECT_TRUE(shown.GetDlgItem(IDC_DIST_ADD_ADDRESS)->IsEnabled());
              for (UINT id : settings) EXPECT_FALSE(shown.GetDlgItem(id)->IsEnabled()) << id;
              qmtest::Press(shown, qm::ui::IDCANCEL);
            })});
  EXPECT_EQ(result, qm::ui::IDCANCEL);
}

TEST_F(DiscoveryDialogsTest, AddressesAndPasswordsAreCheckedBeforeTheyAreTaken) {
  CDlgDistribution dialog(nullptr, nullptr, &m_settings, nullptr);
  const int result = Run(
      dialog,
      {In(IDD_DISTRIBUTION,
          [&](CTemplateDialog& shown) {
            // Gives the duplicate check in the next window a row to collide with.
            dialog.AddManualRow(u"FE80::1");
            // Deferred because the button opens another modal dialog, in which the next step has
            // to act.
            PressLater(shown, IDC_DIST_ADD_ADDRESS);
          }),
       In(IDD_DIST_ADD_ADDRESS,
          [&](CTemplateDialog& shown) {
            // Each entry is refused for its own reason: 300 is above the 255 an IPv4 part can
            // hold, and FE80::1 is already in the list.
            const struct {
              std::u16string typed;
              UINT message;
            } refused[] = {{u"10.0.0.300", IDS_INVALID_IP_ADDRESS}, {u"FE80::1", IDS_DIST_SAME_ADDRESS}};
            for (const auto& c : refused) {
              // Cleared for each case, so the comparison below proves that exactly one message,
              // the right one, was shown.
              m_messages.Clear();
              Type(shown, IDC_DIST_NEW_ADDRESS, c.typed);
              qmtest::Press(shown, qm::ui::IDOK);
              // A refused address keeps the window open, which lets the loop type the next one
              // into the same dialog.
              EXPECT_TRUE(shown.IsModal());
              EXPECT_EQ(Utf8(m_messages.Texts()), std::vector<std::string>{AppText(c.message)});
            }
            EXPECT_TRUE(qmtest::SaveScreenshot(shown, "CDlgDistAddAddress"));
            // The same letters only: another letter case is another address.
            Type(shown, IDC_DIST_NEW_ADDRESS, u"fe80::1");
            qmtest::Press(shown, qm::ui::IDOK);
          }),
       In(
           IDD_DISTRIBUTION,
           [&](CTemplateDialog& shown) {
             // The distribution dialog counts as modal even while the window for a new address
             // lies above it. This step therefore names that window as one that must have closed,
             // or it would act too early.
             wxListCtrl& list = ListOf(shown, IDC_DIST_LIST);
             ASSERT_EQ(list.GetItemCount(), 2);
             EXPECT_EQ(Cell(list, 1, 1), "fe80::1");
             EXPECT_FALSE(list.IsItemChecked(1));
             SelectOnly(list, 1);
             // Apply follows the selection and Send the ticks, and the new row is selected but not
             // ticked.
             EXPECT_TRUE(shown.GetDlgItem(IDC_DIST_APPLY)->IsEnabled());
             EXPECT_FALSE(shown.GetDlgItem(IDC_DIST_SEND)->IsEnabled());
             m_messages.Clear();
             // Two digits are too few: the message appears and the row's password cell stays
             // empty, so a refused password is not stored in part.
             Type(shown, IDC_DIST_PASSWORD, u"12");
             qmtest::Press(shown, IDC_DIST_APPLY);
             EXPECT_EQ(Utf8(m_messages.Texts()), std::vector<std::string>{AppText(IDS_ENTER_FOUR_DIGITS)});
             EXPECT_EQ(Cell(list, 1, 2), "");
             Type(shown, IDC_DIST_PASSWORD, u"1234");
             qmtest::Press(shown, IDC_DIST_APPLY);
             EXPECT_EQ(Cell(list, 1, 2), "****");
             // Moving to the other row and back makes the dialog load the password from the row
             // again. The list shows it as stars, but the field gets the digits that were stored.
             SelectOnly(list, 0);
             SelectOnly(list, 1);
             EXPECT_EQ(ControlOf<wxTextCtrl>(shown, IDC_DIST_PASSWORD).GetValue(), "1234");
             qmtest::Press(shown, qm::ui::IDCANCEL);
           },
           IDD_DIST_ADD_ADDRESS)});
  EXPECT_EQ(result, qm::ui::IDCANCEL);
}

// Fills the list with one row more than may be ticked, then uses the one row left unticked to
// follow the rows through both sorts.
TEST_F(DiscoveryDialogsTest, AtMostOneHundredMachinesAreTickedAndColumnsSortBothWays) {
  CDlgDistribution dialog(nullptr, nullptr, &m_settings, nullptr);
  const int result = Run(dialog, {In(IDD_DISTRIBUTION, [&](CTemplateDialog& shown) {
                           wxListCtrl& list = ListOf(shown, IDC_DIST_LIST);
                           for (int i = 1; i <= 101; ++i) dialog.AddManualRow(qm::Format(u"10.0.1.%d", i));
                           // Rows 0 to 99 make exactly 100 ticks, which is still allowed and must
                           // not bring up a message.
                           for (long row = 0; row < 100; ++row) list.CheckItem(row, true);
                           EXPECT_TRUE(m_messages.Texts().empty());
                           list.CheckItem(100, true);
                           EXPECT_FALSE(list.IsItemChecked(100));
                           EXPECT_EQ(Utf8(m_messages.Texts()), std::vector<std::string>{AppText(IDS_DATA_LIMIT_EXCEEDED)});

                           // Addresses sort as text: ascending, then the other way on a second click.
                           qmtest::ClickColumn(list, 1);
                           // Compared character by character, .1 comes before .10 and .10 before
                           // .100, since a shorter text precedes a longer one that begins with it;
                           // .2 comes much later.
                           EXPECT_EQ(Cell(list, 0, 1), "10.0.1.1");
                           EXPECT_EQ(Cell(list, 1, 1), "10.0.1.10");
                           EXPECT_EQ(Cell(list, 2, 1), "10.0.1.100");
                           // Kept from before the second click, so the arrow of column 1 can be
                           // compared with the one that replaces it.
                           const std::vector<int> ascending = selecttest::HeaderImages(list);
                           qmtest::ClickColumn(list, 1);
                           // Descending text order starts with .99 and not .101, because the first
                           // character that differs is 9 against 1.
                           EXPECT_EQ(Cell(list, 0, 1), "10.0.1.99");
                           EXPECT_NE(selecttest::HeaderImages(list)[1], ascending[1]);
                           // -1 means no image: column 0 shows no arrow while column 1 is the
                           // sorted one.
                           EXPECT_EQ(ascending[0], -1);
                           // The rows keep their ticks while they move.
                           for (long row = 0; row < list.GetItemCount(); ++row) {
                             // Ticks are checked by address and not by row number, because the
                             // sorts have moved the rows. A tick that stayed at its position would
                             // show up here.
                             EXPECT_EQ(list.IsItemChecked(row), Cell(list, row, 1) != "10.0.1.101") << row;
                           }
                           qmtest::Press(shown, qm::ui::IDCANCEL);
                         })});
  EXPECT_EQ(result, qm::ui::IDCANCEL);
}

// The columns sized from their texts show them whole: the list keeps 8 px of a column
// beside a cell's text and 4 px on either side of a title, and cuts a longer text.
void ExpectWholeTexts(wxListCtrl& list, std::initializer_list<int> columns) {
  for (const int column : columns) {
    wxListItem header;
    // GetColumn fills in just the parts named in the mask, so without this the title would come
    // back empty.
    header.SetMask(wxLIST_MASK_TEXT);
    list.GetColumn(column, header);
    const int width = list.GetColumnWidth(column);
    // The 8 is the two margins of 4 px: a title 60 px wide needs a column of at least 68 px.
    EXPECT_GE(width, list.GetTextExtent(header.GetText()).GetWidth() + 8) << header.GetText().utf8_string();
    for (long row = 0; row < list.GetItemCount(); ++row) {
      const wxString cell = list.GetItemText(row, column);
      EXPECT_GE(width, list.GetTextExtent(cell).GetWidth() + 8) << cell.utf8_string();
    }
  }
}

// The sample book goes to three machines: one reachable, one that does not answer, and one
// with a panel lock whose password the row carries.
TEST_F(DiscoveryDialogsTest, DistributionSendsTheBookToEveryTickedMachineAndShowsEachResult) {
  // Four roles: this simulator supplies the sample book, two others receive it, and an address
  // without a machine behind it gives the failed connection.
  qmtest::MachineSimProcess source("qm-dist-source-", false);
  source.Start({"--control", "--no-sti", "--book", QM_FIXTURES "/../../tools/machine-sim/samples/office.json"});
  qmtest::MachineSimProcess open("qm-dist-open-", false);
  open.Start({"--control", "--no-sti"});
  qmtest::MachineSimProcess locked("qm-dist-locked-", false);
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the simulator is started with it.
  std::ofstream(locked.Folder() / "book.json") << R"({"locks": {"panel": 2468}})";
  locked.Start({"--control", "--no-sti", "--book", (locked.Folder() / "book.json").string()});
  ASSERT_TRUE(source.Running() && open.Running() && locked.Running());

  CAdrInputOutput io;
  // Zero means success. The book is read from the simulator over the same interface that later
  // sends it.
  ASSERT_EQ(io.SetDestinationDevice(1, source.Address()), 0u);
  CAdrData book;
  ASSERT_EQ(io.ReadMachineBook(&book), ADRIO_OK);
  // With an empty book the comparison at the end could pass although nothing was sent.
  ASSERT_GT(book.GetCount(ADRKIND_AIOCONTACT), 0u);

  CDlgDistribution dialog(nullptr, &book, &m_settings, &io);
  // Port 1 on loopback, where no simulator listens, so the connection fails without a long wait.
  const std::u16string unreachable = u"127.0.0.1:1";
  const int result = Run(
      dialog,
      {In(IDD_DISTRIBUTION,
          [&](CTemplateDialog& shown) {
            // The order fixes the row numbers used below: 0 is open, 1 unreachable, 2 locked.
            for (const std::u16string& address : {open.Address(), unreachable, locked.Address()}) {
              dialog.AddManualRow(address);
            }
            wxListCtrl& list = ListOf(shown, IDC_DIST_LIST);
            // The locked machine gets its password and its tick together through Apply; the other
            // two rows need just a tick.
            SelectOnly(list, 2);
            Type(shown, IDC_DIST_PASSWORD, u"2468");
            qmtest::ClickCheck(shown, IDC_DIST_TICK_SELECTED, true);
            qmtest::Press(shown, IDC_DIST_APPLY);
            list.CheckItem(0, true);
            list.CheckItem(1, true);
            EXPECT_TRUE(shown.GetDlgItem(IDC_DIST_SEND)->IsEnabled());
            // Both answers are queued before the send starts and are used in order: Yes to the
            // question whether to send, OK to the closing summary.
            m_messages.Answer(wxID_YES);
            m_messages.Answer(wxID_OK);
            // The send shows windows of its own, so it must run after this step has returned.
            PressLater(shown, IDC_DIST_SEND);
          }),
       When("sent", IDD_DISTRIBUTION,
            [](CTemplateDialog& shown) { return !ListOf(shown, IDC_DIST_LIST).GetItemText(0, 3).empty(); },
            [&](CTemplateDialog& shown) {
              wxListCtrl& list = ListOf(shown, IDC_DIST_LIST);
              // The failure in the middle row must not end the run: the machine after it is still
              // served.
              EXPECT_EQ(Cell(list, 0, 3), AppText(IDS_DIST_SUCCESSFUL));
              EXPECT_EQ(Cell(list, 1, 3), AppText(IDS_DIST_CONNECTION_ERROR));
              EXPECT_EQ(Cell(list, 2, 3), AppText(IDS_DIST_SUCCESSFUL));
              EXPECT_EQ(Cell(list, 2, 2), "****");
              // Only the machine that failed stays ticked, so a second send goes to it alone.
              EXPECT_FALSE(list.IsItemChecked(0));
              EXPECT_TRUE(list.IsItemChecked(1));
              EXPECT_FALSE(list.IsItemChecked(2));
              EXPECT_TRUE(shown.GetDlgItem(IDC_DIST_SEND)->IsEnabled());
              // The addresses with their ports and the results whole.
              ExpectWholeTexts(list, {1, 3});
              EXPECT_TRUE(qmtest::SaveScreenshot(shown, "CDlgDistribution"));
              qmtest::Press(shown, qm::ui::IDCANCEL);
            })});
  EXPECT_EQ(result, qm::ui::IDCANCEL);
  // The exact list also proves the order, the question before the summary, and that no further
  // message was shown.
  EXPECT_EQ(Utf8(m_messages.Texts()),
            (std::vector<std::string>{"The address book will be sent to 3 device(s).  Are you sure?",
                                      AppText(IDS_DIST_SOME_FAILED)}));

  // Both reachable machines now hold the book that was sent.
  nlohmann::json sent = nlohmann::json::parse(source.Control("dump").substr(3));
  for (qmtest::MachineSimProcess* machine : {&open, &locked}) {
    const std::string answer = machine->Control("dump");
    // Checked before parsing, so an error answer is printed as it is instead of failing as
    // malformed JSON.
    ASSERT_EQ(answer.rfind("ok ", 0), 0u) << answer;
    nlohmann::json received = nlohmann::json::parse(answer.substr(3));
    // Just the parts that make up the address book are compared. The machines differ elsewhere,
    // for example in the panel lock.
    for (const char* kind : {"contacts", "emailGroups", "faxGroups", "servers", "subject", "body"}) {
      EXPECT_EQ(received[kind], sent[kind]) << kind;
    }
  }
}

// A send to three machines that the user stops once the first has been written: the second
// is slow to answer, the third must hear nothing. The first machine's write is not cut
// short, the run stops before the next machine is written, and the user is told which
// machines took the book.
TEST_F(DiscoveryDialogsTest, CancelAfterTheFirstMachineStopsTheSendBeforeTheNext) {
  qmtest::MachineSimProcess source("qm-dist-source-", false);
  source.Start({"--control", "--no-sti", "--book", QM_FIXTURES "/../../tools/machine-sim/samples/office.json"});
  qmtest::MachineSimProcess first("qm-dist-first-", false);
  // The request log lets the test see, while the send is running, how far it has come with this
  // machine.
  first.Start({"--control", "--no-sti", "--log", (first.Folder() / "requests.jsonl").string()});
  qmtest::MachineSimProcess slow("qm-dist-slow-", false);
  // The second machine holds its first answer for 3 s: long enough to press Cancel then.
  slow.Start({"--control", "--no-sti", "--log", (slow.Folder() / "requests.jsonl").string(), "--fault",
              "delay=3000"});
  // Never meant to be contacted; its log must still be empty at the end.
  qmtest::MachineSimProcess third("qm-dist-third-", false);
  third.Start({"--control", "--no-sti", "--log", (third.Folder() / "requests.jsonl").string()});
  ASSERT_TRUE(source.Running() && first.Running() && slow.Running() && third.Running());

  CAdrInputOutput io;
  ASSERT_EQ(io.SetDestinationDevice(1, source.Address()), 0u);
  CAdrData book;
  ASSERT_EQ(io.ReadMachineBook(&book), ADRIO_OK);

  CDlgDistribution dialog(nullptr, &book, &m_settings, &io);
  const int result = Run(
      dialog,
      {In(IDD_DISTRIBUTION,
          [&](CTemplateDialog& shown) {
            for (const std::u16string& address : {first.Address(), slow.Address(), third.Address()}) {
              dialog.AddManualRow(address);
            }
            wxListCtrl& list = ListOf(shown, IDC_DIST_LIST);
            // The run takes the rows from top to bottom: first, slow, third.
            for (long row = 0; row < 3; ++row) list.CheckItem(row, true);
            // Yes starts the send and OK closes the summary. The press on Cancel is made by a step
            // of its own and needs no queued answer.
            m_messages.Answer(wxID_YES);
            m_messages.Answer(wxID_OK);
            PressLater(shown, IDC_DIST_SEND);
          }),
       // Cancel is looked for while the second machine holds its first answer; should it
       // not come, the step acts once that answer is in, and the run goes on to its end.
       {"first machine written, the next one reached",
        [&] {
          // This step is written out, without In or When, because the progress window is found by
          // its title and not by a template ID.
          const wxDialog* progress = ProgressWindow();
          const wxWindow* cancel = progress ? progress->FindWindow(wxID_CANCEL) : nullptr;
          // Read once, so both halves of the condition below judge the same number of requests.
          const std::size_t reached = LoggedCommands(slow).size();
          // Two ways to become ready: one request means the slow machine is holding its answer and
          // Cancel can be pressed, while two or more mean that moment has passed, and the action
          // then reports the missing button instead of waiting on.
          return progress && !LoggedWrites(first).empty() &&
                 (reached >= 2 || (reached == 1 && cancel && cancel->IsEnabled()));
        },
        [&] {
          wxDialog& progress = *ProgressWindow();
          const wxWindow* cancel = progress.FindWindow(wxID_CANCEL);
          // If the button is not there, just this action ends; the send goes on and the next step
          // still closes the dialog.
          ASSERT_TRUE(cancel && cancel->IsEnabled()) << "Cancel is not offered once the first machine is written";
          qmtest::Press(progress, qm::ui::IDCANCEL);
          // Taken right after the press, to show the window while the cancellation is pending.
          EXPECT_TRUE(qmtest::SaveScreenshot(progress, "CProgressDlg-distribution-canceling"));
        }},
       When("sent", IDD_DISTRIBUTION,
            [](CTemplateDialog& shown) { return !ListOf(shown, IDC_DIST_LIST).GetItemText(0, 3).empty(); },
            [&](CTemplateDialog& shown) {
              wxListCtrl& list = ListOf(shown, IDC_DIST_LIST);
              EXPECT_EQ(Cell(list, 0, 3), AppText(IDS_DIST_SUCCESSFUL));
              // The slow machine had already been contacted but not written, so it is reported as
              // canceled, the same as the one never reached.
              EXPECT_EQ(Cell(list, 1, 3), AppText(IDS_DIST_CANCELED));
              EXPECT_EQ(Cell(list, 2, 3), AppText(IDS_DIST_CANCELED));
              // The machines not written stay ticked for the next send.
              EXPECT_FALSE(list.IsItemChecked(0));
              EXPECT_TRUE(list.IsItemChecked(1));
              EXPECT_TRUE(list.IsItemChecked(2));
              // The addresses and "Process canceled." whole.
              ExpectWholeTexts(list, {1, 3});
              EXPECT_TRUE(qmtest::SaveScreenshot(shown, "CDlgDistribution-canceled"));
              qmtest::Press(shown, qm::ui::IDCANCEL);
            })});
  EXPECT_EQ(result, qm::ui::IDCANCEL);
  // The summary counts the machines that were written, 1 of 3, and not those that were merely
  // contacted.
  EXPECT_EQ(Utf8(m_messages.Texts()),
            (std::vector<std::string>{"The address book will be sent to 3 device(s).  Are you sure?",
                                      "Sending was canceled. The address book was sent to 1 of 3 device(s). See "
                                      "Status column in the list."}));

  // The first machine got the whole book; the slow one was reached but not written; the
  // third heard nothing.
  const nlohmann::json sent = nlohmann::json::parse(source.Control("dump").substr(3));
  // A cancellation must not leave half a book behind, so the first machine's content is compared
  // with the source part by part.
  const nlohmann::json received = nlohmann::json::parse(first.Control("dump").substr(3));
  for (const char* kind : {"contacts", "emailGroups", "faxGroups", "servers", "subject", "body"}) {
    EXPECT_EQ(received[kind], sent[kind]) << kind;
  }
  // The two checks belong together: the slow machine did receive a request, which shows the
  // cancellation came during its turn, yet none that writes or deletes.
  EXPECT_FALSE(LoggedCommands(slow).empty());
  EXPECT_TRUE(LoggedWrites(slow).empty());
  EXPECT_TRUE(LoggedCommands(third).empty());
}

}  // namespace
