/*
 * Shows the connection warning with the system's warning picture and carries the tick box to and
 * from m_doNotShow.
 */
#include "AddressBook/dialogs/DlgConnectCaution.h"

#include <wx/artprov.h>
#include <wx/statbmp.h>

#include "AddressBook/resources/Resource.h"

CDlgConnectCaution::CDlgConnectCaution(wxWindow* parent) : CAppDialog(parent, IDD_CONNECT_CAUTION) {}

bool CDlgConnectCaution::OnInitDialog() {
  if (auto* icon = FindControl<wxStaticBitmap>(IDC_CAUTION_ICON)) {
    icon->SetBitmap(wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX));
  }
  return true;
}

bool CDlgConnectCaution::DoDataExchange(bool save) {
  bool ticked = m_doNotShow != 0;
  DdxCheck(save, IDC_CAUTION_DO_NOT_SHOW, ticked);
  // Written only when reading the box, so showing the dialog leaves the caller's value as it was.
  if (save) m_doNotShow = ticked ? 1 : 0;
  return true;
}
