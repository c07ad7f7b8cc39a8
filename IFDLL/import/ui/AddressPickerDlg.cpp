/*
 * Shows the entries of an address book in a modal dialog and collects the chosen ones as indexes
 * into the caller's item list. The row in the book list, the index in m_items and the value in
 * m_picked are the same number, so rows must stay in the order they were inserted. Activating a
 * row and pressing the select button both end in AddToWell, which keeps m_picked and the visible
 * well in step. The attach functions install a callback that runs the dialog and hands the indexes
 * back on OK.
 */
#include "IFDLL/import/ui/AddressPickerDlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>

#include "platform/ui/wx/WxText.h"

namespace {

constexpr int kDetailColumn = 1;

}  // namespace

// The dialog keeps a reference to items, not a copy, so the caller's vector must outlive it.
CAddressPickerDlg::CAddressPickerDlg(wxWindow* parent, const AbAddressParams& params,
                                     const std::vector<AbPickItem>& items)
    : wxDialog(parent, wxID_ANY, qm::ui::ToWx(params.caption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_items(items) {
  m_book = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(420, 240)), wxLC_REPORT | wxLC_NO_HEADER);
  m_book->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, FromDIP(200));
  m_book->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, FromDIP(200));
  wxFont bold = m_book->GetFont();
  bold.MakeBold();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const long row = m_book->InsertItem(static_cast<long>(i), qm::ui::ToWx(items[i].name));
    m_book->SetItem(row, kDetailColumn, qm::ui::ToWx(items[i].detail));
    if (items[i].isList) m_book->SetItemFont(row, bold);
  }
  m_book->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CAddressPickerDlg::OnBookActivated, this);

  auto* select = new wxButton(this, wxID_ANY, qm::ui::ToWx(params.wellTitle));
  select->Bind(wxEVT_BUTTON, &CAddressPickerDlg::OnSelect, this);

  auto* wellBox = new wxStaticBoxSizer(wxVERTICAL, this, qm::ui::ToWx(params.wellsTitle));
  m_well = new wxListBox(wellBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, FromDIP(wxSize(420, 100)));
  wellBox->Add(m_well, 1, wxEXPAND | wxALL, FromDIP(4));

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_book, 2, wxEXPAND | wxALL, FromDIP(8));
  top->Add(select, 0, wxLEFT | wxRIGHT, FromDIP(8));
  top->Add(wellBox, 1, wxEXPAND | wxALL, FromDIP(8));
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, FromDIP(8));
  SetSizerAndFit(top);
  CentreOnParent();
}

void CAddressPickerDlg::OnSelect(wxCommandEvent& /*event*/) {
  // Starting from -1 makes the search include row 0; each further call continues after the row it
  // is given.
  for (long row = m_book->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
       row = m_book->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    AddToWell(static_cast<std::size_t>(row));
  }
}

void CAddressPickerDlg::OnBookActivated(wxListEvent& event) {
  if (event.GetIndex() >= 0) AddToWell(static_cast<std::size_t>(event.GetIndex()));
}

void CAddressPickerDlg::AddToWell(std::size_t index) {
  // Picking rows 2, 0 and 2 again leaves {2, 0}: the repeat changes neither m_picked nor the well.
  if (index >= m_items.size() || std::find(m_picked.begin(), m_picked.end(), index) != m_picked.end()) return;
  m_picked.push_back(index);
  m_well->Append(qm::ui::ToWx(m_items[index].name));
}

void AttachAddressPicker() {
  SetAddressPicker([](wxWindow* parent, const AbAddressParams& params, const std::vector<AbPickItem>& items,
                      std::vector<std::size_t>& picked) {
    CAddressPickerDlg dialog(parent, params, items);
    // On cancel, picked keeps what the caller passed in.
    if (dialog.ShowModal() != wxID_OK) return MAPI_E_USER_CANCEL;
    picked = dialog.GetPicked();
    return AB_OK;
  });
}

void AttachAddressPickerUnlessSet() {
  // The current picker can be looked at by replacing it, so the slot is empty until one of the
  // branches below fills it.
  AddressPicker installed = SetAddressPicker({});
  if (installed) {
    SetAddressPicker(std::move(installed));
  } else {
    AttachAddressPicker();
  }
}
