// The connection method, IP address and Search Criteria dialogs as a user meets them:
// each is run modally and driven through its controls, message boxes are answered and
// recorded, and what the caller gets back (or what the settings hold) is checked. The
// network search has no discovery library here, so no search sends anything.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "AddressBook/dialogs/DlgConfiguration.h"
#include "AddressBook/dialogs/DlgConnectionType.h"
#include "AddressBook/dialogs/IPAddrDlg.h"
#include "AddressBook/dialogs/PreferenceDlg.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/settings/UserInfo.h"
#include "AddressBook/shell/QuillmateApp.h"
#include "AddressBook/shell/QuillmateDoc.h"
#include "platform/ui/wx/UpDownCtrl.h"
#include "platform/ui/wx/WxText.h"
#include "platform/ui/wx/WxUiServices.h"
#include "support/DialogInput.h"
#include "support/ModalStepDriver.h"
#include "support/RecordingHelp.h"
#include "support/Screenshot.h"
#include "support/TempRoot.h"
#include "support/WxTestSupport.h"

namespace {

using qm::ui::CTemplateDialog;
using qm::ui::test::PumpEventsUntil;
using Step = qmtest::ModalStepDriver::Step;

// A message box as the user saw it.
struct ShownMessage {
  std::u16string text;
  // Set when the box carried the information icon, which lets a test tell a notice from a warning
  // or an error.
  bool information = false;
};

// Answers every message box shown while it lives with OK and records it; the program's
// own dialogs show as usual and are driven by the test's steps.
class MessageAnswers : public wxModalDialogHook {
 public:
  // wxWidgets consults a registered hook for modal dialogs, so the object must be registered for
  // exactly as long as it lives. The destructor takes it out again before the pointer goes stale.
  MessageAnswers() { Register(); }
  ~MessageAnswers() override { Unregister(); }

  const std::vector<ShownMessage>& Shown() const { return m_shown; }

 protected:
  // wxWidgets calls this before it shows a modal dialog. wxID_NONE lets the dialog appear as
  // usual; any other value becomes the result of ShowModal and the dialog is not shown. The cast
  // therefore separates message boxes, which are answered on the spot, from the dialogs under
  // test.
  int Enter(wxDialog* dialog) override {
    auto* message = dynamic_cast<wxMessageDialog*>(dialog);
    if (message == nullptr) return wxID_NONE;
    // The text is recorded before the answer is returned, so a step can look at it as soon as the
    // button press that caused the box comes back.
    m_shown.push_back(
        {qm::ui::FromWx(message->GetMessage()), (message->GetMessageDialogStyle() & wxICON_INFORMATION) != 0});
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}

 private:
  std::vector<ShownMessage> m_shown;
};

// The program's dialog `templateId` while it runs modally, or nullptr.
CTemplateDialog* Modal(UINT templateId) {
  // More than one dialog can be modal at a time when one has opened another, which is why the
  // template number is compared too. Dialogs that exist but are not running modally are passed
  // over.
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<CTemplateDialog*>(window);
    if (dialog && dialog->IsModal() && dialog->TemplateId() == templateId) return dialog;
  }
  return nullptr;
}

// A step that acts in the dialog `templateId` once it is the innermost modal dialog
// (`above` names the dialog that must have closed first, 0 for none). A check that
// failed there may have left the dialog open: it is cancelled so that the run ends.
Step In(UINT templateId, std::function<void(CTemplateDialog&)> act, UINT above = 0) {
  // The three parts of a step are its name, the condition that says when it may run, and the
  // action. The action looks the dialog up again instead of keeping a pointer from the time the
  // step was built, when the dialog was not yet running.
  return {"dialog " + std::to_string(templateId),
          [templateId, above] { return Modal(templateId) != nullptr && (above == 0 || Modal(above) == nullptr); },
          [templateId, act = std::move(act)] {
            CTemplateDialog& dialog = *Modal(templateId);
            act(dialog);
            // HasFailure also reports failures from earlier steps of the same test. IsModal is
            // asked again because the action may have closed the dialog itself, and EndModal is
            // valid only while it runs.
            if (::testing::Test::HasFailure() && dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
          }};
}

// Presses a button whose handler runs a nested modal dialog: after the current step, so
// that the driver's next steps tick inside that dialog's loop (a timer does not fire
// again while its own Notify runs).
void PressLater(CTemplateDialog& dialog, UINT id) {
  // The press is queued and runs once control is back in the event loop. The dialog is captured by
  // reference and must still be alive then, which holds for the tests here as it stays open
  // beneath the nested one.
  dialog.CallAfter([&dialog, id] { qmtest::Press(dialog, id); });
}

// T must be the actual wx class of the control, since the reference comes straight from the cast
// result. The check names a wrong number or class in the test output.
template <class T>
T& ControlOf(const wxWindow& dialog, UINT id) {
  auto* control = dynamic_cast<T*>(qmtest::Control(dialog, id));
  EXPECT_NE(control, nullptr);
  return *control;
}
wxTextCtrl& Edit(const wxWindow& dialog, UINT id) { return ControlOf<wxTextCtrl>(dialog, id); }
// The text of an edit as the user sees it.
std::u16string TextOf(const wxWindow& dialog, UINT id) { return qm::ui::FromWx(Edit(dialog, id).GetValue()); }
// Types `text` over the edit's text.
void Type(const wxWindow& dialog, UINT id, const std::u16string& text) {
  // SetValue sends a text event, as typing does, whereas ChangeValue would not. Handlers that
  // react to changes therefore run.
  Edit(dialog, id).SetValue(qm::ui::ToWx(text));
}
bool IsChecked(const wxWindow& dialog, UINT id) { return ControlOf<wxRadioButton>(dialog, id).GetValue(); }
bool IsEnabled(const wxWindow& dialog, UINT id) { return qmtest::Control(dialog, id)->IsEnabled(); }
// Start values of -1 cannot be mistaken for a selection. For an empty edit both ends and the last
// position are 0, so it counts as fully selected; the cases with no text rely on that.
bool WholeTextSelected(const wxWindow& dialog, UINT id) {
  long from = -1;
  long to = -1;
  Edit(dialog, id).GetSelection(&from, &to);
  return from == 0 && to == Edit(dialog, id).GetLastPosition();
}

class ConnectionDialogsTest : public ::testing::Test {
 protected:
  // The services are installed by pointer and are a member of the fixture, so TearDown must remove
  // them before the fixture is destroyed.
  void SetUp() override { qm::ui::InstallServices(&m_services); }
  void TearDown() override { qm::ui::InstallServices(nullptr); }

  // Runs `dialog` modally through the steps; the result is what DoModal returned.
  int Run(CTemplateDialog& dialog, std::vector<Step> steps) {
    // Steps run in the order given, each after its condition holds. They are all handed over
    // before DoModal is called, because that call does not return until the dialog closes.
    qmtest::ModalStepDriver driver;
    for (Step& step : steps) driver.Then(std::move(step));
    return driver.RunSteps([&] { return dialog.DoModal(); });
  }

  // Declared first, so it is in place before the settings are built and goes away after them.
  qm::test::TempRoot m_root;
  qm::ui::WxUiServices m_services;
  CUserInfo m_settings;
  MessageAnswers m_messages;
};

// --- Connection method ------------------------------------------------------------------

TEST_F(ConnectionDialogsTest, WithNoTypeChosenYetUsbIsSelectedAndKeepsThePresetAddress) {
  CQuillmateApp app;
  app.m_commandLineConnection = CONNECTION_OFFLINE;  // starts without the dialog
  CQuillmateDoc doc(app, {});
  ConnectionInfo record;
  // No type has been chosen yet. The dialog has to fall back to USB, but the address it was given
  // must come back untouched, brackets included.
  record.type = CONNECTION_NONE;
  record.address = u"[fe80::9]";
  record.save = FALSE;

  qmtest::ModalStepDriver driver;
  // The driver is used directly here, not through Run(), because the document creates and runs the
  // dialog inside ShowConnectionDialog.
  driver.Then(In(IDD_CONNECTION_TYPE, [](CTemplateDialog& dialog) {
    EXPECT_TRUE(IsChecked(dialog, IDC_CONNECT_USB));
    EXPECT_FALSE(IsChecked(dialog, IDC_CONNECT_NETWORK));
    EXPECT_FALSE(IsChecked(dialog, IDC_CONNECT_OFFLINE));
    EXPECT_FALSE(ControlOf<wxCheckBox>(dialog, IDC_CONNECT_SAVE).GetValue());
    EXPECT_TRUE(qmtest::SaveScreenshot(dialog, "CDlgConnectionType"));
    // Saving starts unticked, as in the record, and is ticked by hand so that the result below can
    // only come from the dialog.
    qmtest::ClickCheck(dialog, IDC_CONNECT_SAVE, true);
    qmtest::Press(dialog, qm::ui::IDOK);
  }));
  EXPECT_TRUE(driver.RunSteps([&] { return doc.ShowConnectionDialog(record); }));
  EXPECT_EQ(record.type, CONNECTION_USB);
  EXPECT_EQ(record.address, u"[fe80::9]");
  EXPECT_TRUE(record.save);
}

TEST_F(ConnectionDialogsTest, OfflineAndCancelReturnAsChosen) {
  // The Cancel row expects the network type to remain although Offline was clicked: the chosen
  // button reaches m_connectionType only with OK.
  const struct {
    UINT radio;
    UINT button;
    int result;
    int type;
  } cases[] = {
      {IDC_CONNECT_OFFLINE, qm::ui::IDOK, qm::ui::IDOK, CONNECTION_OFFLINE},
      {IDC_CONNECT_USB, qm::ui::IDOK, qm::ui::IDOK, CONNECTION_USB},
      {IDC_CONNECT_OFFLINE, qm::ui::IDCANCEL, qm::ui::IDCANCEL, CONNECTION_NET},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radio);
    CDlgConnectionType dialog(nullptr, &m_settings);
    // Network is preset because no row clicks it, so each row makes a visible change from the
    // starting state.
    dialog.m_connectionType = CONNECTION_NET;
    dialog.SetIPAddress(u"10.0.0.5");
    const int result = Run(dialog, {In(IDD_CONNECTION_TYPE, [&c](CTemplateDialog& shown) {
                             EXPECT_TRUE(IsChecked(shown, IDC_CONNECT_NETWORK));
                             qmtest::ClickRadio(shown, c.radio);
                             qmtest::Press(shown, c.button);
                           })});
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dialog.m_connectionType, c.type);
    // The address belongs to the network type, yet choosing another one must not clear it.
    EXPECT_EQ(dialog.GetIPAddress(), u"10.0.0.5");
  }
}

TEST_F(ConnectionDialogsTest, NetworkAsksForTheAddressAndReturnsItIPv6InBrackets) {
  // IPv6 text is wrapped in brackets on return, while IPv4 text comes back as typed.
  const struct {
    std::u16string typed;
    std::u16string returned;
  } cases[] = {{u"fe80::1", u"[fe80::1]"}, {u"192.168.0.10", u"192.168.0.10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(qm::ui::ToWx(c.typed).utf8_string());
    CDlgConnectionType dialog(nullptr, &m_settings);
    dialog.SetIPAddress(u"10.0.0.5");
    const int result = Run(dialog, {In(IDD_CONNECTION_TYPE,
                                       [](CTemplateDialog& shown) {
                                         qmtest::ClickRadio(shown, IDC_CONNECT_NETWORK);
                                         // With Network chosen, OK opens the address dialog from
                                         // within its handler. A direct press would not return
                                         // until that dialog closed, and the next step could not
                                         // run inside it.
                                         PressLater(shown, qm::ui::IDOK);
                                       }),
                                    In(IDD_IP_ADDRESS, [&c](CTemplateDialog& shown) {
                                      // The address set on the outer dialog is passed on to the
                                      // inner one before anything is typed.
                                      EXPECT_EQ(TextOf(shown, IDC_IP_ADDRESS), u"10.0.0.5");
                                      Type(shown, IDC_IP_ADDRESS, c.typed);
                                      qmtest::Press(shown, qm::ui::IDOK);
                                    })});
    // OK in the inner dialog also ends the outer one with OK; no second press is needed.
    EXPECT_EQ(result, qm::ui::IDOK);
    EXPECT_EQ(dialog.m_connectionType, CONNECTION_NET);
    EXPECT_EQ(dialog.GetIPAddress(), c.returned);
  }
}

TEST_F(ConnectionDialogsTest, CancelInTheAddressDialogKeepsTheConnectionDialogOpen) {
  CDlgConnectionType dialog(nullptr, &m_settings);
  dialog.SetIPAddress(u"10.0.0.5");
  // Set by the last step. Without it a run in which the connection dialog closed too early could
  // go unnoticed.
  bool stillOpen = false;
  // The third step names the address dialog as the one that must be gone. The connection dialog
  // stays modal underneath it, so its own presence would not show that Cancel had taken effect.
  const int result = Run(dialog, {In(IDD_CONNECTION_TYPE,
                                     [](CTemplateDialog& shown) {
                                       qmtest::ClickRadio(shown, IDC_CONNECT_NETWORK);
                                       PressLater(shown, qm::ui::IDOK);
                                     }),
                                  In(IDD_IP_ADDRESS,
                                     [](CTemplateDialog& shown) {
                                       Type(shown, IDC_IP_ADDRESS, u"fe80::1");
                                       qmtest::Press(shown, qm::ui::IDCANCEL);
                                     }),
                                  In(
                                      IDD_CONNECTION_TYPE,
                                      [&stillOpen](CTemplateDialog& shown) {
                                        stillOpen = true;
                                        EXPECT_TRUE(IsChecked(shown, IDC_CONNECT_NETWORK));
                                        qmtest::ClickRadio(shown, IDC_CONNECT_OFFLINE);
                                        qmtest::Press(shown, qm::ui::IDOK);
                                      },
                                      IDD_IP_ADDRESS)});
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(result, qm::ui::IDOK);
  EXPECT_EQ(dialog.m_connectionType, CONNECTION_OFFLINE);
  // Neither the cancelled entry "fe80::1" nor the later choice of Offline replaces the address
  // from the start.
  EXPECT_EQ(dialog.GetIPAddress(), u"10.0.0.5");
}

// --- IP address -------------------------------------------------------------------------

TEST_F(ConnectionDialogsTest, TheAddressDialogShowsThePresetAddressWithoutBracketsAndNoSearch) {
  // Brackets and surrounding blanks are removed for display only. After Cancel the dialog still
  // returns the preset text unchanged, " [::1] " with its blanks for example.
  const struct {
    std::u16string preset;
    std::u16string shown;
  } cases[] = {{u"[fe80::1]", u"fe80::1"}, {u" [::1] ", u"::1"}, {u"10.0.0.5", u"10.0.0.5"}, {u"", u""}};
  // Limits the screenshot to the first row, whose content differs from the others by nothing but
  // the address.
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(qm::ui::ToWx(c.preset).utf8_string());
    CIPAddrDlg dialog(nullptr, &m_settings);
    dialog.SetIPAddress(c.preset);
    Run(dialog, {In(IDD_IP_ADDRESS, [&](CTemplateDialog& shown) {
          EXPECT_EQ(TextOf(shown, IDC_IP_ADDRESS), c.shown);
          EXPECT_TRUE(WholeTextSelected(shown, IDC_IP_ADDRESS));
          EXPECT_FALSE(ControlOf<wxCheckBox>(shown, IDC_IP_SEARCH_ALL).GetValue());
          EXPECT_FALSE(IsEnabled(shown, IDC_IP_FOUND_LIST));
          EXPECT_FALSE(IsEnabled(shown, IDC_IP_SEARCH_AGAIN));
          EXPECT_TRUE(IsEnabled(shown, IDC_IP_SEARCH_CRITERIA));
          auto& list = ControlOf<wxListCtrl>(shown, IDC_IP_FOUND_LIST);
          // The titles and widths below are read by column index, so a wrong count ends this step
          // at once.
          ASSERT_EQ(list.GetColumnCount(), 3);
          const char* titles[] = {"Name", "Location", "IP Address"};
          for (int column = 0; column < 3; ++column) {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT);
            list.GetColumn(column, item);
            EXPECT_EQ(item.GetText(), titles[column]);
          }
          // Widths in the ratio 3 : 4 : 3 of the list's width.
          EXPECT_GT(list.GetColumnWidth(1), list.GetColumnWidth(0));
          // The sum is compared with "at most" because dividing the width into parts can leave a
          // few pixels over.
          EXPECT_EQ(list.GetColumnWidth(0), list.GetColumnWidth(2));
          EXPECT_LE(list.GetColumnWidth(0) + list.GetColumnWidth(1) + list.GetColumnWidth(2),
                    list.GetClientSize().GetWidth());
          if (first) {
            EXPECT_TRUE(qmtest::SaveScreenshot(shown, "CIPAddrDlg"));
          }
          qmtest::Press(shown, qm::ui::IDCANCEL);
        })});
    first = false;
    EXPECT_EQ(dialog.GetIPAddress(), c.preset);
  }
}

TEST_F(ConnectionDialogsTest, AnInvalidAddressIsRefusedAndTheEditGetsThePresetAgain) {
  // After a refusal the edit goes back to the preset address, shown without brackets. With no
  // preset there is nothing to go back to, and the typed text stays for correction, as in the last
  // row.
  const struct {
    std::u16string preset;
    std::u16string typed;
    std::u16string after;
  } cases[] = {
      {u"10.0.0.5", u"", u"10.0.0.5"},
      {u"", u"", u""},
      {u"[fe80::1]", u"host", u"fe80::1"},
      {u"", u"192.168.0.256", u"192.168.0.256"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qm::ui::ToWx(c.preset + u" / " + c.typed).utf8_string());
    // The recorder lives for the whole test and is not emptied between rows, so each row counts
    // from the number found here.
    const std::size_t before = m_messages.Shown().size();
    CIPAddrDlg dialog(nullptr, &m_settings);
    dialog.SetIPAddress(c.preset);
    const int result = Run(dialog, {In(IDD_IP_ADDRESS, [&](CTemplateDialog& shown) {
                             Type(shown, IDC_IP_ADDRESS, c.typed);
                             // A direct press is fine in this place: the message box it causes is
                             // answered by the hook and never opens a nested loop.
                             qmtest::Press(shown, qm::ui::IDOK);
                             // The dialog must have stayed open. If it had closed, the checks of
                             // its controls below would make no sense, so the step stops here.
                             ASSERT_TRUE(shown.IsModal());
                             EXPECT_EQ(TextOf(shown, IDC_IP_ADDRESS), c.after);
                             EXPECT_TRUE(WholeTextSelected(shown, IDC_IP_ADDRESS));
                             EXPECT_EQ(wxWindow::FindFocus(), &Edit(shown, IDC_IP_ADDRESS));
                             EXPECT_FALSE(IsEnabled(shown, IDC_IP_FOUND_LIST));
                             qmtest::Press(shown, qm::ui::IDCANCEL);
                           })});
    EXPECT_EQ(result, qm::ui::IDCANCEL);
    ASSERT_EQ(m_messages.Shown().size(), before + 1);
    // The text is compared with the resource and then with the literal, so both the choice of
    // message and its wording are fixed.
    EXPECT_EQ(m_messages.Shown().back().text, LoadAppString(IDS_INVALID_IP_ADDRESS));
    EXPECT_EQ(m_messages.Shown().back().text, u"Invalid IP Address.Please re-enter.");
    EXPECT_TRUE(m_messages.Shown().back().information);
    EXPECT_EQ(dialog.GetIPAddress(), c.preset);
  }
}

TEST_F(ConnectionDialogsTest, TickingTheSearchEnablesTheListAndADoubleClickPicksTheAddress) {
  CIPAddrDlg dialog(nullptr, &m_settings);
  dialog.SetIPAddress(u"10.0.0.5");
  // The search checkbox being enabled again is taken as the sign that the search has ended. The
  // dialog may also be absent for a moment, hence the test for null before its control is asked
  // for.
  const auto searchDone = [] {
    CTemplateDialog* shown = Modal(IDD_IP_ADDRESS);
    return shown && shown->GetDlgItem(IDC_IP_SEARCH_ALL)->IsEnabled();
  };
  const int result = Run(
      dialog, {In(IDD_IP_ADDRESS, [](CTemplateDialog& shown) { qmtest::ClickCheck(shown, IDC_IP_SEARCH_ALL, true); }),
               {"search ended", searchDone, [] {
                  CTemplateDialog& shown = *Modal(IDD_IP_ADDRESS);
                  EXPECT_TRUE(IsEnabled(shown, IDC_IP_FOUND_LIST));
                  EXPECT_TRUE(IsEnabled(shown, IDC_IP_SEARCH_AGAIN));
                  // A machine as the search lists it: name, location, address.
                  auto& list = ControlOf<wxListCtrl>(shown, IDC_IP_FOUND_LIST);
                  // No search finds a machine in this test, so the row is put in by hand in the
                  // column order the dialog uses. The address to be picked is in the third column.
                  const long row = list.InsertItem(0, "Front Office");
                  list.SetItem(row, 1, "2nd floor");
                  list.SetItem(row, 2, "192.168.0.77");
                  // The index -1 comes first, while the edit still holds the preset address; after
                  // the real row has been picked, an ignored click could no longer be told from a
                  // repeated pick.
                  for (const long index : {-1L, row}) {
                    // The activation event is built and sent to the list's handlers directly,
                    // which runs them before the next line and needs no mouse position.
                    wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, list.GetId());
                    event.SetEventObject(&list);
                    event.m_itemIndex = index;
                    list.GetEventHandler()->ProcessEvent(event);
                    // A double click outside the rows leaves the edit alone.
                    EXPECT_EQ(TextOf(shown, IDC_IP_ADDRESS), index < 0 ? u"10.0.0.5" : u"192.168.0.77");
                  }
                  // Unticking disables the list and the repeat button but must leave the picked
                  // address in the edit, as the result after OK shows.
                  qmtest::ClickCheck(shown, IDC_IP_SEARCH_ALL, false);
                  EXPECT_FALSE(IsEnabled(shown, IDC_IP_FOUND_LIST));
                  EXPECT_FALSE(IsEnabled(shown, IDC_IP_SEARCH_AGAIN));
                  qmtest::Press(shown, qm::ui::IDOK);
                }}});
  EXPECT_EQ(result, qm::ui::IDOK);
  EXPECT_EQ(dialog.GetIPAddress(), u"192.168.0.77");
  EXPECT_TRUE(m_messages.Shown().empty());
}

// The same steps run twice, first without and then with the search ticked. An extra row in the
// list shows whether a new search was started.
TEST_F(ConnectionDialogsTest, NewSearchCriteriaSearchAgainOnlyWhileTheSearchIsTicked) {
  for (const bool ticked : {false, true}) {
    SCOPED_TRACE(ticked);
    CIPAddrDlg dialog(nullptr, &m_settings);
    std::vector<Step> steps;
    if (ticked) {
      // Ticking starts a search of its own. The next step waits for its end, so that the row added
      // there is not removed by this first search.
      steps.push_back(
          In(IDD_IP_ADDRESS, [](CTemplateDialog& shown) { qmtest::ClickCheck(shown, IDC_IP_SEARCH_ALL, true); }));
    }
    steps.push_back({"ready for the criteria",
                     [] {
                       CTemplateDialog* shown = Modal(IDD_IP_ADDRESS);
                       // In the unticked round the checkbox is enabled from the start and the step
                       // runs without waiting.
                       return shown && shown->GetDlgItem(IDC_IP_SEARCH_ALL)->IsEnabled();
                     },
                     [] {
                       CTemplateDialog& shown = *Modal(IDD_IP_ADDRESS);
                       // A row from an earlier search: a new search empties the list first.
                       ControlOf<wxListCtrl>(shown, IDC_IP_FOUND_LIST).InsertItem(0, "Earlier");
                       // The criteria dialog is modal inside the address dialog, so the press has
                       // to wait until this step has ended.
                       PressLater(shown, IDC_IP_SEARCH_CRITERIA);
                     }});
    steps.push_back(In(IDD_SEARCH_CRITERIA, [](CTemplateDialog& shown) {
      Type(shown, IDC_SEARCH_TIME, u"9");
      qmtest::Press(shown, qm::ui::IDOK);
    }));
    steps.push_back(In(
        IDD_IP_ADDRESS,
        [ticked](CTemplateDialog& shown) {
          // With the search ticked, confirming the criteria empties the list, and nothing is found
          // to fill it: 0 rows. Unticked, the earlier row is still there.
          EXPECT_EQ(ControlOf<wxListCtrl>(shown, IDC_IP_FOUND_LIST).GetItemCount(), ticked ? 0 : 1);
          qmtest::Press(shown, qm::ui::IDCANCEL);
        },
        IDD_SEARCH_CRITERIA));
    EXPECT_EQ(Run(dialog, std::move(steps)), qm::ui::IDCANCEL);
    // The new search time is stored in both rounds, and cancelling the address dialog afterwards
    // does not undo it.
    EXPECT_EQ(m_settings.GetDiscoveryTimeOut(), 9);
    // The settings are shared by both rounds; going back to the default makes the second 9 a fresh
    // result.
    m_settings.SetDiscoveryTimeOut(kDefaultDiscoveryTimeOut);
  }
}

// --- Search Criteria --------------------------------------------------------------------

TEST_F(ConnectionDialogsTest, SearchCriteriaShowTheStoredValues) {
  m_settings.SetSubnet(u"192.168.5.0");
  m_settings.SetDiscoveryTimeOut(12);
  m_settings.SetCommunityName(u"office");
  CPreferenceDlg dialog(nullptr, &m_settings);
  const int result = Run(dialog, {In(IDD_SEARCH_CRITERIA, [](CTemplateDialog& shown) {
                           EXPECT_EQ(TextOf(shown, IDC_SUBNET), u"192.168.5.0");
                           EXPECT_EQ(TextOf(shown, IDC_SEARCH_TIME), u"12");
                           EXPECT_EQ(TextOf(shown, IDC_COMMUNITY), u"office");
                           // The spin control has a value of its own, which must start at the
                           // stored time and not at its lower limit.
                           EXPECT_EQ(ControlOf<qm::ui::CUpDownCtrl>(shown, IDC_SEARCH_TIME_SPIN).GetValue(), 12);
                           EXPECT_TRUE(qmtest::SaveScreenshot(shown, "CPreferenceDlg"));
                           // Both edits are changed before Cancel to show that typing alone does
                           // not touch the settings.
                           Type(shown, IDC_SEARCH_TIME, u"30");
                           Type(shown, IDC_COMMUNITY, u"changed");
                           qmtest::Press(shown, qm::ui::IDCANCEL);
                         })});
  EXPECT_EQ(result, qm::ui::IDCANCEL);
  EXPECT_EQ(m_settings.GetDiscoveryTimeOut(), 12);
  EXPECT_EQ(m_settings.GetCommunityName(), u"office");
}

TEST_F(ConnectionDialogsTest, SearchCriteriaCheckTheSubnetFirstThenTheTimeAndStoreOnlyWhenBothPass) {
  // The row with "192.168.1" and 0 has two errors and reports the subnet, which fixes the order of
  // the checks. An empty subnet is accepted. "fe80::" is refused while "fe80::1" passes. In
  // refused rows the stored time stays at 4, the value set before the dialog opens.
  const struct {
    std::u16string subnet;
    std::u16string time;
    UINT message;  // 0: accepted
    UINT focus;    // where the user goes on typing
    int stored;
  } cases[] = {
      {u"", u"1", 0, 0, 1},
      {u"10.1.0.0", u"60", 0, 0, 60},
      {u"fe80::", u"7", IDS_INVALID_IP_ADDRESS, IDC_SUBNET, 4},
      {u"fe80::1", u"7", 0, 0, 7},
      {u"192.168.1", u"5", IDS_INVALID_IP_ADDRESS, IDC_SUBNET, 4},
      {u"192.168.1", u"0", IDS_INVALID_IP_ADDRESS, IDC_SUBNET, 4},
      {u"", u"0", IDS_SEARCH_TIME_RANGE, IDC_SEARCH_TIME, 4},
      {u"", u"61", IDS_SEARCH_TIME_RANGE, IDC_SEARCH_TIME, 4},
      {u"", u"", IDS_SEARCH_TIME_RANGE, IDC_SEARCH_TIME, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qm::ui::ToWx(c.subnet + u" / " + c.time).utf8_string());
    // All three values are set again for each row, since an accepted row before it has overwritten
    // them.
    m_settings.SetDiscoveryTimeOut(4);
    m_settings.SetSubnet(u"192.168.5.0");
    m_settings.SetCommunityName(u"office");
    const std::size_t before = m_messages.Shown().size();
    CPreferenceDlg dialog(nullptr, &m_settings);
    const int result =
        Run(dialog, {In(IDD_SEARCH_CRITERIA, [&c](CTemplateDialog& shown) {
              Type(shown, IDC_SUBNET, c.subnet);
              Type(shown, IDC_SEARCH_TIME, c.time);
              // The community name is emptied in every row. In accepted rows it must be stored as
              // empty, and in refused rows "office" must remain, which shows that nothing is
              // stored in part.
              Type(shown, IDC_COMMUNITY, u"");
              qmtest::Press(shown, qm::ui::IDOK);
              // An accepted OK has ended the dialog, so the checks of a still open dialog do not
              // apply.
              if (c.message == 0) return;
              ASSERT_TRUE(shown.IsModal());
              // A refused time is put back to the stored one; a refused
              // subnet keeps what was typed.
              EXPECT_EQ(TextOf(shown, IDC_SEARCH_TIME), c.message == IDS_SEARCH_TIME_RANGE ? u"4" : c.time);
              EXPECT_EQ(TextOf(shown, IDC_SUBNET), c.subnet);
              EXPECT_TRUE(WholeTextSelected(shown, c.focus));
              EXPECT_EQ(wxWindow::FindFocus(), &Edit(shown, c.focus));
              qmtest::Press(shown, qm::ui::IDCANCEL);
            })});
    if (c.message == 0) {
      EXPECT_EQ(result, qm::ui::IDOK);
      EXPECT_EQ(m_messages.Shown().size(), before);
      EXPECT_EQ(m_settings.GetSubnet(), c.subnet);
      EXPECT_EQ(m_settings.GetCommunityName(), u"");
    } else {
      EXPECT_EQ(result, qm::ui::IDCANCEL);
      ASSERT_EQ(m_messages.Shown().size(), before + 1);
      EXPECT_EQ(m_messages.Shown().back().text, LoadAppString(c.message));
      EXPECT_TRUE(m_messages.Shown().back().information);
      EXPECT_EQ(m_settings.GetSubnet(), u"192.168.5.0");
      EXPECT_EQ(m_settings.GetCommunityName(), u"office");
    }
    // Covers both outcomes: the typed time where it was accepted, such as 60, and the earlier 4
    // where it was not.
    EXPECT_EQ(m_settings.GetDiscoveryTimeOut(), c.stored);
  }
  EXPECT_EQ(LoadAppString(IDS_SEARCH_TIME_RANGE), u"Enter a value within the range of 1 - 60 seconds for Search Time.");
}

TEST_F(ConnectionDialogsTest, TheSpinButtonStepsTheTimeWithinOneToSixty) {
  // The steps stop at the limits: 60 stays 60 on the way up and 1 stays 1 on the way down. From an
  // empty edit, one step up gives 1.
  const struct {
    std::u16string time;
    wxEventType direction;
    std::u16string after;
  } cases[] = {
      {u"5", wxEVT_SPIN_UP, u"6"},   {u"5", wxEVT_SPIN_DOWN, u"4"}, {u"60", wxEVT_SPIN_UP, u"60"},
      {u"1", wxEVT_SPIN_DOWN, u"1"}, {u"", wxEVT_SPIN_UP, u"1"},    {u"30", wxEVT_SPIN_DOWN, u"29"},
  };
  CPreferenceDlg dialog(nullptr, &m_settings);
  // One dialog serves all rows. Each row types its own starting time, so it does not depend on the
  // row before it, and the time left by the last row is the one stored at the end.
  Run(dialog, {In(IDD_SEARCH_CRITERIA, [&cases](CTemplateDialog& shown) {
        auto& spin = ControlOf<qm::ui::CUpDownCtrl>(shown, IDC_SEARCH_TIME_SPIN);
        for (const auto& c : cases) {
          SCOPED_TRACE(qm::ui::ToWx(c.time).utf8_string());
          Type(shown, IDC_SEARCH_TIME, c.time);
          // A click on the upper or the lower arrow.
          wxMouseEvent click(wxEVT_LEFT_DOWN);
          // The arrow is chosen by height alone: 1 pixel from the top hits the upper one, and 2
          // pixels less than the full height hits the lower one.
          click.m_y = c.direction == wxEVT_SPIN_UP ? 1 : spin.GetClientSize().GetHeight() - 2;
          click.SetEventObject(&spin);
          spin.GetEventHandler()->ProcessEvent(click);
          EXPECT_EQ(TextOf(shown, IDC_SEARCH_TIME), c.after);
        }
        qmtest::Press(shown, qm::ui::IDOK);
      })});
  // 29 comes from the last row, 30 and one step down, followed by OK.
  EXPECT_EQ(m_settings.GetDiscoveryTimeOut(), 29);
}

// --- Help -------------------------------------------------------------------------------

TEST_F(ConnectionDialogsTest, HelpButtonsOpenTheirTopics) {
  // Pairs each dialog and its help button with the topic number expected. The button number is not
  // the same in all of them, so it is part of the row.
  const struct {
    UINT templateId;
    UINT button;
    DWORD context;
  } cases[] = {
      {IDD_CONNECTION_TYPE, IDC_DLG_HELP, 1030},
      {IDD_IP_ADDRESS, IDC_IP_HELP, 1031},
      {IDD_SEARCH_CRITERIA, IDC_CRITERIA_HELP, 1034},
      {IDD_CONFIGURATION, IDC_DLG_HELP, 1010},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.templateId);
    // A new recorder for each row means that the list compared at the end holds the topics of this
    // dialog alone.
    qmtest::RecordingHelpViewer help;
    std::unique_ptr<CTemplateDialog> dialog;
    // The dialogs have different classes and constructors, so they are built here and then run
    // through their common base. The default branch covers the remaining row, the configuration
    // dialog, which takes no settings.
    switch (c.templateId) {
      case IDD_CONNECTION_TYPE:
        dialog = std::make_unique<CDlgConnectionType>(nullptr, &m_settings);
        break;
      case IDD_IP_ADDRESS:
        dialog = std::make_unique<CIPAddrDlg>(nullptr, &m_settings);
        break;
      case IDD_SEARCH_CRITERIA:
        dialog = std::make_unique<CPreferenceDlg>(nullptr, &m_settings);
        break;
      default:
        dialog = std::make_unique<CDlgConfiguration>(nullptr);
        break;
    }
    Run(*dialog, {In(c.templateId, [&c](CTemplateDialog& shown) {
      qmtest::Press(shown, c.button);
      // Help must not close the dialog, which is still needed for the Cancel press that ends the
      // run.
      EXPECT_TRUE(shown.IsModal());
      qmtest::Press(shown, qm::ui::IDCANCEL);
    })});
    // Comparing the whole list also shows that one press opened one topic and not several.
    EXPECT_EQ(help.Contexts(), std::vector<DWORD>{c.context});
  }
}

}  // namespace
