/*
 * Gives a page its window in a second step: construction stores only a template id and a module
 * reference, and the sheet later has the controls built and the caption filled from the template.
 */
#include "IFDLL/ui/L10NPropPage.h"

#include "IFDLL/core/L10N.h"
#include "platform/ui/wx/DialogBuilder.h"

CL10NPropPage::CL10NPropPage(UINT templateId) : CL10NPropPage(templateId, L10NResources()) {}

CL10NPropPage::CL10NPropPage(UINT templateId, const qm::res::ResourceModule& module)
    : m_templateId(templateId), m_module(module) {}

bool CL10NPropPage::PreProcessPageTemplate(wxWindow* book) {
  const LANGID langId = L10NGetLangId();
  const qm::res::DialogTemplate* tmpl = m_module.FindDialog(m_templateId, langId);
  if (tmpl == nullptr || !Create(book, wxID_ANY)) return false;
  qm::ui::DialogBuilder::BuildControls(*this, *tmpl, m_module.FindDialogInit(m_templateId, langId));
  SetMinSize(GetSize());
  m_caption = tmpl->caption ? tmpl->caption : u"";
  return true;
}

wxWindow* CL10NPropPage::GetDlgItem(UINT id) const {
  const wxWindowID wxId = qm::ui::DialogBuilder::ToWxId(id);
  if (wxId == wxID_ANY) return nullptr;
  // Only direct children are searched; a control nested inside another is not found.
  for (wxWindow* child : GetChildren()) {
    if (child->GetId() == wxId) return child;
  }
  return nullptr;
}
