#include "platform/ui/wx/TemplateDialog.h"

#include <wx/checkbox.h>
#include <wx/ctrlsub.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>

#include "platform/ui/wx/WxText.h"

namespace qm::ui {

namespace {

bool TakesKeys(const wxWindow& control) {
  return control.IsShown() && control.IsEnabled() && control.AcceptsFocusFromKeyboard();
}

bool TakesText(const wxWindow& control) {
  const auto* edit = dynamic_cast<const wxTextCtrl*>(&control);
  return edit != nullptr && edit->IsEditable() && TakesKeys(control);
}

// The dialog's first field: its first control in tab order that takes typed text, else its
// first control that takes keys at all.
wxWindow* FirstField(const wxDialog& dialog) {
  wxWindow* first = nullptr;
  for (wxWindow* child : dialog.GetChildren()) {
    if (TakesText(*child)) return child;
    if (first == nullptr && TakesKeys(*child)) first = child;
  }
  return first;
}

// True when `window` is in a window opened over `dialog` (a dialog or wizard whose owner
// is `dialog`).
bool Over(const wxDialog& dialog, const wxWindow* window) {
  const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(window));
  if (top == &dialog) return false;
  for (; window != nullptr; window = window->GetParent()) {
    if (window == &dialog) return true;
  }
  return false;
}

}  // namespace

void CTemplateDialog::TakeFocus(bool firstShow) {
  if (!IsShown()) return;
  wxWindow* focus = wxWindow::FindFocus();
  // A window the dialog opened meanwhile keeps the keyboard.
  if (focus != nullptr && Over(*this, focus)) return;
  const bool inside = focus != nullptr && wxGetTopLevelParent(focus) == this;
  // Later showings keep the focus the dialog had; the first one starts on the dialog's
  // own choice or its first field, whatever the toolkit picked when mapping it.
  if (inside && !firstShow) return;
  wxWindow* start = initialFocus_ && TakesKeys(*initialFocus_) ? initialFocus_.get() : FirstField(*this);
  if (start != nullptr && start != focus) start->SetFocus();
}

CTemplateDialog::CTemplateDialog(wxWindow* parent, const res::ResourceModule& module, UINT dialogId, LANGID language) {
  Init(parent, module.FindDialog(dialogId, language), module.FindDialogInit(dialogId, language));
}

CTemplateDialog::CTemplateDialog(wxWindow* parent, const res::DialogTemplate& tmpl, const res::DialogInit* init) {
  Init(parent, &tmpl, init);
}

void CTemplateDialog::Init(wxWindow* parent, const res::DialogTemplate* tmpl, const res::DialogInit* init) {
  const long style = tmpl ? DialogBuilder::DialogStyleToWx(tmpl->style) : wxDEFAULT_DIALOG_STYLE;
  Create(parent, wxID_ANY, tmpl ? ToWx(tmpl->caption) : wxString(), wxDefaultPosition, wxDefaultSize, style);
  if (tmpl) {
    DialogBuilder::Build(*this, *tmpl, init);
    templateId_ = tmpl->id;
    built_ = true;
  }
  CentreOnParent();

  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
    if (!initialised_) {
      initialised_ = true;
      UpdateData(false);
      // As with a Windows dialog, false means that the dialog put the focus where it
      // starts itself; true lets it start on the first field.
      if (!OnInitDialog()) {
        wxWindow* chosen = wxWindow::FindFocus();
        if (chosen != nullptr && wxGetTopLevelParent(chosen) == this) initialFocus_ = chosen;
      }
    }
    event.Skip();  // lets validators fill the controls
  });
  // A window manager may map a dialog while the focus stays in the window it came from (as
  // after a drop-down menu) or is nowhere at all (after a menu chosen by its keys), and the
  // toolkit may put it on any control that takes keys: once on the screen, the dialog puts
  // the focus where it starts, so that typed keys and Escape reach it at once.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown()) return;
    const bool firstShow = !shown_;
    shown_ = true;
    CallAfter([this, firstShow] { TakeFocus(firstShow); });
  });
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  // Closing the window and Escape without a Cancel button cancel, as on Windows.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    if (event.CanVeto()) {
      event.Veto();
      OnCancel();
    } else {
      event.Skip();
    }
  });
}

int CTemplateDialog::DoModal() {
  const int result = ShowModal();
  // Someone ended the dialog with a wx id: report the Windows one.
  if (result == wxID_OK) return IDOK;
  if (result == wxID_CANCEL) return IDCANCEL;
  return result;
}

void CTemplateDialog::EndDialog(int result) {
  if (IsModal()) {
    EndModal(result);
  } else {
    SetReturnCode(result);
    Hide();
  }
}

wxWindow* CTemplateDialog::GetDlgItem(UINT id) const {
  const wxWindowID wxId = DialogBuilder::ToWxId(id);
  if (wxId == wxID_ANY) return nullptr;
  for (wxWindow* child : GetChildren()) {
    if (child->GetId() == wxId) return child;
  }
  return nullptr;
}

void CTemplateDialog::OnOK() {
  if (UpdateData(true) && Validate() && TransferDataFromWindow()) EndDialog(IDOK);
}

bool CTemplateDialog::UpdateData(bool save) { return DoDataExchange(save); }

std::u16string CTemplateDialog::GetDlgItemText(UINT id) const {
  wxWindow* window = GetDlgItem(id);
  if (!window) return {};
  if (auto* entry = dynamic_cast<wxTextEntry*>(window)) return FromWx(entry->GetValue());
  return FromWx(window->GetLabel());
}

void CTemplateDialog::SetDlgItemText(UINT id, std::u16string_view text) {
  wxWindow* window = GetDlgItem(id);
  if (!window) return;
  if (auto* entry = dynamic_cast<wxTextEntry*>(window)) {
    entry->ChangeValue(ToWx(text));  // as on Windows, setting text by code is not an edit by the user
  } else {
    window->SetLabel(ToWx(text));
  }
}

void CTemplateDialog::DdxText(bool save, UINT id, std::u16string& value) {
  if (!GetDlgItem(id)) return;
  if (save)
    value = GetDlgItemText(id);
  else
    SetDlgItemText(id, value);
}

void CTemplateDialog::DdxCheck(bool save, UINT id, bool& value) {
  auto* check = FindControl<wxCheckBox>(id);
  if (!check) return;
  if (save)
    value = check->GetValue();
  else
    check->SetValue(value);
}

void CTemplateDialog::DdxListIndex(bool save, UINT id, int& value) {
  auto* list = dynamic_cast<wxItemContainer*>(GetDlgItem(id));
  if (!list) return;
  if (save)
    value = list->GetSelection();
  else
    list->SetSelection(value >= 0 && static_cast<unsigned>(value) < list->GetCount() ? value : wxNOT_FOUND);
}

void CTemplateDialog::DdxRadio(bool save, UINT firstId, int& value) {
  int index = 0;
  if (save) value = -1;
  for (auto* radio = FindControl<wxRadioButton>(firstId); radio;
       radio = FindControl<wxRadioButton>(firstId + ++index)) {
    if (index > 0 && radio->HasFlag(wxRB_GROUP)) break;  // the next group begins
    if (save && radio->GetValue()) value = index;
    // Checking one button unchecks the others of its group.
    if (!save && index == value) radio->SetValue(true);
  }
}

}  // namespace qm::ui
