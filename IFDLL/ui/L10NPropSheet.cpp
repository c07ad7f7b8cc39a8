/*
 * Runs a modal sheet over pages that get their windows only when the sheet is built. AddPage
 * queues a page, BuildPropPageArray turns queued pages into tabs of the book control, and book and
 * button events then drive the pages' callbacks. Activation records a page in m_shown, and OK or
 * Cancel is passed on to just the recorded pages. Windows, buttons and event bindings last from
 * one run to the next, while m_shown starts empty each time.
 */
#include "IFDLL/ui/L10NPropSheet.h"

#include <wx/button.h>

#include <algorithm>

#include "IFDLL/core/L10N.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/resources/Resource.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/WxText.h"

CL10NPropSheet::CL10NPropSheet(std::u16string_view caption, wxWindow* parent) {
  Create(parent, wxID_ANY, qm::ui::ToWx(caption));
}

CL10NPropSheet::~CL10NPropSheet() = default;

CL10NPropPage* CL10NPropSheet::AddPage(std::unique_ptr<CL10NPropPage> page) {
  CL10NPropPage* added = page.get();
  // m_unbuilt owns the page until its window exists; m_pages keeps a plain pointer, so page counts
  // and indexes include pages not yet built.
  m_unbuilt.push_back(std::move(page));
  m_pages.push_back(added);
  return added;
}

CL10NPropPage* CL10NPropSheet::GetActivePage() const {
  wxBookCtrlBase* book = GetBookCtrl();
  if (book == nullptr || book->GetSelection() == wxNOT_FOUND) return nullptr;
  return dynamic_cast<CL10NPropPage*>(book->GetPage(static_cast<std::size_t>(book->GetSelection())));
}

bool CL10NPropSheet::BuildPropPageArray() {
  std::size_t built = 0;
  bool ok = true;
  for (auto& page : m_unbuilt) {
    if (!page->PreProcessPageTemplate(GetBookCtrl())) {
      ok = false;
      break;
    }
    // The window now has the book as its parent, which will delete it, so the unique_ptr must let
    // go or the page would be deleted twice.
    CL10NPropPage* window = page.release();
    GetBookCtrl()->AddPage(window, qm::ui::ToWx(window->GetCaption()));
    window->OnInitDialog();
    ++built;
  }
  // Drops the emptied entries. If the second of three pages fails, built is 1, so the second and
  // third stay queued and a later call starts with the second.
  m_unbuilt.erase(m_unbuilt.begin(), m_unbuilt.begin() + static_cast<std::ptrdiff_t>(built));
  return ok;
}

void CL10NPropSheet::CreateButtons(int flags) {
  wxPropertySheetDialog::CreateButtons(flags);
  // The toolkit labels these buttons in the language of the process; the library's windows
  // speak the language of the thread that shows them.
  const LANGID langId = L10NGetLangId();
  const struct {
    wxWindowID id;
    UINT text;
  } labels[] = {{wxID_OK, IDS_SHEET_OK}, {wxID_CANCEL, IDS_SHEET_CANCEL}, {wxID_HELP, IDS_SHEET_HELP}};
  // Only the sheet's own buttons, never a control of a page.
  for (wxWindow* child : GetChildren()) {
    if (!dynamic_cast<wxButton*>(child)) continue;
    for (const auto& label : labels) {
      if (child->GetId() == label.id) child->SetLabel(qm::ui::ToWx(L10NString(label.text, langId)));
    }
  }
}

int CL10NPropSheet::DoModal() {
  if (!BuildPropPageArray()) return -1;
  // A second run reuses the buttons; making them again would add another row.
  if (!m_bButtonsMade) {
    const bool help = m_bHasHelp && GetLibraryApp().HasHelp();
    CreateButtons(wxOK | wxCANCEL | (help ? wxHELP : 0));
    m_bButtonsMade = true;
  }
  if (!m_bBound) {
    // Bound once, since binding again on a later run would call each handler twice per event.
    GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &CL10NPropSheet::OnPageChanging, this);
    GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &CL10NPropSheet::OnPageChanged, this);
    Bind(wxEVT_BUTTON, &CL10NPropSheet::OnButtonOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CL10NPropSheet::OnButtonCancel, this, wxID_CANCEL);
    Bind(wxEVT_BUTTON, &CL10NPropSheet::OnButtonHelp, this, wxID_HELP);
    m_bBound = true;
  }
  LayoutDialog();
  m_shown.clear();
  ActivateCurrentPage();
  return ShowModal() == wxID_OK ? qm::ui::IDOK : qm::ui::IDCANCEL;
}

void CL10NPropSheet::ActivateCurrentPage() {
  CL10NPropPage* page = GetActivePage();
  if (page == nullptr) return;
  page->OnSetActive();
  if (std::find(m_shown.begin(), m_shown.end(), page) == m_shown.end()) m_shown.push_back(page);
}

void CL10NPropSheet::OnPageChanging(wxBookCtrlEvent& event) {
  // Events of controls inside the pages (a nested book) are not the sheet's.
  if (event.GetEventObject() != GetBookCtrl()) {
    event.Skip();
    return;
  }
  CL10NPropPage* page = GetActivePage();
  if (page != nullptr && !page->OnKillActive()) {
    event.Veto();
    // GTK may have moved to the new tab already; go back to the page that stays.
    const int stay = event.GetOldSelection();
    // Deferred until the current event is done; ChangeSelection sends no page events, so the page
    // is not asked to leave again.
    CallAfter([this, stay] {
      if (stay != wxNOT_FOUND && GetBookCtrl()->GetSelection() != stay) {
        GetBookCtrl()->ChangeSelection(static_cast<std::size_t>(stay));
      }
    });
    return;
  }
  event.Skip();
}

void CL10NPropSheet::OnPageChanged(wxBookCtrlEvent& event) {
  event.Skip();
  if (event.GetEventObject() != GetBookCtrl()) return;
  ActivateCurrentPage();
}

void CL10NPropSheet::OnButtonOk(wxCommandEvent&) {
  CL10NPropPage* page = GetActivePage();
  // Only the active page is asked here; the others were asked when they were left.
  if (page != nullptr && !page->OnKillActive()) return;
  for (CL10NPropPage* shown : m_shown) shown->OnOK();
  EndModal(wxID_OK);
}

void CL10NPropSheet::OnButtonCancel(wxCommandEvent&) {
  for (CL10NPropPage* shown : m_shown) shown->OnCancel();
  EndModal(wxID_CANCEL);
}

void CL10NPropSheet::OnButtonHelp(wxCommandEvent&) {
  if (CL10NPropPage* page = GetActivePage()) page->OnHelp();
}
