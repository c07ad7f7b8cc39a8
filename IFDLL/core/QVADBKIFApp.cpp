/*
 * Holds the library's help file, settings path and load details in one object, built on first use
 * and driven by a static attachment when the library loads and unloads. A mutex guards the fields,
 * and readers get copies, so no reference to guarded data leaves the object. Logging and opening
 * help happen after the lock is released.
 */
#include "IFDLL/core/QVADBKIFApp.h"

#include <dlfcn.h>
#include <unistd.h>

#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/LibrarySettings.h"
#include "platform/ui/Help.h"

namespace {

// Only the ASCII letters are folded, so the answer does not depend on a locale.
bool IsChmFile(std::u16string_view path) {
  const std::size_t nameStart = path.find_last_of(u"/\\");
  const std::size_t dot = path.rfind(u'.');
  // A dot before the last separator belongs to a folder: "a.chm/book" has its dot at 1 and its
  // separator at 5, so it has no extension.
  if (dot == std::u16string_view::npos || (nameStart != std::u16string_view::npos && dot < nameStart)) return false;
  const std::u16string_view extension = path.substr(dot);
  if (extension.size() != 4) return false;
  constexpr std::u16string_view kChm = u".chm";
  for (std::size_t i = 0; i < kChm.size(); ++i) {
    char16_t c = extension[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kChm[i]) return false;
  }
  return true;
}

// The base address of the module that holds this code, as the module's handle.
std::uintptr_t ModuleHandle() {
  Dl_info info{};
  // Looks up the module by the address of this very function; 0 stands for a failed lookup.
  if (dladdr(reinterpret_cast<const void*>(&ModuleHandle), &info) == 0) return 0;
  return reinterpret_cast<std::uintptr_t>(info.dli_fbase);
}

}  // namespace

CQVADBKIFApp::CQVADBKIFApp() : CQVADBKIFApp(GetDumpLog()) {}

// Starting with the "DMY" name makes HasHelp false and WinHelp idle until a caller sets a path.
CQVADBKIFApp::CQVADBKIFApp(CDumpLog& log) : m_log(log) { SetHelpFilePath(kNoHelpFile); }

BOOL CQVADBKIFApp::InitInstance() {
  const std::uintptr_t hInstance = ModuleHandle();
  const auto threadId = static_cast<DWORD>(gettid());
  {
    const std::lock_guard guard(m_mutex);
    m_profileName = LibraryIniPath();
    m_hInstance = hInstance;
    m_nThreadID = threadId;
  }
  m_log.Info(CDumpLog::kCategoryGeneral, u"InitInstance(hInst=0x%x, nThreadID=0x%x)\n", hInstance, threadId);
  return TRUE;
}

int CQVADBKIFApp::ExitInstance() {
  std::uintptr_t hInstance = 0;
  DWORD threadId = 0;
  {
    const std::lock_guard guard(m_mutex);
    hInstance = m_hInstance;
    threadId = m_nThreadID;
  }
  m_log.Info(CDumpLog::kCategoryGeneral, u"ExitInstance(hInst=0x%x, nThreadID=0x%x)\n", hInstance, threadId);
  return 0;
}

void CQVADBKIFApp::WinHelp(DWORD data, UINT command) {
  // Works on a copy, so the lock is free while help opens and a path set meanwhile affects only
  // later requests.
  const std::u16string path = GetHelpFilePath();
  if (path == kNoHelpFile) return;
  // The path decides here, not m_helpType, which stays HtmlHelp once set: after "a.chm" and then
  // "b.hlp", the request still goes out as WinHelp.
  if (IsChmFile(path)) {
    if (command == qm::ui::HELP_CONTEXT) {
      qm::ui::ShowHelp(
          {.format = qm::ui::HelpFormat::HtmlHelp, .book = path, .command = qm::ui::HH_HELP_CONTEXT, .data = data});
    }
    return;
  }
  qm::ui::ShowHelp({.format = qm::ui::HelpFormat::WinHelp, .book = path, .command = command, .data = data});
}

void CQVADBKIFApp::SetHelpFilePath(std::u16string_view path) {
  const std::lock_guard guard(m_mutex);
  m_helpFilePath.assign(path);
  if (IsChmFile(path)) m_helpType = HelpType::HtmlHelp;
}

std::u16string CQVADBKIFApp::GetHelpFilePath() const {
  const std::lock_guard guard(m_mutex);
  return m_helpFilePath;
}

CQVADBKIFApp::HelpType CQVADBKIFApp::GetHelpType() const {
  const std::lock_guard guard(m_mutex);
  return m_helpType;
}

bool CQVADBKIFApp::HasHelp() const { return GetHelpFilePath() != kNoHelpFile; }

std::filesystem::path CQVADBKIFApp::GetProfileName() const {
  const std::lock_guard guard(m_mutex);
  return m_profileName;
}

CQVADBKIFApp& GetLibraryApp() {
  // A local static is built once even when threads race to the first call, and other static
  // initialisers can use it whatever their order.
  static CQVADBKIFApp app;
  return app;
}

namespace {

// Sets the application object up when the library is loaded and takes it down when it
// is unloaded. The object (and the log it uses) is made during this constructor, so
// both outlive the destructor.
struct CLibraryAttachment {
  CLibraryAttachment() { GetLibraryApp().InitInstance(); }
  ~CLibraryAttachment() { GetLibraryApp().ExitInstance(); }
};
const CLibraryAttachment attachment;

}  // namespace
