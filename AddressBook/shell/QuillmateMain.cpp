// The program's entry: a wx application whose start-up is the application object's.
#include <stdlib.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AddressBook/shell/MainFrame.h"
#include "AddressBook/shell/QuillmateApp.h"
#include "AddressBook/views/QmtDetailView.h"
#include "AddressBook/views/QmtListView.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/WxUiServices.h"

namespace {

int g_exitCode = 0;

// The program draws nothing with OpenGL, but GDK sets up GL when it opens the display,
// loading the GL driver stack (with a software renderer, its compiler too): tens of
// milliseconds of every start. Unless the person's environment says otherwise, GDK is told
// to leave GL alone while it starts; the setting is taken back once the toolkit runs, so
// that programs started from this one do not inherit it.
constexpr const char* kGdkGlSetting = "GDK_GL";
bool g_gdkGlSet = false;

void LeaveGlAloneWhileStarting() {
  if (std::getenv(kGdkGlSetting) != nullptr) return;
  g_gdkGlSet = setenv(kGdkGlSetting, "disable", 1) == 0;
}

void TakeBackGlSetting() {
  if (g_gdkGlSet) unsetenv(kGdkGlSetting);
  g_gdkGlSet = false;
}

class CQuillmateWxApp : public wxApp {
 public:
  bool OnInit() override {
    TakeBackGlSetting();
    qm::ui::InstallServices(&m_services);
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(FromArg(argv[i]));
    m_app = std::make_unique<CQuillmateApp>();
    if (!m_app->InitInstance(arguments)) {
      g_exitCode = m_app->ExitCode();
      m_app.reset();
      return false;
    }
    // The start-up benchmark ends the program once its window has been painted, saying
    // how many rows the list shows then.
    if (std::getenv("QUILLMATE_BENCH_EXIT_ON_PAINT") != nullptr && m_app->m_pMainWnd) {
      wxWindow* pane = m_app->m_pMainWnd->m_pDetailView;
      pane->Bind(wxEVT_PAINT, [this, pane](wxPaintEvent& event) {
        event.Skip();
        if (m_painted) return;
        m_painted = true;
        const CQmtListView* list = m_app->m_pMainWnd->m_pListView;
        std::printf("painted %d\n", list ? list->GetRowCount() : -1);
        std::fflush(stdout);
        pane->CallAfter([this] { m_app->m_pMainWnd->Close(true); });
      });
    }
    return true;
  }

  int OnExit() override {
    m_app.reset();
    qm::ui::InstallServices(nullptr);
    return wxApp::OnExit();
  }

 private:
  static std::u16string FromArg(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return qm::Utf8ToUtf16(std::string_view(utf8.data(), utf8.length()));
  }

  qm::ui::WxUiServices m_services;
  std::unique_ptr<CQuillmateApp> m_app;
  bool m_painted = false;
};

}  // namespace

// The macro also defines wxGetApp(), which nothing here calls.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#endif
wxIMPLEMENT_APP_NO_MAIN(CQuillmateWxApp);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

int main(int argc, char** argv) {
  LeaveGlAloneWhileStarting();
  const int result = wxEntry(argc, argv);
  return g_exitCode != 0 ? g_exitCode : (result < 0 ? 0 : result);
}
