/*
 * Fills a panel with the controls of a dialog template and, on each resize, stretches the search
 * edit from its own left edge to the panel's right edge.
 */
#include "AddressBook/shell/TpDlgBar.h"

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/wx/DialogBuilder.h"

bool CTpDlgBar::Create(wxWindow* parent, UINT templateId, wxWindowID id) {
  // Looked up before the window is made, so a missing template leaves no window behind.
  const qm::res::DialogTemplate* tmpl = AppResourceModule().FindDialog(templateId, AppLanguage());
  if (tmpl == nullptr) return false;
  if (!wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)) return false;
  SetName("CTpDlgBar");
  qm::ui::DialogBuilder::BuildControls(*this, *tmpl, AppResourceModule().FindDialogInit(templateId, AppLanguage()));
  // As tall as the template; as narrow as the label, the edit giving way first.
  const wxTextCtrl* edit = SearchEdit();
  SetMinSize(wxSize(edit ? edit->GetRect().GetLeft() : GetClientSize().x, GetClientSize().y));
  Bind(wxEVT_SIZE, &CTpDlgBar::OnSize, this);
  return true;
}

wxTextCtrl* CTpDlgBar::SearchEdit() const {
  return dynamic_cast<wxTextCtrl*>(FindWindow(qm::ui::DialogBuilder::ToWxId(IDC_SEARCH_TEXT)));
}

void CTpDlgBar::OnSize(wxSizeEvent& event) {
  event.Skip();
  if (wxTextCtrl* edit = SearchEdit()) {
    const wxRect rect = edit->GetRect();
    const int width = GetClientSize().GetWidth() - rect.GetLeft();
    // A bar no wider than the edit's left edge would give a zero or negative width, so the edit
    // keeps its size then.
    if (width > 0) edit->SetSize(rect.GetLeft(), rect.GetTop(), width, rect.GetHeight());
  }
}
