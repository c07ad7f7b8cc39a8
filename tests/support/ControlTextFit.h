// Whether a control built from a dialog template shows its whole text: the text's extent in
// the control's own font against the control's size, wrapped as a multi-line label wraps.
// Shared by the window tests that build every template of the program and of the library.
#pragma once

#include <gtest/gtest.h>
#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

namespace qmtest {

namespace detail {

// Ideographs, kana, CJK symbols and full-width forms: a line may break between two of them.
inline bool IsIdeographic(wxUniChar c) {
  const unsigned value = c.GetValue();
  return (value >= 0x2E80 && value <= 0x9FFF) || (value >= 0xF900 && value <= 0xFAFF) ||
         (value >= 0xFE30 && value <= 0xFE4F) || (value >= 0xFF00 && value <= 0xFFEF);
}

// Characters that never start a line (closing marks) or end one (opening marks).
inline bool ClosesLine(wxUniChar c) {
  return wxString(wxS("、。，．：；？！）」』】〉》〕｝ー・…")).Find(c) != wxNOT_FOUND ||
         wxString(wxS(".,:;?!)]}")).Find(c) != wxNOT_FOUND;
}
inline bool OpensLine(wxUniChar c) { return wxString(wxS("（「『【〈《〔｛([{")).Find(c) != wxNOT_FOUND; }

// The pieces of a paragraph between which a line may break: at blanks (which vanish at a
// break) and between ideographs. Hangul and Thai break only at blanks here, which counts
// at least as many lines as the toolkit shows.
inline std::vector<wxString> BreakPieces(const wxString& paragraph) {
  std::vector<wxString> pieces;
  wxString piece;
  wxUniChar previous = 0;
  for (wxUniChar c : paragraph) {
    if (c == ' ') {
      piece += c;
      pieces.push_back(piece);
      piece.clear();
      previous = 0;
      continue;
    }
    const bool breakBefore = !piece.empty() && previous != 0 && (IsIdeographic(previous) || IsIdeographic(c)) &&
                             !ClosesLine(c) && !OpensLine(previous) && previous != ' ';
    if (breakBefore) {
      pieces.push_back(piece);
      piece.clear();
    }
    piece += c;
    previous = c;
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

}  // namespace detail

// The lines that `text` takes in a label `width` pixels wide: each paragraph filled piece by
// piece, a line breaking before the piece that would pass the width.
inline std::vector<wxString> WrappedLines(const wxWindow& window, const wxString& text, int width) {
  std::vector<wxString> lines;
  for (const wxString& paragraph : wxSplit(text, '\n', '\0')) {
    wxString line;
    for (const wxString& piece : detail::BreakPieces(paragraph)) {
      const wxString candidate = line + piece;
      wxString shown = candidate;
      shown.Trim();
      if (!line.empty() && window.GetTextExtent(shown).x > width) {
        lines.push_back(line.Trim());
        line = piece;
      } else {
        line = candidate;
      }
    }
    lines.push_back(line.Trim());
  }
  return lines;
}

// Whether the control's text is shown whole in the control's size: check boxes and radio
// buttons by their best width, push buttons with a little room on either side as on
// Windows, a group box's caption beside its corners, a label by its wrapped lines (each
// line within the width, their heights within the height). Other controls pass.
inline ::testing::AssertionResult TextFits(wxWindow& control) {
  const wxSize size = control.GetSize();
  wxSize needed;
  if (dynamic_cast<wxCheckBox*>(&control) || dynamic_cast<wxRadioButton*>(&control)) {
    needed = wxSize(control.GetBestSize().x, 0);
  } else if (auto* button = dynamic_cast<wxAnyButton*>(&control)) {
    needed = wxSize(button->GetTextExtent(button->GetLabelText()).x + 8, 0);
  } else if (auto* box = dynamic_cast<wxStaticBox*>(&control)) {
    needed = wxSize(box->GetTextExtent(box->GetLabelText()).x + 16, 0);
  } else if (auto* label = dynamic_cast<wxStaticText*>(&control)) {
    for (const wxString& line : WrappedLines(*label, label->GetLabelText(), size.x)) {
      const wxSize extent = label->GetTextExtent(line.empty() ? wxString(wxS(" ")) : line);
      needed.x = std::max(needed.x, extent.x);
      needed.y += std::max(extent.y, label->GetCharHeight());
    }
  }
  if (needed.x <= size.x && needed.y <= size.y) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "text \"" << control.GetLabel().utf8_str().data() << "\" of control "
                                       << control.GetId() << " needs " << needed.x << " x " << needed.y
                                       << " but has " << size.x << " x " << size.y;
}

}  // namespace qmtest
