#include "AddressBook/dialogs/EditorWindow.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>

#include "AddressBook/dialogs/EditBoxByteLimit.h"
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

namespace {

// What typing or pasting may add to the edit: the limit less the text, the selection
// counted as free.
std::size_t Room(const wxTextCtrl& edit, const TextBudget& budget) {
  long from = 0;
  long to = 0;
  edit.GetSelection(&from, &to);
  const std::size_t used = MeasuredSize(qm::ui::FromWx(edit.GetValue()), budget) -
                           MeasuredSize(qm::ui::FromWx(edit.GetRange(from, to)), budget);
  return used < budget.limit ? budget.limit - used : 0;
}

// A typed character that does not fit is dropped before it reaches the edit; a line
// break counts only in a multi-line edit.
void DropTypedCharactersBeyond(wxTextCtrl& edit, const TextBudget& budget) {
  wxTextCtrl* control = &edit;
  edit.Bind(wxEVT_CHAR, [control, budget](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const bool lineBreak = control->IsMultiLine() && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER);
    const wxChar typed = event.GetUnicodeKey();
    if (!lineBreak && (typed == WXK_NONE || typed < WXK_SPACE || typed == WXK_DELETE || event.ControlDown())) {
      event.Skip();
      return;
    }
    const std::u16string text = lineBreak ? u"\n" : qm::ui::FromWx(wxString(typed));
    if (MeasuredSize(text, budget) <= Room(*control, budget)) event.Skip();
  });
}

}  // namespace

void LimitText(qm::ui::CTemplateDialog& dialog, UINT id, unsigned long maxChars) {
  auto* edit = dialog.FindControl<wxTextCtrl>(id);
  if (edit == nullptr) return;
  // No native maximum length: the toolkit's refuses a whole insertion that does not fit,
  // where a paste is to be cut to the part that fits.
  const TextBudget budget{TextBudget::Unit::Utf16Unit, maxChars, 0};
  KeepArrivingTextWithin(*edit, [budget] { return budget; });
  DropTypedCharactersBeyond(*edit, budget);
}

void LimitMultilineText(qm::ui::CTemplateDialog& dialog, UINT id, std::size_t maxChars, std::size_t lineBreakChars) {
  auto* edit = dialog.FindControl<wxTextCtrl>(id);
  if (edit == nullptr) return;
  const TextBudget budget{TextBudget::Unit::Utf16Unit, maxChars, lineBreakChars};
  KeepArrivingTextWithin(*edit, [budget] { return budget; });
  DropTypedCharactersBeyond(*edit, budget);
  edit->Bind(wxEVT_TEXT_PASTE, [=](wxClipboardTextEvent&) {
    wxClipboardLocker clipboard;
    if (!clipboard || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return;
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data)) return;
    std::u16string text = qm::ui::FromWx(data.GetText());
    std::erase(text, u'\r');
    const std::u16string part = FittingPart(text, Room(*edit, budget), budget);
    if (!part.empty()) edit->WriteText(qm::ui::ToWx(part));
  });
}
