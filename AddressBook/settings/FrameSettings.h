// The main frame's stored values in the user settings: the window placement with the
// tree and list pane sizes, and which of the two toolbars are shown; and where the
// frame opens for a stored placement.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "platform/base/WinTypes.h"

struct PointL {
  LONG x = 0;
  LONG y = 0;
};

struct RectL {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};

inline constexpr UINT SW_SHOWNORMAL = 1;
inline constexpr UINT SW_SHOWMINIMIZED = 2;
inline constexpr UINT SW_SHOWMAXIMIZED = 3;

// The platform's window-placement record; stored as 44 little-endian bytes.
inline constexpr std::size_t kWindowPlacementSize = 44;
struct WindowPlacement {
  UINT length = kWindowPlacementSize;
  UINT flags = 0;
  UINT showCmd = SW_SHOWNORMAL;
  PointL minPosition;
  PointL maxPosition;
  // Screen pixels: the frame's outer top-left corner, extended by the size of its client
  // area (the frame's borders are the window manager's and may differ between starts).
  RectL normalPosition;
};

std::array<BYTE, kWindowPlacementSize> EncodeWindowPlacement(const WindowPlacement& placement);
// Nothing unless `bytes` is exactly 44 bytes long.
std::optional<WindowPlacement> DecodeWindowPlacement(std::span<const BYTE> bytes);

struct PaneSize {
  LONG cx = 0;
  LONG cy = 0;
};
// The pane sizes used when no placement is stored.
inline constexpr PaneSize kDefaultTreePaneSize{250, 200};
inline constexpr PaneSize kDefaultListPaneSize{200, 200};

struct FramePlacement {
  WindowPlacement placement;
  PaneSize treePane;
  PaneSize listPane;
};

// Reads "WindowPosition" (string 61211; 44 bytes) and its "_Pane1" and "_Pane2" values
// (8 bytes each); nothing unless all three are there with those sizes.
std::optional<FramePlacement> LoadFramePlacement();
// Writes the three values in that order, stopping at the first that fails; TRUE only
// when all three were written.
BOOL SaveFramePlacement(const FramePlacement& frame);

inline constexpr std::u16string_view kToolBarVisibleValue = u"ToolBarVisible";
// The profile name under which the bar layout itself is kept.
inline constexpr std::u16string_view kToolBarStateValue = u"ToolBarState";

struct ToolbarVisibility {
  BOOL standardShown = TRUE;
  BOOL searchShown = TRUE;
};

// "ToolBarVisible": nothing when it cannot be read (then the bar layout is not restored
// either); a value shorter than 8 bytes shows both bars.
std::optional<ToolbarVisibility> LoadToolbarVisibility();
BOOL SaveToolbarVisibility(const ToolbarVisibility& visibility);

// FALSE for an inverted rectangle; else TRUE when it overlaps or touches the work area.
BOOL IsInWorkArea(const RectL& rect, const RectL& workArea);

enum class FramePlacementMode {
  Centre,                // no placement stored, or an inverted or impossibly large rectangle
  Exact,                 // at the stored rectangle
  CentreWithStoredSize,  // off the work area: centred, with the stored width and height
};
FramePlacementMode ChooseFramePlacement(const std::optional<FramePlacement>& stored, const RectL& workArea);

// The first window, before any placement was stored: how big the frame is and where the two
// splitter bars stand, from the work area and what the views need to show whole.
struct FirstWindowLayout {
  LONG width = 0;
  LONG height = 0;
  LONG treeWidth = 0;   // the tree column
  LONG listHeight = 0;  // the list row
};
// `treeNeeded` is the width that shows every tree label whole, `listNeeded` the width of
// the list's columns with its frame and scroll bar, `chromeHeight` the frame's height
// above and below the splitters (bars, menu, status) and `frameExtra` its width and
// height around the client area. The frame is never smaller than the usual window, never
// larger than the work area; the tree column is at least its usual 250 pixels and never
// takes more than two fifths of the frame; the list takes two thirds of the height below
// the bars, at least its usual 200 pixels, and the detail panel the rest.
FirstWindowLayout ChooseFirstWindowLayout(const RectL& workArea, LONG treeNeeded, LONG listNeeded, LONG chromeHeight,
                                          PointL frameExtra);
