#include "IFDLL/import/ui/ImportSelLineDlg.h"

#include <wx/button.h>
#include <wx/utils.h>

#include <algorithm>

#include "IFDLL/core/L10N.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/import/CsvImport.h"
#include "IFDLL/import/ImportTypes.h"
#include "IFDLL/import/ui/DlgListCtrl.h"
#include "IFDLL/resources/ImportResource.h"
#include "platform/ui/Help.h"

namespace {

UINT RowIconOf(int kind) {
  switch (kind) {
    case IMPKIND_PCFAX:
      return IDI_IMP_PCFAX;
    case IMPKIND_CONTACT:
      return IDI_IMP_CONTACT;
    default:
      return 0;
  }
}

bool IsMyFaxKind(int kind) { return kind == IMPKIND_FAX || kind == IMPKIND_PCFAX; }

}  // namespace

CImportSelLineDlg::CImportSelLineDlg(wxWindow* parent) : CL10NDialog(IDD_IMPORT_SELLINE, parent) {
  m_listImport = CDlgListCtrl::Attach(*this, IDC_IMP_IMPORT_LIST);
  m_listSource = CDlgListCtrl::Attach(*this, IDC_IMP_SOURCE_LIST);
  m_cursorDrop = LoadSelectCursor(IDC_CURSOR_DROP, wxCURSOR_HAND);
  m_cursorNoDrop = LoadSelectCursor(IDC_CURSOR_NODROP, wxCURSOR_NO_ENTRY);

  const std::pair<UINT, void (CImportSelLineDlg::*)()> buttons[] = {
      {IDC_IMP_ADD, &CImportSelLineDlg::OnBnClickedAdd},
      {IDC_IMP_DELETE, &CImportSelLineDlg::OnBnClickedDelete},
      {IDC_IMP_HELP, &CImportSelLineDlg::OnBnClickedHelp}};
  for (const auto& [id, handler] : buttons) {
    if (wxWindow* button = GetDlgItem(id)) {
      button->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
    }
  }
  Bind(wxEVT_LIST_COL_CLICK, &CImportSelLineDlg::OnColumnClick, this);
  Bind(wxEVT_LIST_ITEM_SELECTED, &CImportSelLineDlg::OnSelectionChanged, this);
  Bind(wxEVT_LIST_ITEM_DESELECTED, &CImportSelLineDlg::OnSelectionChanged, this);
  Bind(EVT_LISTCTRL_BEGINDRAG, &CImportSelLineDlg::OnBeginDrag, this);
  Bind(wxEVT_LEFT_DOWN, &CImportSelLineDlg::OnLButtonDown, this);
  Bind(wxEVT_MOTION, &CImportSelLineDlg::OnMouseMove, this);
  Bind(wxEVT_LEFT_UP, &CImportSelLineDlg::OnLButtonUp, this);
  Bind(wxEVT_LEFT_DCLICK, &CImportSelLineDlg::OnLButtonDblClk, this);
  Bind(wxEVT_CHAR_HOOK, &CImportSelLineDlg::OnCharHook, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CImportSelLineDlg::OnCaptureLost, this);
}

CImportSelLineDlg::~CImportSelLineDlg() = default;

bool CImportSelLineDlg::OnInitDialog() {
  m_sortSource = SelectSortState{};
  m_sortImport = SelectSortState{};
  m_drag.End();
  m_nDragSource = kDragNone;
  if (!m_listImport || !m_listSource) return true;

  const std::vector<UINT> titles = SelectColumnTitles(m_nKind, true);
  m_images = SetupSelectList(*m_listImport, titles, RowIconOf(m_nKind));
  SetupSelectList(*m_listSource, titles, RowIconOf(m_nKind));
  m_nColumnCount = static_cast<int>(titles.size());

  FillLists();
  if (m_nFlags & IMPFLAG_SELECT_ALL) {
    for (long row = 0; row < m_listSource->GetItemCount(); ++row) {
      m_listSource->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
  }
  if (m_nColumnCount > 0) {
    SortSelectList(*m_listSource, m_sortSource, 0, m_images, SelectCase::Ignore);
    SortSelectList(*m_listImport, m_sortImport, 0, m_images, SelectCase::Ignore);
  }
  UpdateButtons();
  if (!GetLibraryApp().HasHelp()) {
    if (wxWindow* help = GetDlgItem(IDC_IMP_HELP)) help->Disable();
  }
  return true;
}

int CImportSelLineDlg::SourceRecordCount() const {
  if (!m_pSource) return 0;
  if (IsMyFaxKind(m_nKind)) return m_pSource->m_arrMyFax.GetSize();
  if (m_nKind == IMPKIND_CONTACT) return m_pSource->m_arrContact.GetSize();
  return 0;
}

void CImportSelLineDlg::FillLists() {
  const int count = SourceRecordCount();
  m_arrSelect.resize(static_cast<std::size_t>(count), 0);
  for (int index = 0; index < count; ++index) {
    AddRow(m_arrSelect[static_cast<std::size_t>(index)] == 1 ? *m_listImport : *m_listSource, index);
  }
}

void CImportSelLineDlg::AddRow(CDlgListCtrl& list, int index) {
  std::vector<std::u16string> texts = IsMyFaxKind(m_nKind)
                                          ? MyFaxRowTexts(m_pSource->m_arrMyFax.GetAt(index), m_nKind)
                                          : ContactRowTexts(m_pSource->m_arrContact.GetAt(index), true);
  for (std::u16string& text : texts) text = LoadOneLineText(text);
  AppendSelectRow(list, texts, m_images.row, static_cast<wxUIntPtr>(index));
}

void CImportSelLineDlg::UpdateButtons() {
  if (wxWindow* add = GetDlgItem(IDC_IMP_ADD)) add->Enable(m_listSource && m_listSource->GetSelectedItemCount() > 0);
  if (wxWindow* remove = GetDlgItem(IDC_IMP_DELETE)) {
    remove->Enable(m_listImport && m_listImport->GetSelectedItemCount() > 0);
  }
}

bool CImportSelLineDlg::ShowLimitMessage() const {
  L10NMessageBoxFormat(qm::ui::MB_OK, kL10NNoHelpContext, IDS_IMP_LIMIT, m_nLimit);
  return false;
}

void CImportSelLineDlg::OnBnClickedAdd() {
  if (!m_listImport || !m_listSource) return;
  const long wanted = static_cast<long>(m_listImport->GetItemCount()) + m_listSource->GetSelectedItemCount();
  if (m_nLimit < wanted) {
    ShowLimitMessage();
    return;
  }
  MoveSelectedRows(*m_listSource, *m_listImport);
  UpdateButtons();
  if (m_listSource->GetItemCount() > 0) {
    if (wxWindow* add = GetDlgItem(IDC_IMP_ADD)) add->SetFocus();
  } else {
    m_listImport->SetFocus();
  }
}

void CImportSelLineDlg::OnBnClickedDelete() {
  if (!m_listImport || !m_listSource) return;
  MoveSelectedRows(*m_listImport, *m_listSource);
  UpdateButtons();
  if (m_listImport->GetItemCount() > 0) {
    if (wxWindow* remove = GetDlgItem(IDC_IMP_DELETE)) remove->SetFocus();
  } else {
    m_listSource->SetFocus();
  }
}

void CImportSelLineDlg::OnBnClickedHelp() { GetLibraryApp().WinHelp(kHelpImportSelect, qm::ui::HELP_CONTEXT); }

void CImportSelLineDlg::OnOK() {
  m_nOutCount = 0;
  m_dataOut.RemoveAll();
  std::fill(m_arrSelect.begin(), m_arrSelect.end(), 0);
  if (!m_listImport) return;
  if (m_listImport->GetItemCount() > m_nLimit) {
    ShowLimitMessage();
    return;
  }
  const int count = SourceRecordCount();
  m_arrSelect.resize(static_cast<std::size_t>(count), 0);
  int copied = 0;
  for (long row = 0; row < m_listImport->GetItemCount(); ++row) {
    const wxUIntPtr index = m_listImport->GetItemData(row);
    if (index >= static_cast<wxUIntPtr>(count)) continue;  // rows are only made from valid indexes
    const int record = static_cast<int>(index);
    m_arrSelect[index] = 1;
    // Records beyond the output store's own limit are left out.
    const DWORD added = IsMyFaxKind(m_nKind) ? m_dataOut.m_arrMyFax.Add(m_pSource->m_arrMyFax.GetAt(record))
                                             : m_dataOut.m_arrContact.Add(m_pSource->m_arrContact.GetAt(record));
    if (added == ABIF_OK) ++copied;
  }
  m_nOutCount = copied;
  EndDialog(qm::ui::IDOK);
}

void CImportSelLineDlg::OnCancel() {
  CancelDrag();
  EndDialog(qm::ui::IDCANCEL);
}

void CImportSelLineDlg::OnColumnClick(wxListEvent& event) {
  const int column = event.GetColumn();
  if (m_listSource && event.GetId() == m_listSource->GetId()) {
    SortSelectList(*m_listSource, m_sortSource, column, m_images, SelectCase::Ignore);
  } else if (m_listImport && event.GetId() == m_listImport->GetId()) {
    SortSelectList(*m_listImport, m_sortImport, column, m_images, SelectCase::Ignore);
  }
}

void CImportSelLineDlg::OnSelectionChanged(wxListEvent& event) {
  UpdateButtons();
  event.Skip();
}

CImportSelLineDlg::DragList CImportSelLineDlg::ListUnderCursor() const {
  const wxPoint cursor = wxGetMousePosition();
  if (m_listSource && m_listSource->GetScreenRect().Contains(cursor)) return kDragSource;
  if (m_listImport && m_listImport->GetScreenRect().Contains(cursor)) return kDragImport;
  return kDragNone;
}

void CImportSelLineDlg::StartDrag() {
  if (m_drag.IsActive()) return;
  m_nDragSource = ListUnderCursor();
  CDlgListCtrl* list =
      m_nDragSource == kDragSource ? m_listSource : (m_nDragSource == kDragImport ? m_listImport : nullptr);
  if (list) m_drag.Begin(*this, *list);
}

void CImportSelLineDlg::CancelDrag() {
  m_drag.End();
  m_nDragSource = kDragNone;
  SetCursor(wxNullCursor);
}

void CImportSelLineDlg::OnBeginDrag(wxCommandEvent& /*event*/) { StartDrag(); }

void CImportSelLineDlg::OnLButtonDown(wxMouseEvent& event) {
  StartDrag();
  event.Skip();
}

void CImportSelLineDlg::OnMouseMove(wxMouseEvent& event) {
  if (m_drag.IsActive()) {
    SetCursor(ListUnderCursor() != kDragNone ? m_cursorDrop : m_cursorNoDrop);
    m_drag.Move();
  }
  event.Skip();
}

void CImportSelLineDlg::OnLButtonUp(wxMouseEvent& event) {
  event.Skip();
  if (!m_drag.IsActive()) return;
  m_drag.End();
  SetCursor(wxNullCursor);
  const int source = m_nDragSource;
  m_nDragSource = kDragNone;
  const DragList target = ListUnderCursor();
  if (source == kDragSource && target == kDragImport) {
    OnBnClickedAdd();
  } else if (source == kDragImport && target == kDragSource) {
    OnBnClickedDelete();
  }
}

void CImportSelLineDlg::OnLButtonDblClk(wxMouseEvent& event) {
  event.Skip();
  switch (ListUnderCursor()) {
    case kDragSource:
      OnBnClickedAdd();
      break;
    case kDragImport:
      OnBnClickedDelete();
      break;
    case kDragNone:
      break;
  }
}

void CImportSelLineDlg::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE && m_drag.IsActive()) {
    CancelDrag();  // Escape ends only the drag
    return;
  }
  event.Skip();
}

void CImportSelLineDlg::OnCaptureLost(wxMouseCaptureLostEvent& /*event*/) { CancelDrag(); }
