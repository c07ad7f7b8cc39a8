#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "IFDLL/device/ProgressText.h"

namespace {

TEST(ProgressTextTest, FiguresFromStepsAndElapsedTime) {
  const struct {
    DWORD first, total, current, elapsedMs;
    DWORD percent;
    std::optional<DWORD> secondsLeft;
  } cases[] = {
      {0, 12, 3, 6000, 25, 18},           // 9 steps left at 2 s a step
      {0, 12, 0, 6000, 0, std::nullopt},  // before the first step no estimate
      {0, 12, 12, 9000, 100, 0},
      {0, 5, 1, 1, 20, 1},     // 4 ms left round up to a whole second
      {0, 5, 4, 1000, 80, 1},  // 250 ms left
      {0, 14, 7, 7000, 50, 7},
      {0, 3, 1, 0, 33, 0},              // integer division of the percentage
      {0, 100, 0, 0, 0, std::nullopt},  // the default total before the worker sets its own
      {0, 0, 0, 500, 0, std::nullopt},  // an empty count: no division by zero
      {2, 12, 7, 5000, 50, 5},          // counted from the first step
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "/" << c.total << "/" << c.current << "/" << c.elapsedMs);
    const ProgressFigures figures = ComputeProgress(c.first, c.total, c.current, c.elapsedMs);
    EXPECT_EQ(figures.percent, c.percent);
    EXPECT_EQ(figures.secondsLeft, c.secondsLeft);
  }
}

TEST(ProgressTextTest, TimeLeftUsesUnsigned32BitArithmetic) {
  // 60 steps left times 100 000 000 ms (6 000 000 000) wraps in 32 bits to 1 705 032 704
  // before the division: 1 705 033 seconds instead of 6 000 000.
  EXPECT_EQ(ComputeProgress(0, 61, 1, 100000000).secondsLeft, 1705033u);
}

TEST(ProgressTextTest, TextsInTheThreadLanguage) {
  EXPECT_EQ(ProgressPercentText(25, 1033), u"25%");
  EXPECT_EQ(ProgressTimeLeftText(18, 1033), u"Estimated time to complete: 18 seconds");
  // A language without its own texts borrows the English ones.
  EXPECT_EQ(ProgressPercentText(100, 1042), u"100%");
}

}  // namespace
