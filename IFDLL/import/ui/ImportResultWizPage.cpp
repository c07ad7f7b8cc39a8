/*
 * Shows the records the wizard is about to import and runs the selection step that produces them.
 * OnSetActive drops records that belong to an earlier choice of kind, source or path, fills the
 * list, and starts a one-shot timer that opens the selection. OnBnClickedBtMapi then replaces the
 * contents of the sheet's m_dataResult and refills the list. Sorting moves only the rows on
 * screen: each row's item data stays the index of its texts in m_rowTexts, and the store keeps its
 * order.
 */
#include "IFDLL/import/ui/ImportResultWizPage.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include <climits>

#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/L10N.h"
#include "IFDLL/core/RecordFields.h"
#include "IFDLL/import/CsvImport.h"
#include "IFDLL/import/MapiCtrl.h"
#include "IFDLL/import/ui/ImportSelLineDlg.h"
#include "IFDLL/import/ui/ImportSelLineLdapDlg.h"
#include "IFDLL/import/ui/SelectList.h"
#include "IFDLL/resources/ImportResource.h"
#include "platform/ui/wx/WxResources.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr DWORD kHelpResultPage = 100001;

std::u16string LangString(UINT id) { return L10NString(id, L10NGetLangId()); }

struct Column {
  UINT title;
  int width;
};

// The number of columns also decides how many texts FillList keeps per record. An unknown kind
// yields no columns, and the list then stays empty.
std::vector<Column> ColumnsOf(int kind) {
  switch (kind) {
    case IMPKIND_FAX:
      return {{IDS_IMP_FAX_NAME, 200}, {IDS_IMP_FAX_FAX, 200}};
    case IMPKIND_PCFAX:
      return {
          {IDS_IMP_PCFAX_NAME, 150}, {IDS_IMP_PCFAX_FAX, 150}, {IDS_IMP_PCFAX_COMPANY, 100}, {IDS_IMP_PCFAX_NOTE, 100}};
    case IMPKIND_CONTACT:
      return {{IDS_IMP_CONTACT_NAME, 150},
              {IDS_IMP_CONTACT_INDEX, 150},
              {IDS_IMP_CONTACT_FAX, 100},
              {IDS_IMP_CONTACT_MAIL, 100},
              {IDS_IMP_CONTACT_FAVORITE, 100}};
    default:
      return {};
  }
}

// The column texts of one record of the result store, each on one line.
std::vector<wxString> RowTexts(const CAbifData& store, int kind, INT index) {
  std::vector<wxString> shown;
  for (const std::u16string& text : OneLineRowTexts(store, kind, index)) shown.push_back(qm::ui::ToWx(text));
  return shown;
}

// What CompareRows needs for one sort. It lives on the stack of SortRows, which is enough because
// SortItems finishes before that method returns.
struct SortContext {
  const std::vector<std::vector<wxString>>* rows;
  int column;
  bool ascending;
};

// `first` and `second` are item data, that is indexes into the row texts, not positions in the
// list. The comparison is by text without case, so "10" comes before "9"; descending order just
// negates the result.
int wxCALLBACK CompareRows(wxIntPtr first, wxIntPtr second, wxIntPtr data) {
  const auto& context = *reinterpret_cast<const SortContext*>(data);
  const auto text = [&context](wxIntPtr row) -> const wxString& {
    return (*context.rows)[static_cast<std::size_t>(row)][static_cast<std::size_t>(context.column)];
  };
  const int order = text(first).CmpNoCase(text(second));
  return context.ascending ? order : -order;
}

// Shows image `image` of the list's small images on a column's header; -1 = plain text.
void SetHeaderImage(wxListCtrl& list, int column, int image) {
  // Only the image is masked in, so the column's title and width stay as they are when the item is
  // written back.
  wxListItem item;
  item.SetMask(wxLIST_MASK_IMAGE);
  if (!list.GetColumn(column, item)) return;
  item.SetImage(image);
  list.SetColumn(column, item);
}

wxBitmap IconBitmap(UINT id) {
  const qm::res::Image* image = L10NResources().FindImage(qm::res::ResType::Icon, id, L10NGetLangId());
  wxBitmap bitmap = image ? qm::ui::LoadBitmap(*image) : wxBitmap();
  // A blank 16x16 bitmap stands in for an icon that can't be loaded, so that it still takes its
  // place in the image list and the kImage... indexes after it don't shift.
  if (!bitmap.IsOk()) bitmap = wxBitmap(16, 16, 32);
  return bitmap;
}

}  // namespace

CImportResultWizPage::CImportResultWizPage(CImportWizard& sheet)
    : CImportWizPage(IDD_IMPORT_RESULT, sheet, kHelpResultPage), m_timer(this, kTimerId) {}

CImportResultWizPage::~CImportResultWizPage() { m_timer.Stop(); }

bool CImportResultWizPage::OnInitDialog() {
  CImportWizPage::OnInitDialog();
  m_list = FindControl<wxListCtrl>(IDC_RES_LIST);
  if (m_list) m_list->Bind(wxEVT_LIST_COL_CLICK, &CImportResultWizPage::OnColumnClick, this);
  if (wxWindow* reselect = GetDlgItem(IDC_RES_RESELECT)) {
    reselect->Bind(wxEVT_BUTTON, &CImportResultWizPage::OnReselect, this);
  }
  Bind(wxEVT_TIMER, &CImportResultWizPage::OnTimer, this, kTimerId);
  return true;
}

BOOL CImportResultWizPage::OnSetActive() {
  CImportWizPage::OnSetActive();
  // The last values start at -1, so the first arrival normally counts as a change. Coming back
  // with the same kind, source and path keeps the records picked before.
  if (m_sheet.m_nDestKind != m_nLastKind || m_sheet.m_nFileType != m_nLastFileType ||
      m_sheet.m_strPath != m_strLastPath) {
    m_nLastKind = m_sheet.m_nDestKind;
    m_nLastFileType = m_sheet.m_nFileType;
    m_strLastPath = m_sheet.m_strPath;
    m_sheet.m_dataResult.RemoveAll();
    m_sheet.m_nItemCount = 0;
  }
  FillList();
  // The selection may open a modal dialog, so it is started from the timer after this method has
  // returned and not in the middle of the page change.
  m_timer.StartOnce(100);
  return TRUE;
}

BOOL CImportResultWizPage::OnWizardFinish() {
  // The records are already in m_dataResult by now; finishing only marks the wizard's result as
  // good.
  m_sheet.m_dwResult = ABIF_OK;
  return TRUE;
}

void CImportResultWizPage::OnTimer(wxTimerEvent&) {
  m_timer.Stop();
  OnBnClickedBtMapi();
}

void CImportResultWizPage::OnReselect(wxCommandEvent&) { OnBnClickedBtMapi(); }

void CImportResultWizPage::FillList() {
  const int kind = m_sheet.m_nDestKind;
  if (wxWindow* count = GetDlgItem(IDC_RES_COUNT)) {
    count->SetLabel(qm::ui::ToWx(qm::Format(LangString(IDS_IMP_ITEM_COUNT), m_sheet.m_nItemCount)));
  }
  if (wxWindow* reselect = GetDlgItem(IDC_RES_RESELECT)) {
    reselect->Show();
    reselect->Enable();
  }
  if (m_list == nullptr) return;
  // Removes the columns as well as the rows, because another kind may need other columns.
  m_list->ClearAll();
  const std::vector<Column> columns = ColumnsOf(kind);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    m_list->InsertColumn(static_cast<long>(i), qm::ui::ToWx(LangString(columns[i].title)), wxLIST_FORMAT_LEFT,
                         columns[i].width);
  }

  // One image list serves the header's sort marks and the rows' icon.
  m_list->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
  // The list doesn't own an image list given to SetImageList. It was detached above because this
  // assignment destroys the old one.
  m_images = std::make_unique<wxImageList>(16, 16, true, 3);
  m_images->Add(IconBitmap(IDI_SORT_ASCENDING));
  m_images->Add(IconBitmap(IDI_SORT_DESCENDING));
  const bool rowIcon = kind == IMPKIND_PCFAX;
  if (rowIcon) m_images->Add(IconBitmap(IDI_IMP_PCFAX));
  m_list->SetImageList(m_images.get(), wxIMAGE_LIST_SMALL);

  m_rowTexts.clear();
  if (!columns.empty()) {
    const INT records = RecordCountOfKind(m_sheet.m_dataResult, kind);
    for (INT i = 0; i < records; ++i) {
      std::vector<wxString> texts = RowTexts(m_sheet.m_dataResult, kind, i);
      // Gives every row exactly one text per column, padded with empty ones, so texts[0] exists
      // and CompareRows can index any column of any row.
      texts.resize(columns.size());
      const long row = m_list->InsertItem(i, texts[0], rowIcon ? kImageRow : -1);
      for (std::size_t c = 0; c < texts.size(); ++c) m_list->SetItem(row, static_cast<int>(c), texts[c]);
      // Ties the row to m_rowTexts[i]; the texts are appended below in the same order, so the
      // index holds wherever sorting puts the row.
      m_list->SetItemData(row, i);
      m_rowTexts.push_back(std::move(texts));
    }
  }
  m_bAscending = 1;
  m_nSortColumn = 0;
  if (!columns.empty()) SetHeaderImage(*m_list, 0, kImageAscending);
  SortRows();
  // After a sort, m_bAscending holds the direction for the next click on the same column. Here it
  // goes from 1 to 0, so a first click on column 0 sorts descending.
  m_bAscending = !m_bAscending;
}

void CImportResultWizPage::SortRows() {
  // Without columns the count is 0, so this also ends the call for an unknown kind.
  if (m_list == nullptr || m_nSortColumn >= m_list->GetColumnCount()) return;
  SortContext context{&m_rowTexts, m_nSortColumn, m_bAscending != 0};
  m_list->SortItems(CompareRows, reinterpret_cast<wxIntPtr>(&context));
}

void CImportResultWizPage::OnColumnClick(wxListEvent& event) { SortByColumn(event.GetColumn()); }

void CImportResultWizPage::SortByColumn(int column) {
  // A click beyond the last header can arrive as column -1.
  if (m_list == nullptr || column < 0 || column >= m_list->GetColumnCount()) return;
  // A new column starts ascending and the old one loses its mark. Clicking column 2 twice after a
  // fill sorts it ascending, then descending.
  if (column != m_nSortColumn) {
    SetHeaderImage(*m_list, m_nSortColumn, -1);
    m_bAscending = 1;
    m_nSortColumn = column;
  }
  SetHeaderImage(*m_list, m_nSortColumn, m_bAscending ? kImageAscending : kImageDescending);
  SortRows();
  m_bAscending = !m_bAscending;
}

void CImportResultWizPage::OnBnClickedBtMapi() {
  CDumpLog& log = GetDumpLog();
  log.Info(CDumpLog::kCategoryImport, u"OnBnClickedBtMapi: Start\n");
  const int kind = m_sheet.m_nDestKind;
  const INT limit =
      IsMyFaxKind(kind) ? m_sheet.m_dataResult.m_arrMyFax.m_nLimit : m_sheet.m_dataResult.m_arrContact.m_nLimit;
  bool failed = false;
  // Runs a selection dialog for the kind; on OK the wizard's records are the dialog's.
  const auto select = [&](CSelectListDlg& dialog) {
    dialog.m_nKind = kind;
    dialog.m_nFlags = m_sheet.m_nFlags;
    dialog.m_nLimit = limit;
    // Anything but OK leaves the wizard's records and count untouched.
    if (dialog.DoModal() != qm::ui::IDOK) return false;
    // The store is emptied first so that a new selection replaces the old one instead of adding to
    // it.
    m_sheet.m_dataResult.RemoveAll();
    CAbifData::ForEachListPair(m_sheet.m_dataResult, dialog.m_dataOut,
                               [](auto& list, const auto& chosen) { list.Append(chosen); });
    m_sheet.m_nItemCount = dialog.m_nOutCount;
    return true;
  };

  switch (m_sheet.m_nFileType) {
    case IMPFILE_CSV: {
      CImportSelLineDlg dialog(this);
      dialog.m_pSource = &m_sheet.m_dataSource;
      // The dialog works on a copy of the flags, which goes back to the sheet only after OK.
      dialog.m_arrSelect = m_sheet.m_arrSelect;
      // No flags yet means nothing was chosen before, so every record starts unchosen.
      if (dialog.m_arrSelect.empty()) {
        dialog.m_arrSelect.assign(static_cast<std::size_t>(RecordCountOfKind(m_sheet.m_dataSource, kind)), 0);
      }
      if (select(dialog)) {
        m_sheet.m_arrSelect = dialog.m_arrSelect;
        FillList();
      }
      break;
    }
    case IMPFILE_LDAP: {
      CImportSelLineLdapDlg dialog(this);
      dialog.m_pWizardStore = &m_sheet.m_dataResult;
      if (select(dialog)) FillList();
      break;
    }
    case IMPFILE_WAB:
    case IMPFILE_MAPI: {
      CAbifData scratch;
      // The scratch store takes as many records as the source has; the wizard's own limit comes
      // into play only in the Copy below.
      scratch.m_arrMyFax.SetLimit(INT_MAX);
      scratch.m_arrContact.SetLimit(INT_MAX);
      const DWORD result = m_sheet.m_nFileType == IMPFILE_WAB ? ImportFromWab(m_sheet.m_strPath, kind, scratch, this)
                                                              : ImportFromMapi(kind, scratch, this);
      // Cancelling is not a failure: the records stay and Finish remains enabled.
      if (result == ABIF_ERR_CANCELED) break;
      if (result != ABIF_OK) {
        log.Error(CDumpLog::kCategoryImport, u"OnBnClickedBtMapi: Error(WAB or MAPI) %08x\n", result);
        L10NMessageBox(IDS_IMP_FAILED, qm::ui::MB_OK);
        failed = true;
        break;
      }
      const DWORD copied = m_sheet.m_dataResult.Copy(scratch);
      // Read back from the store after the copy, so the count shows what was kept and not what the
      // source offered.
      m_sheet.m_nItemCount = RecordCountOfKind(m_sheet.m_dataResult, kind);
      if (copied != ABIF_OK) {
        L10NMessageBoxFormat(qm::ui::MB_OK, kL10NNoHelpContext, IDS_IMP_LIMIT_DROPPED, limit);
      }
      FillList();
      break;
    }
    default:
      break;
  }
  // `failed` is local to this call, so a later successful attempt enables Finish again.
  m_sheet.SetWizardButtons(PSWIZB_BACK | (failed ? PSWIZB_DISABLEDFINISH : PSWIZB_FINISH));
  log.Info(CDumpLog::kCategoryImport, u"OnBnClickedBtMapi: End\n");
}
