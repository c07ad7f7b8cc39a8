/*
 * Shows a flat list of label and value texts as a column of edit fields, each as tall as its
 * wrapped text. SetDetail stores the texts and PostRelayout queues a layout; requests that arrive
 * before it runs only add to the pending flags. The queued call runs LayoutControls, which on
 * request lets CreateControls bring the fields up to the number of texts, then places them by
 * LayoutDetail with heights from FitHeight, and last sets the scroll range. New texts need the
 * recreate flag, because the layout takes one field for each text.
 */
#include "AddressBook/views/QmtDetailView.h"

#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include "AddressBook/dialogs/NoCaretEdit.h"
#include "AddressBook/views/rules/DetailLayout.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr int kFirstEditId = 1001;
constexpr int kSeparatorId = 1000;
// The pairs drawn in bold: the first two.
constexpr std::size_t kBoldTexts = 4;
// What a field needs around its text: the text view's own margins.
constexpr int kTextInsetX = 4;
constexpr int kTextInsetY = 4;

}  // namespace

CQmtDetailView::CQmtDetailView(wxWindow* parent, CQuillmateDoc* document)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxBORDER_THEME | wxTAB_TRAVERSAL | wxVSCROLL),
      m_document(document) {
  SetName("CQmtDetailView");
  // The read-only fields look like ordinary text on the window colour.
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  SetScrollRate(0, 10);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    // A new width changes the wrapping and so the heights, but not the number of fields, so
    // neither fields nor fonts are asked for.
    PostRelayout(false, false);
  });
}

CQmtDetailView::~CQmtDetailView() { DestroyControls(); }

void CQmtDetailView::SetDetail(const std::vector<std::u16string>& texts) {
  m_texts = texts;
  PostRelayout(true, false);
}

void CQmtDetailView::PostRelayout(bool recreateEdits, bool recreateFonts) {
  m_pendingControls = m_pendingControls || recreateEdits;
  m_pendingFonts = m_pendingFonts || recreateFonts;
  if (m_relayoutPosted) return;
  m_relayoutPosted = true;
  CallAfter([this] {
    const bool controls = m_pendingControls;
    const bool fonts = m_pendingFonts;
    // The flags are copied and cleared before the layout runs, so that a request made during it
    // queues another layout instead of being lost.
    m_relayoutPosted = false;
    m_pendingControls = false;
    m_pendingFonts = false;
    OnRelayout(controls, fonts);
  });
}

void CQmtDetailView::OnRelayout(bool recreateEdits, bool recreateFonts) {
  LayoutControls(recreateEdits, recreateFonts);
}

void CQmtDetailView::CreateControls(bool recreateFonts) {
  if (recreateFonts) {
    m_normalFont = wxFont();
    m_boldFont = wxFont();
  }
  if (!m_normalFont.IsOk() || !m_boldFont.IsOk()) {
    m_normalFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    m_normalFont.SetWeight(wxFONTWEIGHT_NORMAL);
    m_boldFont = m_normalFont.Bold();
  }
  const std::size_t count = m_texts.size();
  // Fields are kept and reused: after 12 texts and then 8, the last four are hidden, not
  // destroyed, and a new field is made only for more than 12 texts.
  while (m_edits.size() < count) {
    const int id = kFirstEditId + static_cast<int>(m_edits.size());
    auto* edit = new CNoCaretEdit(this, id, wxPoint(0, 0), wxSize(10, 10));
    edit->Hide();
    edit->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    edit->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    m_edits.push_back(edit);
  }
  for (std::size_t i = 0; i < m_edits.size(); ++i) {
    if (i < count) {
      m_edits[i]->SetFont(i < kBoldTexts ? m_boldFont : m_normalFont);
      m_edits[i]->Show();
    } else {
      m_edits[i]->Hide();
    }
  }
  if (count != 0 && m_separator == nullptr) {
    m_separator = new wxPanel(this, kSeparatorId, wxPoint(0, 0), wxSize(1, 1));
    m_separator->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  }
  // The line separates the bold pairs from further ones: with fewer than three pairs
  // there is nothing below it.
  if (m_separator) m_separator->Show(count >= 6);
}

int CQmtDetailView::FitHeight(CNoCaretEdit& edit, const std::u16string& text, int width, int minHeight) const {
  wxClientDC dc(&edit);
  dc.SetFont(edit.GetFont());
  const int lineHeight = dc.GetCharHeight();
  // The wrap width leaves out both side margins and the height adds the upper and lower one: three
  // lines of 15 pixels give 3 * 15 + 2 * 4 = 53, unless minHeight is more.
  const int lines =
      WrapLineCount(text, width - 2 * kTextInsetX, [&dc](std::u16string_view part) {
        return dc.GetTextExtent(qm::ui::ToWx(part)).GetWidth();
      });
  return std::max(lines * lineHeight + 2 * kTextInsetY, minHeight);
}

void CQmtDetailView::LayoutControls(bool recreateControls, bool recreateFonts) {
  ++m_layouts;
  if (recreateControls) {
    ++m_recreations;
    CreateControls(recreateFonts);
  }
  const int width = GetClientSize().GetWidth();
  const DetailLayoutResult layout =
      LayoutDetail(width, m_texts.size(), [this](std::size_t index, int fieldWidth, int minHeight) {
        return FitHeight(*m_edits[index], m_texts[index], fieldWidth, minHeight);
      });
  int scrollX = 0;
  int scrollY = 0;
  // Child windows are placed in window coordinates, while the layout counts from the top of the
  // content: scrolled down 40 pixels, scrollY is -40 and a field at 100 goes to 60.
  CalcScrolledPosition(0, 0, &scrollX, &scrollY);
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    const DetailRect& r = layout.fields[i];
    const wxRect target(r.x + scrollX, r.y + scrollY, r.width, r.height);
    if (m_edits[i]->GetRect() != target) m_edits[i]->SetSize(target);
    const wxString text = qm::ui::ToWx(m_texts[i]);
    if (m_edits[i]->GetValue() != text) m_edits[i]->ChangeValue(text);
  }
  if (m_separator && layout.separator) {
    const DetailRect& r = *layout.separator;
    m_separator->SetSize(r.x + scrollX, r.y + scrollY, r.width, r.height);
  }
  m_contentHeight = layout.contentHeight;
  SetVirtualSize(0, layout.contentHeight);
}

void CQmtDetailView::DestroyControls() {
  for (CNoCaretEdit* edit : m_edits) edit->Destroy();
  m_edits.clear();
}
