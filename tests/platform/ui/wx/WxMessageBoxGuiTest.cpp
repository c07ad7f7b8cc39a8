#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/dcscreen.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/testing.h>
#include <wx/timer.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "support/WxTestSupport.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/WxMessageBox.h"
#include "platform/ui/wx/WxText.h"
#include "platform/ui/wx/WxUiServices.h"
#include "support/ExpectMessage.h"
#include "support/Screenshot.h"

namespace qm::ui {
namespace {

TEST(MessageBoxStyleTest, WindowsStylesMapToWxFlags) {
  struct Case {
    UINT style;
    long expected;
  } const cases[] = {
      {MB_OK, wxOK | wxICON_NONE},
      {MB_OK | MB_ICONINFORMATION, wxOK | wxICON_INFORMATION},
      {MB_OKCANCEL | MB_ICONWARNING, wxOK | wxCANCEL | wxICON_WARNING},
      {MB_OKCANCEL | MB_DEFBUTTON2, wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_NONE},
      {MB_YESNO | MB_ICONQUESTION, wxYES_NO | wxICON_QUESTION},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION},
      {MB_YESNOCANCEL | MB_ICONERROR, wxYES_NO | wxCANCEL | wxICON_ERROR},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_NONE},
      {MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3, wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.style);
    EXPECT_EQ(MessageBoxStyleToWx(c.style), c.expected | wxCENTRE);
  }
}

TEST(MessageBoxStyleTest, WxResultsMapToWindowsIds) {
  EXPECT_EQ(WxResultToId(wxID_OK), IDOK);
  EXPECT_EQ(WxResultToId(wxID_CANCEL), IDCANCEL);
  EXPECT_EQ(WxResultToId(wxID_YES), IDYES);
  EXPECT_EQ(WxResultToId(wxID_NO), IDNO);
  EXPECT_EQ(WxResultToId(wxID_NONE), IDCANCEL);
}

using qmtest::ExpectMessage;
using qmtest::SeenMessage;

TEST(MessageBoxTest, ModalBoxShowsTextAndReturnsTheWindowsId) {
  struct Case {
    UINT style;
    long buttons;
    int wxAnswer;
    int expected;
  } const cases[] = {
      {MB_YESNOCANCEL | MB_ICONQUESTION, wxYES_NO | wxCANCEL, wxID_NO, IDNO},
      {MB_YESNOCANCEL, wxYES_NO | wxCANCEL, wxID_CANCEL, IDCANCEL},
      {MB_OKCANCEL | MB_ICONWARNING, wxOK | wxCANCEL, wxID_OK, IDOK},
      {MB_YESNO, wxYES_NO, wxID_YES, IDYES},
      {MB_YESNO, wxYES_NO, wxID_CANCEL, IDNO},  // closed without choosing: no cancel button, so "no"
      {MB_OK | MB_ICONERROR, wxOK, wxID_CANCEL, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.style);
    SeenMessage seen;
    int result = 0;
    wxTEST_DIALOG(result = ShowMessageBox(nullptr, u"Save changes to \u00c4rzte?", u"Quillmate", c.style),
                  ExpectMessage(c.wxAnswer, &seen));
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(seen.message, wxString::FromUTF8("Save changes to \xc3\x84rzte?"));
    EXPECT_EQ(seen.caption, "Quillmate");
    EXPECT_EQ(seen.style & (wxYES_NO | wxCANCEL | wxOK), c.buttons);
  }
}

TEST(MessageBoxTest, ServicesAskFromAWorkerThreadOnTheUiThread) {
  WxUiServices services;
  ScopedServices scope(services);
  SeenMessage seen;
  int answer = 0;
  wxTEST_DIALOG(
      {
        std::future<int> asked =
            std::async(std::launch::async, [] { return Services().AskYesNoCancel(u"Replace?", u"Quillmate"); });
        ASSERT_TRUE(test::PumpEventsUntil(
            [&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        answer = asked.get();
      },
      ExpectMessage(wxID_YES, &seen));
  EXPECT_EQ(answer, IDYES);
  EXPECT_EQ(seen.message, "Replace?");
  EXPECT_TRUE(seen.style & wxICON_QUESTION);
}

// Lets every message box show and keeps the last one shown, to be closed by the test.
class ShownBoxes : public wxModalDialogHook {
 public:
  ShownBoxes() { Register(); }
  ~ShownBoxes() override { Unregister(); }
  wxDialog* last = nullptr;

 protected:
  int Enter(wxDialog* dialog) override {
    last = dialog;
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

// Answers the toolkit's box as its OK button does.
void AnswerOk(wxDialog& box) {
  using Respond = void (*)(void*, int);
  static const auto respond = reinterpret_cast<Respond>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
  constexpr int kResponseOk = -5;
  if (respond != nullptr && box.GetHandle() != nullptr) respond(box.GetHandle(), kResponseOk);
}

// The box of a short message ("Fill in" and one field) is as wide as its title needs in
// a title bar, with room beside it for the bar's buttons: the native box would be as narrow
// as its message and the bar cut its title to its first letter. Measured as the X server
// shows the box.
TEST(MessageBoxTest, ABoxWithAShortMessageIsWideEnoughForItsTitle) {
  const struct {
    const char16_t* caption;
    const char* picture;
  } cases[] = {{u"Quillmate", "MessageBox-FillIn"}, {u"Quillmate Ovalyne QX210/212", "MessageBox-FillIn-LongTitle"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(qm::Utf16ToUtf8(c.caption));
    ShownBoxes boxes;
    std::optional<wxRect> shown;
    auto seenAt = std::chrono::steady_clock::now();
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      const std::optional<wxRect> now = qmtest::ShownWindowTitled(ToWx(c.caption));
      if (!now || boxes.last == nullptr) return;
      if (shown != now) {
        shown = now;
        seenAt = std::chrono::steady_clock::now();
        return;
      }
      // Laid out and drawn: the same place and size for a while.
      if (std::chrono::steady_clock::now() - seenAt < std::chrono::milliseconds(500)) return;
      timer.Stop();
      EXPECT_TRUE(qmtest::SaveScreenArea(*shown, c.picture));
      AnswerOk(*boxes.last);
    });
    timer.Start(20);
    EXPECT_EQ(ShowMessageBox(nullptr, u"Fill in\nIndex Key", c.caption, MB_OK | MB_ICONWARNING), IDOK);
    timer.Stop();
    ASSERT_TRUE(shown.has_value());
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    const int title = dc.GetTextExtent(ToWx(c.caption)).GetWidth();
    // A close, a maximise and a minimise button and the window's icon take 100 px at least.
    EXPECT_GE(shown->width, title + 100) << "title " << title;
  }
}

}  // namespace
}  // namespace qm::ui
