/*
 * Works out positions and line counts for the detail panel without touching a window: text sizes
 * come in through the callbacks. LayoutDetail takes its columns from DetailColumnsForWidth and
 * moves a running y down the pairs. WrapLineCount cuts a text at its line breaks and adds up what
 * ParagraphLines counts for each piece.
 */
#include "AddressBook/views/rules/DetailLayout.h"

#include <string>
#include <vector>

namespace {

constexpr int kMargin = 10;
constexpr int kPairGap = 5;
constexpr int kSeparatorSpace = 11;
constexpr std::size_t kSeparatorBeforePair = 2;

}  // namespace

DetailColumns DetailColumnsForWidth(int clientWidth) {
  DetailColumns columns;
  // A client width of 325 leaves 300: the label gets 90 and the value 210 from x 105, with 5
  // pixels between the columns and 10 at the right edge.
  const int usable = clientWidth - 25;
  columns.labelWidth = usable * 30 / 100;
  columns.valueWidth = usable - columns.labelWidth;
  columns.valueX = columns.labelWidth + 15;
  return columns;
}

DetailLayoutResult LayoutDetail(int clientWidth, std::size_t textCount, const FitHeight& fitHeight) {
  DetailLayoutResult result;
  const DetailColumns columns = DetailColumnsForWidth(clientWidth);
  int y = kMargin;
  for (std::size_t pair = 0; 2 * pair + 1 < textCount; ++pair) {
    // Tested just before the third pair is placed. With pairs 20 high, the first two start at 10
    // and 35, the line lies at 60 and the third pair starts at 71.
    if (pair == kSeparatorBeforePair) {
      result.separator = DetailRect{kMargin, y, clientWidth - 2 * kMargin, 1};
      y += kSeparatorSpace;
    }
    const std::size_t label = 2 * pair;
    int labelHeight = fitHeight(label, columns.labelWidth, 0);
    const int valueHeight = fitHeight(label + 1, columns.valueWidth, labelHeight);
    // The label is fitted again with the value's height as its minimum, so that both fields of the
    // pair end level.
    if (valueHeight > labelHeight) labelHeight = fitHeight(label, columns.labelWidth, valueHeight);
    result.fields.push_back({columns.labelX, y, columns.labelWidth, labelHeight});
    result.fields.push_back({columns.valueX, y, columns.valueWidth, valueHeight});
    y += (valueHeight > labelHeight ? valueHeight : labelHeight) + kPairGap;
  }
  result.contentHeight = y;
  return result;
}

namespace {

std::u16string_view TrimRight(std::u16string_view text) {
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return text;
}

// Lines of one paragraph (no line breaks inside).
int ParagraphLines(std::u16string_view paragraph, int width, const std::function<int(std::u16string_view)>& measure) {
  // Words with the spaces that follow them.
  std::vector<std::u16string_view> tokens;
  for (std::size_t at = 0; at < paragraph.size();) {
    std::size_t end = paragraph.find(u' ', at);
    end = end == std::u16string_view::npos ? paragraph.size() : paragraph.find_first_not_of(u' ', end);
    if (end == std::u16string_view::npos) end = paragraph.size();
    tokens.push_back(paragraph.substr(at, end - at));
    at = end;
  }
  int lines = 1;
  std::u16string line;
  for (std::u16string_view token : tokens) {
    const std::u16string candidate = line + std::u16string(token);
    // Spaces at the end are not measured, so they cannot push a word that fits onto the next line.
    if (measure(TrimRight(candidate)) <= width) {
      line = candidate;
      continue;
    }
    if (!line.empty()) {
      ++lines;
      line.clear();
    }
    if (measure(TrimRight(token)) <= width) {
      line = token;
      continue;
    }
    // A word wider than a line is broken between characters.
    for (char16_t c : token) {
      const std::u16string longer = line + c;
      // An empty line takes a character of any width, so no empty lines are counted. At one unit
      // per character and width 3, "ab cdefg" takes three lines: ab, cde, fg.
      if (!line.empty() && measure(TrimRight(longer)) > width) {
        ++lines;
        line = std::u16string(1, c);
      } else {
        line = longer;
      }
    }
  }
  return lines;
}

}  // namespace

int WrapLineCount(std::u16string_view text, int width, const std::function<int(std::u16string_view)>& measure) {
  int lines = 0;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = text.find(u'\n', at);
    std::u16string_view paragraph = text.substr(at, end == std::u16string_view::npos ? std::u16string_view::npos : end - at);
    if (!paragraph.empty() && paragraph.back() == u'\r') paragraph.remove_suffix(1);
    lines += ParagraphLines(paragraph, width, measure);
    if (end == std::u16string_view::npos) break;
    // A text that ends in a line break gets one more, empty paragraph, which counts as a line.
    at = end + 1;
  }
  return lines;
}
