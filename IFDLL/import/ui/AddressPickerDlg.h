// The address dialog of the system address-book import: the book's entries in a list
// (lists in bold), a "Select" button that adds the chosen ones to the well of entries
// to import, and OK / Cancel.
#pragma once

#include <wx/dialog.h>

#include <cstddef>
#include <vector>

#include "IFDLL/import/AddressBookProvider.h"

class wxListBox;
class wxListCtrl;
class wxListEvent;

class CAddressPickerDlg : public wxDialog {
 public:
  CAddressPickerDlg(wxWindow* parent, const AbAddressParams& params, const std::vector<AbPickItem>& items);

  // Indexes of the entries in the well, in the order they were added.
  const std::vector<std::size_t>& GetPicked() const { return m_picked; }
  wxListCtrl* GetBookList() const { return m_book; }
  wxListBox* GetWell() const { return m_well; }

  // Adds the entries selected in the book's list to the well (each at most once).
  void OnSelect(wxCommandEvent& event);

 private:
  void OnBookActivated(wxListEvent& event);
  void AddToWell(std::size_t index);

  const std::vector<AbPickItem>& m_items;
  std::vector<std::size_t> m_picked;
  wxListCtrl* m_book = nullptr;
  wxListBox* m_well = nullptr;
};

// Installs the dialog as the address dialog of the system address-book readers.
void AttachAddressPicker();
// The same, unless another address dialog is installed already.
void AttachAddressPickerUnlessSet();
