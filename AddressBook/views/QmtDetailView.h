// The detail panel below the list: the selected record as a column of read-only
// label/value fields that wrap and grow to their text, the first two pairs in bold with a
// thin line under them, scrolling vertically when taller than the pane. It knows nothing
// of records: the list hands it a flat list of texts (label, value, label, value...).
// Layout work is deferred and coalesced: however many changes arrive before the queue is
// served, one layout runs with the union of their requests.
#pragma once

#include <wx/font.h>
#include <wx/scrolwin.h>

#include <string>
#include <vector>

class CQuillmateDoc;
class CNoCaretEdit;

// The private message of a deferred relayout (the system's number, for reference).
inline constexpr unsigned int WM_DETAIL_RELAYOUT = 1224;

class CQmtDetailView : public wxScrolledWindow {
 public:
  CQmtDetailView(wxWindow* parent, CQuillmateDoc* document);
  ~CQmtDetailView() override;

  void DetachDocument() { m_document = nullptr; }
  void OnInitialUpdate() {}

  // Shows `texts` (an empty list empties the pane) after the pending events.
  void SetDetail(const std::vector<std::u16string>& texts);
  // Asks for a layout once pending events are done, also making the fields (and fonts)
  // again when asked; requests before it runs are merged.
  void PostRelayout(bool recreateEdits, bool recreateFonts);
  // The deferred layout.
  void OnRelayout(bool recreateEdits, bool recreateFonts);

  const std::vector<std::u16string>& Texts() const { return m_texts; }
  // The fields in use (one per text) and the line under the second pair.
  const std::vector<CNoCaretEdit*>& Edits() const { return m_edits; }
  wxWindow* Separator() const { return m_separator; }
  // How many layouts ran, how many of them made the fields again, and whether one is waiting.
  int LayoutCount() const { return m_layouts; }
  int RecreateCount() const { return m_recreations; }
  bool IsRelayoutPending() const { return m_relayoutPosted; }
  // The height the pane scrolls over (10 with no texts).
  int ContentHeight() const { return m_contentHeight; }

 private:
  void CreateControls(bool recreateFonts);
  void LayoutControls(bool recreateControls, bool recreateFonts);
  // The height `edit` needs for `text` in `width` pixels, at least `minHeight`.
  int FitHeight(CNoCaretEdit& edit, const std::u16string& text, int width, int minHeight) const;
  void DestroyControls();

  CQuillmateDoc* m_document;
  std::vector<CNoCaretEdit*> m_edits;
  std::vector<std::u16string> m_texts;
  wxWindow* m_separator = nullptr;
  wxFont m_normalFont;
  wxFont m_boldFont;
  bool m_relayoutPosted = false;
  bool m_pendingControls = false;
  bool m_pendingFonts = false;
  int m_layouts = 0;
  int m_recreations = 0;
  int m_contentHeight = 10;
};
