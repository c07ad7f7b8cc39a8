/*
 * Passes files dropped on a wizard's text control to EDropEdit, which writes the first path into
 * it.
 */
#include "IFDLL/import/ui/EDropEdit.h"

namespace {

class EDropTarget : public wxFileDropTarget {
 public:
  explicit EDropTarget(EDropEdit& edit) : m_edit(edit) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
    m_edit.OnDropFiles(files);
    return !files.empty();
  }

 private:
  EDropEdit& m_edit;
};

}  // namespace

void EDropEdit::SubclassEdit(wxTextCtrl* edit) {
  m_pEdit = edit;
  // The control owns the drop target, which refers back to this object.
  if (m_pEdit) m_pEdit->SetDropTarget(new EDropTarget(*this));
}

void EDropEdit::OnDropFiles(const wxArrayString& files) {
  if (m_pEdit == nullptr || files.empty()) return;
  m_pEdit->ChangeValue(files[0].Left(kMaxPath));
}
