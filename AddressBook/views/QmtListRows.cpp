#include "AddressBook/views/QmtListRows.h"

#include "AddressBook/views/QmtListView.h"

CQmtListRows::CQmtListRows(wxWindow* parent, CQmtListView& view)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER | wxBORDER_NONE),
      m_view(view) {
  SetName("CQmtListRows");
  // The header follows the rows when they scroll sideways; a paint follows every scroll.
  RowsWindow()->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
    event.Skip();
    if (m_follower) m_follower(HorizontalOffset());
  });
}

wxWindow* CQmtListRows::RowsWindow() const {
  // The rows' window is known only by address here (its class is private to wx).
  for (wxWindow* child : GetChildren()) {
    if (static_cast<const void*>(child) == static_cast<const void*>(m_mainWin)) return child;
  }
  return const_cast<CQmtListRows*>(this);
}

int CQmtListRows::HorizontalOffset() const {
  int x = 0;
  int y = 0;
  GetViewStart(&x, &y);
  int unitX = 0;
  int unitY = 0;
  GetScrollPixelsPerUnit(&unitX, &unitY);
  return x * unitX;
}

wxString CQmtListRows::OnGetItemText(long item, long column) const { return m_view.RowCellText(item, column); }

int CQmtListRows::OnGetItemColumnImage(long item, long column) const { return m_view.RowCellImage(item, column); }

wxItemAttr* CQmtListRows::OnGetItemAttr(long item) const { return m_view.RowAttr(item); }
