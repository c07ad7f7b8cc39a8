// A list control of dialogs that hands its mouse input and the start of a drag to its
// dialog, so that the dialog can run drag and drop between lists (the import selection
// dialogs of the library, Customize View and the membership chooser of the program). A
// list of the template's list mode shows its items in one column that scrolls.
#pragma once

#include <wx/event.h>
#include <wx/listctrl.h>

#include "platform/base/WinTypes.h"

// The notice that the user started to drag rows of a list (the system's private message
// number, carried as the event's int).
inline constexpr UINT WM_LISTCTRL_BEGINDRAG = 0x464;
wxDECLARE_EVENT(EVT_LISTCTRL_BEGINDRAG, wxCommandEvent);

class CDlgListCtrl : public wxListCtrl {
 public:
  CDlgListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
  ~CDlgListCtrl() override;

  // Puts a CDlgListCtrl in place of the template's list control `id` of `dialog` (same
  // place, size, style and tab order); nullptr when the dialog has no such list.
  static CDlgListCtrl* Attach(wxWindow& dialog, UINT id);

 private:
  // Left button release, mouse move and double-click of the rows' window go to the
  // parent first, with a position of 0; the list's own handling follows.
  void Forward(wxMouseEvent& event);
  void OnBeginDrag(wxListEvent& event);
  // Makes the single column of a list-mode list as wide as the list or its widest item.
  void FitColumn();

  bool m_singleColumn = false;
  wxWindow* m_rows = nullptr;  // the child that draws the rows
};
