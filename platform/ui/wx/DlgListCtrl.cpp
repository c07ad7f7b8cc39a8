#include "platform/ui/wx/DlgListCtrl.h"

#include <wx/dcclient.h>

#include <algorithm>

#include "platform/ui/wx/DialogBuilder.h"

wxDEFINE_EVENT(EVT_LISTCTRL_BEGINDRAG, wxCommandEvent);

namespace {

// The toolkit's list mode sets the items out in columns side by side and cannot scroll
// sideways to those past the list's right edge: a list of the template's list mode shows
// its items one below the other in a single column without a header instead.
long OwnStyle(long style) {
  if ((style & wxLC_MASK_TYPE) != wxLC_LIST) return style;
  return (style & ~wxLC_MASK_TYPE) | wxLC_REPORT | wxLC_NO_HEADER;
}

}  // namespace

CDlgListCtrl::CDlgListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, OwnStyle(style)), m_singleColumn(OwnStyle(style) != style) {
  Bind(wxEVT_LIST_BEGIN_DRAG, &CDlgListCtrl::OnBeginDrag, this);
  if (m_singleColumn) {
    InsertColumn(0, wxString());
    // The column is as wide as the list, or as its widest item, which the list then
    // scrolls sideways to.
    for (const auto& type : {wxEVT_LIST_INSERT_ITEM, wxEVT_LIST_DELETE_ITEM, wxEVT_LIST_DELETE_ALL_ITEMS}) {
      Bind(type, [this](wxListEvent& event) {
        event.Skip();
        CallAfter([this] { FitColumn(); });
      });
    }
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      CallAfter([this] { FitColumn(); });
    });
  }
  // The rows are drawn by a child window that receives their mouse input; the column
  // header is another child whose clicks stay with the list. The rows' window is known
  // only by address here (its class is private to wx).
  for (wxWindow* child : GetChildren()) {
    if (static_cast<const void*>(child) != static_cast<const void*>(m_mainWin)) continue;
    m_rows = child;
    child->Bind(wxEVT_LEFT_UP, &CDlgListCtrl::Forward, this);
    child->Bind(wxEVT_MOTION, &CDlgListCtrl::Forward, this);
    child->Bind(wxEVT_LEFT_DCLICK, &CDlgListCtrl::Forward, this);
  }
}

CDlgListCtrl::~CDlgListCtrl() = default;

CDlgListCtrl* CDlgListCtrl::Attach(wxWindow& dialog, UINT id) {
  auto* old = dynamic_cast<wxListCtrl*>(dialog.FindWindow(qm::ui::DialogBuilder::ToWxId(id)));
  if (!old || old->GetParent() != &dialog) return nullptr;
  if (auto* already = dynamic_cast<CDlgListCtrl*>(old)) return already;
  auto* list = new CDlgListCtrl(&dialog, old->GetId(), old->GetPosition(), old->GetSize(), old->GetWindowStyleFlag());
  list->MoveAfterInTabOrder(old);
  list->Show(old->IsShown());
  list->Enable(old->IsThisEnabled());
  old->Destroy();
  return list;
}

void CDlgListCtrl::FitColumn() {
  if (!m_singleColumn || m_rows == nullptr || GetColumnCount() == 0) return;
  int widest = 0;
  wxClientDC dc(m_rows);
  dc.SetFont(GetFont());
  for (long item = 0; item < GetItemCount(); ++item) widest = std::max(widest, dc.GetTextExtent(GetItemText(item)).x);
  // The room the list keeps around an item's text.
  constexpr int kTextMargin = 16;
  const int width = std::max(m_rows->GetClientSize().x, widest + kTextMargin);
  if (GetColumnWidth(0) != width) SetColumnWidth(0, width);
}

void CDlgListCtrl::Forward(wxMouseEvent& event) {
  if (wxWindow* parent = GetParent()) {
    wxMouseEvent forwarded(event);
    forwarded.SetPosition(wxPoint(0, 0));
    if (event.GetEventType() == wxEVT_MOTION) {
      // A move is forwarded without key flags.
      forwarded.SetControlDown(false);
      forwarded.SetShiftDown(false);
      forwarded.SetAltDown(false);
      forwarded.SetMetaDown(false);
      forwarded.SetLeftDown(false);
      forwarded.SetMiddleDown(false);
      forwarded.SetRightDown(false);
    }
    forwarded.SetEventObject(this);
    forwarded.SetId(GetId());
    parent->GetEventHandler()->ProcessEvent(forwarded);
  }
  event.Skip();
}

void CDlgListCtrl::OnBeginDrag(wxListEvent& /*event*/) {
  if (wxWindow* parent = GetParent()) {
    wxCommandEvent notice(EVT_LISTCTRL_BEGINDRAG, GetId());
    notice.SetInt(static_cast<int>(WM_LISTCTRL_BEGINDRAG));
    notice.SetEventObject(this);
    parent->GetEventHandler()->ProcessEvent(notice);
  }
}
