// The connect caution, Environmental Settings and About dialogs as a user meets them:
// run modally, driven through their controls, and checked by what the caller reads back,
// what the document stores in the user settings, and what the About box shows.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/font.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statline.h>

#include <functional>
#include <string>
#include <vector>

#include "AddressBook/dialogs/AboutDlg.h"
#include "AddressBook/dialogs/DlgConfiguration.h"
#include "AddressBook/dialogs/DlgConnectCaution.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/settings/UserInfo.h"
#include "AddressBook/shell/QuillmateApp.h"
#include "AddressBook/shell/QuillmateDoc.h"
#include "platform/ui/wx/WxUiServices.h"
#include "support/DialogInput.h"
#include "support/ModalStepDriver.h"
#include "support/Screenshot.h"
#include "support/TempRoot.h"

namespace {

using qm::ui::CTemplateDialog;
using Act = std::function<void(CTemplateDialog&)>;

// Runs `run` (which shows the dialog `templateId` modally) and acts once in the dialog.
template <class Run>
auto RunIn(UINT templateId, Act act, Run&& run) {
  // Finds the open modal dialog, but only if it was built from the wanted template, so that
  // another dialog is not driven by mistake. It yields null until then and therefore serves as the
  // step's waiting condition as well.
  const auto shown = [templateId]() -> CTemplateDialog* {
    auto* dialog = qmtest::ModalDialog<CTemplateDialog>();
    return dialog && dialog->TemplateId() == templateId ? dialog : nullptr;
  };
  qmtest::ModalStepDriver driver;
  // The step has to be queued before the run starts, because showing a modal dialog blocks until
  // it closes. The action then works from inside the dialog's own event loop.
  driver.Then(
      "dialog " + std::to_string(templateId), [shown] { return shown() != nullptr; },
      [shown, act = std::move(act)] {
        // Looked up again when the action runs; the condition just held, so the pointer is not
        // null here.
        CTemplateDialog& dialog = *shown();
        act(dialog);
        // A failed check may have left the dialog open: cancel it so that the run ends.
        if (::testing::Test::HasFailure() && dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
      });
  // Hands back what `run` returned, which for the dialog tests is the result of DoModal().
  return driver.RunSteps(std::forward<Run>(run));
}

// A control that is missing or no radio button reads as not chosen. Tests therefore check both
// buttons of a pair, one for true and one for false.
bool IsChecked(const wxWindow& dialog, UINT id) {
  auto* radio = dynamic_cast<wxRadioButton*>(qmtest::Control(dialog, id));
  return radio && radio->GetValue();
}
// Needs the control to exist, since the pointer is used without a test.
bool IsEnabled(const wxWindow& dialog, UINT id) { return qmtest::Control(dialog, id)->IsEnabled(); }

class SettingsDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { qm::ui::InstallServices(&m_services); }
  // Runs before the fixture's members are destroyed, so the installed pointer never outlives
  // m_services.
  void TearDown() override { qm::ui::InstallServices(nullptr); }

  qm::test::TempRoot m_root;
  qm::ui::WxUiServices m_services;
};

// --- Connect caution --------------------------------------------------------------------

TEST_F(SettingsDialogsTest, TheCautionIsSilencedOnlyByOkWithTheBoxTicked) {
  enum class Close { Ok, Escape, CloseBox };
  // The tick alone changes nothing: with Escape or the close box the member stays 0 although the
  // box was ticked. Only the first case, tick and OK together, gives 1.
  const struct {
    bool tick;
    Close close;
    int result;
    int doNotShow;
  } cases[] = {
      {true, Close::Ok, qm::ui::IDOK, 1},
      {false, Close::Ok, qm::ui::IDOK, 0},
      {true, Close::Escape, qm::ui::IDCANCEL, 0},
      {true, Close::CloseBox, qm::ui::IDCANCEL, 0},
  };
  bool first = true;
  for (const auto& c : cases) {
    // Gives each case its own number in a failure report: 1, 0, 3 and 5 in table order.
    SCOPED_TRACE(static_cast<int>(c.close) * 2 + c.tick);
    CDlgConnectCaution dialog(nullptr);
    const int result = RunIn(
        IDD_CONNECT_CAUTION,
        [&](CTemplateDialog& shown) {
          auto* icon = dynamic_cast<wxStaticBitmap*>(qmtest::Control(shown, IDC_CAUTION_ICON));
          // A failed assertion leaves only this lambda, with the dialog still open. RunIn then
          // sees the failure and cancels the dialog, so the test ends instead of waiting forever.
          ASSERT_NE(icon, nullptr);
          EXPECT_TRUE(icon->GetBitmap().IsOk());
          EXPECT_EQ(shown.GetDlgItemText(IDC_CAUTION_TEXT),
                    u"Unable to retrieve address data from the machine.\nThe cable may be disconnected, or the "
                    u"power may be off.\nOnly PC Fax Address Book will be shown.");
          // The picture is taken once, before any control is touched, so it shows the dialog as it
          // opens.
          if (first) {
            EXPECT_TRUE(qmtest::SaveScreenshot(shown, "CDlgConnectCaution"));
          }
          qmtest::ClickCheck(shown, IDC_CAUTION_DO_NOT_SHOW, c.tick);
          switch (c.close) {
            case Close::Ok:
              qmtest::Press(shown, qm::ui::IDOK);
              break;
            case Close::Escape:
              qmtest::PressKey(shown, WXK_ESCAPE);
              break;
            case Close::CloseBox:
              // Sends the close event that the window's close box would send, which is a different
              // path from the Escape key.
              shown.Close();
              break;
          }
        },
        [&] { return dialog.DoModal(); });
    first = false;
    EXPECT_EQ(result, c.result);
    // The dialog object lives on after its modal run, so the caller can read the choice from its
    // member.
    EXPECT_EQ(dialog.m_doNotShow, c.doNotShow);
  }
}

// --- Environmental Settings -------------------------------------------------------------

TEST_F(SettingsDialogsTest, EnvironmentalSettingsShowTheRulesAndReturnOneOrTwo) {
  const Act ok = [](CTemplateDialog& shown) { qmtest::Press(shown, qm::ui::IDOK); };
  // Each row gives the values put in, the radio buttons they must select, the action, and the
  // values read back. Any real-time value other than 0 counts as on and returns as 1, so 5 becomes
  // 1. Likewise the rule returns only as 1 or 2, so 0 and 7 both come back as 2.
  const struct {
    int speedDialRule;
    int realTimeSearch;
    int doNotShow;
    UINT shownRule;
    UINT shownSearch;
    Act act;
    int result;
    int rule;
    int realTime;
    int doNotShowAfter;
  } cases[] = {
      {1, 1, 1, IDC_SPEED_DIAL_SMALLEST, IDC_SEARCH_REAL_TIME, ok, qm::ui::IDOK, 1, 1, 1},
      {2, 0, 1, IDC_SPEED_DIAL_LARGEST, IDC_SEARCH_ON_ENTER, ok, qm::ui::IDOK, 2, 0, 1},
      // A rule other than 1 and 2 shows "largest" and is stored as 2.
      {0, 5, 0, IDC_SPEED_DIAL_LARGEST, IDC_SEARCH_REAL_TIME, ok, qm::ui::IDOK, 2, 1, 0},
      {7, 0, 0, IDC_SPEED_DIAL_LARGEST, IDC_SEARCH_ON_ENTER, ok, qm::ui::IDOK, 2, 0, 0},
      {1, 1, 0, IDC_SPEED_DIAL_SMALLEST, IDC_SEARCH_REAL_TIME,
       [](CTemplateDialog& shown) {
         qmtest::ClickRadio(shown, IDC_SPEED_DIAL_LARGEST);
         qmtest::ClickRadio(shown, IDC_SEARCH_ON_ENTER);
         qmtest::Press(shown, qm::ui::IDOK);
       },
       qm::ui::IDOK, 2, 0, 0},
      {2, 1, 3, IDC_SPEED_DIAL_LARGEST, IDC_SEARCH_REAL_TIME,
       [](CTemplateDialog& shown) {
         qmtest::Press(shown, IDC_RESET_DO_NOT_SHOW);
         // The button switches itself off once pressed, as nothing is left to reset. The value
         // only reaches the caller through OK: here 3 becomes 0.
         EXPECT_FALSE(IsEnabled(shown, IDC_RESET_DO_NOT_SHOW));
         qmtest::Press(shown, qm::ui::IDOK);
       },
       qm::ui::IDOK, 2, 1, 0},
      {2, 1, 1, IDC_SPEED_DIAL_LARGEST, IDC_SEARCH_REAL_TIME,
       [](CTemplateDialog& shown) {
         qmtest::Press(shown, IDC_RESET_DO_NOT_SHOW);
         // Cancel after a reset. Only the result is compared for this row, because the loop skips
         // the members unless OK was pressed.
         qmtest::Press(shown, qm::ui::IDCANCEL);
       },
       qm::ui::IDCANCEL, 2, 1, 1},
  };
  bool first = true;
  for (const auto& c : cases) {
    // Packs the three inputs into one readable number, for instance 213 for rule 2, search 1 and
    // flag 3.
    SCOPED_TRACE(c.speedDialRule * 100 + c.realTimeSearch * 10 + c.doNotShow);
    CDlgConfiguration dialog(nullptr);
    // The dialog is handed a value that none of these actions touches, and the last check in the
    // loop wants the same 3 back.
    dialog.m_machineAccess = 3;
    dialog.m_speedDialRule = c.speedDialRule;
    dialog.m_realTimeSearch = c.realTimeSearch;
    dialog.m_doNotShow = c.doNotShow;
    const int result = RunIn(
        IDD_CONFIGURATION,
        [&](CTemplateDialog& shown) {
          EXPECT_TRUE(IsChecked(shown, c.shownRule));
          EXPECT_FALSE(IsChecked(
              shown, c.shownRule == IDC_SPEED_DIAL_SMALLEST ? IDC_SPEED_DIAL_LARGEST : IDC_SPEED_DIAL_SMALLEST));
          EXPECT_TRUE(IsChecked(shown, c.shownSearch));
          EXPECT_FALSE(
              IsChecked(shown, c.shownSearch == IDC_SEARCH_REAL_TIME ? IDC_SEARCH_ON_ENTER : IDC_SEARCH_REAL_TIME));
          // The reset is offered only when there is something to reset, so it follows the value
          // put in and not a fixed state.
          EXPECT_EQ(IsEnabled(shown, IDC_RESET_DO_NOT_SHOW), c.doNotShow != 0);
          if (first) {
            EXPECT_TRUE(qmtest::SaveScreenshot(shown, "CDlgConfiguration"));
          }
          c.act(shown);
        },
        [&] { return dialog.DoModal(); });
    first = false;
    EXPECT_EQ(result, c.result);
    if (result != qm::ui::IDOK) continue;  // the caller reads nothing after Cancel
    EXPECT_EQ(dialog.m_speedDialRule, c.rule);
    EXPECT_EQ(dialog.m_realTimeSearch, c.realTime);
    EXPECT_EQ(dialog.m_doNotShow, c.doNotShowAfter);
    EXPECT_EQ(dialog.m_machineAccess, 3);
  }
}

TEST_F(SettingsDialogsTest, TheSettingsCommandStoresTheChoicesAndKeepsTheOtherFlags) {
  const Act ok = [](CTemplateDialog& shown) { qmtest::Press(shown, qm::ui::IDOK); };
  // After OK the lowest flag bit follows the kept connection type, and the other bits stay. In the
  // first case 0x6 with a type of 1 becomes 0x7; in the second the reset drops the type to 0 and
  // 0x7 becomes 0x6. Cancel stores nothing, even after the reset was pressed. The last case also
  // shows the rule 9 being stored as 2.
  const struct {
    UserConfig stored;  // machine access, real-time search, speed-dial rule, flags
    int conTypeSave;
    Act act;
    UserConfig expected;
    int conTypeSaveAfter;
  } cases[] = {
      {{3, 1, 1, 0x6}, 1, ok, {3, 1, 1, 0x7}, 1},
      {{3, 1, 1, 0x7},
       1,
       [](CTemplateDialog& shown) {
         qmtest::Press(shown, IDC_RESET_DO_NOT_SHOW);
         qmtest::Press(shown, qm::ui::IDOK);
       },
       {3, 1, 1, 0x6},
       0},
      {{3, 1, 1, 0x7},
       1,
       [](CTemplateDialog& shown) {
         qmtest::Press(shown, IDC_RESET_DO_NOT_SHOW);
         qmtest::Press(shown, qm::ui::IDCANCEL);
       },
       {3, 1, 1, 0x7},
       1},
      // Without a kept connection the reset is unavailable and OK clears the caution's bit.
      {{1, 0, 2, 0x5}, 0, ok, {1, 0, 2, 0x4}, 0},
      {{1, 1, 1, 0x0},
       0,
       [](CTemplateDialog& shown) {
         qmtest::ClickRadio(shown, IDC_SPEED_DIAL_LARGEST);
         qmtest::ClickRadio(shown, IDC_SEARCH_ON_ENTER);
         qmtest::Press(shown, qm::ui::IDOK);
       },
       {1, 0, 2, 0x0},
       0},
      {{1, 1, 9, 0x0}, 1, ok, {1, 1, 2, 0x1}, 1},
  };
  CQuillmateApp app;
  app.m_commandLineConnection = CONNECTION_OFFLINE;  // starts without the connection dialog
  // One document serves the whole loop, so the cases pass only if the command reads the stored
  // settings anew on each run.
  CQuillmateDoc doc(app, {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.flags * 10 + c.conTypeSave);
    CUserInfo settings;
    // The starting values must be stored before the command runs, since it takes its input from
    // there. If storing fails, the comparison below would mean nothing, hence the assertion.
    ASSERT_TRUE(settings.SetConfig(c.stored));
    ASSERT_TRUE(settings.SetConTypeSave(c.conTypeSave));
    RunIn(IDD_CONFIGURATION, c.act, [&] {
      doc.OnFileEnvironmentSettings();
      // The command returns nothing, so this gives RunIn a value to pass on; what counts is read
      // from the settings afterwards.
      return 0;
    });
    UserConfig after;
    ASSERT_TRUE(settings.GetConfig(after));
    EXPECT_EQ(after.machineAccess, c.expected.machineAccess);
    EXPECT_EQ(after.realTimeSearch, c.expected.realTimeSearch);
    EXPECT_EQ(after.speedDialRule, c.expected.speedDialRule);
    EXPECT_EQ(after.flags, c.expected.flags);
    EXPECT_EQ(settings.GetConTypeSave(), c.conTypeSaveAfter);
  }
}

// --- About ------------------------------------------------------------------------------

TEST_F(SettingsDialogsTest, AboutShowsTheModelAndTheBoldProductLineOverItsWholePicture) {
  CQuillmateApp app;
  bool shown = false;
  qmtest::ModalStepDriver driver;
  // Kept apart from the step below so that a failed assertion leaves only this lambda. The step
  // then still presses OK and the modal box closes.
  const auto check = [](CAboutDlg& about) {
    EXPECT_EQ(about.GetDlgItemText(IDC_ABOUT_PRODUCT), u"Quillmate Version 1. 0. 0. 0");
    EXPECT_EQ(about.GetDlgItemText(IDC_ABOUT_MODEL), LoadAppString(IDS_MODEL_NAME));
    // Pins the wording itself; the comparison with the resource above would also pass if that text
    // were changed by accident.
    EXPECT_EQ(about.GetDlgItemText(IDC_ABOUT_MODEL), u"Tessaril Ovalyne QX210/212 w");
    EXPECT_EQ(about.GetDlgItem(IDC_ABOUT_PRODUCT)->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(about.GetDlgItem(IDC_ABOUT_PRODUCT)->GetFont().GetPointSize(), 9);

    // The dialog grew to its 496 x 328 picture, and what the user reads or
    // presses lies inside it.
    const wxSize client = about.GetClientSize();
    EXPECT_GE(client.GetWidth(), 496);
    EXPECT_GE(client.GetHeight(), 328);
    // Control rectangles are measured from the dialog's client area, so they can be compared with
    // one that starts at 0, 0. Contains() wants the entire control inside, not just a corner.
    const wxRect inside(wxPoint(0, 0), client);
    for (const UINT id :
         {IDC_ABOUT_MODEL, IDC_ABOUT_PRODUCT, IDC_ABOUT_LEGAL, IDC_ABOUT_WEB_SITE, static_cast<UINT>(qm::ui::IDOK)}) {
      SCOPED_TRACE(id);
      wxWindow* control = about.GetDlgItem(id);
      ASSERT_NE(control, nullptr);
      EXPECT_TRUE(control->IsShown());
      EXPECT_TRUE(inside.Contains(control->GetRect()));
    }
    // Texts do not run into each other.
    EXPECT_LE(about.GetDlgItem(IDC_ABOUT_MODEL)->GetRect().GetBottom(),
              about.GetDlgItem(IDC_ABOUT_PRODUCT)->GetRect().GetTop());
    EXPECT_FALSE(about.GetDlgItem(IDC_ABOUT_SPARE)->IsShown());
    // Separator lines are found by their type, so the check also reaches lines that have no id
    // named here.
    for (wxWindow* child : about.GetChildren()) {
      if (dynamic_cast<wxStaticLine*>(child)) {
        EXPECT_FALSE(child->IsShown());
      }
    }
    EXPECT_TRUE(qmtest::SaveScreenshot(about, "CAboutDlg"));
  };
  driver.Then(
      "about box", [] { return qmtest::ModalDialog<CAboutDlg>() != nullptr; },
      [&] {
        // Records that the step really ran. Without it the test could pass although no About box
        // ever opened.
        shown = true;
        CAboutDlg& about = *qmtest::ModalDialog<CAboutDlg>();
        check(about);
        qmtest::Press(about, qm::ui::IDOK);
      });
  driver.RunSteps([&] {
    // Goes through the application's command instead of building the dialog, so the test covers
    // the way a user opens the box.
    app.OnAppAbout();
    return 0;
  });
  EXPECT_TRUE(shown);
}

}  // namespace
