/*
 * Edits the search part of the LDAP settings and tries it against the server. OnInitDialog fills
 * the boxes from the page's copy m_settings, and SaveTo writes the boxes over the part of a block
 * from baseDn to its end, leaving what lies before it alone. The search test joins this page's
 * part to the server page's, and connects only after Validate has accepted the boxes.
 */
#include "IFDLL/import/ui/LdapSettingLookupPage.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string>

#include "IFDLL/core/L10N.h"
#include "IFDLL/import/LdapSession.h"
#include "IFDLL/import/ui/ImportLdapAttributeDlg.h"
#include "IFDLL/import/ui/LdapSettingInput.h"
#include "IFDLL/import/ui/LdapSettingServerPage.h"
#include "IFDLL/resources/ImportResource.h"
#include "platform/base/Protect.h"

namespace {

// The search part of a block: `baseDn` to the end.
constexpr std::size_t kSearchPartOffset = offsetof(LDAPSETTINGS, baseDn);
// The copy in SaveTo relies on field order: a field declared after baseDn is overwritten by this
// page, one declared before it is not.
constexpr std::size_t kSearchPartSize = sizeof(LDAPSETTINGS) - kSearchPartOffset;
constexpr INT kDefaultSeconds = 30;

// A text that gave no number is out of range; both limits are included.
bool InRange(std::optional<UINT> value, UINT low, UINT high) { return value && *value >= low && *value <= high; }

}  // namespace

CLdapSettingLookupPage::CLdapSettingLookupPage(LDAPSETTINGS* sheetSettings, const LDAPSETTINGS& copy,
                                               CLdapSettingServerPage* serverPage)
    : CLdapSettingPage(IDD_LDAP_LOOKUP, sheetSettings, copy), m_pServerPage(serverPage) {}

bool CLdapSettingLookupPage::OnInitDialog() {
  CL10NPropPage::OnInitDialog();
  LimitBox(*this, IDC_LDAPL_BASE_DN, 255);
  LimitDigitBox(*this, IDC_LDAPL_MAX_RESULTS, 3);
  LimitDigitBox(*this, IDC_LDAPL_SECONDS, 3);

  SetBoxText(*this, IDC_LDAPL_BASE_DN, LdapText(m_settings.baseDn));
  SetBoxText(*this, IDC_LDAPL_MAX_RESULTS, UnsignedText(m_settings.maxResults));
  SetBoxChecked(*this, m_settings.subtree == 0 ? IDC_LDAPL_LEVEL1 : IDC_LDAPL_SUBTREE, true);
  SetBoxChecked(*this, m_settings.timeMode == 0 ? IDC_LDAPL_SERVER_TIMEOUT : IDC_LDAPL_OWN_TIMEOUT, true);
  SetBoxText(*this, IDC_LDAPL_SECONDS, UnsignedText(m_settings.seconds));
  // Checking a radio from code raises no event, so the starting state of the seconds box is set
  // here.
  EnableBox(*this, IDC_LDAPL_SECONDS, m_settings.timeMode == 1);

  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBnClickedServerTimeout(); },
      static_cast<int>(IDC_LDAPL_SERVER_TIMEOUT));
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBnClickedOwnTimeout(); }, static_cast<int>(IDC_LDAPL_OWN_TIMEOUT));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedAttributes(); }, static_cast<int>(IDC_LDAPL_ATTRIBUTES));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedSearchTest(); }, static_cast<int>(IDC_LDAPS_TEST));
  return true;
}

void CLdapSettingLookupPage::SaveTo(LDAPSETTINGS& dest) const {
  // Starting from the sheet's block keeps the values of search fields this page has no box for.
  alignas(4) LDAPSETTINGS part = *m_pSettings;
  SetLdapText(part.baseDn, GetBoxText(*this, IDC_LDAPL_BASE_DN));
  // SaveTo does not validate: a box without a readable number is stored as 0.
  part.maxResults = static_cast<INT>(ReadUnsignedText(GetBoxText(*this, IDC_LDAPL_MAX_RESULTS)).value_or(0));
  part.subtree = IsBoxChecked(*this, IDC_LDAPL_LEVEL1) ? 0 : 1;
  part.timeMode = IsBoxChecked(*this, IDC_LDAPL_SERVER_TIMEOUT) ? 0 : 1;
  part.seconds = static_cast<INT>(ReadUnsignedText(GetBoxText(*this, IDC_LDAPL_SECONDS)).value_or(0));
  std::memcpy(reinterpret_cast<BYTE*>(&dest) + kSearchPartOffset,
              reinterpret_cast<const BYTE*>(&part) + kSearchPartOffset, kSearchPartSize);
  // The local block is a copy of all the settings, not only of the search part, so it is wiped
  // before it goes out of scope.
  qm::WipeBytes(&part, sizeof part);
}

bool CLdapSettingLookupPage::Validate() {
  const std::u16string baseDn = GetBoxText(*this, IDC_LDAPL_BASE_DN);
  if (!CheckRequiredText(*this, IDC_LDAPL_BASE_DN, IDS_LDAP_BASE_DN, baseDn.empty(), IsPrintableAscii(baseDn))) {
    return false;
  }
  if (!InRange(ReadUnsignedText(GetBoxText(*this, IDC_LDAPL_MAX_RESULTS)), 1, 999)) {
    ReportBoxError(*this, IDC_LDAPL_MAX_RESULTS, L10NString(IDS_LDAP_MAX_RESULTS_RANGE, L10NGetLangId()));
    return false;
  }
  const std::u16string seconds = GetBoxText(*this, IDC_LDAPL_SECONDS);
  if (IsBoxChecked(*this, IDC_LDAPL_SERVER_TIMEOUT)) {
    // Under the server's timeout the number is not range-checked; an emptied box is filled with 30
    // so that SaveTo does not store 0.
    if (seconds.empty()) SetBoxText(*this, IDC_LDAPL_SECONDS, UnsignedText(kDefaultSeconds));
    return true;
  }
  // 4 and 121 are refused, 5 and 120 pass.
  if (!InRange(ReadUnsignedText(seconds), 5, 120)) {
    ReportBoxError(*this, IDC_LDAPL_SECONDS, L10NString(IDS_LDAP_SECONDS_RANGE, L10NGetLangId()));
    return false;
  }
  return true;
}

void CLdapSettingLookupPage::OnBnClickedServerTimeout() { EnableBox(*this, IDC_LDAPL_SECONDS, false); }

void CLdapSettingLookupPage::OnBnClickedOwnTimeout() { EnableBox(*this, IDC_LDAPL_SECONDS, true); }

void CLdapSettingLookupPage::OnBnClickedAttributes() {
  // The dialog gets the sheet's block, which SaveTo also starts from, so a change it makes to the
  // search part reaches the next save or test.
  CImportLdapAttributeDlg dialog(m_pSettings, this);
  dialog.DoModal();
}

void CLdapSettingLookupPage::OnBnClickedSearchTest() {
  alignas(4) LDAPSETTINGS test = DefaultLdapSettings();
  if (m_pServerPage != nullptr) m_pServerPage->SaveTo(test);
  if (!Validate()) {
    // RunTestSession wipes the block on the normal path; this early return has to do it itself.
    qm::WipeBytes(&test, sizeof test);
    return;
  }
  // Written after the server page's values, so from baseDn on this page's values stand.
  SaveTo(test);

  // Entries with the name, fax, e-mail, company and memo attribute.
  std::array<int, 5> counts{};
  const UINT failure = RunTestSession(test, [&](LdapSession& session) {
    // The names are read here because RunTestSession wipes the block before it returns; the counts
    // lie outside it and survive.
    const std::u16string attributes[] = {LdapText(test.nameAttr), LdapText(test.faxAttr), LdapText(test.mailAttr),
                                         LdapText(test.companyAttr), LdapText(test.memoAttr)};
    for (std::size_t i = 0; i < counts.size(); ++i) {
      WORD code = 0;
      session.CountEntries(attributes[i], &counts[i], &code);
    }
  });

  if (failure != 0) {
    L10NMessageBox(failure, 0);
  } else if (counts == std::array<int, 5>{}) {
    // Reached when all five counts are 0; a single match in one attribute avoids it.
    L10NMessageBox(IDS_LDAP_NO_ENTRIES, 0);
  } else {
    L10NMessageBoxFormat(qm::ui::MB_ICONINFORMATION, kL10NNoHelpContext, IDS_LDAP_FOUND, counts[1], counts[3],
                         counts[4]);
  }
}
