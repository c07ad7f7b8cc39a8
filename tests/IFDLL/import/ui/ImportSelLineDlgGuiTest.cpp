/*
 * Exercises the dialog that moves records between a source list and an import list. The fixture
 * holds a small store of fax records and points the dialog at it; kind, limit, flags and
 * preselection must be set before InitDialog or DoModal, as the lists are built then. Tests either
 * inspect the lists after InitDialog or queue input with WhenModal that acts while DoModal runs.
 * Results are read from three places: the output store in display order, its count, and the
 * selection flags, which stay in store order. Sort arrows are compared as pictures with the
 * library's own icons.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <string>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/L10N.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/core/RecordFields.h"
#include "IFDLL/import/ImportTypes.h"
#include "IFDLL/import/ui/ImportSelLineDlg.h"
#include "IFDLL/resources/ImportResource.h"
#include "Tolvexa.h"
#include "platform/ui/wx/WxText.h"
#include "support/DialogInput.h"
#include "support/ExpectMessage.h"
#include "support/LibraryHelpFile.h"
#include "support/ListInput.h"
#include "support/RecordingHelp.h"

namespace {

using namespace qm::ui;
using namespace qmtest;
using namespace selecttest;
using Names = std::vector<std::string>;

// Holds bare pointers, so the texts must outlive the row. Company and note may be left out and are
// then empty.
struct FaxRow {
  const char16_t* name;
  const char16_t* fax;
  const char16_t* company = u"";
  const char16_t* note = u"";
};

// Builds a store with the records in the given order. Record numbers start at 7, so the first row
// gets 7 and the second 8; a number that was replaced by a list position would be noticed.
CAbifData MakeFaxStore(const std::vector<FaxRow>& rows) {
  CAbifData store;
  // Lifts the store's own limit, as one test needs 502 source records while an output store stops
  // at 500.
  store.m_arrMyFax.SetLimit(-1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    CAbifMyFaxData record{};
    record.wNo = static_cast<uint16_t>(i + 7);
    SetFieldText(record, &CAbifMyFaxData::szName, rows[i].name);
    SetFieldText(record, &CAbifMyFaxData::szFaxNo, rows[i].fax);
    SetFieldText(record, &CAbifMyFaxData::szCompany, rows[i].company);
    SetFieldText(record, &CAbifMyFaxData::szNote, rows[i].note);
    store.m_arrMyFax.Add(record);
  }
  return store;
}

// Four PC-Fax records in store order; sorted by name they are alpha, bravo, Charlie, Delta.
const std::vector<FaxRow> kFour = {
    {u"Delta", u"400", u"D Ltd", u"line1\r\nline2"}, {u"alpha", u"300"}, {u"Charlie", u"100"}, {u"bravo", u"200"}};

class ImportSelLineDlgTest : public ::testing::Test {
 protected:
  // Selects English, which the expected titles and messages are written in.
  void SetUp() override { Abif_Initialize(1033); }

  // Sets the dialog up as the result page does.
  void Prepare(CImportSelLineDlg& dialog, int kind, int limit, std::vector<int> select, int flags = 0) {
    // The dialog gets a pointer to the fixture's store, not a copy, so a test that replaces the
    // store's contents does so before the dialog opens.
    dialog.m_nKind = kind;
    dialog.m_pSource = &m_store;
    dialog.m_nLimit = limit;
    dialog.m_nFlags = flags;
    // One flag per record in store order, not in display order: {1, 0, 1, 0} chooses Delta and
    // Charlie. An empty vector means the caller has no earlier selection.
    dialog.m_arrSelect = std::move(select);
  }
  wxListCtrl& Source(CImportSelLineDlg& dialog) { return *dialog.FindControl<wxListCtrl>(IDC_IMP_SOURCE_LIST); }
  wxListCtrl& Import(CImportSelLineDlg& dialog) { return *dialog.FindControl<wxListCtrl>(IDC_IMP_IMPORT_LIST); }
  bool Enabled(CImportSelLineDlg& dialog, UINT id) { return dialog.GetDlgItem(id)->IsEnabled(); }

  // Each test gets a fresh fixture object and with it a fresh store, so changes made by one test
  // don't reach the next.
  CAbifData m_store = MakeFaxStore(kFour);
  ScopedHelpFile m_help;
};

// A sort arrow as the library's resources hold it, as a list's image list shows it.
wxImage SortArrow(UINT id) {
  // The icon is looked up for the current language. If it isn't found, an invalid image is
  // returned, which ExpectDistinctArrows reports before pictures are compared.
  const qm::res::Image* image = L10NResources().FindImage(qm::res::ResType::Icon, id, L10NGetLangId());
  return image ? ListPicture(*image) : wxImage();
}

// The two arrows exist and can be told apart, so that a header showing one is known to
// show that one.
void ExpectDistinctArrows() {
  // Without this check, two equal or missing icons would make the later picture comparisons
  // meaningless. A failed ASSERT here leaves only this helper; the calling test goes on, but is
  // marked as failed.
  const wxImage ascending = SortArrow(IDI_SORT_ASCENDING);
  const wxImage descending = SortArrow(IDI_SORT_DESCENDING);
  ASSERT_TRUE(ascending.IsOk());
  ASSERT_TRUE(descending.IsOk());
  ASSERT_FALSE(SamePicture(ascending, descending));
}

// Reads the fax array of the output store in its stored order, so comparing the result checks both
// which records were chosen and their order.
std::vector<std::string> OutNames(const CImportSelLineDlg& dialog) {
  std::vector<std::string> names;
  for (INT i = 0; i < dialog.m_dataOut.m_arrMyFax.GetSize(); ++i) {
    names.push_back(ToWx(GetFieldText(dialog.m_dataOut.m_arrMyFax.GetAt(i), &CAbifMyFaxData::szName)).utf8_string());
  }
  return names;
}

TEST_F(ImportSelLineDlgTest, TemplateAndColumnsFollowTheKind) {
  CAbifData contacts;
  CAbifContactData contact{};
  SetFieldText(contact, &CAbifContactData::szName, u"Eve");
  SetFieldText(contact, &CAbifContactData::szIndexKey, u"E");
  SetFieldText(contact, &CAbifContactData::szFaxNo, u"555");
  SetFieldText(contact, &CAbifContactData::szMailAddress, u"eve@example.com");
  contact.byFavorite = 1;
  contacts.m_arrContact.Add(contact);
  // The second contact reuses the first record and changes only favourite and name. One contact of
  // each state is enough to see both ON and OFF.
  contact.byFavorite = 0;
  SetFieldText(contact, &CAbifContactData::szName, u"Finn");
  contacts.m_arrContact.Add(contact);

  // The last column is listed in the sorted row order, not the store's. For plain fax the names
  // run alpha, bravo, Charlie, Delta, which gives 300, 200, 100, 400. For PC-Fax only Delta has a
  // note, and its line break must show as a single space.
  const struct {
    int kind;
    CAbifData* store;
    Names titles;
    Names lastColumn;
    bool rowIcon;
  } cases[] = {
      {IMPKIND_FAX, &m_store, {"Name", "Fax Number"}, {"300", "200", "100", "400"}, false},
      {IMPKIND_PCFAX, &m_store, {"Name", "Fax Number", "Company Name", "Note"}, {"", "", "", "line1 line2"}, true},
      {IMPKIND_CONTACT,
       &contacts,
       {"Name", "Index Key", "Fax Number", "Email Address", "Favorite"},
       {"ON", "OFF"},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    CImportSelLineDlg dialog;
    ASSERT_TRUE(dialog.IsBuilt());
    EXPECT_EQ(dialog.GetTitle(), "Select Data to Import");
    EXPECT_EQ(dialog.GetDlgItemText(IDC_IMP_ADD), u"&Add >>");
    EXPECT_EQ(dialog.GetDlgItemText(IDC_IMP_DELETE), u"<< &Delete");
    dialog.m_nKind = c.kind;
    dialog.m_pSource = c.store;
    dialog.m_nLimit = 10;
    dialog.InitDialog();
    EXPECT_EQ(ColumnTitles(Source(dialog)), c.titles);
    EXPECT_EQ(ColumnTitles(Import(dialog)), c.titles);
    // The last column index is the number of titles minus one: 1 for fax, 3 for PC-Fax, 4 for
    // contacts.
    EXPECT_EQ(ColumnTexts(Source(dialog), static_cast<int>(c.titles.size()) - 1), c.lastColumn);
    wxListItem item;
    item.SetId(0);
    item.SetMask(wxLIST_MASK_IMAGE);
    Source(dialog).GetItem(item);
    // An image index below zero means the row has no icon, which is expected for the plain fax
    // kind only.
    EXPECT_EQ(item.GetImage() >= 0, c.rowIcon);
    EXPECT_EQ(Import(dialog).GetItemCount(), 0);
    // No selection flags from the caller: one per record, none chosen.
    EXPECT_EQ(dialog.m_arrSelect.size(), static_cast<std::size_t>(Source(dialog).GetItemCount()));
  }
}

TEST_F(ImportSelLineDlgTest, OpensWithTheLastSelectionSortedByName) {
  CImportSelLineDlg dialog;
  // The flags choose Delta and Charlie by their store positions 0 and 2. Both lists must then show
  // their shares sorted by name without regard to case.
  Prepare(dialog, IMPKIND_PCFAX, 10, {1, 0, 1, 0});
  dialog.InitDialog();
  EXPECT_EQ(ColumnTexts(Source(dialog)), (Names{"alpha", "bravo"}));
  EXPECT_EQ(ColumnTexts(Import(dialog)), (Names{"Charlie", "Delta"}));
  // Name carries the ascending arrow; the other columns none.
  const std::vector<int> images = HeaderImages(Source(dialog));
  ASSERT_EQ(images.size(), 4u);
  EXPECT_GE(images[0], 0);
  EXPECT_EQ(images[1], -1);
  ExpectDistinctArrows();
  EXPECT_TRUE(SamePicture(HeaderPicture(Source(dialog), 0), SortArrow(IDI_SORT_ASCENDING)));
  // Add and Delete depend on a selection in their own list. Nothing is selected on opening, so
  // both start disabled, and selecting bravo enables Add.
  EXPECT_FALSE(Enabled(dialog, IDC_IMP_ADD));
  EXPECT_FALSE(Enabled(dialog, IDC_IMP_DELETE));
  SelectByName(Source(dialog), {"bravo"});
  EXPECT_TRUE(Enabled(dialog, IDC_IMP_ADD));
}

TEST_F(ImportSelLineDlgTest, AddAndDeleteMoveTheSelectedRowsToTheEnd) {
  CImportSelLineDlg dialog;
  // Only Charlie starts in the import list. Sorted by name it would stand between alpha and Delta,
  // so finding it first shows that added rows are appended and not sorted in.
  Prepare(dialog, IMPKIND_PCFAX, 10, {0, 0, 1, 0});
  dialog.InitDialog();
  SelectByName(Source(dialog), {"alpha", "Delta"});
  Press(dialog, IDC_IMP_ADD);
  EXPECT_EQ(ColumnTexts(Import(dialog)), (Names{"Charlie", "alpha", "Delta"}));
  // Moved rows arrive selected, which is also why Delete is enabled below without another click.
  EXPECT_EQ(SelectedNames(Import(dialog)), (Names{"alpha", "Delta"}));
  EXPECT_EQ(ColumnTexts(Source(dialog)), (Names{"bravo"}));
  // The moved rows keep their other columns.
  EXPECT_EQ(ColumnTexts(Import(dialog), 3), (Names{"", "", "line1 line2"}));
  EXPECT_TRUE(Enabled(dialog, IDC_IMP_DELETE));

  SelectByName(Import(dialog), {"Charlie"});
  Press(dialog, IDC_IMP_DELETE);
  EXPECT_EQ(ColumnTexts(Source(dialog)), (Names{"bravo", "Charlie"}));
  EXPECT_EQ(ColumnTexts(Import(dialog)), (Names{"alpha", "Delta"}));
}

TEST_F(ImportSelLineDlgTest, SelectAllFlagPreselectsAndTheLimitGuardsAdd) {
  const struct {
    int limit;
    bool refused;
  } cases[] = {{4, false}, {3, true}};
  // All four records are preselected. A limit of 4 takes them exactly; a limit of 3 refuses the
  // whole step and moves none of them, instead of taking the first three.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    CImportSelLineDlg dialog;
    Prepare(dialog, IMPKIND_PCFAX, c.limit, {}, IMPFLAG_SELECT_ALL);
    dialog.InitDialog();
    EXPECT_EQ(SelectedNames(Source(dialog)).size(), 4u);
    EXPECT_TRUE(Enabled(dialog, IDC_IMP_ADD));
    SeenMessage seen;
    if (c.refused) {
      // The hook answers the warning with OK and copies its text and caption. It also fails the
      // test if no message appears.
      wxTEST_DIALOG(Press(dialog, IDC_IMP_ADD), ExpectMessage(wxID_OK, &seen));
      EXPECT_EQ(seen.message, "The maximum number of items you can import is 3.");
      EXPECT_EQ(seen.caption, "Warning");
      EXPECT_EQ(Import(dialog).GetItemCount(), 0);
      EXPECT_EQ(Source(dialog).GetItemCount(), 4);
    } else {
      Press(dialog, IDC_IMP_ADD);
      EXPECT_EQ(Import(dialog).GetItemCount(), 4);
      EXPECT_EQ(Source(dialog).GetItemCount(), 0);
    }
  }
}

TEST_F(ImportSelLineDlgTest, LimitZeroRefusesAddAndReturnsAnEmptyChoice) {
  CImportSelLineDlg dialog;
  // Flag 1 stands for alpha, so the import list opens with one row although the limit is 0. The
  // preselection isn't cut down to the limit; Add and OK are the places that refuse.
  Prepare(dialog, IMPKIND_PCFAX, 0, {0, 1, 0, 0});
  WhenModal(dialog, [&] {
    SelectByName(Source(dialog), {"bravo"});
    SeenMessage seen;
    wxTEST_DIALOG(Press(dialog, IDC_IMP_ADD), ExpectMessage(wxID_OK, &seen));
    EXPECT_EQ(seen.message, "The maximum number of items you can import is 0.");
    // The preselected row is more than the limit: OK refuses and the dialog stays.
    wxTEST_DIALOG(Press(dialog, IDOK), ExpectMessage(wxID_OK, &seen));
    EXPECT_TRUE(dialog.IsModal());
    // Once alpha is moved back the import list is empty, which is within the limit, so the next OK
    // closes the dialog.
    SelectByName(Import(dialog), {"alpha"});
    Press(dialog, IDC_IMP_DELETE);
    Press(dialog, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_nOutCount, 0);
  EXPECT_EQ(dialog.m_dataOut.m_arrMyFax.GetSize(), 0);
  // Accepting an empty choice resets alpha's flag but keeps one flag for each of the four records.
  EXPECT_EQ(dialog.m_arrSelect, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(ImportSelLineDlgTest, OkFollowsTheDisplayOrderAfterSortingDescending) {
  CImportSelLineDlg dialog;
  // The import list holds Delta (400), alpha (300) and bravo (200). Sorted by fax number in
  // descending order they go out as Delta, alpha, bravo.
  Prepare(dialog, IMPKIND_PCFAX, 10, {1, 1, 0, 1});
  // Header images are taken while the dialog is open and compared after it has closed.
  std::vector<int> faxImages;
  wxImage ascendingArrow, descendingArrow;
  WhenModal(dialog, [&] {
    // The list opens sorted by name, so the first click on another column starts ascending and
    // only the second one turns it round.
    ClickColumn(Import(dialog), 1);  // Fax Number ascending
    ascendingArrow = HeaderPicture(Import(dialog), 1);
    ClickColumn(Import(dialog), 1);  // and descending
    faxImages = HeaderImages(Import(dialog));
    descendingArrow = HeaderPicture(Import(dialog), 1);
    Press(dialog, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(faxImages.size(), 4u);
  EXPECT_EQ(faxImages[0], -1);
  EXPECT_GE(faxImages[1], 0);
  ExpectDistinctArrows();
  EXPECT_TRUE(SamePicture(ascendingArrow, SortArrow(IDI_SORT_ASCENDING)));
  EXPECT_TRUE(SamePicture(descendingArrow, SortArrow(IDI_SORT_DESCENDING)));
  EXPECT_EQ(OutNames(dialog), (Names{"Delta", "alpha", "bravo"}));
  EXPECT_EQ(dialog.m_nOutCount, 3);
  // The flags keep the store's order whatever the lists were sorted by, so they can be used as the
  // next preselection.
  EXPECT_EQ(dialog.m_arrSelect, (std::vector<int>{1, 1, 0, 1}));
  // Records go out unchanged, numbers included.
  EXPECT_EQ(dialog.m_dataOut.m_arrMyFax.GetAt(0).wNo, 7);
}

TEST_F(ImportSelLineDlgTest, SortTogglesOnTheSameColumnAndRestartsAscendingOnAnother) {
  CImportSelLineDlg dialog;
  Prepare(dialog, IMPKIND_PCFAX, 10, {});
  dialog.InitDialog();
  wxListCtrl& list = Source(dialog);
  ExpectDistinctArrows();
  // The image index of the ascending arrow is remembered, so that the same index can be expected
  // on another column later.
  const int ascending = HeaderImages(list)[0];
  EXPECT_TRUE(SamePicture(HeaderPicture(list, 0), SortArrow(IDI_SORT_ASCENDING)));
  ClickColumn(list, 0);  // second click on the sorted column: descending
  EXPECT_EQ(ColumnTexts(list), (Names{"Delta", "Charlie", "bravo", "alpha"}));
  const int descending = HeaderImages(list)[0];
  EXPECT_NE(descending, ascending);
  EXPECT_TRUE(SamePicture(HeaderPicture(list, 0), SortArrow(IDI_SORT_DESCENDING)));
  // Leaving the name column in descending order and clicking another must not carry the direction
  // over. The arrow moves along with it: name goes back to -1 and fax number gets the ascending
  // image.
  ClickColumn(list, 1);
  EXPECT_EQ(ColumnTexts(list, 1), (Names{"100", "200", "300", "400"}));
  EXPECT_EQ(HeaderImages(list), (std::vector<int>{-1, ascending, -1, -1}));
  EXPECT_TRUE(SamePicture(HeaderPicture(list, 1), SortArrow(IDI_SORT_ASCENDING)));
  ClickColumn(list, 0);
  EXPECT_EQ(ColumnTexts(list), (Names{"alpha", "bravo", "Charlie", "Delta"}));
}

TEST_F(ImportSelLineDlgTest, OutputStoreKeepsItsOwnLimit) {
  std::vector<FaxRow> many;
  std::vector<std::u16string> names;
  // The names repeat from n0 to n9, so the many equal names also show that records aren't merged
  // by name.
  for (int i = 0; i < 502; ++i) names.push_back(u"n" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)));
  // Pointers are taken only after the name vector is complete. Short strings keep their characters
  // inside the object, so a later growth of the vector would leave the pointers dangling.
  for (const auto& name : names) many.push_back({name.c_str(), u"1"});
  m_store = MakeFaxStore(many);
  CImportSelLineDlg dialog;
  // The dialog's limit of 1000 is far above the 502 chosen records, so it can't be the cause of
  // the 500 that come out.
  Prepare(dialog, IMPKIND_FAX, 1000, std::vector<int>(502, 1));
  WhenModal(dialog, [&] { Press(dialog, IDOK); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_nOutCount, 500);
  EXPECT_EQ(dialog.m_dataOut.m_arrMyFax.GetSize(), 500);
  // The two records that didn't fit still count as chosen; the flags follow the import list and
  // not the output store.
  EXPECT_EQ(dialog.m_arrSelect, std::vector<int>(502, 1));
}

TEST_F(ImportSelLineDlgTest, CancelKeepsTheCallersSelection) {
  CImportSelLineDlg dialog;
  Prepare(dialog, IMPKIND_PCFAX, 10, {1, 0, 0, 0});
  WhenModal(dialog, [&] {
    SelectByName(Source(dialog), {"bravo"});
    // Bravo is moved on screen before cancelling, so unchanged flags show that the move was not
    // handed back.
    Press(dialog, IDC_IMP_ADD);
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.m_arrSelect, (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(dialog.m_nOutCount, 0);
}

TEST_F(ImportSelLineDlgTest, DoubleClickMovesTowardsTheOtherList) {
  CImportSelLineDlg dialog;
  Prepare(dialog, IMPKIND_PCFAX, 10, {1, 0, 0, 0});
  WhenModal(dialog, [&] {
    SelectByName(Source(dialog), {"bravo"});
    // The pointer is placed before each double-click, because the place it points at decides what
    // the click does.
    ASSERT_TRUE(PointAt(&Source(dialog), dialog));
    SendMouse(*RowsWindow(Source(dialog)), wxEVT_LEFT_DCLICK);
    EXPECT_EQ(ColumnTexts(Import(dialog)), (Names{"Delta", "bravo"}));
    SelectByName(Import(dialog), {"Delta"});
    ASSERT_TRUE(PointAt(&Import(dialog), dialog));
    SendMouse(*RowsWindow(Import(dialog)), wxEVT_LEFT_DCLICK);
    EXPECT_EQ(ColumnTexts(Import(dialog)), (Names{"bravo"}));
    // Outside both lists a double-click does nothing.
    SelectByName(Source(dialog), {"alpha"});
    ASSERT_TRUE(PointAt(dialog.GetDlgItem(IDC_IMP_SOURCE_LABEL), dialog));
    SendMouse(dialog, wxEVT_LEFT_DCLICK);
    EXPECT_EQ(ColumnTexts(Import(dialog)), (Names{"bravo"}));
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ImportSelLineDlgTest, DragAndDropBetweenTheLists) {
  // Each case opens with Delta in the import list and drags from one list to the other, back to
  // the same list, or outside. A target of 0 is turned into a null window for PointAt.
  const struct {
    const char* what;
    UINT from;
    UINT to;  // 0: outside the dialog
    Names importAfter;
  } cases[] = {
      {"source to import adds", IDC_IMP_SOURCE_LIST, IDC_IMP_IMPORT_LIST, {"Delta", "bravo"}},
      {"import to source deletes", IDC_IMP_IMPORT_LIST, IDC_IMP_SOURCE_LIST, {}},
      {"back onto the same list changes nothing", IDC_IMP_SOURCE_LIST, IDC_IMP_SOURCE_LIST, {"Delta"}},
      {"outside both lists changes nothing", IDC_IMP_IMPORT_LIST, 0, {"Delta"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CImportSelLineDlg dialog;
    Prepare(dialog, IMPKIND_PCFAX, 10, {1, 0, 0, 0});
    WhenModal(dialog, [&] {
      auto* from = dialog.FindControl<wxListCtrl>(c.from);
      // Both lists have a selection whatever the direction, so a drop that took its rows from the
      // wrong list would change the result.
      SelectByName(Source(dialog), {"bravo"});
      SelectByName(Import(dialog), {"Delta"});
      ASSERT_TRUE(PointAt(from, dialog));
      SendBeginDrag(*from);
      // The dialog captures the mouse for the length of a drag. That is why motion and release are
      // sent to the dialog and not to the list below the pointer, and why the capture must be gone
      // after the release.
      EXPECT_EQ(wxWindow::GetCapture(), &dialog);
      ASSERT_TRUE(PointAt(c.to ? dialog.GetDlgItem(c.to) : nullptr, dialog));
      SendMouse(dialog, wxEVT_MOTION);
      SendMouse(dialog, wxEVT_LEFT_UP);
      EXPECT_EQ(wxWindow::GetCapture(), nullptr);
      EXPECT_EQ(ColumnTexts(Import(dialog)), c.importAfter);
      Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
}

TEST_F(ImportSelLineDlgTest, DragCursorShowsWhereADropLands) {
  CImportSelLineDlg dialog;
  Prepare(dialog, IMPKIND_PCFAX, 10, {1, 0, 0, 0});
  WhenModal(dialog, [&] {
    SelectByName(Source(dialog), {"bravo"});
    ASSERT_TRUE(PointAt(&Source(dialog), dialog));
    SendBeginDrag(Source(dialog));
    SendMouse(dialog, wxEVT_MOTION);
    // The cursor is sampled after a motion event at each place, since it is chosen while the
    // pointer moves. Both lists must give the same cursor, even the one the drag came from, and
    // the area outside must give a different one.
    const wxCursor overSource = dialog.GetCursor();
    ASSERT_TRUE(PointAt(&Import(dialog), dialog));
    SendMouse(dialog, wxEVT_MOTION);
    const wxCursor overImport = dialog.GetCursor();
    ASSERT_TRUE(PointAt(nullptr, dialog));
    SendMouse(dialog, wxEVT_MOTION);
    const wxCursor outside = dialog.GetCursor();
    EXPECT_TRUE(overSource.IsOk());
    EXPECT_TRUE(overSource.IsSameAs(overImport));
    EXPECT_FALSE(outside.IsSameAs(overImport));
    // Ends the drag first, so that Cancel is pressed without a captured mouse.
    PressKey(dialog, WXK_ESCAPE);
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ImportSelLineDlgTest, EscapeCancelsOnlyADrag) {
  CImportSelLineDlg dialog;
  Prepare(dialog, IMPKIND_PCFAX, 10, {1, 0, 0, 0});
  bool openAfterEscape = false;
  WhenModal(dialog, [&] {
    SelectByName(Source(dialog), {"bravo"});
    ASSERT_TRUE(PointAt(&Source(dialog), dialog));
    SendBeginDrag(Source(dialog));
    ASSERT_EQ(wxWindow::GetCapture(), &dialog);
    PressKey(dialog, WXK_ESCAPE);
    // The state is stored here and checked after DoModal, because the second Escape closes the
    // dialog and its result alone couldn't tell which of the two did it.
    openAfterEscape = dialog.IsModal();
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    // The release after a cancelled drag drops nothing.
    ASSERT_TRUE(PointAt(&Import(dialog), dialog));
    SendMouse(dialog, wxEVT_LEFT_UP);
    EXPECT_EQ(ColumnTexts(Import(dialog)), (Names{"Delta"}));
    // Without a drag, Escape cancels the dialog.
    PressKey(dialog, WXK_ESCAPE);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(openAfterEscape);
}

TEST_F(ImportSelLineDlgTest, HelpOpensTheSelectionContextUnlessThereIsNoHelpFile) {
  qmtest::RecordingHelpViewer viewer;
  // The first pass has no help file, so the button must be disabled and nothing is pressed. The
  // second pass presses it once. The viewer lives across both passes and must therefore hold
  // exactly one context.
  for (const std::u16string& file : {std::u16string(CQVADBKIFApp::kNoHelpFile), std::u16string(u"/opt/help/Q.chm")}) {
    // The path is set before the dialog is made and initialised, since the state of the Help
    // button is decided by then.
    GetLibraryApp().SetHelpFilePath(file);
    CImportSelLineDlg dialog;
    Prepare(dialog, IMPKIND_PCFAX, 10, {});
    dialog.InitDialog();
    EXPECT_EQ(Enabled(dialog, IDC_IMP_HELP), file != CQVADBKIFApp::kNoHelpFile);
    if (Enabled(dialog, IDC_IMP_HELP)) Press(dialog, IDC_IMP_HELP);
  }
  EXPECT_EQ(viewer.Contexts(), (std::vector<DWORD>{100003}));
}

}  // namespace
