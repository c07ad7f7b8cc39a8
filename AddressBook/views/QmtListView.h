// The list of the records of the selected tree node, top right of the main window. For
// now a plain pane holding the operations that the document and the frame call.
#pragma once

#include <wx/panel.h>

class CQuillmateDoc;

class CQmtListView : public wxPanel {
 public:
  CQmtListView(wxWindow* parent, CQuillmateDoc* document);

  CQuillmateDoc* GetDocument() const { return m_document; }
  // Rebuilds the rows from the current snapshot, filtered by the search text.
  void Refresh();
  void UpdateStatusText();
  // True while the user drags records out of the list.
  bool IsDragging() const { return m_dragging; }
  // Ends a drag; where it ended: 1 over a list row, 2 over a tree node, 0 elsewhere.
  int EndDrag();
  // How many full refreshes ran; the search bar's tests look at it.
  int RefreshCount() const { return m_refreshes; }

 private:
  CQuillmateDoc* m_document;
  bool m_dragging = false;
  int m_refreshes = 0;
};
