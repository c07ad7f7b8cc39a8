// "Address Book to Export": which book to export as CSV (the machine's contacts or the
// PC-Fax entries) and the file to write. It writes nothing itself.
#pragma once

#include <string>

#include "AddressBook/dialogs/AppDialog.h"

class CDlgExportFrom : public CAppDialog {
 public:
  // `machineBookAvailable` not 0: the machine's contacts can be exported.
  CDlgExportFrom(wxWindow* parent, int machineBookAvailable);

  // The full path of the file to write, after IDOK.
  std::u16string GetFileName() const { return m_filePath; }

  // After IDOK: ADREXPORT_CONTACT or ADREXPORT_PCFAX.
  int m_source = 0;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void OnBrowse();
  void OnFileNameChanged();

  int m_machineBookAvailable;
  std::u16string m_filePath;
};
