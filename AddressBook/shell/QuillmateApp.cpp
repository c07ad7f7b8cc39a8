#include "AddressBook/shell/QuillmateApp.h"

#include <wx/app.h>

#include <chrono>
#include <future>
#include <memory>

#include "AddressBook/dialogs/AboutDlg.h"
#include "AddressBook/dialogs/AppDialog.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/settings/CommandLine.h"
#include "AddressBook/settings/LanguageTables.h"
#include "AddressBook/shell/MainFrame.h"
#include "AddressBook/shell/QuillmateDoc.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"
#include "platform/ui/wx/CommandIds.h"
#include "platform/ui/wx/TextLanguage.h"
#include "platform/ui/wx/WxMessageBox.h"
#include "platform/ui/wx/WxText.h"

namespace {

CQuillmateApp* g_app = nullptr;

// How long the channel waits for the user-interface thread to answer a close request.
constexpr auto kCloseAnswerTimeout = std::chrono::seconds(20);

std::string LockFileName(std::u16string_view instanceName) {
  std::string name = qm::Utf16ToUtf8(instanceName);
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name + ".lock";
}

}  // namespace

CQuillmateApp* QuillmateApp() { return g_app; }

CQuillmateApp::CQuillmateApp() {
  g_app = this;
  // The application's own commands; the main frame hands them here after its views, the
  // document and itself.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAppAbout(); }, qm::ui::ToWxCommandId(ID_APP_ABOUT));
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAppExit(); }, qm::ui::ToWxCommandId(ID_APP_EXIT));
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnHelp(); }, qm::ui::ToWxCommandId(ID_HELP));
  for (const UINT command : {ID_APP_ABOUT, ID_APP_EXIT, ID_HELP}) {
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, qm::ui::ToWxCommandId(command));
  }
}

CQuillmateApp::~CQuillmateApp() {
  m_channel.Close();
  if (m_pMainWnd) m_pMainWnd->Destroy();
  m_document.reset();
  if (g_app == this) g_app = nullptr;
}

bool CQuillmateApp::InitInstance(const std::vector<std::u16string>& arguments) {
  m_instanceName = kInstanceName;

  // One instance per user: a second start asks the first to come to the front and ends.
  const std::filesystem::path runtime = qm::RuntimeFolder();
  const std::filesystem::path socket = CInstanceChannel::SocketPath(m_instanceName);
  m_instanceChecker = std::make_unique<wxSingleInstanceChecker>();
  if (runtime.empty() || !m_instanceChecker->Create(LockFileName(m_instanceName), runtime.native())) return false;
  if (m_instanceChecker->IsAnotherRunning()) {
    CInstanceChannel::Send(socket, InstanceCommand::Raise);
    return false;
  }
  m_channel.Listen(socket, [this](InstanceCommand command) { return OnInstanceCommand(command); });

  LoadLanguageResources();

  CQMTCommandLineInfo commandLine;
  ParseCommandLine(arguments, commandLine);
  const CommandLineConnection connection = TakeCommandLineConnection(commandLine);
  m_commandLineConnection = connection.connection;
  m_commandLineAddress = connection.address;

  m_document = std::make_unique<CQuillmateDoc>(*this, arguments);
  if (m_document->ExitRequested()) {
    m_exitCode = 1;
    return false;
  }
  m_pMainWnd = new CMainFrame(m_document.get());
  if (!m_pMainWnd->IsCreated()) {
    m_pMainWnd->Destroy();
    m_pMainWnd = nullptr;
    return false;
  }
  if (wxTheApp) wxTheApp->SetTopWindow(m_pMainWnd);
  m_pMainWnd->Show();
  m_document->OnFrameCreated();
  return true;
}

// The program's text is laid out in its language, so that Chinese shows the Chinese forms
// of the Han characters rather than those that the locale's default fonts carry; the
// message boxes' buttons, which the toolkit makes, speak it too.
void CQuillmateApp::LoadLanguageResources() {
  InstallLanguageResources();
  qm::ui::SetTextLanguage(TextLanguageTag(AppLanguage()));
  qm::ui::SetMessageBoxLabels({LoadAppString(IDS_MSGBOX_OK), LoadAppString(IDS_MSGBOX_CANCEL),
                               LoadAppString(IDS_MSGBOX_YES), LoadAppString(IDS_MSGBOX_NO)});
}

void CQuillmateApp::OnAppAbout() {
  CAboutDlg dialog(m_pMainWnd);
  dialog.DoModal();
}

void CQuillmateApp::OnAppExit() {
  // The close road of the main window, with its question about unsaved books.
  if (m_pMainWnd) m_pMainWnd->Close();
}

void CQuillmateApp::OnHelp() { ShowProgramHelp(kHelpMainWindow); }

int CQuillmateApp::OnInstanceCommand(InstanceCommand command) {
  if (command == InstanceCommand::Raise) {
    CallAfter([this] {
      ++m_raiseCount;
      if (m_pMainWnd == nullptr) return;  // still connecting: nothing to show yet
      if (m_pMainWnd->IsShown() && m_pMainWnd->IsIconized()) m_pMainWnd->Restore();
      m_pMainWnd->Raise();
    });
    return 1;
  }
  auto answer = std::make_shared<std::promise<int>>();
  std::future<int> result = answer->get_future();
  CallAfter([this, answer] { answer->set_value(m_pMainWnd ? m_pMainWnd->OnRequestClose() : 0); });
  return result.wait_for(kCloseAnswerTimeout) == std::future_status::ready ? result.get() : 0;
}
