/*
 * Turns each text change of an edit into two events handled by its parent window.
 */
#include "AddressBook/dialogs/DlgCtrlEdit.h"

wxDEFINE_EVENT(EVT_DLG_UPDATETITLE, wxCommandEvent);
wxDEFINE_EVENT(EVT_DLG_EDITCHANGED, wxCommandEvent);

void CDlgCtrlEdit::Attach(wxTextCtrl* edit) {
  if (edit == nullptr) return;
  // The lambda holds the edit and not this object. It does not call Skip, which keeps the text
  // event from the parent.
  edit->Bind(wxEVT_TEXT, [edit](wxCommandEvent&) {
    wxWindow* parent = edit->GetParent();
    if (parent == nullptr) return;
    for (const wxEventType type : {EVT_DLG_UPDATETITLE, EVT_DLG_EDITCHANGED}) {
      wxCommandEvent notice(type, edit->GetId());
      notice.SetEventObject(edit);
      parent->GetEventHandler()->ProcessEvent(notice);
    }
  });
}
