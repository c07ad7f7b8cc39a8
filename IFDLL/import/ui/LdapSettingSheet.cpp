/*
 * Holds the settings block that the two pages save into. Each page's OK writes its part back into
 * `m_settings`, and DoModal() stores the block only after IDOK.
 */
#include "IFDLL/import/ui/LdapSettingSheet.h"

#include <memory>

#include "IFDLL/import/ui/LdapSettingLookupPage.h"
#include "IFDLL/import/ui/LdapSettingServerPage.h"
#include "platform/base/Protect.h"
#include "platform/ui/UiServices.h"

CLdapSettingSheet::CLdapSettingSheet(std::u16string_view caption, wxWindow* parent)
    : CL10NPropSheet(caption, parent), m_settings(DefaultLdapSettings()) {
  // Must come before the pages are added, as they take their copies when constructed.
  ReadLdapSettings(m_settings);
  SetHasHelp(true);
  m_pServerPage =
      static_cast<CLdapSettingServerPage*>(AddPage(std::make_unique<CLdapSettingServerPage>(&m_settings, m_settings)));
  m_pLookupPage = static_cast<CLdapSettingLookupPage*>(
      AddPage(std::make_unique<CLdapSettingLookupPage>(&m_settings, m_settings, m_pServerPage)));
}

CLdapSettingSheet::~CLdapSettingSheet() { qm::WipeBytes(&m_settings, sizeof m_settings); }

int CLdapSettingSheet::DoModal() {
  const int result = CL10NPropSheet::DoModal();
  if (result == qm::ui::IDOK) WriteLdapSettings(m_settings);
  return result;
}
