#include "AddressBook/dialogs/NoCaretEdit.h"

#include <dlfcn.h>

namespace {

// The toolkit's own switch of a text view's caret. wx offers none, and the program is
// built without the toolkit's headers, so the function is looked up in the toolkit that
// wx has loaded.
using SetCursorVisible = void (*)(GtkWidget*, int);
using GetCursorVisible = int (*)(GtkWidget*);

template <class Function>
Function ToolkitFunction(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace

CNoCaretEdit::CNoCaretEdit(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxTextCtrl(parent, id, wxString(), pos, size,
                 wxTE_MULTILINE | wxTE_READONLY | wxTE_NO_VSCROLL | wxTE_WORDWRAP | wxBORDER_NONE) {
  Bind(wxEVT_SET_FOCUS, &CNoCaretEdit::OnSetFocus, this);
}

void CNoCaretEdit::OnSetFocus(wxFocusEvent& event) {
  event.Skip();
  static const auto setVisible = ToolkitFunction<SetCursorVisible>("gtk_text_view_set_cursor_visible");
  if (setVisible) setVisible(GetConnectWidget(), 0);
}

bool CNoCaretEdit::IsCaretShown() const {
  static const auto getVisible = ToolkitFunction<GetCursorVisible>("gtk_text_view_get_cursor_visible");
  return getVisible == nullptr || getVisible(const_cast<CNoCaretEdit*>(this)->GetConnectWidget()) != 0;
}
