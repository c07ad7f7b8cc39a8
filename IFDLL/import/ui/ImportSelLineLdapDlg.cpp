/*
 * Searches an LDAP directory and lets the user collect entries from several searches into the list
 * to import. A search turns the entries found into records in m_dataSearch and shows them in the
 * source list; adding copies them to the import list, and OnOK writes that list to m_dataOut. Rows
 * of both lists keep their own record copies in m_rowRecords, found by the key in the item data.
 * Emptying m_dataSearch for a new search therefore doesn't affect rows already shown, but each row
 * removed must also give up its map entry.
 */
#include "IFDLL/import/ui/ImportSelLineLdapDlg.h"

#include <wx/textctrl.h>
#include <wx/utils.h>

#include <memory>

#include "IFDLL/core/L10N.h"
#include "IFDLL/core/RecordFields.h"
#include "IFDLL/import/CsvImport.h"
#include "IFDLL/import/ImportTypes.h"
#include "IFDLL/import/LdapSession.h"
#include "platform/ui/wx/DlgListCtrl.h"
#include "IFDLL/resources/ImportResource.h"

namespace {

constexpr std::size_t kMaxKeyword = 64;

}  // namespace

CImportSelLineLdapDlg::CImportSelLineLdapDlg(wxWindow* parent)
    : CSelectListDlg(IDD_LDAP_SELLINE, parent,
                     {.caseRule = SelectCase::IgnoreAscii, .withFavorite = false, .dragBothWays = false}),
      m_settings(DefaultLdapSettings()) {
  ReadLdapSettings(m_settings);
  // Relies on the base constructor having created the controls.
  if (wxWindow* search = GetDlgItem(IDC_LDAP_SEARCH)) {
    search->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedBtSearch(); });
  }
}

CImportSelLineLdapDlg::~CImportSelLineLdapDlg() = default;

bool CImportSelLineLdapDlg::DoDataExchange(bool save) {
  if (auto* edit = FindControl<wxTextCtrl>(IDC_LDAP_KEYWORD); edit && !save) edit->SetMaxLength(kMaxKeyword);
  DdxText(save, IDC_LDAP_KEYWORD, m_strKeyword);
  // Cuts the keyword in both directions, so a longer value set from code is shortened too.
  if (m_strKeyword.size() > kMaxKeyword) m_strKeyword.resize(kMaxKeyword);
  return true;
}

bool CImportSelLineLdapDlg::OnInitDialog() {
  wxBusyCursor wait;
  return CSelectListDlg::OnInitDialog();
}

void CImportSelLineLdapDlg::FillLists() {
  if (!m_pWizardStore) return;
  // The import list opens with the records the wizard already holds, so reopening the dialog
  // extends the earlier choice. The source list stays empty until a search.
  FillListFromStore(*m_pWizardStore, *m_listImport);
  DeleteAllRows(*m_listSource);
}

// A record that isn't a fax record must be a contact, since std::get throws otherwise.
std::vector<std::u16string> CImportSelLineLdapDlg::RowTexts(const RowRecord& record) const {
  if (const auto* fax = std::get_if<CAbifMyFaxData>(&record)) return MyFaxRowTexts(*fax, m_nKind);
  return ContactRowTexts(std::get<CAbifContactData>(record), false);
}

// Keys come from a counter and aren't reused, so both lists can share one map and a row's key
// stays right when its position changes.
long CImportSelLineLdapDlg::AddRecordRow(CDlgListCtrl& list, const RowRecord& record) {
  const wxUIntPtr key = m_nextRowKey++;
  m_rowRecords.emplace(key, record);
  return AppendSelectRow(list, RowTexts(record), m_images.row, key);
}

void CImportSelLineLdapDlg::FillListFromStore(const CAbifData& store, CDlgListCtrl& list) {
  DeleteAllRows(list);
  if (IsMyFaxKind(m_nKind)) {
    for (INT i = 0; i < store.m_arrMyFax.GetSize(); ++i) AddRecordRow(list, RowRecord(store.m_arrMyFax.GetAt(i)));
  } else if (m_nKind == IMPKIND_CONTACT) {
    for (INT i = 0; i < store.m_arrContact.GetSize(); ++i) {
      AddRecordRow(list, RowRecord(store.m_arrContact.GetAt(i)));
    }
  }
}

void CImportSelLineLdapDlg::DeleteRow(CDlgListCtrl& list, long row) {
  // The key has to be read before the row is gone; otherwise its record would stay in the map.
  m_rowRecords.erase(list.GetItemData(row));
  list.DeleteItem(row);
}

void CImportSelLineLdapDlg::DeleteAllRows(CDlgListCtrl& list) {
  for (long row = 0; row < list.GetItemCount(); ++row) m_rowRecords.erase(list.GetItemData(row));
  list.DeleteAllItems();
}

// Turns directory entries into records of the dialog's kind and returns how many were left out.
// Numbers come from the store's current size, so skipped entries leave no gap: of three entries
// with the second refused, the others get 0 and 1 and the result is 1.
int CImportSelLineLdapDlg::BuildSearchRecords(const LdapEntryArray& entries) {
  int skipped = 0;
  for (std::size_t i = 0; i < entries.GetSize(); ++i) {
    const LdapEntry& entry = entries.GetAt(i);
    if (IsMyFaxKind(m_nKind)) {
      // An overlong fax number is skipped, not cut, because a shortened one would be a different
      // number. Name, company and memo are cut to fit instead.
      if (entry.fax.size() > kImportFaxUnits) {
        ++skipped;
        continue;
      }
      CAbifMyFaxData record{};
      const std::u16string name = TruncateUtf8Text(entry.name, kImportNameBytes);
      SetFieldText(record, &CAbifMyFaxData::szName, name);
      SetFieldText(record, &CAbifMyFaxData::szFaxNo, entry.fax);
      if (m_nKind == IMPKIND_PCFAX) {
        SetFieldText(record, &CAbifMyFaxData::szCompany,
                     std::u16string_view(entry.company).substr(0, kImportCompanyUnits));
        SetFieldText(record, &CAbifMyFaxData::szNote, std::u16string_view(entry.memo).substr(0, kImportNoteUnits));
      }
      if (name.empty() || entry.fax.empty() || !IsFaxChars(entry.fax)) {
        ++skipped;
        continue;
      }
      record.wNo = static_cast<uint16_t>(m_dataSearch.m_arrMyFax.GetSize());
      if (m_dataSearch.AddMyFax(1, &record) != ABIF_OK) ++skipped;
    } else if (m_nKind == IMPKIND_CONTACT) {
      if (entry.fax.size() > kImportFaxUnits || entry.mail.size() > kImportMailUnits) {
        ++skipped;
        continue;
      }
      CAbifContactData record{};
      SetFieldText(record, &CAbifContactData::szName, TruncateUtf8Text(entry.name, kImportNameBytes));
      SetFieldText(record, &CAbifContactData::szFaxNo, entry.fax);
      SetFieldText(record, &CAbifContactData::szMailAddress, entry.mail);
      // The index key is taken from the same name, cut to its own byte limit.
      SetFieldText(record, &CAbifContactData::szIndexKey, TruncateUtf8Text(entry.name, kImportIndexKeyBytes));
      if (!IsValidContactRecord(record)) {
        ++skipped;
        continue;
      }
      record.wNo = static_cast<uint16_t>(m_dataSearch.m_arrContact.GetSize());
      if (m_dataSearch.AddContact(1, &record) != ABIF_OK) ++skipped;
    }
  }
  return skipped;
}

void CImportSelLineLdapDlg::OnBnClickedBtSearch() {
  if (!m_listSource) return;
  LdapSession session;
  m_dataSearch.RemoveAll();
  // Brings the typed keyword into m_strKeyword, so it must come before the next line reads it.
  UpdateData(true);
  // An empty keyword searches with "*", the LDAP wildcard.
  const std::u16string keyword = m_strKeyword.empty() ? std::u16string(u"*") : m_strKeyword;

  UINT message = 0;
  int skipped = 0;
  {
    // This block ends before the messages below, so the busy cursor is gone when a box appears.
    wxBusyCursor wait;
    if (session.Connect(&m_settings) != LDAPCODE_OK) {
      message = IDS_LDAP_CONNECT_FAILED;
    } else if (const int bound = session.Bind(); bound != LDAPCODE_OK) {
      message = bound == LDAPCODE_SERVER_DOWN ? IDS_LDAP_SERVER_DOWN : IDS_LDAP_AUTH_FAILED;
    } else {
      std::unique_ptr<LdapEntryArray> entries;
      const int found = session.Find(keyword, m_nKind, &entries);
      if (found == LDAPCODE_FILTER_ERROR) {
        message = IDS_LDAP_BAD_FILTER;
      } else if (found != LDAPCODE_OK && found != LDAPCODE_NO_SUCH_OBJECT) {
        message = IDS_LDAP_SEARCH_ERROR;
      } else {
        // A missing base DN shows the list empty, without a message.
        if (found == LDAPCODE_OK && entries) skipped = BuildSearchRecords(*entries);
        entries.reset();
        // Reached only after a usable search. After an error the source list keeps its previous
        // rows, which still work because they hold their own records.
        FillListFromStore(m_dataSearch, *m_listSource);
        UpdateButtons();
      }
    }
    // Runs on every path, including a failed connect or bind.
    session.Unbind();
  }
  if (message != 0) {
    L10NMessageBox(message, qm::ui::MB_OK);
  } else if (skipped != 0) {
    L10NMessageBoxFormat(qm::ui::MB_OK, kL10NNoHelpContext, IDS_LDAP_SKIPPED, skipped);
  }
}

// Looks only at the import list.
bool CImportSelLineLdapDlg::IsDuplicate(const RowRecord& record) const {
  for (long row = 0; row < m_listImport->GetItemCount(); ++row) {
    const auto found = m_rowRecords.find(m_listImport->GetItemData(row));
    // Records of another type are passed over, which also keeps the std::get calls below from
    // throwing.
    if (found == m_rowRecords.end() || found->second.index() != record.index()) continue;
    if (m_nKind == IMPKIND_FAX || m_nKind == IMPKIND_PCFAX) {
      const auto& a = std::get<CAbifMyFaxData>(record);
      const auto& b = std::get<CAbifMyFaxData>(found->second);
      bool same =
          CompareFieldText(a, b, &CAbifMyFaxData::szName) == 0 && CompareFieldText(a, b, &CAbifMyFaxData::szFaxNo) == 0;
      // Company and note are compared only for the kind whose search fills them in.
      if (same && m_nKind == IMPKIND_PCFAX) {
        same = CompareFieldText(a, b, &CAbifMyFaxData::szCompany) == 0 &&
               CompareFieldText(a, b, &CAbifMyFaxData::szNote) == 0;
      }
      if (same) return true;
    } else if (m_nKind == IMPKIND_CONTACT) {
      const auto& a = std::get<CAbifContactData>(record);
      const auto& b = std::get<CAbifContactData>(found->second);
      if (CompareFieldText(a, b, &CAbifContactData::szName) == 0 &&
          CompareFieldText(a, b, &CAbifContactData::szMailAddress) == 0 &&
          CompareFieldText(a, b, &CAbifContactData::szFaxNo) == 0) {
        return true;
      }
    }
  }
  return false;
}

// Source rows stay where they are. The duplicate test sees rows added earlier in the same loop, so
// two equal selected entries give one import row.
void CImportSelLineLdapDlg::AddSelected() {
  DeselectAllRows(*m_listImport);
  for (long row : GetSelectedRows(*m_listSource)) {
    const auto found = m_rowRecords.find(m_listSource->GetItemData(row));
    if (found == m_rowRecords.end() || IsDuplicate(found->second)) continue;
    // Copied out first because AddRecordRow inserts into the map that `found` points into.
    const RowRecord copy = found->second;
    SelectAndFocusRow(*m_listImport, AddRecordRow(*m_listImport, copy));
  }
  SelectFocusedRow(*m_listSource);
}

void CImportSelLineLdapDlg::OnBnClickedAdd() {
  if (!m_listImport || !m_listSource) return;
  if (!HasRoomForSelected()) return;  // selected duplicates count against the limit too
  wxBusyCursor wait;
  AddSelected();
  UpdateButtons();
}

void CImportSelLineLdapDlg::OnBnClickedDelete() {
  if (!m_listImport || m_listImport->GetSelectedItemCount() == 0) return;
  if (L10NMessageBox(IDS_IMP_CONFIRM_DELETE, qm::ui::MB_YESNO) != qm::ui::IDYES) return;
  wxBusyCursor wait;
  const std::vector<long> rows = GetSelectedRows(*m_listImport);
  // Goes from the last row to the first so that positions still to come don't shift: with rows 1
  // and 3 selected, deleting 1 first would turn 3 into 2.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) DeleteRow(*m_listImport, *row);
  UpdateButtons();
}

void CImportSelLineLdapDlg::OnOK() {
  // Cleared before the checks, so a refused OK leaves no output from an earlier attempt.
  m_dataOut.RemoveAll();
  m_nOutCount = 0;
  if (!m_listImport) return;
  if (!IsWithinLimit()) return;
  int count = 0;
  for (long row = 0; row < m_listImport->GetItemCount(); ++row) {
    const auto found = m_rowRecords.find(m_listImport->GetItemData(row));
    if (found == m_rowRecords.end()) continue;
    // A copy, so numbering it doesn't change the record behind the row.
    RowRecord record = found->second;
    // Numbered 0, 1, 2... in display order; a record the list's limit refuses is dropped.
    DWORD added = ABIF_ERR_LIMIT;
    if (auto* fax = std::get_if<CAbifMyFaxData>(&record); fax && IsMyFaxKind(m_nKind)) {
      fax->wNo = static_cast<uint16_t>(count);
      added = m_dataOut.m_arrMyFax.Add(*fax);
    } else if (auto* contact = std::get_if<CAbifContactData>(&record); contact && m_nKind == IMPKIND_CONTACT) {
      contact->wNo = static_cast<uint16_t>(count);
      added = m_dataOut.m_arrContact.Add(*contact);
    }
    // Only accepted records advance the count, which keeps the numbers in the output without gaps.
    if (added == ABIF_OK) ++count;
  }
  m_nOutCount = count;
  DeleteAllRows(*m_listImport);
  if (m_listSource) DeleteAllRows(*m_listSource);
  EndDialog(qm::ui::IDOK);
}

void CImportSelLineLdapDlg::OnCancel() {
  // A drag in progress is ended before the rows it may refer to are deleted.
  CancelDrag();
  if (m_listImport) DeleteAllRows(*m_listImport);
  if (m_listSource) DeleteAllRows(*m_listSource);
  EndDialog(qm::ui::IDCANCEL);
}
