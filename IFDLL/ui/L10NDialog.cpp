#include "IFDLL/ui/L10NDialog.h"

#include "IFDLL/core/L10N.h"
#include "platform/ui/wx/DialogBuilder.h"

namespace {

// Stands in for a template found in no language; such a dialog is never shown.
constexpr qm::res::DialogTemplate kNoTemplate{0, u"", 0, 0, 0, 0, qm::res::WS_POPUP, 0, u"", 8};

}  // namespace

CL10NDialog::CL10NDialog(UINT templateId, wxWindow* parent)
    : CL10NDialog(L10NFindDialog(templateId, L10NGetLangId()), parent) {}

CL10NDialog::CL10NDialog(const qm::res::DialogTemplate& tmpl, wxWindow* parent) : CL10NDialog(&tmpl, parent) {}

CL10NDialog::CL10NDialog(const qm::res::DialogTemplate* tmpl, wxWindow* parent)
    : CTemplateDialog(parent, tmpl ? *tmpl : kNoTemplate, nullptr), m_bTemplateFound(tmpl != nullptr) {}

int CL10NDialog::DoModal() {
  if (!m_bTemplateFound || GetHandle() == nullptr) return -1;
  try {
    return CTemplateDialog::DoModal();
  } catch (...) {
    // An exception ended the modal run: the dialog leaves its modal state and goes, so
    // that its owner takes input again, and the caller gets -1 instead of the exception.
    if (IsModal()) EndModal(-1);
    Hide();
    if (wxWindow* owner = GetParent(); owner != nullptr && !owner->IsBeingDeleted()) {
      owner->Enable();
      owner->Raise();
    }
    return -1;
  }
}

BOOL CL10NDialog::ExecuteDlgInit(UINT templateId) {
  if (templateId == 0) return TRUE;
  if (const qm::res::DialogInit* init = L10NFindDialogInit(templateId, L10NGetLangId())) {
    qm::ui::DialogBuilder::ApplyInit(*this, *init);
  }
  return TRUE;
}
