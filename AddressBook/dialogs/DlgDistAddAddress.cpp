/*
 * Accepts one address after the edit's own validity check and a comparison with column 1 of the
 * caller's list. OK on an empty field skips both checks and leaves an empty address.
 */
#include "AddressBook/dialogs/DlgDistAddAddress.h"

#include <wx/textctrl.h>

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr int kAddressMaxLength = 256;

}  // namespace

CDlgDistAddAddress::CDlgDistAddAddress(wxWindow* parent, const wxListCtrl* list)
    : CAppDialog(parent, IDD_DIST_ADD_ADDRESS), m_list(list) {
  m_edit.Attach(FindControl<wxTextCtrl>(IDC_DIST_NEW_ADDRESS));
}

bool CDlgDistAddAddress::OnInitDialog() {
  if (wxTextCtrl* edit = m_edit.Edit()) edit->SetMaxLength(kAddressMaxLength);
  return true;
}

void CDlgDistAddAddress::OnOK() {
  const std::u16string text = GetDlgItemText(IDC_DIST_NEW_ADDRESS);
  if (!text.empty()) {
    if (!m_edit.IsValidAddress()) {
      ReportInputError(IDS_INVALID_IP_ADDRESS, IDC_DIST_NEW_ADDRESS);
      return;
    }
    // A null list skips the duplicate check. A refused entry returns before m_address is set, so
    // the dialog stays open with its old value.
    for (long item = 0; m_list && item < m_list->GetItemCount(); ++item) {
      if (qm::ui::FromWx(m_list->GetItemText(item, 1)) == text) {
        ReportInputError(IDS_DIST_SAME_ADDRESS, IDC_DIST_NEW_ADDRESS);
        return;
      }
    }
  }
  m_address = text;
  EndDialog(qm::ui::IDOK);
}
