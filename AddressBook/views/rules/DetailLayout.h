// Where the detail panel puts its label and value fields: labels take 30 % of the width
// left after the margins, values the rest; each pair is as tall as its taller field, the
// pairs 5 pixels apart, and a 1-pixel line with 5 pixels above and 10 below separates the
// first two pairs (shown in bold) from the others.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

struct DetailRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const DetailRect&) const = default;
};

struct DetailColumns {
  int labelX = 10;
  int labelWidth = 0;
  int valueX = 0;
  int valueWidth = 0;
};

// For a client width W: label width (W - 25) * 30 / 100, value width the rest of W - 25,
// values from x = label width + 15.
DetailColumns DetailColumnsForWidth(int clientWidth);

struct DetailLayoutResult {
  // One rectangle per text placed (label, value, label, value...), in content coordinates.
  std::vector<DetailRect> fields;
  // The line under the second pair; none with fewer than three pairs.
  std::optional<DetailRect> separator;
  // The height the panel scrolls over (10 with no texts).
  int contentHeight = 10;
};

// The height field `index` needs to show its text in `width` pixels, at least `minHeight`.
using FitHeight = std::function<int(std::size_t index, int width, int minHeight)>;

// Places the complete pairs of `textCount` texts (a lone last text is left out).
DetailLayoutResult LayoutDetail(int clientWidth, std::size_t textCount, const FitHeight& fitHeight);

// How many lines a text takes when wrapped to `width` pixels as a text field wraps it: at
// spaces, a word wider than a line broken between characters, each line break of the text
// starting a new line. At least 1.
int WrapLineCount(std::u16string_view text, int width, const std::function<int(std::u16string_view)>& measure);
