// The navigation tree of the two address books, left of the main window. For now a plain
// pane holding the operations that the document and the frame call.
#pragma once

#include <wx/panel.h>

class CQuillmateDoc;

class CQmtTreeView : public wxPanel {
 public:
  CQmtTreeView(wxWindow* parent, CQuillmateDoc* document);

  CQuillmateDoc* GetDocument() const { return m_document; }
  // The width in pixels that shows every item.
  int GetRequiredWidth() const;
  // The NodeKind of the selected node, 9 when none.
  int GetSelectedNodeKind() const { return 9; }
  void SelectNode(int /*nodeKind*/) {}
  void UpdateNodeImages() {}

 private:
  CQuillmateDoc* m_document;
};
