/*
 * Hands a double-click on the bar to the enclosing main frame.
 */
#include "AddressBook/shell/QmtSplitterWnd.h"

#include "AddressBook/shell/MainFrame.h"

CQmtSplitterWnd::CQmtSplitterWnd(wxWindow* parent, wxWindowID id)
    : wxSplitterWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE) {
  // A non-zero minimum also keeps dragging the bar to an edge from unsplitting.
  SetMinimumPaneSize(10);
  Bind(wxEVT_SPLITTER_DOUBLECLICKED, &CQmtSplitterWnd::OnDoubleClick, this);
}

void CQmtSplitterWnd::OnDoubleClick(wxSplitterEvent& event) {
  event.Veto();
  if (auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(this))) frame->OnFitTreePane();
}
