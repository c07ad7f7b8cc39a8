/*
 * Filters diagnostic lines by level and category, builds their prefix and appends them to a file
 * shared with other processes. The settings are read once, before the first filter decision, and
 * stay fixed except for the level, which drops to 0 after a failed write and so silences the log.
 * A line passes from the filter through formatting in UTF-16 to conversion into UTF-8, then to the
 * append, which takes the process's mutex first and the file lock second.
 */
#include "IFDLL/core/DumpLog.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "IFDLL/core/IniFile.h"
#include "IFDLL/core/LibrarySettings.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "platform/ui/UiServices.h"

namespace {

constexpr std::string_view kSection = "DumpLog";
constexpr std::u16string_view kFailureText = u"ERROR";

std::u16string_view LevelTag(int level) {
  switch (level) {
    case CDumpLog::kLevelError:
      return u"[ERR] ";
    case CDumpLog::kLevelWarning:
      return u"[WRN] ";
    case CDumpLog::kLevelInfo:
      return u"[INF] ";
    default:
      return u"[???] ";
  }
}

std::u16string_view CategoryTag(int category) {
  switch (category) {
    case CDumpLog::kCategoryGeneral:
      return u"[GEN] ";
    case CDumpLog::kCategoryDevice:
      return u"[DEV] ";
    case CDumpLog::kCategoryImport:
      return u"[IMP] ";
    case CDumpLog::kCategoryPcFaxBook:
      return u"[GAD] ";
    case CDumpLog::kCategoryBackup:
      return u"[GBK] ";
    default:
      return u"[???] ";
  }
}

class CSystemClock : public CDumpLog::Clock {
 public:
  std::optional<std::tm> LocalTime() const override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) return std::nullopt;
    return local;
  }
  std::int32_t TickCount() const override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The low 32 bits are kept and read as signed: 2147483647 ms is followed by -2147483648, after
    // about 24.8 days.
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
  }
};

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      // A signal before any byte was written is no failure; a short write goes round again with
      // the rest.
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

const CDumpLog::Clock& CDumpLog::SystemClock() {
  static const CSystemClock clock;
  return clock;
}

CDumpLog::CDumpLog() : CDumpLog(LibraryIniPath(), LibraryLogPath(), SystemClock()) {}

CDumpLog::CDumpLog(std::filesystem::path iniPath, std::filesystem::path logPath, const Clock& clock)
    : m_iniPath(std::move(iniPath)), m_clock(clock), m_logPath(std::move(logPath)) {}

void CDumpLog::LoadSettings() {
  std::call_once(m_initialised, [this] {
    const CIniFile ini(m_iniPath);
    const int level = ini.GetInt(kSection, "Level", 0);
    // Leaves the mask at 0 too, so no category passes while logging is off.
    if (level == 0) return;
    // The default of -1 has all bits set and lets every category through.
    m_categoryMask = ini.GetInt(kSection, "Category", -1);
    m_timeStamp = ini.GetInt(kSection, "TimeStamp", 1) != 0;
    m_level = level;
  });
}

int CDumpLog::GetLevel() {
  LoadSettings();
  return m_level;
}

bool CDumpLog::IsEnabled(int level, int category) {
  LoadSettings();
  // A configured level of 2 passes errors (1) and warnings (2) but not information (4); the
  // category needs one bit in common with the mask.
  return m_level >= level && (m_categoryMask & category) != 0;
}

void CDumpLog::Output(int level, int category, std::u16string_view format, std::initializer_list<qm::FormatArg> args) {
  if (!IsEnabled(level, category)) return;
  std::u16string line;
  if (m_timeStamp) {
    // Without a local time the date is left out, but the tick count still goes in.
    if (const auto local = m_clock.LocalTime()) {
      char stamp[64];
      const std::size_t n = std::strftime(stamp, sizeof(stamp), "%Y/%m/%d-%H:%M:%S", &*local);
      line += qm::Utf8ToUtf16(std::string_view(stamp, n));
    }
    line += qm::Format(u"(%010d) ", m_clock.TickCount());
  }
  line += CategoryTag(category);
  line += LevelTag(level);
  line += qm::FormatString(format, args);
  WriteLine(line);
}

void CDumpLog::WriteLine(std::u16string_view text) {
  LoadSettings();
  // Only the on/off state counts here: a caller that comes directly gets no level or category
  // filter.
  if (m_level == 0) return;
  if (AppendToFile(qm::Utf16ToUtf8(text))) return;
  // Only the thread that turns logging off reports it.
  if (m_level.exchange(0) != 0) qm::ui::Services().MessageBox(kFailureText, CQVADBKIFApp::kAppTitle, qm::ui::MB_OK);
}

bool CDumpLog::AppendToFile(std::string_view utf8) {
  // Each call opens the file anew, and such locks conflict even within one process, so without the
  // mutex threads could use up each other's retries.
  const std::lock_guard guard(m_writeMutex);
  std::error_code ignored;
  // An error here needs no handling, since the open below then fails and reports it.
  std::filesystem::create_directories(m_logPath.parent_path(), ignored);
  const int fd = ::open(m_logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // The whole file, held until close, keeps other processes' lines apart from this one. A
  // writer that holds it is tried again a bounded number of times, never waited for.
  struct flock lock {};
  // Start and length stay 0, which covers the file to its end however far it grows.
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  bool locked = false;
  for (int attempt = 0; attempt <= kLockRetries && !locked; ++attempt) {
    if (attempt > 0) sched_yield();
    locked = ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
    if (!locked && errno != EAGAIN && errno != EACCES && errno != EINTR) break;
  }
  bool ok = locked && WriteAll(fd, utf8);
  // Closing also releases the lock, and an error reported only now still counts as a failed write.
  if (::close(fd) != 0) ok = false;
  return ok;
}

CDumpLog& GetDumpLog() {
  static CDumpLog log;
  return log;
}
