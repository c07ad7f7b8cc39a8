#include "AddressBook/views/QmtDetailView.h"

CQmtDetailView::CQmtDetailView(wxWindow* parent, CQuillmateDoc* document)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME | wxTAB_TRAVERSAL),
      m_document(document) {
  SetName("CQmtDetailView");
}
