// A read-only, multi-line text field that hides its caret when it gets the focus, so that
// a value can be selected and copied but never looks editable (the detail panel's fields).
#pragma once

#include <wx/textctrl.h>

class CNoCaretEdit : public wxTextCtrl {
 public:
  CNoCaretEdit(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

  // Whether the caret is drawn (false once the field had the focus).
  bool IsCaretShown() const;

 private:
  void OnSetFocus(wxFocusEvent& event);
};
