/*
 * Collects a search text, a match mode and a direction and sends them as a request to the owner,
 * which does the searching. Every text change is read into `m_searchText`, which also decides
 * whether Next is enabled. OnNext sends the request and, without a match, repeats it from the
 * beginning as long as the user agrees. After closing or DetachOwner the owner pointer is null and
 * SendRequest returns 0.
 */
#include "AddressBook/dialogs/DlgSearch.h"

#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "AddressBook/dialogs/EditorWindow.h"
#include "AddressBook/dialogs/rules/EditBoxByteLimitRules.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/wx/WxText.h"

namespace {

// The position in this table is the mode number sent in the request, so the order is part of the
// contract with the owner.
constexpr UINT kModeStrings[] = {IDS_MATCH_ANY, IDS_MATCH_ALL, IDS_MATCH_NONE, IDS_MATCH_START, IDS_MATCH_END};

}  // namespace

CDlgSearch::CDlgSearch(wxWindow* parent, CSearchOwner* owner) : CAppDialog(parent, IDD_SEARCH), m_owner(owner) {
  SetName("CDlgSearch");
  OnButton(IDC_FIND_NEXT, [this] { OnNext(); });
  OnButton(IDC_FIND_CLEAR, [this] { OnClear(); });
  BindHelp(IDC_DLG_HELP, kHelpSearch);
  LimitText(*this, IDC_FIND_TEXT, kMaxSearchText);
  if (auto* edit = FindControl<wxTextCtrl>(IDC_FIND_TEXT)) {
    edit->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
      event.Skip();
      OnTextChange();
    });
  }
}

void CDlgSearch::Create() {
  Show();
  InitDialog();
}

bool CDlgSearch::OnInitDialog() {
  CentreOnParent();
  OnClear();
  return true;
}

bool CDlgSearch::DoDataExchange(bool save) {
  DdxText(save, IDC_FIND_TEXT, m_searchText);
  // Never more than the limit, cut on a whole character.
  if (save) m_searchText = CutToBudget(m_searchText, {TextBudget::Unit::Utf16Unit, kMaxSearchText, 0});
  return true;
}

void CDlgSearch::OnClear() {
  if (auto* down = FindControl<wxRadioButton>(IDC_FIND_DOWN)) down->SetValue(true);
  if (auto* modes = FindControl<wxComboBox>(IDC_FIND_OPTIONS)) {
    // Clear runs again on each press of its button; the modes are added only once, or they would
    // appear twice.
    if (modes->IsListEmpty()) {
      for (UINT id : kModeStrings) modes->Append(qm::ui::ToWx(LoadAppString(id)));
    }
    modes->SetSelection(0);
  }
  m_searchText.clear();
  UpdateData(false);
  // The text is now empty, and Next stays disabled until OnTextChange sees some.
  if (wxWindow* next = GetDlgItem(IDC_FIND_NEXT)) next->Disable();
  if (wxWindow* edit = GetDlgItem(IDC_FIND_TEXT)) edit->SetFocus();
}

void CDlgSearch::OnTextChange() {
  UpdateData(true);
  if (wxWindow* next = GetDlgItem(IDC_FIND_NEXT)) next->Enable(!m_searchText.empty());
}

LRESULT CDlgSearch::SendRequest(INT restart) {
  if (m_owner == nullptr) return 0;
  UpdateData(true);
  if (m_searchText.empty()) return 0;
  _SEARCHREQUEST request;
  request.text = m_searchText;
  auto* modes = FindControl<wxComboBox>(IDC_FIND_OPTIONS);
  const int mode = modes ? modes->GetSelection() : 0;
  // GetSelection gives -1 when nothing is chosen; that becomes mode 0, the first entry, instead of
  // wrapping to 65535 in a WORD.
  request.mode = static_cast<WORD>(mode < 0 ? 0 : mode);
  auto* up = FindControl<wxRadioButton>(IDC_FIND_UP);
  // Down is the default: only a checked Up button gives 0.
  request.down = up && up->GetValue() ? 0 : 1;
  request.matchCase = 0;
  request.restart = restart;
  return m_owner->OnSearchDlgFind(&request);
}

void CDlgSearch::OnNext() {
  // A positive result counts as a match; 0 or less leads to the question.
  if (SendRequest(0) > 0) return;
  while (AppMessageBox(LoadAppString(IDS_SEARCH_FROM_BEGINNING),
                       qm::ui::MB_YESNO | qm::ui::MB_ICONINFORMATION) == qm::ui::IDYES) {
    if (SendRequest(1) > 0) return;
  }
}

void CDlgSearch::OnCancel() {
  if (m_owner) m_owner->OnSearchDlgClosed();
  // Cleared before Destroy, which may delete the window later, so no request reaches the owner in
  // between.
  m_owner = nullptr;
  Destroy();
}
