/*
 * Keeps the main frame's placement, pane sizes and toolbar flags as little-endian byte blocks in
 * the user profile, and works out where and how large the frame opens. Loading checks a block's
 * size before decoding it, and a placement with an unusable part is dropped as a whole.
 * ChooseFramePlacement judges a stored placement against the work area, while
 * ChooseFirstWindowLayout computes sizes from measurements alone. The blocks carry no field tags,
 * so the writing and reading code must keep the same field order.
 */
#include "AddressBook/settings/FrameSettings.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/settings/AppProfile.h"

namespace {

constexpr std::u16string_view kTreePaneSuffix = u"_Pane1";
constexpr std::u16string_view kListPaneSuffix = u"_Pane2";
constexpr std::size_t kPaneSizeBytes = 8;
constexpr std::size_t kToolbarVisibleBytes = 8;

// Writes fields one after another, lowest byte first on any host: 250 becomes FA 00 00 00. It
// checks no bounds, so the span must have 4 bytes left for each field.
class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::span<BYTE> out) : m_out(out) {}
  void U32(DWORD v) {
    for (int shift = 0; shift < 32; shift += 8) m_out[m_at++] = static_cast<BYTE>(v >> shift);
  }
  void I32(LONG v) { U32(static_cast<DWORD>(v)); }

 private:
  std::span<BYTE> m_out;
  std::size_t m_at = 0;
};

// Reads from a span whose size the caller has checked.
class LittleEndianReader {
 public:
  explicit LittleEndianReader(std::span<const BYTE> in) : m_in(in) {}
  DWORD U32() {
    DWORD v = 0;
    // Goes from the highest byte down, shifting what it has up by 8 each time, so FA 00 00 00
    // gives 250 again.
    for (int i = 3; i >= 0; --i) v = (v << 8) | m_in[m_at + i];
    m_at += 4;
    return v;
  }
  LONG I32() { return static_cast<LONG>(U32()); }

 private:
  std::span<const BYTE> m_in;
  std::size_t m_at = 0;
};

std::optional<PaneSize> LoadPaneSize(std::u16string_view name) {
  const auto bytes = GetProfileBinary(name);
  if (!bytes || bytes->size() != kPaneSizeBytes) return std::nullopt;
  LittleEndianReader in(*bytes);
  // Each read moves the reader on by 4 bytes, so the width must be taken before the height, as
  // SavePaneSize wrote them.
  const LONG cx = in.I32();
  return PaneSize{cx, in.I32()};
}

BOOL SavePaneSize(std::u16string_view name, const PaneSize& size) {
  std::array<BYTE, kPaneSizeBytes> bytes{};
  LittleEndianWriter out(bytes);
  out.I32(size.cx);
  out.I32(size.cy);
  return WriteProfileBinary(name, bytes);
}

}  // namespace

// Eleven fields of 4 bytes fill the 44 bytes exactly. A further field needs a larger
// kWindowPlacementSize, or the writer runs past the array, and the same place in
// DecodeWindowPlacement.
std::array<BYTE, kWindowPlacementSize> EncodeWindowPlacement(const WindowPlacement& placement) {
  std::array<BYTE, kWindowPlacementSize> bytes{};
  LittleEndianWriter out(bytes);
  out.U32(placement.length);
  out.U32(placement.flags);
  out.U32(placement.showCmd);
  out.I32(placement.minPosition.x);
  out.I32(placement.minPosition.y);
  out.I32(placement.maxPosition.x);
  out.I32(placement.maxPosition.y);
  out.I32(placement.normalPosition.left);
  out.I32(placement.normalPosition.top);
  out.I32(placement.normalPosition.right);
  out.I32(placement.normalPosition.bottom);
  return bytes;
}

std::optional<WindowPlacement> DecodeWindowPlacement(std::span<const BYTE> bytes) {
  // This check is what lets the eleven unchecked reads below stay inside the span. The values
  // themselves are not judged: the rectangle may come back inverted or huge, which
  // ChooseFramePlacement sorts out.
  if (bytes.size() != kWindowPlacementSize) return std::nullopt;
  LittleEndianReader in(bytes);
  WindowPlacement placement;
  placement.length = in.U32();
  placement.flags = in.U32();
  placement.showCmd = in.U32();
  placement.minPosition.x = in.I32();
  placement.minPosition.y = in.I32();
  placement.maxPosition.x = in.I32();
  placement.maxPosition.y = in.I32();
  placement.normalPosition.left = in.I32();
  placement.normalPosition.top = in.I32();
  placement.normalPosition.right = in.I32();
  placement.normalPosition.bottom = in.I32();
  return placement;
}

std::optional<FramePlacement> LoadFramePlacement() {
  const std::u16string name = LoadAppString(IDS_VALUE_WINDOW_POSITION);
  // The pane names are built from this one, so without it there is no name to look up; saving
  // stops for the same reason.
  if (name.empty()) return std::nullopt;
  const auto bytes = GetProfileBinary(name);
  if (!bytes) return std::nullopt;
  const auto placement = DecodeWindowPlacement(*bytes);
  if (!placement) return std::nullopt;
  const auto tree = LoadPaneSize(name + std::u16string(kTreePaneSuffix));
  if (!tree) return std::nullopt;
  const auto list = LoadPaneSize(name + std::u16string(kListPaneSuffix));
  if (!list) return std::nullopt;
  return FramePlacement{*placement, *tree, *list};
}

BOOL SaveFramePlacement(const FramePlacement& frame) {
  const std::u16string name = LoadAppString(IDS_VALUE_WINDOW_POSITION);
  if (name.empty()) return FALSE;
  // Values written before a failure stay written; nothing is rolled back.
  return WriteProfileBinary(name, EncodeWindowPlacement(frame.placement)) &&
         SavePaneSize(name + std::u16string(kTreePaneSuffix), frame.treePane) &&
         SavePaneSize(name + std::u16string(kListPaneSuffix), frame.listPane);
}

std::optional<ToolbarVisibility> LoadToolbarVisibility() {
  const auto bytes = GetProfileBinary(kToolBarVisibleValue);
  if (!bytes) return std::nullopt;
  // Unlike the placement blocks, a longer value is accepted and only its first 8 bytes count.
  if (bytes->size() < kToolbarVisibleBytes) return ToolbarVisibility{};
  LittleEndianReader in(*bytes);
  const BOOL standard = static_cast<BOOL>(in.U32());
  return ToolbarVisibility{standard, static_cast<BOOL>(in.U32())};
}

BOOL SaveToolbarVisibility(const ToolbarVisibility& visibility) {
  std::array<BYTE, kToolbarVisibleBytes> bytes{};
  LittleEndianWriter out(bytes);
  out.U32(static_cast<DWORD>(visibility.standardShown));
  out.U32(static_cast<DWORD>(visibility.searchShown));
  return WriteProfileBinary(kToolBarVisibleValue, bytes);
}

BOOL IsInWorkArea(const RectL& rect, const RectL& workArea) {
  // The overlap test below presumes ordered edges, so an inverted rectangle is turned away first.
  // Equal edges count as touching: a rectangle ending at x = 0 meets a work area starting there.
  if (rect.left > rect.right || rect.top > rect.bottom) return FALSE;
  return rect.right >= workArea.left && rect.left <= workArea.right && rect.bottom >= workArea.top &&
         rect.top <= workArea.bottom;
}

FramePlacementMode ChooseFramePlacement(const std::optional<FramePlacement>& stored, const RectL& workArea) {
  if (!stored) return FramePlacementMode::Centre;
  const RectL& normal = stored->placement.normalPosition;
  // A size that no screen has (its width or height past what a window can be) is damage,
  // not a placement: taking it would overflow the window's size.
  constexpr std::int64_t kLargestSide = 0x7FFF;
  // Widening comes before the subtraction: edges of -2000000000 and 2000000000 lie 4000000000
  // apart, more than 32 bits hold with a sign. An inverted rectangle gives a negative side and
  // passes here, to be caught further down.
  if (std::int64_t{normal.right} - normal.left > kLargestSide ||
      std::int64_t{normal.bottom} - normal.top > kLargestSide) {
    return FramePlacementMode::Centre;
  }
  if (IsInWorkArea(normal, workArea)) return FramePlacementMode::Exact;
  // IsInWorkArea is also FALSE for an inverted rectangle. This test separates it from one that
  // merely lies off the work area and whose size is still usable.
  if (normal.left > normal.right || normal.top > normal.bottom) return FramePlacementMode::Centre;
  return FramePlacementMode::CentreWithStoredSize;
}

// Example: a work area of 0 to 1919 by 0 to 1079, tree 300, list 900, chrome 100 and extra 10 by
// 40. The wanted width is 10 + 300 + 6 + 900 = 1216, the height 1080 * 4 / 5 = 864, and 724 remain
// below the bars. The tree keeps its 300, under the cap of 486, and the list gets 482.
FirstWindowLayout ChooseFirstWindowLayout(const RectL& workArea, LONG treeNeeded, LONG listNeeded, LONG chromeHeight,
                                          PointL frameExtra) {
  // Sums of window metrics are taken in 64 bits: no input can overflow them.
  using Wide = std::int64_t;
  constexpr Wide kUsualWidth = 960;
  constexpr Wide kUsualHeight = 680;
  constexpr Wide kSashWidth = 6;
  constexpr Wide kLargest = 0x7FFF;
  // Both edges belong to the area, hence the + 1: 0 to 1919 is 1920 pixels. The lower limit of 1
  // keeps an inverted area from giving a zero or negative frame.
  const Wide workWidth = std::clamp<Wide>(Wide{workArea.right} - workArea.left + 1, 1, kLargest);
  const Wide workHeight = std::clamp<Wide>(Wide{workArea.bottom} - workArea.top + 1, 1, kLargest);

  const Wide tree = std::max<Wide>(kDefaultTreePaneSize.cx, treeNeeded);
  const Wide wanted = Wide{frameExtra.x} + tree + kSashWidth + listNeeded;
  // The work area is applied last and so wins over the usual size: on an area 800 wide the frame
  // is 800, not 960.
  const Wide width = std::min(workWidth, std::max(kUsualWidth, wanted));
  const Wide height = std::min(workHeight, std::max(kUsualHeight, workHeight * 4 / 5));
  // Bars taller than the frame leave 0 here, so the list height cannot turn negative.
  const Wide below = std::max<Wide>(0, height - frameExtra.y - chromeHeight);

  FirstWindowLayout layout;
  layout.width = static_cast<LONG>(width);
  layout.height = static_cast<LONG>(height);
  // The cap wins over the usual tree width: a frame 600 wide gives the tree 240, not 250.
  layout.treeWidth = static_cast<LONG>(std::min(tree, width * 2 / 5));
  // std::clamp needs its lower bound not to exceed the upper, so the usual 200 is itself cut to
  // `below`. With 240 below, two thirds are 160 and are raised to 200; with 150, the list takes
  // all 150.
  layout.listHeight =
      static_cast<LONG>(std::clamp<Wide>(below * 2 / 3, std::min<Wide>(kDefaultListPaneSize.cy, below), below));
  return layout;
}
