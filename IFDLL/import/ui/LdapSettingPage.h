// Base of the two pages of the LDAP settings sheet: a page shows its part of a copy of the
// settings block, checks its boxes before it may be left and, when the sheet ends with OK,
// saves its part into the sheet's block.
#pragma once

#include "IFDLL/import/LdapSettings.h"
#include "IFDLL/ui/L10NPropPage.h"

class CLdapSettingPage : public CL10NPropPage {
 public:
  // Saves the page's part into the sheet's block.
  void OnOK() override;
  // Lets the page go only when its boxes hold valid values.
  BOOL OnKillActive() override;
  void OnHelp() override;

  // Copies the page's part of a block, built from its boxes, over `dest`.
  virtual void SaveTo(LDAPSETTINGS& dest) const = 0;
  // Checks the boxes in order; the first failure is reported on its box.
  bool Validate() override = 0;

 protected:
  // `sheetSettings`: the sheet's block (not owned), which OK saves into; `copy`: the
  // block the page shows.
  CLdapSettingPage(UINT templateId, LDAPSETTINGS* sheetSettings, const LDAPSETTINGS& copy);

  LDAPSETTINGS* m_pSettings;
  // Aligned, as the packed block does not align itself, so that its text fields can be
  // handed out as arrays.
  alignas(4) LDAPSETTINGS m_settings;
};
