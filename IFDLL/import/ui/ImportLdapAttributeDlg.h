// The Attributes dialog of the LDAP settings: which directory attributes hold a
// person's name, fax number, e-mail address, company and memo.
#pragma once

#include <string_view>

#include "IFDLL/import/LdapSettings.h"
#include "IFDLL/ui/L10NDialog.h"

class CImportLdapAttributeDlg : public CL10NDialog {
 public:
  // `settings`: the block whose attribute names the dialog edits (not owned; may be null).
  explicit CImportLdapAttributeDlg(LDAPSETTINGS* settings, wxWindow* parent = nullptr);

  // Runs the dialog; without a block returns 3 at once.
  int DoModal();

  // Offers `first` and `second` in combo `id` and shows `current`: selected when it is
  // one of them (exact case), else as free text.
  void FillCombo(UINT id, std::u16string_view first, std::u16string_view second, std::u16string_view current);
  // Every field filled and no two names equal (ASCII letters compared without case);
  // reports what it finds.
  bool Validate() override;

 protected:
  bool OnInitDialog() override;
  // Copies the five names into the block only when they are valid.
  void OnOK() override;

 private:
  LDAPSETTINGS* m_pSettings;
};
