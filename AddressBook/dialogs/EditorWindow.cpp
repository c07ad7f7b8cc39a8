#include "AddressBook/dialogs/EditorWindow.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>

#include "AddressBook/model/AppResources.h"
#include "platform/ui/wx/WxResources.h"
#include "platform/ui/wx/WxText.h"

wxIcon LoadAppIcon(UINT id) {
  const qm::res::Image* image = AppResourceModule().FindImage(qm::res::ResType::Icon, id, AppLanguage());
  return image ? qm::ui::LoadIcon(*image) : wxIcon();
}

void SetWindowIcon(wxTopLevelWindow& window, UINT id) {
  if (const wxIcon icon = LoadAppIcon(id); icon.IsOk()) window.SetIcon(icon);
}

void FocusField(qm::ui::CTemplateDialog& dialog, UINT id) {
  auto* edit = dialog.FindControl<wxTextCtrl>(id);
  if (edit == nullptr) return;
  edit->SetSelection(-1, -1);
  edit->ShowPosition(edit->GetLastPosition());
  edit->SetFocus();
}

bool Passed(qm::ui::CTemplateDialog& dialog, const EditorCheck& check) {
  if (!check.ok && check.focus != 0) FocusField(dialog, check.focus);
  return check.ok;
}

void LimitText(qm::ui::CTemplateDialog& dialog, UINT id, unsigned long maxChars) {
  if (auto* edit = dialog.FindControl<wxTextCtrl>(id)) edit->SetMaxLength(maxChars);
}

namespace {

// Characters of `text` as a multi-line limit counts them.
std::size_t CountedLength(std::u16string_view text, std::size_t lineBreakChars) {
  std::size_t length = 0;
  for (const char16_t c : text) {
    if (c == u'\n') {
      length += lineBreakChars;
    } else if (c != u'\r') {
      ++length;
    }
  }
  return length;
}

// What typing or pasting may add to the edit: the limit less the text, the selection
// counted as free.
std::size_t Room(const wxTextCtrl& edit, std::size_t maxChars, std::size_t lineBreakChars) {
  long from = 0;
  long to = 0;
  edit.GetSelection(&from, &to);
  const std::size_t used = CountedLength(qm::ui::FromWx(edit.GetValue()), lineBreakChars) -
                           CountedLength(qm::ui::FromWx(edit.GetRange(from, to)), lineBreakChars);
  return used < maxChars ? maxChars - used : 0;
}

}  // namespace

void LimitMultilineText(qm::ui::CTemplateDialog& dialog, UINT id, std::size_t maxChars, std::size_t lineBreakChars) {
  auto* edit = dialog.FindControl<wxTextCtrl>(id);
  if (edit == nullptr) return;
  edit->Bind(wxEVT_CHAR, [=](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const bool lineBreak = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    const wxChar typed = event.GetUnicodeKey();
    if (!lineBreak && (typed == WXK_NONE || typed < WXK_SPACE || typed == WXK_DELETE || event.ControlDown())) {
      event.Skip();
      return;
    }
    const std::size_t needed = lineBreak ? lineBreakChars : qm::ui::FromWx(wxString(typed)).size();
    if (needed <= Room(*edit, maxChars, lineBreakChars)) event.Skip();
  });
  edit->Bind(wxEVT_TEXT_PASTE, [=](wxClipboardTextEvent&) {
    wxClipboardLocker clipboard;
    if (!clipboard || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return;
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data)) return;
    std::u16string text = qm::ui::FromWx(data.GetText());
    std::erase(text, u'\r');
    std::size_t room = Room(*edit, maxChars, lineBreakChars);
    std::size_t fits = 0;
    while (fits < text.size()) {
      const bool pair = fits + 1 < text.size() && text[fits] >= 0xD800 && text[fits] <= 0xDBFF;
      const std::size_t cost = text[fits] == u'\n' ? lineBreakChars : (pair ? 2 : 1);
      if (cost > room) break;
      room -= cost;
      fits += pair ? 2 : 1;
    }
    if (fits > 0) edit->WriteText(qm::ui::ToWx(text.substr(0, fits)));
  });
}
