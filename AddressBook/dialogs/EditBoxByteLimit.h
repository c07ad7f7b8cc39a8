// An edit that keeps its text within a number of bytes of UTF-8: typed characters that do
// not fit are dropped, a paste is cut to the longest leading part that fits, text that
// arrives by any other road (a middle-click paste, a drop, an input method) is cut the
// same way, and a text the program set over the limit is put back to the last text typed
// with room left at the next typed character. The owner sets the limit before the dialog
// shows.
#pragma once

#include <wx/textctrl.h>

#include <functional>
#include <optional>
#include <string>

#include "AddressBook/dialogs/rules/EditBoxByteLimitRules.h"

// Keeps the text of `edit` within `budget` whatever puts text into it: after each change
// reported by the edit the part that arrived is cut to its longest leading part that fits
// beside the rest, on a whole character, and the caret goes to its end. A text the program
// set without a change report stays as it is until something is added to it.
void KeepArrivingTextWithin(wxTextCtrl& edit, std::function<TextBudget()> budget);

class CEditBoxByteLimit {
 public:
  void SetLimit(int bytes) { m_limit = bytes; }
  void Attach(wxTextCtrl* edit);

 private:
  // The edit's text and selection (in characters).
  struct EditState {
    wxString text;
    long from = 0;
    long to = 0;
  };

  EditState Current() const;
  int Room(const EditState& state) const;
  // What a typed character met: GTK's edit deletes the selection before it reports the
  // character, so the state of the key press is used when the text is that state
  // without its selection.
  EditState BeforeCharacter(const EditState& now) const;
  // Sets the text and selects [from, to), also after the native edit has placed its caret.
  void PutBack(const wxString& text, long from, long to);
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnPaste(wxClipboardTextEvent& event);

  wxTextCtrl* m_edit = nullptr;
  int m_limit = 0;
  std::u16string m_snapshot;
  std::optional<EditState> m_atKeyDown;
};
