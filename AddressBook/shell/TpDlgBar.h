// The search bar: a bar built from a dialog template (the label "Search" and the search
// edit) that sits beside the toolbar; its edit is stretched to the bar's right edge.
#pragma once

#include <wx/panel.h>
#include <wx/textctrl.h>

#include "platform/res/Resources.h"

class CTpDlgBar : public wxPanel {
 public:
  // Builds the bar from dialog `templateId` of the program's resources; false when the
  // template is missing.
  bool Create(wxWindow* parent, UINT templateId, wxWindowID id);

  // The search edit (control 1001), or nullptr.
  wxTextCtrl* SearchEdit() const;

 private:
  void OnSize(wxSizeEvent& event);
};
