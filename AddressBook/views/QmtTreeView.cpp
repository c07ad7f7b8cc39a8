#include "AddressBook/views/QmtTreeView.h"

CQmtTreeView::CQmtTreeView(wxWindow* parent, CQuillmateDoc* document)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME | wxTAB_TRAVERSAL),
      m_document(document) {
  SetName("CQmtTreeView");
}

int CQmtTreeView::GetRequiredWidth() const { return GetBestSize().GetWidth() + 5; }
