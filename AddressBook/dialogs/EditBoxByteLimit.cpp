#include "AddressBook/dialogs/EditBoxByteLimit.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <memory>

#include "AddressBook/dialogs/rules/EditBoxByteLimitRules.h"
#include "platform/ui/wx/WxText.h"

namespace {

// A wx text position (a character) as a UTF-16 offset into the text.
std::size_t Utf16Offset(const wxString& text, long position) {
  return qm::ui::FromWx(text.Mid(0, static_cast<std::size_t>(std::max(position, 0L)))).size();
}

}  // namespace

void KeepArrivingTextWithin(wxTextCtrl& edit, std::function<TextBudget()> budget) {
  // The text before the change: noted at every change and whenever the user may be about
  // to change it, and at idle time, which also catches texts the program set silently.
  auto last = std::make_shared<wxString>(edit.GetValue());
  wxTextCtrl* control = &edit;
  const auto note = [control, last](auto& event) {
    *last = control->GetValue();
    event.Skip();
  };
  edit.Bind(wxEVT_IDLE, [note](wxIdleEvent& event) { note(event); });
  edit.Bind(wxEVT_SET_FOCUS, [note](wxFocusEvent& event) { note(event); });
  edit.Bind(wxEVT_LEFT_DOWN, [note](wxMouseEvent& event) { note(event); });
  edit.Bind(wxEVT_MIDDLE_DOWN, [note](wxMouseEvent& event) { note(event); });
  edit.Bind(wxEVT_KEY_DOWN, [note](wxKeyEvent& event) { note(event); });
  // Cuts what arrived since the text was `before`.
  const auto cut = [control, budget](const wxString& before) {
    const std::optional<ArrivalCut> cut =
        CutArrivedText(qm::ui::FromWx(before), qm::ui::FromWx(control->GetValue()), budget());
    if (!cut) return;
    const wxString text = qm::ui::ToWx(cut->text);
    const long caret = static_cast<long>(qm::ui::ToWx(cut->text.substr(0, cut->caret)).length());
    control->ChangeValue(text);
    control->SetInsertionPoint(caret);
    // The native edit places its caret after the inserted text once it has reported the
    // change: put it back behind the part kept, unless something was selected since.
    control->CallAfter([control, text, caret] {
      long from = 0;
      long to = 0;
      control->GetSelection(&from, &to);
      if (from == to && control->GetValue() == text) control->SetInsertionPoint(caret);
    });
  };
  edit.Bind(wxEVT_TEXT, [control, last, budget, cut](wxCommandEvent& event) {
    event.Skip();
    const wxString before = *last;
    *last = control->GetValue();
    if (MeasuredSize(qm::ui::FromWx(*last), budget()) <= budget().limit) return;
    if (control->IsMultiLine()) {
      // A multi-line edit must not change while it reports a change: cut right after.
      control->CallAfter([control, last, cut, before] {
        cut(before);
        *last = control->GetValue();
      });
      return;
    }
    cut(before);
    *last = control->GetValue();
  });
}

void CEditBoxByteLimit::Attach(wxTextCtrl* edit) {
  m_edit = edit;
  if (edit == nullptr) return;
  KeepArrivingTextWithin(*edit, [this] {
    return TextBudget{TextBudget::Unit::Utf8Byte, static_cast<std::size_t>(std::max(m_limit, 0)), 0};
  });
  edit->Bind(wxEVT_KEY_DOWN, &CEditBoxByteLimit::OnKeyDown, this);
  edit->Bind(wxEVT_CHAR, &CEditBoxByteLimit::OnChar, this);
  edit->Bind(wxEVT_TEXT_PASTE, &CEditBoxByteLimit::OnPaste, this);
}

CEditBoxByteLimit::EditState CEditBoxByteLimit::Current() const {
  EditState state{m_edit->GetValue()};
  m_edit->GetSelection(&state.from, &state.to);
  return state;
}

int CEditBoxByteLimit::Room(const EditState& state) const {
  return ByteLimitRoom(m_limit, qm::ui::FromWx(state.text), Utf16Offset(state.text, state.from),
                       Utf16Offset(state.text, state.to));
}

CEditBoxByteLimit::EditState CEditBoxByteLimit::BeforeCharacter(const EditState& now) const {
  if (!m_atKeyDown || m_atKeyDown->from >= m_atKeyDown->to) return now;
  wxString withoutSelection = m_atKeyDown->text;
  withoutSelection.erase(static_cast<std::size_t>(m_atKeyDown->from),
                         static_cast<std::size_t>(m_atKeyDown->to - m_atKeyDown->from));
  return now.text == withoutSelection && now.from == m_atKeyDown->from ? *m_atKeyDown : now;
}

void CEditBoxByteLimit::PutBack(const wxString& text, long from, long to) {
  m_edit->ChangeValue(text);
  m_edit->SetSelection(from, to);
  m_edit->ShowPosition(to);
  // GTK's edit moves its caret to where the character would have gone once the character
  // event returns, which drops the selection: select again after that.
  wxTextCtrl* edit = m_edit;
  edit->CallAfter([edit, text, from, to] {
    if (edit->GetValue() == text) edit->SetSelection(from, to);
  });
}

void CEditBoxByteLimit::OnKeyDown(wxKeyEvent& event) {
  const EditState state = Current();
  m_atKeyDown = state;
  switch (DecideKeyDown(m_limit, Room(state))) {
    case KeyDownAction::Swallow:
      return;
    case KeyDownAction::SnapshotAndPass:
      m_snapshot = qm::ui::FromWx(state.text);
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
  const EditState now = Current();
  const EditState before = BeforeCharacter(now);
  m_atKeyDown.reset();
  switch (DecideChar(m_limit, Room(before), c)) {
    case CharAction::Pass:
      event.Skip();
      return;
    case CharAction::Drop:
      // A selection the native edit already deleted comes back with the character dropped.
      if (before.text != now.text) PutBack(before.text, before.from, before.to);
      return;
    case CharAction::RestoreSnapshot:
      PutBack(qm::ui::ToWx(m_snapshot), before.from, before.to);
      return;
  }
}

void CEditBoxByteLimit::OnPaste(wxClipboardTextEvent&) {
  wxClipboardLocker clipboard;
  if (!clipboard || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return;
  wxTextDataObject data;
  if (!wxTheClipboard->GetData(data)) return;
  const PasteDecision decision = DecidePaste(m_limit, Room(Current()), qm::ui::FromWx(data.GetText()));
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
