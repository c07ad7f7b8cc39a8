#include "platform/ui/wx/DlgListCtrl.h"

#include "platform/ui/wx/DialogBuilder.h"

wxDEFINE_EVENT(EVT_LISTCTRL_BEGINDRAG, wxCommandEvent);

CDlgListCtrl::CDlgListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style) {
  Bind(wxEVT_LIST_BEGIN_DRAG, &CDlgListCtrl::OnBeginDrag, this);
  // The rows are drawn by a child window that receives their mouse input; the column
  // header is another child whose clicks stay with the list. The rows' window is known
  // only by address here (its class is private to wx).
  for (wxWindow* child : GetChildren()) {
    if (static_cast<const void*>(child) != static_cast<const void*>(m_mainWin)) continue;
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
