// The outer splitter of the main window (tree | list and detail). A double-click on its
// bar asks the main window to fit the tree column to the tree's items, instead of
// unsplitting as a plain splitter would.
#pragma once

#include <wx/splitter.h>

class CQmtSplitterWnd : public wxSplitterWindow {
 public:
  CQmtSplitterWnd(wxWindow* parent, wxWindowID id);

 private:
  void OnDoubleClick(wxSplitterEvent& event);
};
