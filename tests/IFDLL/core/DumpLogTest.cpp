/*
 * Runs CDumpLog on an INI file and a log path inside a temporary folder and compares the exact
 * text left in the log. The INI is written before the log object is built, because its settings
 * are read once and later edits are ignored. Time comes from a clock the tests control. The error
 * dialog goes to scripted UI services, so a test can count how often a failed write was reported.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "IFDLL/core/DumpLog.h"
#include "platform/ui/ScriptedUiServices.h"
#include "support/FileContent.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;

class FixedClock : public CDumpLog::Clock {
 public:
  // An empty result stands for a clock that can't give the local time. The log line then loses its
  // date part but keeps the tick count.
  std::optional<std::tm> LocalTime() const override {
    if (!valid) return std::nullopt;
    std::tm time{};
    // tm_year counts from 1900 and tm_mon from 0, so these fields print as 2026/01/31.
    time.tm_year = 2026 - 1900;
    time.tm_mon = 0;
    time.tm_mday = 31;
    time.tm_hour = 9;
    time.tm_min = 15;
    time.tm_sec = 2;
    return time;
  }
  std::int32_t TickCount() const override { return ticks; }

  bool valid = true;
  // Tests change this between two log calls. The log asks the clock again for each line, so the
  // new value shows up in the next one.
  std::int32_t ticks = 1234567;
};

using qm::test::ReadFileText;

class DumpLogTest : public ::testing::Test {
 protected:
  // Replaces any earlier INI, so a test can change the settings under a live log object.
  void WriteIni(const std::string& text) {
    fs::create_directories(m_ini.parent_path());
    std::ofstream(m_ini, std::ios::binary) << text;
  }
  std::string Log() const { return ReadFileText(m_log); }

  // Declaration order matters here: both paths are built from m_dir, and m_scoped takes m_ui by
  // reference, so it must be created after m_ui and destroyed before it.
  qm::test::TempDir m_dir;
  fs::path m_ini = m_dir.path() / "config" / "Tolvexa.INI";
  fs::path m_log = m_dir.path() / "state" / "Tolvexa.Log";
  FixedClock m_clock;
  qm::ui::ScriptedUiServices m_ui;
  qm::ui::ScopedServices m_scoped{m_ui};
};

// Writes one line of each level in each category (and one outside the five bits).
void LogEverything(CDumpLog& log) {
  for (int category : {1, 2, 4, 8, 16, 32}) {
    log.Error(category, u"error %d\n", category);
    log.Output(CDumpLog::kLevelWarning, category, u"warning %d\n", {std::int64_t{category}});
    log.Info(category, u"info %d\n", category);
  }
}

struct FilterCase {
  const char* ini;
  const char* expected;
};

class DumpLogFilterTest : public DumpLogTest, public ::testing::WithParamInterface<FilterCase> {};

// Level is a threshold: 1 passes errors, 3 still stops at warnings, and 4 adds info lines.
// Category is a bit mask, so 20 = 16 + 4 passes GBK and IMP and drops the other categories.
TEST_P(DumpLogFilterTest, WritesOnlyEnabledLevelsAndCategories) {
  WriteIni(GetParam().ini);
  CDumpLog log(m_ini, m_log, m_clock);
  LogEverything(log);
  EXPECT_EQ(Log(), GetParam().expected);
  // Lines that are filtered out must not count as failed writes, which would show a dialog.
  EXPECT_TRUE(m_ui.ShownItems().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DumpLogFilterTest,
    ::testing::Values(FilterCase{"[DumpLog]\nLevel=1\nCategory=8\nTimeStamp=0\n", "[GAD] [ERR] error 8\n"},
                      FilterCase{
                          "[DumpLog]\nLevel=3\nCategory=3\nTimeStamp=0\n",
                          "[GEN] [ERR] error 1\n[GEN] [WRN] warning 1\n[DEV] [ERR] error 2\n[DEV] [WRN] warning 2\n"},
                      FilterCase{"[DumpLog]\nLevel=4\nCategory=20\nTimeStamp=0\n",
                                 "[IMP] [ERR] error 4\n[IMP] [WRN] warning 4\n[IMP] [INF] info 4\n"
                                 "[GBK] [ERR] error 16\n[GBK] [WRN] warning 16\n[GBK] [INF] info 16\n"},
                      // Category defaults to all bits, so a category outside the five is written too.
                      FilterCase{"[dumplog]\nlevel=1\ntimestamp=0\n",
                                 "[GEN] [ERR] error 1\n[DEV] [ERR] error 2\n[IMP] [ERR] error 4\n[GAD] [ERR] error 8\n"
                                 "[GBK] [ERR] error 16\n[???] [ERR] error 32\n"}));

TEST_F(DumpLogTest, OffWithoutIniOrWithLevelZero) {
  // The case without an INI has to come first, since WriteIni leaves its file in place for the
  // rounds after it. In the last case Level stands in another section and must not be picked up.
  for (const char* ini :
       {static_cast<const char*>(nullptr), "[DumpLog]\nLevel=0\nCategory=-1\n", "[Other]\nLevel=4\n"}) {
    if (ini) WriteIni(ini);
    CDumpLog log(m_ini, m_log, m_clock);
    LogEverything(log);
    log.Result(false, 1, u"failed\n");
    EXPECT_EQ(log.GetLevel(), 0);
    // A disabled log must not even create an empty file.
    EXPECT_FALSE(fs::exists(m_log)) << (ini ? ini : "no INI");
  }
}

// With no TimeStamp key the prefix is on. Result picks the level from its flag: true is written as
// INF, false as ERR.
TEST_F(DumpLogTest, LineStartsWithTimeAndTickCount) {
  WriteIni("[DumpLog]\nLevel=4\n");
  CDumpLog log(m_ini, m_log, m_clock);
  log.Result(true, CDumpLog::kCategoryDevice, u"    Lock: End(0x%x)\n", 0u);
  // The tick count is padded with zeros to ten characters, sign included, so -42 becomes
  // -000000042.
  m_clock.ticks = -42;
  log.Result(false, CDumpLog::kCategoryDevice, u"    Lock: End(0x%x)\n", 0x2000000eu);
  m_clock.valid = false;
  log.Info(CDumpLog::kCategoryGeneral, u"Initialize: Start\n");
  EXPECT_EQ(Log(),
            "2026/01/31-09:15:02(0001234567) [DEV] [INF]     Lock: End(0x0)\n"
            "2026/01/31-09:15:02(-000000042) [DEV] [ERR]     Lock: End(0x2000000e)\n"
            "(-000000042) [GEN] [INF] Initialize: Start\n");
}

TEST_F(DumpLogTest, SettingsAreReadOnceAndLinesAppended) {
  fs::create_directories(m_log.parent_path());
  fs::create_directories(m_log.parent_path());
  std::ofstream(m_log) << "earlier line\n";
  WriteIni("[DumpLog]\nLevel=1\nTimeStamp=0\n");
  CDumpLog log(m_ini, m_log, m_clock);
  log.Error(1, u"first\n");
  WriteIni("[DumpLog]\nLevel=0\n");
  // The INI now says Level=0, yet this line is still written because the level read earlier stays
  // in force.
  log.Error(1, u"second\n");
  EXPECT_EQ(Log(), "earlier line\n[GEN] [ERR] first\n[GEN] [ERR] second\n");
}

TEST_F(DumpLogTest, NamesInAnyScriptAreWrittenAsUtf8) {
  WriteIni("[DumpLog]\nLevel=1\nTimeStamp=0\n");
  CDumpLog log(m_ini, m_log, m_clock);
  log.Error(CDumpLog::kCategoryPcFaxBook, u"CGADUtil::Read: (%d, 0x%x, %s)\n", 0, 2, u"/home/用户/Книга.qad");
  // A plain line after the non-ASCII one shows that the conversion left the log working.
  log.Error(CDumpLog::kCategoryPcFaxBook, u"next\n");
  EXPECT_EQ(Log(), "[GAD] [ERR] CGADUtil::Read: (0, 0x2, /home/用户/Книга.qad)\n[GAD] [ERR] next\n");
  EXPECT_TRUE(m_ui.ShownItems().empty());
  EXPECT_EQ(log.GetLevel(), 1);
}

TEST_F(DumpLogTest, FailedWriteShowsErrorOnceAndTurnsLoggingOff) {
  WriteIni("[DumpLog]\nLevel=4\nTimeStamp=0\n");
  fs::create_directories(m_log);  // a folder where the file should be: every open fails
  CDumpLog log(m_ini, m_log, m_clock);
  // This write fails, shows the dialog and sets the level to 0. The next call is then filtered
  // out, which is why only one dialog appears.
  log.Info(1, u"lost\n");
  log.Error(1, u"also lost\n");
  const auto shown = m_ui.ShownItems();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, u"ERROR");
  EXPECT_EQ(shown[0].style, qm::ui::MB_OK);
  EXPECT_EQ(log.GetLevel(), 0);

  // With the folder gone the path could be written again, so a missing file proves that logging
  // stays off.
  fs::remove(m_log);
  log.Error(1, u"after\n");
  EXPECT_FALSE(fs::exists(m_log));
}

// A log file that another writer keeps locked is retried a bounded number of times, never
// waited for: the line is dropped, "ERROR" is shown once and logging is off from then on.
TEST_F(DumpLogTest, ALogLockedByAnotherWriterTurnsLoggingOffInsteadOfWaiting) {
  WriteIni("[DumpLog]\nLevel=4\nTimeStamp=0\n");
  fs::create_directories(m_log.parent_path());
  std::ofstream(m_log) << "earlier line\n";
  const int holder = ::open(m_log.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  // Zero-initialising leaves l_len at 0, which locks up to the end of the file however far it
  // grows.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // An open-file-description lock conflicts with other descriptors of the same process. An
  // ordinary fcntl lock would not, and the log could write straight through it.
  ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &lock), 0);

  CDumpLog log(m_ini, m_log, m_clock);
  log.Info(1, u"lost\n");
  log.Info(1, u"also lost\n");
  ::close(holder);
  // The lock went away with its descriptor, so this line is lost only because logging was already
  // turned off.
  log.Info(1, u"after\n");

  const auto shown = m_ui.ShownItems();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, u"ERROR");
  EXPECT_EQ(log.GetLevel(), 0);
  EXPECT_EQ(ReadFileText(m_log), "earlier line\n");
}

TEST_F(DumpLogTest, LinesOfTwoThreadsAreEachWhole) {
  WriteIni("[DumpLog]\nLevel=4\nTimeStamp=0\n");
  CDumpLog log(m_ini, m_log, m_clock);
  constexpr int kLines = 200;
  auto writer = [&](char16_t tag) {
    // The %03d field keeps every line at the same length, so a torn or merged line shows up as a
    // wrong size.
    for (int i = 0; i < kLines; ++i) log.Info(2, u"%c line %03d with some text to make it longer\n", tag, i);
  };
  std::thread a(writer, u'A');
  std::thread b(writer, u'B');
  a.join();
  b.join();

  std::ifstream in(m_log);
  std::string line;
  int countA = 0;
  int countB = 0;
  while (std::getline(in, line)) {
    // The prefix "[DEV] [INF] " is 12 characters long, so index 12 holds the thread's tag.
    ASSERT_EQ(line.size(), std::string("[DEV] [INF] A line 000 with some text to make it longer").size()) << line;
    (line[12] == 'A' ? countA : countB)++;
  }
  EXPECT_EQ(countA, kLines);
  EXPECT_EQ(countB, kLines);
}

}  // namespace
