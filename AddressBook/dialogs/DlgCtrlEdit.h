// An edit that tells its dialog of every change of its text by two events, sent at once
// and in this order: the title update (the record editors rebuild their caption on it)
// and the edit-changed notice (no dialog acts on it). The dialog no longer sees the
// edit's ordinary text event.
#pragma once

#include <wx/event.h>
#include <wx/textctrl.h>

wxDECLARE_EVENT(EVT_DLG_UPDATETITLE, wxCommandEvent);
wxDECLARE_EVENT(EVT_DLG_EDITCHANGED, wxCommandEvent);

class CDlgCtrlEdit {
 public:
  void Attach(wxTextCtrl* edit);
};
