#include "platform/ui/wx/TemplateDialog.h"

#include "platform/ui/wx/WxText.h"

namespace qm::ui {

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
      OnInitDialog();
    }
    event.Skip();  // lets validators fill the controls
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
  if (Validate() && TransferDataFromWindow()) EndDialog(IDOK);
}

}  // namespace qm::ui
