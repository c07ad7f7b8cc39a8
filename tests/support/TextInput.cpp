#include "support/TextInput.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "platform/ui/wx/WxText.h"

namespace qmtest {

namespace {

// Sends one key press; true when the edit's handlers let it reach the text.
bool SendKey(wxTextCtrl& edit, wxChar character) {
  const bool enter = character == wxT('\n');
  const int keyCode = enter ? WXK_RETURN : (character < 128 ? static_cast<int>(character) : WXK_NONE);
  wxKeyEvent down(wxEVT_KEY_DOWN);
  down.m_keyCode = keyCode;
  down.m_uniChar = enter ? wxT('\r') : character;
  down.SetEventObject(&edit);
  if (edit.GetEventHandler()->ProcessEvent(down)) return false;
  wxKeyEvent typed(wxEVT_CHAR);
  typed.m_keyCode = keyCode;
  typed.m_uniChar = enter ? wxT('\r') : character;
  typed.SetEventObject(&edit);
  // A handler that lets the key pass skips it, so that the search goes on unprocessed.
  return !edit.GetEventHandler()->ProcessEvent(typed);
}

}  // namespace

void Type(wxTextCtrl& edit, std::u16string_view text) {
  for (const wxChar character : qm::ui::ToWx(text)) {
    if (SendKey(edit, character)) edit.WriteText(wxString(character));
  }
}

void Retype(wxTextCtrl& edit, std::u16string_view text) {
  edit.SetSelection(-1, -1);
  if (text.empty()) {
    edit.Remove(0, edit.GetLastPosition());
    return;
  }
  Type(edit, text);
}

void PasteText(wxTextCtrl& edit, std::u16string_view text) {
  {
    wxClipboardLocker clipboard;
    if (!clipboard) return;
    wxTheClipboard->SetData(new wxTextDataObject(qm::ui::ToWx(text)));
  }
  wxClipboardTextEvent paste(wxEVT_TEXT_PASTE, edit.GetId());
  paste.SetEventObject(&edit);
  if (!edit.GetEventHandler()->ProcessEvent(paste)) edit.WriteText(qm::ui::ToWx(text));
}

}  // namespace qmtest
