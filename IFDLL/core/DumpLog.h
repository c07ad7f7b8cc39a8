// The library's one diagnostic log. Off unless the library INI turns it on (section
// "DumpLog": "Level", "Category", "TimeStamp"); lines are filtered by level and category
// and appended to the log file as UTF-8, each with one open-write-close.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/base/Text.h"

class CDumpLog {
 public:
  // Levels: a line is written when the configured level is at least the line's level.
  static constexpr int kLevelError = 1;
  static constexpr int kLevelWarning = 2;
  static constexpr int kLevelInfo = 4;

  // Category bits.
  static constexpr int kCategoryGeneral = 1;
  static constexpr int kCategoryDevice = 2;
  static constexpr int kCategoryImport = 4;
  static constexpr int kCategoryPcFaxBook = 8;
  static constexpr int kCategoryBackup = 16;

  // Where the time stamp of a line comes from; replaced in tests.
  class Clock {
   public:
    virtual ~Clock() = default;
    // The current local time; nothing when it cannot be converted.
    virtual std::optional<std::tm> LocalTime() const = 0;
    // Milliseconds since the system started, wrapping as a signed 32-bit number.
    virtual std::int32_t TickCount() const = 0;
  };
  // The system's clock.
  static const Clock& SystemClock();

  // Settings from the library INI, lines to the library log, the system clock.
  CDumpLog();
  // For tests: the given files and clock (not owned; must outlive the object).
  CDumpLog(std::filesystem::path iniPath, std::filesystem::path logPath, const Clock& clock);
  CDumpLog(const CDumpLog&) = delete;
  CDumpLog& operator=(const CDumpLog&) = delete;

  // The formats are printf-style UTF-16 and carry their own "\n".
  template <typename... Args>
  void Error(int category, std::u16string_view format, const Args&... args) {
    Log(kLevelError, category, format, args...);
  }
  template <typename... Args>
  void Info(int category, std::u16string_view format, const Args&... args) {
    Log(kLevelInfo, category, format, args...);
  }
  // An information line on success, else an error line.
  template <typename... Args>
  void Result(bool success, int category, std::u16string_view format, const Args&... args) {
    Log(success ? kLevelInfo : kLevelError, category, format, args...);
  }

  // Composes one line (time stamp, category tag, level tag, text) and writes it when
  // the level and category are enabled.
  void Output(int level, int category, std::u16string_view format, std::initializer_list<qm::FormatArg> args);
  // Appends `text` to the log file. When that fails, shows "ERROR" once and turns
  // logging off for the rest of the process. A log file that another process holds locked
  // is tried kLockRetries more times at once, then counts as a failure.
  void WriteLine(std::u16string_view text);
  static constexpr int kLockRetries = 100;
  // Reads the settings at the first call; later calls do nothing.
  void LoadSettings();

  // For callers that skip preparing a costly dump when it would not be written.
  int GetLevel();
  bool IsEnabled(int level, int category);

 private:
  template <typename... Args>
  void Log(int level, int category, std::u16string_view format, const Args&... args) {
    if (IsEnabled(level, category)) Output(level, category, format, {qm::detail::ToFormatArg(args)...});
  }
  bool AppendToFile(std::string_view utf8);

  std::filesystem::path m_iniPath;
  const Clock& m_clock;
  std::once_flag m_initialised;
  std::atomic<int> m_level{0};
  int m_categoryMask = 0;
  bool m_timeStamp = false;
  std::filesystem::path m_logPath;
  // Lines of this process's threads go out one at a time; other processes are kept
  // out by a lock on the file.
  std::mutex m_writeMutex;
};

// The process's log object.
CDumpLog& GetDumpLog();
