/*
 * Checks how the window placement, two pane sizes and toolbar flags are stored as binary registry
 * values, and how a stored rectangle decides where the window opens. Load tests write raw bytes to
 * the registry and call the loader; save tests call the saver and read the raw bytes back, so a
 * matching mistake in both directions cannot hide. A TempRoot has to exist before any registry
 * call, because it gives the test a hive of its own. The geometry tests at the end touch no
 * registry and work on plain rectangles.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AddressBook/settings/FrameSettings.h"
#include "ShellTestSupport.h"
#include "platform/base/Registry.h"
#include "support/TempRoot.h"

namespace {

using shelltest::Bytes;
using shelltest::kProfileKey;
using shelltest::U32s;
constexpr qm::RegHive kUser = qm::RegHive::CurrentUser;

// The length field is left alone here, yet the encoded record is expected to start with 44. The
// negative corners make sign handling visible in the stored bytes.
WindowPlacement SamplePlacement() {
  WindowPlacement p;
  p.flags = 2;
  p.showCmd = SW_SHOWMAXIMIZED;
  p.minPosition = {-1, -2};
  p.maxPosition = {-8, -8};
  p.normalPosition = {100, 50, 900, 650};
  return p;
}

// Eleven 32-bit integers, 44 bytes: length, flags, show command, then the minimised, maximised and
// normal coordinates. Negative numbers appear in two's complement, so -2 is 0xFFFFFFFE and -8 is
// 0xFFFFFFF8.
const std::vector<BYTE> kSampleBytes =
    U32s({44, 2, 3, 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFF8, 0xFFFFFFF8, 100, 50, 900, 650});

// Compares the encoded records, so a mismatch is reported as differing stored bytes.
void ExpectSamePlacement(const WindowPlacement& a, const WindowPlacement& b) {
  EXPECT_EQ(EncodeWindowPlacement(a), EncodeWindowPlacement(b));
}

TEST(FrameSettings, PlacementRecordIsFortyFourLittleEndianBytes) {
  const auto bytes = EncodeWindowPlacement(SamplePlacement());
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.end()), kSampleBytes);
  const auto decoded = DecodeWindowPlacement(kSampleBytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->length, 44u);
  EXPECT_EQ(decoded->showCmd, SW_SHOWMAXIMIZED);
  EXPECT_EQ(decoded->minPosition.y, -2);
  EXPECT_EQ(decoded->normalPosition.right, 900);
  // Only exactly 44 bytes decode. The sizes probe one byte and one whole integer to either side,
  // so a longer record is refused rather than cut.
  for (std::size_t size : {0u, 40u, 43u, 45u, 48u})
    EXPECT_FALSE(DecodeWindowPlacement(std::vector<BYTE>(size, 0))) << size;
}

// An empty optional means the value is not written at all, which differs from writing one with no
// bytes.
struct LoadCase {
  const char* name;
  std::optional<std::vector<BYTE>> position, pane1, pane2;
  bool loaded;
};

TEST(FrameSettings, LoadNeedsAllThreeValuesWithTheirSizes) {
  const std::vector<BYTE> pane = U32s({300, 480});
  // Each failing case after the empty one spoils a single value and leaves the other two good. A
  // pane takes exactly two integers, 8 bytes, so both 7 and 12 are refused.
  const LoadCase cases[] = {
      {"all three", kSampleBytes, pane, U32s({640, 220}), true},
      {"nothing stored", std::nullopt, std::nullopt, std::nullopt, false},
      {"position of 40 bytes", std::vector<BYTE>(kSampleBytes.begin(), kSampleBytes.begin() + 40), pane, pane, false},
      {"tree pane missing", kSampleBytes, std::nullopt, pane, false},
      {"list pane missing", kSampleBytes, pane, std::nullopt, false},
      {"list pane of 7 bytes", kSampleBytes, pane, Bytes({1, 2, 3, 4, 5, 6, 7}), false},
      {"tree pane of 12 bytes", kSampleBytes, U32s({1, 2, 3}), pane, false},
  };
  for (const auto& c : cases) {
    // A new root per case keeps values written by the previous case from completing a set that
    // should be incomplete.
    qm::test::TempRoot root;
    if (c.position) {
      ASSERT_EQ(qm::RegWriteBinary(kUser, kProfileKey, u"WindowPosition", *c.position), 0u);
    }
    if (c.pane1) {
      ASSERT_EQ(qm::RegWriteBinary(kUser, kProfileKey, u"WindowPosition_Pane1", *c.pane1), 0u);
    }
    if (c.pane2) {
      ASSERT_EQ(qm::RegWriteBinary(kUser, kProfileKey, u"WindowPosition_Pane2", *c.pane2), 0u);
    }
    const auto frame = LoadFramePlacement();
    EXPECT_EQ(frame.has_value(), c.loaded) << c.name;
    // Testing the optional as well keeps a failed expectation above from dereferencing an empty
    // result.
    if (frame && c.loaded) {
      ExpectSamePlacement(frame->placement, SamplePlacement());
      EXPECT_EQ(frame->treePane.cx, 300);
      EXPECT_EQ(frame->treePane.cy, 480);
      EXPECT_EQ(frame->listPane.cx, 640);
      EXPECT_EQ(frame->listPane.cy, 220);
    }
  }
}

TEST(FrameSettings, SaveWritesTheThreeValuesUnderTheWindowPositionName) {
  qm::test::TempRoot root;
  // The -1 height must survive the trip: it is stored as 0xFFFFFFFF and has to load as -1 again,
  // not as a large positive number.
  ASSERT_TRUE(SaveFramePlacement({SamplePlacement(), {250, 200}, {200, -1}}));
  std::vector<BYTE> bytes;
  ASSERT_EQ(qm::RegReadBinary(kUser, kProfileKey, u"WindowPosition", bytes), 0u);
  EXPECT_EQ(bytes, kSampleBytes);
  ASSERT_EQ(qm::RegReadBinary(kUser, kProfileKey, u"WindowPosition_Pane1", bytes), 0u);
  EXPECT_EQ(bytes, U32s({250, 200}));
  ASSERT_EQ(qm::RegReadBinary(kUser, kProfileKey, u"WindowPosition_Pane2", bytes), 0u);
  EXPECT_EQ(bytes, U32s({200, 0xFFFFFFFF}));
  const auto frame = LoadFramePlacement();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->listPane.cy, -1);
}

TEST(FrameSettings, SaveFailsWhenTheProfileCannotBeWritten) {
  qm::test::TempRoot root;
  // A damaged user hive refuses every write.
  const auto hive = qm::RegHivePath(qm::RegHive::CurrentUser);
  // The folder must exist first, since an ofstream creates the file but not its parent
  // directories.
  std::filesystem::create_directories(hive.parent_path());
  std::ofstream(hive) << "not a hive\n";
  EXPECT_FALSE(SaveFramePlacement({SamplePlacement(), {1, 2}, {3, 4}}));
  EXPECT_FALSE(SaveToolbarVisibility({}));
  EXPECT_FALSE(LoadFramePlacement());

  // A second root is needed because the damaged hive file still exists under the first. With no
  // profile key in the resources, saving must fail without even creating a hive file.
  qm::test::TempRoot fresh;
  shelltest::ScopedAppResources resources(shelltest::ResourcesWithoutProfileKey());
  EXPECT_FALSE(SaveFramePlacement({SamplePlacement(), {1, 2}, {3, 4}}));
  EXPECT_FALSE(std::filesystem::exists(qm::RegHivePath(qm::RegHive::CurrentUser)));
}

TEST(FrameSettings, ToolbarVisibilityTable) {
  struct Case {
    std::optional<std::vector<BYTE>> stored;
    std::optional<std::pair<BOOL, BOOL>> expected;
  };
  // A missing value gives no result, but one shorter than two integers gives both bars shown.
  // Otherwise the first integer is the standard bar and the second the search bar; anything after
  // them is ignored, as with the 9.
  const Case cases[] = {
      {std::nullopt, std::nullopt},
      {U32s({0}), std::pair{TRUE, TRUE}},
      {std::vector<BYTE>{}, std::pair{TRUE, TRUE}},
      {U32s({0, 1}), std::pair{FALSE, TRUE}},
      {U32s({1, 0}), std::pair{TRUE, FALSE}},
      {U32s({0, 0, 9}), std::pair{FALSE, FALSE}},
  };
  for (const auto& c : cases) {
    qm::test::TempRoot root;
    if (c.stored) {
      ASSERT_EQ(qm::RegWriteBinary(kUser, kProfileKey, u"ToolBarVisible", *c.stored), 0u);
    }
    const auto visibility = LoadToolbarVisibility();
    // The pointer difference gives the case number, which works only because the loop variable is
    // a reference into the array.
    const auto index = &c - cases;
    ASSERT_EQ(visibility.has_value(), c.expected.has_value()) << index;
    if (visibility) {
      EXPECT_EQ(visibility->standardShown, c.expected->first) << index;
      EXPECT_EQ(visibility->searchShown, c.expected->second) << index;
    }
  }
}

TEST(FrameSettings, SaveToolbarVisibilityWritesTwoIntegers) {
  qm::test::TempRoot root;
  ASSERT_TRUE(SaveToolbarVisibility({TRUE, FALSE}));
  std::vector<BYTE> bytes;
  ASSERT_EQ(qm::RegReadBinary(kUser, kProfileKey, u"ToolBarVisible", bytes), 0u);
  EXPECT_EQ(bytes, U32s({1, 0}));
}

TEST(FrameSettings, IsInWorkAreaTable) {
  // Edges count as inside, so touching is enough and a rectangle of no size still qualifies. The
  // covering case has all its corners outside, so testing corners alone would miss it.
  const RectL work{0, 0, 1280, 1024};
  const std::pair<RectL, BOOL> cases[] = {
      {{100, 100, 900, 700}, TRUE},
      {{-799, -599, 1, 1}, TRUE},        // overlaps by one pixel
      {{1280, 1024, 2000, 1500}, TRUE},  // touches the corner
      {{-800, 100, 0, 700}, TRUE},       // touches the left edge
      {{-800, 100, -1, 700}, FALSE},     // one pixel left of it
      {{1281, 0, 2000, 700}, FALSE},
      {{0, 1025, 800, 1600}, FALSE},
      {{0, -700, 800, -1}, FALSE},
      {{900, 100, 100, 700}, FALSE},  // inverted
      {{100, 700, 900, 100}, FALSE},
      {{-100, -100, 2000, 2000}, TRUE},  // covers it
      {{5, 5, 5, 5}, TRUE},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [rect, expected] = cases[i];
    EXPECT_EQ(IsInWorkArea(rect, work), expected) << i;
  }
  // The work area need not start at zero, as on a second screen: 1300 lies between 1280 and 2560.
  EXPECT_TRUE(IsInWorkArea({1300, 0, 1400, 10}, {1280, 0, 2560, 1024}));
}

TEST(FrameSettings, ChooseFramePlacementTable) {
  const RectL work{0, 0, 1280, 1024};
  // Only the normal rectangle varies between cases; the placement stays maximised throughout.
  auto stored = [](RectL normal) {
    FramePlacement frame{SamplePlacement(), kDefaultTreePaneSize, kDefaultListPaneSize};
    frame.placement.normalPosition = normal;
    return std::optional<FramePlacement>(frame);
  };
  // An unusable size outranks position: the rectangles reaching from INT32_MIN to INT32_MAX
  // overlap the work area, yet are centred without their size. Large coordinates alone do no harm,
  // since 5000000 to 5001000 is a plain width of 1000.
  const std::pair<std::optional<FramePlacement>, FramePlacementMode> cases[] = {
      {std::nullopt, FramePlacementMode::Centre},
      {stored({10, 10, 500, 400}), FramePlacementMode::Exact},
      {stored({-499, 10, 1, 400}), FramePlacementMode::Exact},
      {stored({3000, 10, 3500, 400}), FramePlacementMode::CentreWithStoredSize},
      {stored({500, 10, 10, 400}), FramePlacementMode::Centre},
      {stored({3500, 400, 3000, 10}), FramePlacementMode::Centre},
      // Sizes no window can have: their width or height would overflow.
      {stored({INT32_MIN, 0, INT32_MAX, 400}), FramePlacementMode::Centre},
      {stored({0, INT32_MIN, 400, INT32_MAX}), FramePlacementMode::Centre},
      {stored({5000000, 10, 5001000, 400}), FramePlacementMode::CentreWithStoredSize},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [frame, mode] = cases[i];
    EXPECT_EQ(ChooseFramePlacement(frame, work), mode) << i;
  }
}

TEST(FrameSettings, FirstWindowLayoutFitsTheViewsWithinTheWorkArea) {
  struct Case {
    RectL work;
    LONG treeNeeded;
    LONG listNeeded;
    FirstWindowLayout expected;
  };
  const PointL extra{2, 20};
  const LONG chrome = 100;
  // Work area edges are inclusive, so 0 to 1023 is 1024 pixels and four fifths give 819. Taking
  // off the 100 of chrome and the 20 of extra height leaves 699, of which two thirds are 466. The
  // tree asks for 200 but gets 250, unless two fifths of the width is less: 320 of 800, 160 of
  // 400. In the last case 250 less 120 leaves 130, and the list takes it all instead of 86.
  const Case cases[] = {
      // Everything fits the usual window: it keeps its usual width, takes four fifths of the
      // screen's height, and the list two thirds below the bars.
      {{0, 0, 1279, 1023}, 200, 500, {960, 819, 250, 466}},
      // A wide tree label and many columns widen the window, and the tree column follows.
      {{0, 0, 1599, 999}, 330, 720, {1058, 800, 330, 453}},
      // A small screen: the window is the work area, the tree at most two fifths of it.
      {{0, 0, 799, 599}, 400, 900, {800, 600, 320, 320}},
      // A tiny screen: the list keeps what room there is.
      {{0, 0, 399, 249}, 0, 0, {400, 250, 160, 130}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const FirstWindowLayout layout = ChooseFirstWindowLayout(c.work, c.treeNeeded, c.listNeeded, chrome, extra);
    EXPECT_EQ(layout.width, c.expected.width) << i;
    EXPECT_EQ(layout.height, c.expected.height) << i;
    EXPECT_EQ(layout.treeWidth, c.expected.treeWidth) << i;
    EXPECT_EQ(layout.listHeight, c.expected.listHeight) << i;
  }
}

}  // namespace
