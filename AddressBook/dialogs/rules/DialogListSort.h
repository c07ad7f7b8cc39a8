// Sorting of the lists in the record editors, the membership chooser and the member
// confirmation, without their windows: the state of a list's sort (its column and the
// direction of the next sort) and the comparison of two rows by number or by name.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

// A list's sort. The direction is that of the next sort: every sort uses it and then
// flips it, so a second click on the same column reverses the order.
class DialogListSort {
 public:
  int Column() const { return m_column; }

  // A click on `column`: a column other than the sort column becomes the sort column,
  // sorted ascending. Returns the column whose arrow goes, or -1 when it stays.
  int Click(int column);
  // The direction of the sort made now; the next one goes the other way.
  bool Take();
  // Turns the next direction round without sorting.
  void Flip() { m_ascending = !m_ascending; }

 private:
  int m_column = 0;
  bool m_ascending = true;
};

// -1, 0 or 1 as `a` sorts before, with or after `b`.
int CompareRowNumbers(WORD a, WORD b, bool ascending);
// Names compared for the user's locale with character width ignored (full-width and
// half-width forms of a character are equal).
int CompareRowNames(std::u16string_view a, std::u16string_view b, bool ascending);
// The text with full-width and half-width forms replaced by their ordinary forms.
std::u16string FoldCharacterWidth(std::u16string_view text);
