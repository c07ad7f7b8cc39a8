#include "AddressBook/dialogs/EditBoxByteLimit.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "AddressBook/dialogs/EditBoxByteLimitRules.h"
#include "platform/ui/wx/WxText.h"

namespace {

// A wx text position (a character) as a UTF-16 offset into the text.
std::size_t Utf16Offset(const wxString& text, long position) {
  return qm::ui::FromWx(text.Mid(0, static_cast<std::size_t>(std::max(position, 0L)))).size();
}

}  // namespace

void CEditBoxByteLimit::Attach(wxTextCtrl* edit) {
  m_edit = edit;
  if (edit == nullptr) return;
  edit->Bind(wxEVT_KEY_DOWN, &CEditBoxByteLimit::OnKeyDown, this);
  edit->Bind(wxEVT_CHAR, &CEditBoxByteLimit::OnChar, this);
  edit->Bind(wxEVT_TEXT_PASTE, &CEditBoxByteLimit::OnPaste, this);
}

int CEditBoxByteLimit::Room() const {
  const wxString text = m_edit->GetValue();
  long from = 0;
  long to = 0;
  m_edit->GetSelection(&from, &to);
  return ByteLimitRoom(m_limit, qm::ui::FromWx(text), Utf16Offset(text, from), Utf16Offset(text, to));
}

void CEditBoxByteLimit::OnKeyDown(wxKeyEvent& event) {
  switch (DecideKeyDown(m_limit, Room())) {
    case KeyDownAction::Swallow:
      return;
    case KeyDownAction::SnapshotAndPass:
      m_snapshot = qm::ui::FromWx(m_edit->GetValue());
      [[fallthrough]];
    case KeyDownAction::Pass:
      event.Skip();
      return;
  }
}

void CEditBoxByteLimit::OnChar(wxKeyEvent& event) {
  const char32_t c = static_cast<char32_t>(event.GetUnicodeKey() != WXK_NONE ? event.GetUnicodeKey() : 0);
  // Keys without a character (arrows, Delete, Home, End) are the edit's own.
  if (c == 0 || event.ControlDown()) {
    if (m_limit > 0) event.Skip();
    return;
  }
  switch (DecideChar(m_limit, Room(), c)) {
    case CharAction::Pass:
      event.Skip();
      return;
    case CharAction::Drop:
      return;
    case CharAction::RestoreSnapshot: {
      long from = 0;
      long to = 0;
      m_edit->GetSelection(&from, &to);
      m_edit->ChangeValue(qm::ui::ToWx(m_snapshot));
      m_edit->SetSelection(from, to);
      m_edit->ShowPosition(to);
      return;
    }
  }
}

void CEditBoxByteLimit::OnPaste(wxClipboardTextEvent&) {
  wxClipboardLocker clipboard;
  if (!clipboard || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return;
  wxTextDataObject data;
  if (!wxTheClipboard->GetData(data)) return;
  const PasteDecision decision = DecidePaste(m_limit, Room(), qm::ui::FromWx(data.GetText()));
  switch (decision.action) {
    case PasteAction::Nothing:
      return;
    case PasteAction::PasteAll:
      m_edit->WriteText(data.GetText());
      return;
    case PasteAction::PastePart:
      m_edit->WriteText(qm::ui::ToWx(decision.part));
      return;
  }
}
