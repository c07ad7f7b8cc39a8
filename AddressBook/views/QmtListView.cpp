#include "AddressBook/views/QmtListView.h"

CQmtListView::CQmtListView(wxWindow* parent, CQuillmateDoc* document)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME | wxTAB_TRAVERSAL),
      m_document(document) {
  SetName("CQmtListView");
}

void CQmtListView::Refresh() {
  ++m_refreshes;
  UpdateStatusText();
}

void CQmtListView::UpdateStatusText() {}

int CQmtListView::EndDrag() {
  m_dragging = false;
  return 0;
}
