// The path edit of the import wizard's source page: a file dropped on it puts the full
// path of the first dropped file into it (at most 260 characters); other files are ignored.
#pragma once

#include <wx/dnd.h>
#include <wx/textctrl.h>

class EDropEdit {
 public:
  // Makes `edit` (a template's edit control) accept dropped files.
  void SubclassEdit(wxTextCtrl* edit);
  wxTextCtrl* GetEdit() const { return m_pEdit; }

  // What a drop of `files` does to the edit.
  void OnDropFiles(const wxArrayString& files);

  static constexpr std::size_t kMaxPath = 260;

 private:
  wxTextCtrl* m_pEdit = nullptr;
};
