/*
 * Fills, moves and sorts the rows of the import selection lists. Each row carries item data given
 * by the caller, and moving and sorting preserve it while row indexes change. SetupSelectList()
 * comes first, as it creates the columns and the image list that the image indexes refer to.
 * SortSelectList() gathers the column's texts by item data for CompareRows(), so the data must be
 * unique within a list. The sort state belongs to the caller, one for each list.
 */
#include "IFDLL/import/ui/SelectList.h"

#include <wx/image.h>
#include <wx/imaglist.h>

#include <algorithm>
#include <map>

#include "IFDLL/core/L10N.h"
#include "IFDLL/core/RecordFields.h"
#include "IFDLL/import/CsvImport.h"
#include "IFDLL/import/ImportTypes.h"
#include "IFDLL/resources/ImportResource.h"
#include "platform/ui/wx/WxResources.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr int kColumnWidth = 100;
constexpr int kImageSize = 16;
// The longest first-column text that a moved row keeps.
constexpr std::size_t kMaxMovedText = 511;

// Falls back instead of failing: id 0, an absent resource and an unreadable picture all give the
// blank square, so the caller gets a 16 by 16 bitmap and the image indexes stay in step.
wxBitmap LoadSelectIcon(UINT id) {
  if (id != 0) {
    if (const qm::res::Image* image = L10NResources().FindImage(qm::res::ResType::Icon, id, L10NGetLangId())) {
      wxBitmap bitmap = qm::ui::LoadBitmap(*image);
      if (bitmap.IsOk()) {
        if (bitmap.GetWidth() == kImageSize && bitmap.GetHeight() == kImageSize) return bitmap;
        return wxBitmap(bitmap.ConvertToImage().Rescale(kImageSize, kImageSize));
      }
    }
  }
  // A missing picture keeps its place as a transparent square.
  wxImage blank(kImageSize, kImageSize);
  // A new wxImage has no alpha channel; it must be added before SetAlpha() can be used.
  blank.InitAlpha();
  for (int y = 0; y < kImageSize; ++y) {
    for (int x = 0; x < kImageSize; ++x) blank.SetAlpha(x, y, 0);
  }
  return wxBitmap(blank);
}

// Ignore lowers letters by wxString's rules, IgnoreAscii only A to Z: "É" becomes "é" under the
// first and stays as it is under the second.
std::u16string CaseFolded(std::u16string_view text, SelectCase caseRule) {
  if (caseRule == SelectCase::Ignore) return qm::ui::FromWx(qm::ui::ToWx(text).Lower());
  std::u16string folded(text);
  for (char16_t& c : folded) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return folded;
}

// Lives on the stack of SortSelectList() for one sort; `keys` maps a row's item data to its folded
// text in the sorted column.
struct SortContext {
  std::map<wxUIntPtr, std::u16string> keys;
  bool ascending = true;
};

// wxWidgets passes the item data of two rows, not their indexes, so the texts come from the map.
// They are compared by code unit, not as numbers: "10" comes before "9".
int wxCALLBACK CompareRows(wxIntPtr item1, wxIntPtr item2, wxIntPtr sortData) {
  const auto& context = *reinterpret_cast<const SortContext*>(sortData);
  const auto a = context.keys.find(static_cast<wxUIntPtr>(item1));
  const auto b = context.keys.find(static_cast<wxUIntPtr>(item2));
  // A named string, because the references below may bind to it and are used after the
  // conditionals.
  const std::u16string empty;
  const std::u16string& textA = a != context.keys.end() ? a->second : empty;
  const std::u16string& textB = b != context.keys.end() ? b->second : empty;
  int result = textA.compare(textB);
  result = result < 0 ? -1 : (result > 0 ? 1 : 0);
  // Reversed before the tie-break, so that equal texts run by rising item data in both directions.
  if (!context.ascending) result = -result;
  if (result == 0) result = item1 < item2 ? -1 : (item1 > item2 ? 1 : 0);  // equal texts keep their store order
  return result;
}

// The mask limits the change to the picture, so the title and width stay; image -1 removes the
// picture.
void SetHeaderImage(wxListCtrl& list, int column, int image) {
  wxListItem item;
  item.SetMask(wxLIST_MASK_IMAGE);
  item.SetImage(image);
  list.SetColumn(column, item);
}

}  // namespace

// Titles and row texts meet by position alone, so a new order here needs the same order in
// MyFaxRowTexts() or ContactRowTexts().
std::vector<UINT> SelectColumnTitles(int kind, bool withFavorite) {
  switch (kind) {
    case IMPKIND_FAX:
      return {IDS_IMP_FAX_NAME, IDS_IMP_FAX_FAX};
    case IMPKIND_PCFAX:
      return {IDS_IMP_PCFAX_NAME, IDS_IMP_PCFAX_FAX, IDS_IMP_PCFAX_COMPANY, IDS_IMP_PCFAX_NOTE};
    case IMPKIND_FAXONLY:
      return {IDS_IMP_FAXONLY_NAME, IDS_IMP_FAXONLY_FAX};
    case IMPKIND_EMAILONLY:
      return {IDS_IMP_MAILONLY_NAME, IDS_IMP_MAILONLY_MAIL};
    case IMPKIND_CONTACT: {
      std::vector<UINT> titles{IDS_IMP_CONTACT_NAME, IDS_IMP_CONTACT_INDEX, IDS_IMP_CONTACT_FAX, IDS_IMP_CONTACT_MAIL};
      if (withFavorite) titles.push_back(IDS_IMP_CONTACT_FAVORITE);
      return titles;
    }
    default:
      return {};
  }
}

std::vector<std::u16string> MyFaxRowTexts(const CAbifMyFaxData& record, int kind) {
  std::vector<std::u16string> texts{GetFieldText(record, &CAbifMyFaxData::szName),
                                    GetFieldText(record, &CAbifMyFaxData::szFaxNo)};
  if (kind == IMPKIND_PCFAX) {
    texts.push_back(GetFieldText(record, &CAbifMyFaxData::szCompany));
    texts.push_back(GetFieldText(record, &CAbifMyFaxData::szNote));
  }
  return texts;
}

std::vector<std::u16string> ContactRowTexts(const CAbifContactData& record, bool withFavorite) {
  std::vector<std::u16string> texts{
      GetFieldText(record, &CAbifContactData::szName), GetFieldText(record, &CAbifContactData::szIndexKey),
      GetFieldText(record, &CAbifContactData::szFaxNo), GetFieldText(record, &CAbifContactData::szMailAddress)};
  if (withFavorite) texts.push_back(record.byFavorite != 0 ? u"ON" : u"OFF");
  return texts;
}

INT RecordCountOfKind(const CAbifData& store, int kind) {
  if (IsMyFaxKind(kind)) return store.m_arrMyFax.GetSize();
  if (kind == IMPKIND_CONTACT) return store.m_arrContact.GetSize();
  return 0;
}

// `index` must be below RecordCountOfKind(). The kind must be a known one, since whatever is not a
// fax kind is read from the contacts.
std::vector<std::u16string> OneLineRowTexts(const CAbifData& store, int kind, INT index) {
  std::vector<std::u16string> texts = IsMyFaxKind(kind) ? MyFaxRowTexts(store.m_arrMyFax.GetAt(index), kind)
                                                        : ContactRowTexts(store.m_arrContact.GetAt(index), true);
  for (std::u16string& text : texts) text = LoadOneLineText(text);
  return texts;
}

SelectImages SetupSelectList(wxListCtrl& list, std::span<const UINT> titleIds, UINT rowIcon) {
  // Removes rows and columns, so the same list can be set up again for another kind.
  list.ClearAll();
  // The rows and the header draw from the same small image list here, so it holds the
  // row icon first and the two sort pictures after it.
  auto* images = new wxImageList(kImageSize, kImageSize, true);
  SelectImages indexes;
  // With a row icon the indexes are 0, 1 and 2; without one `row` stays -1 and the sort pictures
  // take 0 and 1.
  if (rowIcon != 0) indexes.row = images->Add(LoadSelectIcon(rowIcon));
  indexes.ascending = images->Add(LoadSelectIcon(IDI_SORT_ASCENDING));
  indexes.descending = images->Add(LoadSelectIcon(IDI_SORT_DESCENDING));
  // The list owns the image list from here on and deletes it, so it must not be deleted or shared
  // elsewhere.
  list.AssignImageList(images, wxIMAGE_LIST_SMALL);
  long column = 0;
  for (UINT id : titleIds) {
    list.InsertColumn(column++, qm::ui::ToWx(L10NString(id, L10NGetLangId())), wxLIST_FORMAT_LEFT, kColumnWidth);
  }
  return indexes;
}

wxCursor LoadSelectCursor(UINT id, wxStockCursor fallback) {
  if (const qm::res::Image* image = L10NResources().FindImage(qm::res::ResType::Cursor, id, L10NGetLangId())) {
    wxCursor cursor = qm::ui::LoadCursor(*image);
    if (cursor.IsOk()) return cursor;
  }
  return wxCursor(fallback);
}

long AppendSelectRow(wxListCtrl& list, const std::vector<std::u16string>& texts, int image, wxUIntPtr data) {
  const long row = list.InsertItem(list.GetItemCount(), texts.empty() ? wxString() : qm::ui::ToWx(texts[0]), image);
  for (std::size_t column = 1; column < texts.size(); ++column) {
    list.SetItem(row, static_cast<long>(column), qm::ui::ToWx(texts[column]));
  }
  // The pointer-sized setter keeps the full width of `data`, which sorting later uses as its key.
  list.SetItemPtrData(row, data);
  return row;
}

std::vector<std::u16string> GetRowTexts(const wxListCtrl& list, long row) {
  std::vector<std::u16string> texts;
  for (int column = 0; column < list.GetColumnCount(); ++column) {
    texts.push_back(qm::ui::FromWx(list.GetItemText(row, column)));
  }
  return texts;
}

// The indexes come in rising order and hold only until a row is deleted or the list is sorted.
std::vector<long> GetSelectedRows(const wxListCtrl& list) {
  std::vector<long> rows;
  for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
       row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    rows.push_back(row);
  }
  return rows;
}

void DeselectAllRows(wxListCtrl& list) {
  for (long row : GetSelectedRows(list)) list.SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

void SelectAndFocusRow(wxListCtrl& list, long row) {
  list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void SelectFocusedRow(wxListCtrl& list) {
  const long focused = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
  if (focused != -1) list.SetItemState(focused, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void MoveSelectedRows(wxListCtrl& from, wxListCtrl& to) {
  DeselectAllRows(to);
  // The count only bounds the loop; each round searches again from the top, because DeleteItem()
  // shifts the rows below. With rows 1 and 3 selected, row 1 moves first and the old row 3 is then
  // found as row 2.
  const std::size_t count = GetSelectedRows(from).size();
  for (std::size_t i = 0; i < count; ++i) {
    const long row = from.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row == -1) break;
    std::vector<std::u16string> texts = GetRowTexts(from, row);
    if (!texts.empty() && texts[0].size() > kMaxMovedText) texts[0].resize(kMaxMovedText);
    wxListItem item;
    item.SetId(row);
    item.SetMask(wxLIST_MASK_IMAGE);
    // Reads the image index of the row named by the item's id. The index is passed on unchanged,
    // so both lists need their pictures in the same order.
    from.GetItem(item);
    const long added = AppendSelectRow(to, texts, item.GetImage(), from.GetItemData(row));
    from.DeleteItem(row);
    SelectAndFocusRow(to, added);
  }
  // If a row of the source still has the focus it becomes the selection, so the next move can
  // start there.
  SelectFocusedRow(from);
}

// `state.ascending` holds the direction for this call and is flipped at the end for the next. On a
// fresh state, the first click on column 0 sorts ascending and leaves 0; the second sorts
// descending and leaves 1.
void SortSelectList(wxListCtrl& list, SelectSortState& state, int column, const SelectImages& images,
                    SelectCase caseRule) {
  if (column < 0 || column >= list.GetColumnCount()) return;
  if (column != state.column) {
    // Takes the sort picture off the previous column. The range check covers the first sort, when
    // the column is -1, and a list rebuilt with fewer columns.
    if (state.column >= 0 && state.column < list.GetColumnCount()) SetHeaderImage(list, state.column, -1);
    state.ascending = 1;
    state.column = column;
  }
  SetHeaderImage(list, column, state.ascending ? images.ascending : images.descending);
  SortContext context;
  context.ascending = state.ascending != 0;
  for (long row = 0; row < list.GetItemCount(); ++row) {
    // Folded once for each row instead of at every comparison.
    context.keys[list.GetItemData(row)] = CaseFolded(qm::ui::FromWx(list.GetItemText(row, column)), caseRule);
  }
  // Sorting here forgets the selection and the focus; the rows keep them, as a user expects.
  std::vector<wxUIntPtr> selected;
  // Remembered by item data, since the row indexes change with the sort.
  for (long row : GetSelectedRows(list)) selected.push_back(list.GetItemData(row));
  const long focusedRow = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
  const wxUIntPtr focused = focusedRow != -1 ? list.GetItemData(focusedRow) : 0;
  list.SortItems(&CompareRows, reinterpret_cast<wxIntPtr>(&context));
  for (long row = 0; row < list.GetItemCount(); ++row) {
    const wxUIntPtr data = list.GetItemData(row);
    if (focusedRow != -1 && data == focused) list.SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    if (std::find(selected.begin(), selected.end(), data) != selected.end()) {
      list.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
  }
  state.ascending = state.ascending ? 0 : 1;
}
