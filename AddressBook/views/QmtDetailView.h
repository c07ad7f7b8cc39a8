// The detail panel of the selected record, below the list. For now a plain pane holding
// the operations that the frame calls.
#pragma once

#include <wx/panel.h>

class CQuillmateDoc;

class CQmtDetailView : public wxPanel {
 public:
  CQmtDetailView(wxWindow* parent, CQuillmateDoc* document);

  CQuillmateDoc* GetDocument() const { return m_document; }
  // Asks for the controls (and fonts) to be made again once pending events are done.
  void PostRelayout(bool /*recreateEdits*/, bool /*recreateFonts*/) {}

 private:
  CQuillmateDoc* m_document;
};
