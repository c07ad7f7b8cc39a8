#include "AddressBook/views/QmtListHeader.h"

CQmtListHeader::CQmtListHeader(wxWindow* parent)
    : wxHeaderCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHD_ALLOW_REORDER) {
  SetName("CQmtListHeader");
}

void CQmtListHeader::SetColumns(std::vector<wxHeaderColumnSimple> columns) {
  m_columns = std::move(columns);
  SetColumnCount(static_cast<unsigned int>(m_columns.size()));
  ResetColumnsOrder();
}

void CQmtListHeader::SetColumnWidth(unsigned int index, int width) {
  if (index >= m_columns.size()) return;
  m_columns[index].SetWidth(width);
  ColumnChanged();
}

void CQmtListHeader::SetColumnTitle(unsigned int index, const wxString& title) {
  if (index >= m_columns.size()) return;
  m_columns[index].SetTitle(title);
  ColumnChanged();
}

void CQmtListHeader::SetColumnBitmap(unsigned int index, const wxBitmap& bitmap) {
  if (index >= m_columns.size()) return;
  m_columns[index].SetBitmap(bitmap);
  ColumnChanged();
}

void CQmtListHeader::ColumnChanged() {
  // The whole header is redrawn: wx's own update redraws from the column's left edge to the
  // header's right edge, an area of negative width when the column lies past that edge
  // (scrolled out of view).
  InvalidateBestSize();
  Refresh();
}

int CQmtListHeader::GetColumnWidth(unsigned int index) const {
  return index < m_columns.size() ? m_columns[index].GetWidth() : 0;
}

wxString CQmtListHeader::GetColumnTitle(unsigned int index) const {
  return index < m_columns.size() ? m_columns[index].GetTitle() : wxString();
}

int CQmtListHeader::TitleWidth(const wxString& title) const {
  // The toolkit draws a title 5 px from either edge of its column and cuts one that does
  // not fit between them.
  constexpr int kTitleMargin = 5;
  return GetTextExtent(title).GetWidth() + 2 * kTitleMargin;
}

void CQmtListHeader::FollowScroll(int listOffset) {
  if (listOffset == m_offset) return;
  ScrollWindow(m_offset - listOffset, 0);
  m_offset = listOffset;
}

const wxHeaderColumn& CQmtListHeader::GetColumn(unsigned int index) const { return m_columns[index]; }
