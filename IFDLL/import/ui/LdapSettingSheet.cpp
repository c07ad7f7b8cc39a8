#include "IFDLL/import/ui/LdapSettingSheet.h"

#include "platform/ui/UiServices.h"

CLdapSettingSheet::CLdapSettingSheet(std::u16string_view caption, wxWindow* parent)
    : CL10NPropSheet(caption, parent), m_settings(DefaultLdapSettings()) {
  ReadLdapSettings(m_settings);
}

CLdapSettingSheet::~CLdapSettingSheet() = default;

int CLdapSettingSheet::DoModal() {
  const int result = CL10NPropSheet::DoModal();
  if (result == qm::ui::IDOK) WriteLdapSettings(m_settings);
  return result;
}
