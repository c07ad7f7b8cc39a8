// The header of the record list. The generic list control of wx has no header whose
// columns the user can drag into another order, so the list view puts this header above a
// list without one: it keeps the columns in the order they were built (their indices)
// and the order the user dragged them into (their positions), lets the view refuse a
// move, and follows the list when it scrolls sideways.
#pragma once

#include <wx/headercol.h>
#include <wx/headerctrl.h>

#include <vector>

class CQmtListHeader : public wxHeaderCtrl {
 public:
  explicit CQmtListHeader(wxWindow* parent);

  // Replaces every column; the display order becomes the index order.
  void SetColumns(std::vector<wxHeaderColumnSimple> columns);
  void SetColumnWidth(unsigned int index, int width);
  void SetColumnTitle(unsigned int index, const wxString& title);
  void SetColumnBitmap(unsigned int index, const wxBitmap& bitmap);
  int GetColumnWidth(unsigned int index) const;
  wxString GetColumnTitle(unsigned int index) const;
  // The width a column needs to show `title` whole: the text in the header's font and the
  // label's margin on either side.
  int TitleWidth(const wxString& title) const;
  // Keeps the header's horizontal offset at the list's scroll position (in pixels).
  void FollowScroll(int listOffset);

 protected:
  const wxHeaderColumn& GetColumn(unsigned int index) const override;

 private:
  // Redraws the header after a column's width, title or picture changed.
  void ColumnChanged();

  std::vector<wxHeaderColumnSimple> m_columns;
  int m_offset = 0;
};
