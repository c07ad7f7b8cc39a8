#include <gtest/gtest.h>

#include <string>

#include "AddressBook/model/AdrGroupPcFax.h"
#include "AddressBook/model/AdrMemberPcFax.h"
#include "AddressBook/model/UpdateTimeText.h"
#include "ModelTestSupport.h"

namespace {

using modeltest::FixedTimeSource;
using modeltest::ScopedTimeSource;

// 2024-03-05 14:07:09 UTC
constexpr std::int64_t kMarch5 = 1709647629;

TEST(UpdateTimeText, TimePictureWithoutSecondsTable) {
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
  const Case cases[] = {
      {kMarch5, 0, u"03/05/24 14:07"},        {kMarch5, 60, u"03/05/24 15:07"}, {kMarch5, 10 * 60, u"03/06/24 00:07"},
      {kMarch5, -15 * 60, u"03/04/24 23:07"}, {1, 0, u"01/01/70 00:00"},
  };
  for (const auto& c : cases) {
    const FixedTimeSource source(0, c.offsetMinutes);
    EXPECT_EQ(FormatUpdateTime(c.time, source, "C"), c.text) << c.time << " " << c.offsetMinutes;
  }
}

TEST(UpdateTimeText, NeverAndUnrepresentableTimesGiveAnEmptyText) {
  const FixedTimeSource source(0, 0);
  EXPECT_EQ(FormatUpdateTime(0, source, "C"), u"");
  EXPECT_EQ(FormatUpdateTime(-1, source, "C"), u"");
  EXPECT_EQ(FormatUpdateTime(INT64_MAX, source, "C"), u"");
}

TEST(UpdateTimeText, AnUnknownLocaleFallsBackToC) {
  const FixedTimeSource source(0, 0);
  EXPECT_EQ(FormatUpdateTime(kMarch5, source, "xx_NOWHERE.bogus"), u"03/05/24 14:07");
}

TEST(UpdateTimeText, RecordsUseTheInstalledSource) {
  const FixedTimeSource plusTwo(kMarch5, 120);
  const FixedTimeSource minusTwo(kMarch5, -120);
  CAdrMemberPcFax entry;
  entry.m_updateTime = kMarch5;
  CAdrGroupPcFax group;
  group.m_updateTime = kMarch5;

  std::u16string east;
  {
    ScopedTimeSource scope(plusTwo);
    EXPECT_EQ(CurrentLocalTimeSource().Now(), kMarch5);
    east = entry.GetUpdatedOnText();
    EXPECT_EQ(group.GetUpdatedOnText(), east);
    EXPECT_EQ(east, FormatUpdateTime(kMarch5));
  }
  std::u16string west;
  {
    ScopedTimeSource scope(minusTwo);
    west = entry.GetUpdatedOnText();
  }
  EXPECT_FALSE(east.empty());
  EXPECT_NE(east, west);
  entry.m_updateTime = 0;
  EXPECT_TRUE(entry.GetUpdatedOnText().empty());
}

}  // namespace
