/*
 * Fills the server boxes from the page's copy of the settings and turns the boxes back into a
 * settings block on demand. OnInitDialog() reads the copy; after that the boxes hold the current
 * values, which Validate() checks and SaveTo() packs. The Connection Test uses the same two steps
 * on a temporary block, so it tries what is typed without changing the sheet's settings. The local
 * strings that hold the password are wiped after use.
 */
#include "IFDLL/import/ui/LdapSettingServerPage.h"

#include <cstddef>
#include <cstring>

#include "IFDLL/core/L10N.h"
#include "IFDLL/import/ui/LdapSettingInput.h"
#include "IFDLL/resources/ImportResource.h"
#include "platform/base/Protect.h"

namespace {

// The server part of a block: `server` up to and including `hopLimit`.
constexpr std::size_t kServerPartSize = offsetof(LDAPSETTINGS, baseDn);
constexpr int kSslPort = 636;
constexpr int kPlainPort = 389;
constexpr int kHopLimit = 3;

// The boxes that matter only with a logon, labels included, so that the whole group is enabled or
// disabled together.
constexpr UINT kAuthBoxes[] = {IDC_LDAPS_USER_LABEL, IDC_LDAPS_USER, IDC_LDAPS_PASSWORD_LABEL, IDC_LDAPS_PASSWORD,
                               IDC_LDAPS_SECURE};

// A box that yields no number is refused like a wrong one. Besides the four fixed ports the range
// from 5000 is open: 4999 fails, 5000 passes.
bool IsAllowedPort(std::optional<UINT> port) {
  if (!port) return false;
  if (*port == 389 || *port == 636 || *port == 3268 || *port == 3269) return true;
  return *port >= 5000 && *port <= 65535;
}

}  // namespace

CLdapSettingServerPage::CLdapSettingServerPage(LDAPSETTINGS* sheetSettings, const LDAPSETTINGS& copy)
    : CLdapSettingPage(IDD_LDAP_SERVER, sheetSettings, copy) {}

bool CLdapSettingServerPage::OnInitDialog() {
  CL10NPropPage::OnInitDialog();
  LimitBox(*this, IDC_LDAPS_SERVER, 64);
  LimitDigitBox(*this, IDC_LDAPS_PORT, 5);
  LimitBox(*this, IDC_LDAPS_USER, 255);
  LimitBox(*this, IDC_LDAPS_PASSWORD, 127);

  SetBoxText(*this, IDC_LDAPS_SERVER, LdapText(m_settings.server));
  SetBoxText(*this, IDC_LDAPS_PORT, UnsignedText(m_settings.port));
  SetBoxChecked(*this, IDC_LDAPS_SSL, m_settings.ssl != 0);
  SetBoxChecked(*this, IDC_LDAPS_AUTH, m_settings.authRequired != 0);
  SetBoxChecked(*this, IDC_LDAPS_SECURE, m_settings.secureAuth != 0);
  SetBoxChecked(*this, IDC_LDAPS_REFERRALS, m_settings.referrals != 0);
  SetBoxText(*this, IDC_LDAPS_USER, LdapText(m_settings.user));
  std::u16string password = GetLdapPassword(m_settings);
  SetBoxText(*this, IDC_LDAPS_PASSWORD, password);
  WipeText(password);
  EnableAuthBoxes(m_settings.authRequired != 0);

  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnBnClickedSsl(); }, static_cast<int>(IDC_LDAPS_SSL));
  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnBnClickedAuth(); }, static_cast<int>(IDC_LDAPS_AUTH));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedConnectionTest(); }, static_cast<int>(IDC_LDAPS_TEST));
  return true;
}

void CLdapSettingServerPage::SaveTo(LDAPSETTINGS& dest) const {
  alignas(4) LDAPSETTINGS part;
  // Zeroed first, so that no indeterminate byte is copied into `dest`.
  std::memset(&part, 0, sizeof part);
  SetLdapText(part.server, GetBoxText(*this, IDC_LDAPS_SERVER));
  SetLdapText(part.user, GetBoxText(*this, IDC_LDAPS_USER));
  std::u16string password = GetBoxText(*this, IDC_LDAPS_PASSWORD);
  SetLdapPassword(part, password);
  WipeText(password);
  // A box without a number is saved as port 0; Validate() refuses such a box.
  part.port = static_cast<INT>(ReadUnsignedText(GetBoxText(*this, IDC_LDAPS_PORT)).value_or(0));
  part.ssl = IsBoxChecked(*this, IDC_LDAPS_SSL) ? 1 : 0;
  part.authRequired = IsBoxChecked(*this, IDC_LDAPS_AUTH) ? 1 : 0;
  part.secureAuth = IsBoxChecked(*this, IDC_LDAPS_SECURE) ? 1 : 0;
  part.referrals = IsBoxChecked(*this, IDC_LDAPS_REFERRALS) ? 1 : 0;
  part.hopLimit = kHopLimit;
  // Relies on the server fields lying before `baseDn`: the copy stops at that offset, so the
  // search part of `dest` survives.
  std::memcpy(&dest, &part, kServerPartSize);
  qm::WipeBytes(&part, sizeof part);
}

bool CLdapSettingServerPage::Validate() {
  const std::u16string server = GetBoxText(*this, IDC_LDAPS_SERVER);
  if (!CheckRequiredText(*this, IDC_LDAPS_SERVER, IDS_LDAP_SERVER_NAME, server.empty(), IsPrintableAscii(server))) {
    return false;
  }
  if (!IsAllowedPort(ReadUnsignedText(GetBoxText(*this, IDC_LDAPS_PORT)))) {
    ReportBoxError(*this, IDC_LDAPS_PORT, L10NString(IDS_LDAP_PORT_RANGE, L10NGetLangId()));
    return false;
  }
  // Without a logon the user and password go unchecked, though SaveTo() still stores what their
  // boxes hold.
  if (!IsBoxChecked(*this, IDC_LDAPS_AUTH)) return true;

  const std::u16string user = GetBoxText(*this, IDC_LDAPS_USER);
  if (!CheckRequiredText(*this, IDC_LDAPS_USER, IDS_LDAP_USER_NAME, IsBlankText(user), IsPrintableAscii(user))) {
    return false;
  }
  std::u16string password = GetBoxText(*this, IDC_LDAPS_PASSWORD);
  const bool blank = IsBlankText(password);
  const bool printable = IsPrintableAscii(password);
  // The password is kept only sealed for the user; a block without it would be stored
  // as if none had been given.
  alignas(4) LDAPSETTINGS scratch;
  // A trial of the sealing that SaveTo() does later. Blank or unprintable text skips it and counts
  // as sealed, because CheckRequiredText() below reports those cases with their own message.
  const bool sealed = blank || !printable || SetLdapPassword(scratch, password);
  qm::WipeBytes(&scratch, sizeof scratch);
  // Wiped before the checks, which may return early; from here on only the three flags are needed.
  WipeText(password);
  if (!CheckRequiredText(*this, IDC_LDAPS_PASSWORD, IDS_LDAP_PASSWORD, blank, printable)) return false;
  if (!sealed) {
    ReportBoxError(*this, IDC_LDAPS_PASSWORD, L10NString(IDS_LDAP_PASSWORD_NOT_SEALED, L10NGetLangId()));
    return false;
  }
  return true;
}

void CLdapSettingServerPage::OnBnClickedSsl() {
  // A click replaces the port, even a custom one: with 3269 typed, ticking SSL gives 636 and
  // clearing it gives 389.
  const int port = IsBoxChecked(*this, IDC_LDAPS_SSL) ? kSslPort : kPlainPort;
  SetBoxText(*this, IDC_LDAPS_PORT, UnsignedText(port));
}

void CLdapSettingServerPage::OnBnClickedAuth() { EnableAuthBoxes(IsBoxChecked(*this, IDC_LDAPS_AUTH)); }

void CLdapSettingServerPage::EnableAuthBoxes(bool enable) {
  for (UINT id : kAuthBoxes) EnableBox(*this, id, enable);
}

void CLdapSettingServerPage::OnBnClickedConnectionTest() {
  if (!Validate()) return;
  // The defaults supply the search part, which this page does not hold; SaveTo() then lays the
  // boxes over the server part.
  alignas(4) LDAPSETTINGS test = DefaultLdapSettings();
  SaveTo(test);
  // 0 means success; another value is the number of the message to show.
  const UINT message = RunTestSession(test, nullptr);
  if (message == 0) {
    L10NMessageBox(IDS_LDAP_CONNECTED, qm::ui::MB_ICONINFORMATION);
  } else {
    L10NMessageBox(message, 0);
  }
}
