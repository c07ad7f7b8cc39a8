#include "IFDLL/import/ui/ImportSelLineLdapDlg.h"

#include <wx/textctrl.h>
#include <wx/utils.h>

#include <memory>

#include "IFDLL/core/L10N.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/core/RecordFields.h"
#include "IFDLL/import/CsvImport.h"
#include "IFDLL/import/ImportTypes.h"
#include "IFDLL/import/LdapSession.h"
#include "IFDLL/import/ui/DlgListCtrl.h"
#include "IFDLL/resources/ImportResource.h"
#include "platform/ui/Help.h"

namespace {

constexpr std::size_t kMaxKeyword = 64;

bool IsMyFaxKind(int kind) { return kind == IMPKIND_FAX || kind == IMPKIND_PCFAX; }

UINT RowIconOf(int kind) {
  switch (kind) {
    case IMPKIND_PCFAX:
      return IDI_IMP_PCFAX;
    case IMPKIND_FAXONLY:
      return IDI_IMP_FAXONLY;
    case IMPKIND_EMAILONLY:
      return IDI_IMP_MAILONLY;
    case IMPKIND_CONTACT:
      return IDI_IMP_CONTACT;
    default:
      return 0;
  }
}

}  // namespace

CImportSelLineLdapDlg::CImportSelLineLdapDlg(wxWindow* parent)
    : CL10NDialog(IDD_LDAP_SELLINE, parent), m_settings(DefaultLdapSettings()) {
  ReadLdapSettings(m_settings);
  m_listImport = CDlgListCtrl::Attach(*this, IDC_IMP_IMPORT_LIST);
  m_listResult = CDlgListCtrl::Attach(*this, IDC_IMP_SOURCE_LIST);
  m_cursorDrop = LoadSelectCursor(IDC_CURSOR_DROP, wxCURSOR_HAND);
  m_cursorNoDrop = LoadSelectCursor(IDC_CURSOR_NODROP, wxCURSOR_NO_ENTRY);

  const std::pair<UINT, void (CImportSelLineLdapDlg::*)()> buttons[] = {
      {IDC_LDAP_SEARCH, &CImportSelLineLdapDlg::OnBnClickedBtSearch},
      {IDC_IMP_ADD, &CImportSelLineLdapDlg::OnBnClickedAdd},
      {IDC_IMP_DELETE, &CImportSelLineLdapDlg::OnBnClickedDelete},
      {IDC_IMP_HELP, &CImportSelLineLdapDlg::OnBnClickedHelp}};
  for (const auto& [id, handler] : buttons) {
    if (wxWindow* button = GetDlgItem(id)) {
      button->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
    }
  }
  Bind(wxEVT_LIST_COL_CLICK, &CImportSelLineLdapDlg::OnColumnClick, this);
  Bind(wxEVT_LIST_ITEM_SELECTED, &CImportSelLineLdapDlg::OnItemChanged, this);
  Bind(wxEVT_LIST_ITEM_DESELECTED, &CImportSelLineLdapDlg::OnItemChanged, this);
  Bind(EVT_LISTCTRL_BEGINDRAG, &CImportSelLineLdapDlg::OnBeginDrag, this);
  Bind(wxEVT_LEFT_DOWN, &CImportSelLineLdapDlg::OnLButtonDown, this);
  Bind(wxEVT_MOTION, &CImportSelLineLdapDlg::OnMouseMove, this);
  Bind(wxEVT_LEFT_UP, &CImportSelLineLdapDlg::OnLButtonUp, this);
  Bind(wxEVT_LEFT_DCLICK, &CImportSelLineLdapDlg::OnLButtonDblClk, this);
  Bind(wxEVT_CHAR_HOOK, &CImportSelLineLdapDlg::OnCharHook, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CImportSelLineLdapDlg::OnCaptureLost, this);
}

CImportSelLineLdapDlg::~CImportSelLineLdapDlg() = default;

bool CImportSelLineLdapDlg::DoDataExchange(bool save) {
  if (auto* edit = FindControl<wxTextCtrl>(IDC_LDAP_KEYWORD); edit && !save) edit->SetMaxLength(kMaxKeyword);
  DdxText(save, IDC_LDAP_KEYWORD, m_strKeyword);
  if (m_strKeyword.size() > kMaxKeyword) m_strKeyword.resize(kMaxKeyword);
  return true;
}

bool CImportSelLineLdapDlg::OnInitDialog() {
  wxBusyCursor wait;
  m_sortResult = SelectSortState{};
  m_sortImport = SelectSortState{};
  EndDrag();
  if (!m_listImport || !m_listResult) return true;

  const std::vector<UINT> titles = SelectColumnTitles(m_nKind, false);
  m_images = SetupSelectList(*m_listImport, titles, RowIconOf(m_nKind));
  SetupSelectList(*m_listResult, titles, RowIconOf(m_nKind));
  m_nColumnCount = static_cast<int>(titles.size());

  if (m_pWizardStore) {
    FillListFromStore(*m_pWizardStore, *m_listImport);
    DeleteAllRows(*m_listResult);
  }
  if (m_nColumnCount > 0) {
    SortSelectList(*m_listResult, m_sortResult, 0, m_images, SelectCase::IgnoreAscii);
    SortSelectList(*m_listImport, m_sortImport, 0, m_images, SelectCase::IgnoreAscii);
  }
  UpdateButtons();
  if (!GetLibraryApp().HasHelp()) {
    if (wxWindow* help = GetDlgItem(IDC_IMP_HELP)) help->Disable();
  }
  return true;
}

std::vector<std::u16string> CImportSelLineLdapDlg::RowTexts(const RowRecord& record) const {
  if (const auto* fax = std::get_if<CAbifMyFaxData>(&record)) return MyFaxRowTexts(*fax, m_nKind);
  return ContactRowTexts(std::get<CAbifContactData>(record), false);
}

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
  m_rowRecords.erase(list.GetItemData(row));
  list.DeleteItem(row);
}

void CImportSelLineLdapDlg::DeleteAllRows(CDlgListCtrl& list) {
  for (long row = 0; row < list.GetItemCount(); ++row) m_rowRecords.erase(list.GetItemData(row));
  list.DeleteAllItems();
}

void CImportSelLineLdapDlg::UpdateButtons() {
  if (wxWindow* add = GetDlgItem(IDC_IMP_ADD)) add->Enable(m_listResult && m_listResult->GetSelectedItemCount() > 0);
  if (wxWindow* remove = GetDlgItem(IDC_IMP_DELETE)) {
    remove->Enable(m_listImport && m_listImport->GetSelectedItemCount() > 0);
  }
}

int CImportSelLineLdapDlg::BuildSearchRecords(const LdapEntryArray& entries) {
  int skipped = 0;
  for (std::size_t i = 0; i < entries.GetSize(); ++i) {
    const LdapEntry& entry = entries.GetAt(i);
    if (IsMyFaxKind(m_nKind)) {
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
  if (!m_listResult) return;
  LdapSession session;
  m_dataSearch.RemoveAll();
  UpdateData(true);
  const std::u16string keyword = m_strKeyword.empty() ? std::u16string(u"*") : m_strKeyword;

  UINT message = 0;
  int skipped = 0;
  {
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
        FillListFromStore(m_dataSearch, *m_listResult);
        UpdateButtons();
      }
    }
    session.Unbind();
  }
  if (message != 0) {
    L10NMessageBox(message, qm::ui::MB_OK);
  } else if (skipped != 0) {
    L10NMessageBoxFormat(qm::ui::MB_OK, kL10NNoHelpContext, IDS_LDAP_SKIPPED, skipped);
  }
}

bool CImportSelLineLdapDlg::IsDuplicate(const RowRecord& record) const {
  for (long row = 0; row < m_listImport->GetItemCount(); ++row) {
    const auto found = m_rowRecords.find(m_listImport->GetItemData(row));
    if (found == m_rowRecords.end() || found->second.index() != record.index()) continue;
    if (m_nKind == IMPKIND_FAX || m_nKind == IMPKIND_PCFAX) {
      const auto& a = std::get<CAbifMyFaxData>(record);
      const auto& b = std::get<CAbifMyFaxData>(found->second);
      bool same =
          CompareFieldText(a, b, &CAbifMyFaxData::szName) == 0 && CompareFieldText(a, b, &CAbifMyFaxData::szFaxNo) == 0;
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

void CImportSelLineLdapDlg::AddSelected() {
  DeselectAllRows(*m_listImport);
  for (long row : GetSelectedRows(*m_listResult)) {
    const auto found = m_rowRecords.find(m_listResult->GetItemData(row));
    if (found == m_rowRecords.end() || IsDuplicate(found->second)) continue;
    const RowRecord copy = found->second;
    SelectAndFocusRow(*m_listImport, AddRecordRow(*m_listImport, copy));
  }
  SelectFocusedRow(*m_listResult);
}

void CImportSelLineLdapDlg::OnBnClickedAdd() {
  if (!m_listImport || !m_listResult) return;
  // Selected duplicates count against the limit too.
  const long wanted = static_cast<long>(m_listImport->GetItemCount()) + m_listResult->GetSelectedItemCount();
  if (m_nLimit < wanted) {
    L10NMessageBoxFormat(qm::ui::MB_OK, kL10NNoHelpContext, IDS_IMP_LIMIT, m_nLimit);
    return;
  }
  wxBusyCursor wait;
  AddSelected();
  UpdateButtons();
}

void CImportSelLineLdapDlg::OnBnClickedDelete() {
  if (!m_listImport || m_listImport->GetSelectedItemCount() == 0) return;
  if (L10NMessageBox(IDS_IMP_CONFIRM_DELETE, qm::ui::MB_YESNO) != qm::ui::IDYES) return;
  wxBusyCursor wait;
  const std::vector<long> rows = GetSelectedRows(*m_listImport);
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) DeleteRow(*m_listImport, *row);
  UpdateButtons();
}

void CImportSelLineLdapDlg::OnBnClickedHelp() { GetLibraryApp().WinHelp(kHelpImportSelect, qm::ui::HELP_CONTEXT); }

void CImportSelLineLdapDlg::OnOK() {
  m_dataOut.RemoveAll();
  m_nOutCount = 0;
  if (!m_listImport) return;
  if (m_nLimit < m_listImport->GetItemCount()) {
    L10NMessageBoxFormat(qm::ui::MB_OK, kL10NNoHelpContext, IDS_IMP_LIMIT, m_nLimit);
    return;
  }
  int count = 0;
  for (long row = 0; row < m_listImport->GetItemCount(); ++row) {
    const auto found = m_rowRecords.find(m_listImport->GetItemData(row));
    if (found == m_rowRecords.end()) continue;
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
    if (added == ABIF_OK) ++count;
  }
  m_nOutCount = count;
  DeleteAllRows(*m_listImport);
  if (m_listResult) DeleteAllRows(*m_listResult);
  EndDialog(qm::ui::IDOK);
}

void CImportSelLineLdapDlg::OnCancel() {
  EndDrag();
  if (m_listImport) DeleteAllRows(*m_listImport);
  if (m_listResult) DeleteAllRows(*m_listResult);
  EndDialog(qm::ui::IDCANCEL);
}

void CImportSelLineLdapDlg::OnColumnClick(wxListEvent& event) {
  const int column = event.GetColumn();
  if (m_listResult && event.GetId() == m_listResult->GetId()) {
    SortSelectList(*m_listResult, m_sortResult, column, m_images, SelectCase::IgnoreAscii);
  } else if (m_listImport && event.GetId() == m_listImport->GetId()) {
    SortSelectList(*m_listImport, m_sortImport, column, m_images, SelectCase::IgnoreAscii);
  }
}

void CImportSelLineLdapDlg::OnItemChanged(wxListEvent& event) {
  UpdateButtons();
  event.Skip();
}

bool CImportSelLineLdapDlg::IsOverList(const CDlgListCtrl* list) const {
  return list && list->GetScreenRect().Contains(wxGetMousePosition());
}

void CImportSelLineLdapDlg::EndDrag() {
  m_drag.End();
  m_nDragSource = 0;
  SetCursor(wxNullCursor);
}

void CImportSelLineLdapDlg::OnBeginDrag(wxCommandEvent& /*event*/) {
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  OnLButtonDown(press);
}

void CImportSelLineLdapDlg::OnLButtonDown(wxMouseEvent& event) {
  event.Skip();
  if (m_drag.IsActive() || !IsOverList(m_listResult)) return;
  m_nDragSource = 1;
  m_drag.Begin(*this, *m_listResult);
}

void CImportSelLineLdapDlg::OnMouseMove(wxMouseEvent& event) {
  event.Skip();
  if (!m_drag.IsActive()) return;
  SetCursor(IsOverList(m_listImport) ? m_cursorDrop : m_cursorNoDrop);
  m_drag.Move();
}

void CImportSelLineLdapDlg::OnLButtonUp(wxMouseEvent& event) {
  event.Skip();
  if (!m_drag.IsActive()) return;
  const bool add = m_nDragSource == 1 && IsOverList(m_listImport);
  EndDrag();
  if (add) OnBnClickedAdd();
}

void CImportSelLineLdapDlg::OnLButtonDblClk(wxMouseEvent& event) {
  event.Skip();
  if (IsOverList(m_listResult)) {
    OnBnClickedAdd();
  } else if (IsOverList(m_listImport)) {
    OnBnClickedDelete();
  }
}

void CImportSelLineLdapDlg::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE && m_drag.IsActive()) {
    EndDrag();  // Escape ends only the drag
    return;
  }
  event.Skip();
}

void CImportSelLineLdapDlg::OnCaptureLost(wxMouseCaptureLostEvent& /*event*/) { EndDrag(); }
