// The rows of the record list: a virtual report list without a header of its own (the
// list view's header stands above it). It asks the list view for each cell's text and
// picture and each row's colours when it draws them, so that a record's modified state
// is read at painting time, and tells the view how far it is scrolled sideways.
#pragma once

#include <wx/listctrl.h>

#include <functional>

class CQmtListView;

class CQmtListRows : public wxListCtrl {
 public:
  CQmtListRows(wxWindow* parent, CQmtListView& view);

  // The window that draws the rows and receives their mouse and key input.
  wxWindow* RowsWindow() const;
  // The horizontal scroll position in pixels.
  int HorizontalOffset() const;
  // Called after every paint with the horizontal scroll position.
  void SetScrollFollower(std::function<void(int)> follower) { m_follower = std::move(follower); }

 protected:
  wxString OnGetItemText(long item, long column) const override;
  int OnGetItemColumnImage(long item, long column) const override;
  wxItemAttr* OnGetItemAttr(long item) const override;

 private:
  CQmtListView& m_view;
  std::function<void(int)> m_follower;
};
