/*
 * Reads the chosen connection on OK and, for a network, gets the address from a second dialog
 * before closing.
 */
#include "AddressBook/dialogs/DlgConnectionType.h"

#include "AddressBook/dialogs/IPAddrDlg.h"
#include "AddressBook/resources/Resource.h"

CDlgConnectionType::CDlgConnectionType(wxWindow* parent, CUserInfo* userInfo)
    : CAppDialog(parent, IDD_CONNECTION_TYPE), m_userInfo(userInfo) {
  BindHelp(IDC_DLG_HELP, kHelpConnectionType);
}

bool CDlgConnectionType::DoDataExchange(bool save) {
  DdxRadio(save, IDC_CONNECT_USB, m_connectionType);
  bool keep = m_keep != FALSE;
  DdxCheck(save, IDC_CONNECT_SAVE, keep);
  m_keep = keep ? TRUE : FALSE;
  return true;
}

void CDlgConnectionType::OnOK() {
  if (!UpdateData(true)) return;
  if (m_connectionType == 1) {
    CIPAddrDlg addressDialog(this, m_userInfo);
    addressDialog.SetIPAddress(m_address);
    // Cancelling the address dialog returns to this one, still open and with the earlier address
    // kept.
    if (addressDialog.DoModal() != qm::ui::IDOK) return;
    m_address = addressDialog.GetIPAddress();
  }
  EndDialog(qm::ui::IDOK);
}
