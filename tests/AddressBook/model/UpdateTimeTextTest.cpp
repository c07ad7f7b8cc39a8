/*
 * Checks how a stored update time, in seconds since 1970 UTC, becomes display text. One function
 * drops the seconds from a time picture; the other formats date and time in the zone of the clock
 * it is given. Most cases pass a ManualClock with a chosen offset and the C locale, so their texts
 * are fixed. The last test goes through the records, which use the clock installed by ScopedClock.
 */
#include <gtest/gtest.h>

#include <string>

#include "AddressBook/model/AdrGroupPcFax.h"
#include "AddressBook/model/AdrMemberPcFax.h"
#include "AddressBook/model/UpdateTimeText.h"
#include "platform/base/Clock.h"
#include "support/ManualClock.h"

namespace {

using qmtest::ManualClock;

// 2024-03-05 14:07:09 UTC
constexpr std::int64_t kMarch5 = 1709647629;

TEST(UpdateTimeText, TimePictureWithoutSecondsTable) {
  // The seconds go together with the separator before them, or with the sign after them in the
  // Japanese picture. %OS counts as seconds too, and a picture of seconds alone becomes empty.
  const std::pair<std::string, std::string> cases[] = {
      {"%H:%M:%S", "%H:%M"},
      {"%I:%M:%S %p", "%I:%M %p"},
      {"%p %I:%M:%S", "%p %I:%M"},
      {"%H.%M.%S", "%H.%M"},
      {"%H\xe6\x99\x82%M\xe5\x88\x86%S\xe7\xa7\x92", "%H\xe6\x99\x82%M\xe5\x88\x86"},  // 時 分 秒
      {"%H:%M:%OS", "%H:%M"},
      {"%H:%M", "%H:%M"},
      {"%S", ""},
      {"", ""},
  };
  for (const auto& [picture, expected] : cases) EXPECT_EQ(TimePictureWithoutSeconds(picture), expected) << picture;
}

TEST(UpdateTimeText, FormatsDateSpaceAndTimeWithoutSecondsInTheSourcesZone) {
  struct Case {
    std::int64_t time;
    int offsetMinutes;
    std::u16string text;
  };
  // Date and time both come from the shifted moment: 14:07 plus ten hours is 00:07 on the next
  // day, and minus fifteen hours is 23:07 on the day before.
  const Case cases[] = {
      {kMarch5, 0, u"03/05/24 14:07"},        {kMarch5, 60, u"03/05/24 15:07"}, {kMarch5, 10 * 60, u"03/06/24 00:07"},
      {kMarch5, -15 * 60, u"03/04/24 23:07"}, {1, 0, u"01/01/70 00:00"},
  };
  for (const auto& c : cases) {
    const ManualClock clock(0, c.offsetMinutes);
    EXPECT_EQ(FormatUpdateTime(c.time, clock, "C"), c.text) << c.time << " " << c.offsetMinutes;
  }
}

TEST(UpdateTimeText, NeverAndUnrepresentableTimesGiveAnEmptyText) {
  const ManualClock clock(0, 0);
  EXPECT_EQ(FormatUpdateTime(0, clock, "C"), u"");
  EXPECT_EQ(FormatUpdateTime(-1, clock, "C"), u"");
  // This many seconds lead to a year too large for the calendar fields of the C library.
  EXPECT_EQ(FormatUpdateTime(INT64_MAX, clock, "C"), u"");
}

TEST(UpdateTimeText, AnUnknownLocaleFallsBackToC) {
  const ManualClock clock(0, 0);
  EXPECT_EQ(FormatUpdateTime(kMarch5, clock, "xx_NOWHERE.bogus"), u"03/05/24 14:07");
}

// Records show their time in the zone of the installed clock and in the user's locale,
// which the environment decides; so a zone two hours east must read as the same moment
// two hours later read in UTC.
TEST(UpdateTimeText, RecordsUseTheInstalledClocksZone) {
  struct Text {
    std::u16string entry, group;
  };
  auto shown = [](std::int64_t time, int offsetMinutes) {
    const ManualClock clock(kMarch5, offsetMinutes);
    // The clock is declared before the scope, so it is destroyed after the scope that refers to
    // it.
    qm::ScopedClock scope(clock);
    EXPECT_EQ(qm::CurrentClock().UtcNow(), kMarch5);
    CAdrMemberPcFax entry;
    entry.m_updateTime = time;
    CAdrGroupPcFax group;
    group.m_updateTime = time;
    return Text{entry.GetUpdatedOnText(), group.GetUpdatedOnText()};
  };
  const Text east = shown(kMarch5, 120);
  const Text west = shown(kMarch5, -120);
  EXPECT_FALSE(east.entry.empty());
  EXPECT_EQ(east.group, east.entry);
  EXPECT_EQ(west.group, west.entry);
  // At an offset of 120 minutes 14:07 UTC reads as 16:07, the same as 16:07 UTC at offset 0; the
  // western zone reads as 12:07.
  EXPECT_EQ(east.entry, shown(kMarch5 + 2 * 3600, 0).entry);
  EXPECT_EQ(west.entry, shown(kMarch5 - 2 * 3600, 0).entry);
  EXPECT_NE(east.entry, west.entry);
  // A time of 0 means never and stays empty, even where the offset would move it to 02:00.
  EXPECT_TRUE(shown(0, 120).entry.empty());
}

}  // namespace
