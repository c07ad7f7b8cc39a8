/*
 * Leaving a page is refused while Validate() fails, and OK passes the sheet's block to the page's
 * SaveTo(), so each page fills in its own part.
 */
#include "IFDLL/import/ui/LdapSettingPage.h"

#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/import/ui/LdapSettingInput.h"
#include "platform/ui/Help.h"

CLdapSettingPage::CLdapSettingPage(UINT templateId, LDAPSETTINGS* sheetSettings, const LDAPSETTINGS& copy)
    : CL10NPropPage(templateId), m_pSettings(sheetSettings), m_settings(copy) {}

void CLdapSettingPage::OnOK() { SaveTo(*m_pSettings); }

BOOL CLdapSettingPage::OnKillActive() { return Validate() ? TRUE : FALSE; }

void CLdapSettingPage::OnHelp() { GetLibraryApp().WinHelp(kHelpLdapSettings, qm::ui::HELP_CONTEXT); }
