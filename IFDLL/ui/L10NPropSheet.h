// Base of the library's property sheets: the pages' windows are made from their
// templates in the language of the thread that shows the sheet, and the pages hear of
// activation, OK, Cancel and Help as property pages do. The sheet's own buttons speak
// that language too.
#pragma once

#include <wx/bookctrl.h>
#include <wx/propdlg.h>

#include <cstddef>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "IFDLL/ui/L10NPropPage.h"

class CL10NPropSheet : public wxPropertySheetDialog {
 public:
  explicit CL10NPropSheet(std::u16string_view caption, wxWindow* parent = nullptr);
  ~CL10NPropSheet() override;

  // Adds `page` after the others; the sheet owns it from now on.
  CL10NPropPage* AddPage(std::unique_ptr<CL10NPropPage> page);
  std::size_t GetPageCount() const { return m_pages.size(); }
  CL10NPropPage* GetPage(std::size_t index) const { return m_pages.at(index); }
  // The page showing now, or nullptr before the pages are built.
  CL10NPropPage* GetActivePage() const;

  // Whether the sheet offers a Help button; set before DoModal. The button is left out
  // while the library has no help file ("DMY").
  void SetHasHelp(bool hasHelp) { m_bHasHelp = hasHelp; }

  // Makes the windows of the pages not yet made, in page order, and runs their
  // OnInitDialog. False when a page's template is found in no language; that page and
  // the ones after it stay without a window.
  virtual bool BuildPropPageArray();
  // Makes the sheet's buttons (wxOK, wxCANCEL, wxHELP flags) labelled from the library's
  // strings in the calling thread's language.
  void CreateButtons(int flags = wxOK | wxCANCEL) override;
  // Builds the pages and shows the sheet modally; returns IDOK or IDCANCEL, or -1
  // without showing anything when a page cannot be built.
  int DoModal();

 private:
  void OnPageChanging(wxBookCtrlEvent& event);
  void OnPageChanged(wxBookCtrlEvent& event);
  void OnButtonOk(wxCommandEvent& event);
  void OnButtonCancel(wxCommandEvent& event);
  void OnButtonHelp(wxCommandEvent& event);
  // Tells the active page it shows and remembers it was shown.
  void ActivateCurrentPage();

  std::vector<CL10NPropPage*> m_pages;
  // Pages without a window; the book control owns the others.
  std::vector<std::unique_ptr<CL10NPropPage>> m_unbuilt;
  // Pages shown during the current modal run, in the order first shown.
  std::vector<CL10NPropPage*> m_shown;
  bool m_bButtonsMade = false;
  bool m_bHasHelp = false;
  bool m_bBound = false;
};
