// Base of the library's property sheets: the pages' windows are made from their
// templates in the language of the thread that shows the sheet.
#pragma once

#include <wx/propdlg.h>

#include <cstddef>
#include <memory>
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

  // Makes the windows of the pages not yet made, in page order, and runs their
  // OnInitDialog. False when a page's template is found in no language; that page and
  // the ones after it stay without a window.
  virtual bool BuildPropPageArray();
  // Builds the pages and shows the sheet modally; returns IDOK or IDCANCEL, or -1
  // without showing anything when a page cannot be built.
  int DoModal();

 private:
  std::vector<CL10NPropPage*> m_pages;
  // Pages without a window; the book control owns the others.
  std::vector<std::unique_ptr<CL10NPropPage>> m_unbuilt;
  bool m_bButtonsMade = false;
};
