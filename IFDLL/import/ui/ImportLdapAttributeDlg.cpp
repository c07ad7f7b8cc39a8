/*
 * Lets the user name the directory attribute behind each of five record fields and writes the
 * names back to the caller's settings block. The kFields table drives both the filling of the
 * combos and the checks, so its order also fixes the order of the error text. OnInitDialog loads
 * the names from the block, and OnOK stores them only after Validate has accepted all five, so a
 * refused OK leaves the block as it was.
 */
#include "IFDLL/import/ui/ImportLdapAttributeDlg.h"

#include <wx/combobox.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "IFDLL/core/L10N.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/resources/ImportResource.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr unsigned long kAttributeLength = 64;

// One row of the dialog: the combo, the label that names it in the "fill in" message, and the two
// attribute names its list offers.
struct AttributeField {
  UINT comboId;
  UINT labelId;
  const char16_t* first;
  const char16_t* second;
};

// In the order the dialog checks and stores them: name, fax, e-mail, company, memo.
constexpr AttributeField kFields[] = {
    {IDC_ATTR_NAME, IDS_LDAP_ATTR_NAME, u"cn", u"username"},
    {IDC_ATTR_FAX, IDS_LDAP_ATTR_FAX, u"facsimileTelephoneNumber", u"Fax"},
    {IDC_ATTR_MAIL, IDS_LDAP_ATTR_MAIL, u"mail", u"rfc822MailBox"},
    {IDC_ATTR_COMPANY, IDS_LDAP_ATTR_COMPANY, u"o", u"organizationname"},
    {IDC_ATTR_MEMO, IDS_LDAP_ATTR_MEMO, u"description", u"info"},
};

char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// The size test comes first because std::equal reads as many characters from `b` as `a` has.
// "Mail" equals "mail", but letters outside A-Z must match exactly.
bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char16_t x, char16_t y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

CImportLdapAttributeDlg::CImportLdapAttributeDlg(LDAPSETTINGS* settings, wxWindow* parent)
    : CL10NDialog(IDD_LDAP_ATTRIBUTES, parent), m_pSettings(settings) {}

int CImportLdapAttributeDlg::DoModal() {
  if (m_pSettings == nullptr) return 3;
  return CL10NDialog::DoModal();
}

bool CImportLdapAttributeDlg::OnInitDialog() {
  CL10NDialog::OnInitDialog();
  if (m_pSettings == nullptr) return true;
  // Must stay in the order of kFields, since the loop below pairs current[i] with kFields[i].
  const std::u16string current[] = {LdapText(m_pSettings->nameAttr), LdapText(m_pSettings->faxAttr),
                                    LdapText(m_pSettings->mailAttr), LdapText(m_pSettings->companyAttr),
                                    LdapText(m_pSettings->memoAttr)};
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    if (auto* combo = FindControl<wxComboBox>(kFields[i].comboId)) combo->SetMaxLength(kAttributeLength);
    FillCombo(kFields[i].comboId, kFields[i].first, kFields[i].second, current[i]);
  }
  return true;
}

void CImportLdapAttributeDlg::FillCombo(UINT id, std::u16string_view first, std::u16string_view second,
                                        std::u16string_view current) {
  auto* combo = FindControl<wxComboBox>(id);
  if (combo == nullptr) return;
  combo->Append(qm::ui::ToWx(first));
  combo->Append(qm::ui::ToWx(second));
  // The search is case-sensitive, so a stored "CN" does not select "cn" but is shown as free text
  // and keeps its spelling.
  const int found = combo->FindString(qm::ui::ToWx(current), true);
  if (found != wxNOT_FOUND) {
    combo->SetSelection(found);
  } else {
    combo->ChangeValue(qm::ui::ToWx(current));
  }
}

bool CImportLdapAttributeDlg::Validate() {
  std::u16string texts[std::size(kFields)];
  for (std::size_t i = 0; i < std::size(kFields); ++i) texts[i] = GetDlgItemText(kFields[i].comboId);

  const LANGID langId = L10NGetLangId();
  bool valid = true;
  std::u16string missing;
  // Doubles as the "none found yet" flag, so no combo may have the id 0. With fax and memo empty
  // it ends as the fax combo's id, and `missing` holds the two labels on separate lines.
  UINT firstEmpty = 0;
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    if (!texts[i].empty()) continue;
    if (firstEmpty == 0) {
      firstEmpty = kFields[i].comboId;
    } else {
      missing += u"\n";
    }
    missing += L10NString(kFields[i].labelId, langId);
  }
  if (firstEmpty != 0) {
    // A plain box under the application's title, not one of the library's captioned boxes.
    qm::ui::Services().MessageBox(L10NString(IDS_FILL_IN, langId) + missing, CQVADBKIFApp::kAppTitle, qm::ui::MB_OK);
    if (wxWindow* combo = GetDlgItem(firstEmpty)) combo->SetFocus();
    valid = false;
  }

  // Compares each pair once, at most ten for five fields, and stops at the first match. Two empty
  // texts also count as equal.
  bool duplicate = false;
  for (std::size_t i = 0; i < std::size(kFields) && !duplicate; ++i) {
    for (std::size_t j = i + 1; j < std::size(kFields) && !duplicate; ++j) {
      duplicate = EqualIgnoringAsciiCase(texts[i], texts[j]);
    }
  }
  if (duplicate) {
    L10NMessageBox(IDS_LDAP_DUPLICATE_ATTR, 0);
    valid = false;
  }
  return valid;
}

// Returning without EndDialog keeps the dialog open for correction.
void CImportLdapAttributeDlg::OnOK() {
  if (m_pSettings == nullptr || !Validate()) return;
  SetLdapText(m_pSettings->nameAttr, GetDlgItemText(IDC_ATTR_NAME));
  SetLdapText(m_pSettings->faxAttr, GetDlgItemText(IDC_ATTR_FAX));
  SetLdapText(m_pSettings->mailAttr, GetDlgItemText(IDC_ATTR_MAIL));
  SetLdapText(m_pSettings->companyAttr, GetDlgItemText(IDC_ATTR_COMPANY));
  SetLdapText(m_pSettings->memoAttr, GetDlgItemText(IDC_ATTR_MEMO));
  EndDialog(qm::ui::IDOK);
}
