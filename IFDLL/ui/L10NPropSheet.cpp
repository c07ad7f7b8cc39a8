#include "IFDLL/ui/L10NPropSheet.h"

#include <wx/bookctrl.h>

#include "platform/ui/UiServices.h"
#include "platform/ui/wx/WxText.h"

CL10NPropSheet::CL10NPropSheet(std::u16string_view caption, wxWindow* parent) {
  Create(parent, wxID_ANY, qm::ui::ToWx(caption));
}

CL10NPropSheet::~CL10NPropSheet() = default;

CL10NPropPage* CL10NPropSheet::AddPage(std::unique_ptr<CL10NPropPage> page) {
  CL10NPropPage* added = page.get();
  m_unbuilt.push_back(std::move(page));
  m_pages.push_back(added);
  return added;
}

bool CL10NPropSheet::BuildPropPageArray() {
  std::size_t built = 0;
  bool ok = true;
  for (auto& page : m_unbuilt) {
    if (!page->PreProcessPageTemplate(GetBookCtrl())) {
      ok = false;
      break;
    }
    CL10NPropPage* window = page.release();
    GetBookCtrl()->AddPage(window, qm::ui::ToWx(window->GetCaption()));
    window->OnInitDialog();
    ++built;
  }
  m_unbuilt.erase(m_unbuilt.begin(), m_unbuilt.begin() + static_cast<std::ptrdiff_t>(built));
  return ok;
}

int CL10NPropSheet::DoModal() {
  if (!BuildPropPageArray()) return -1;
  if (!m_bButtonsMade) {
    CreateButtons(wxOK | wxCANCEL);
    m_bButtonsMade = true;
  }
  LayoutDialog();
  return ShowModal() == wxID_OK ? qm::ui::IDOK : qm::ui::IDCANCEL;
}
