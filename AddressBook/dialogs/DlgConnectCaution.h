// "Unable to connect to the machine": the machine's book could not be read, only the
// PC-Fax book will be shown; offers not to show the notice again.
#pragma once

#include "AddressBook/dialogs/AppDialog.h"

class CDlgConnectCaution : public CAppDialog {
 public:
  explicit CDlgConnectCaution(wxWindow* parent);

  // 1 when the box was ticked and the dialog closed with OK.
  int m_doNotShow = 0;

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool save) override;
};
