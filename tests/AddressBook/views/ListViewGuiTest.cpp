// The record list of the real program on the simulator's sample book: the rows of each
// node with the configured columns, the fixed first columns, sorting both ways, the
// type-ahead, the search bar, the notice over an unavailable machine book, the status
// text, the context menus and the colour of changed records.
#include <gtest/gtest.h>
#include <wx/headerctrl.h>

#include <algorithm>

#include "AddressBook/resources/Resource.h"
#include "AddressBook/views/QmtListHeader.h"
#include "AddressBook/views/rules/ListSort.h"
#include "ProgramFixture.h"
#include "platform/ui/wx/CommandIds.h"
#include "support/DocAccess.h"
#include "support/ManualClock.h"
#include "support/Screenshot.h"

namespace {

using namespace viewgui;
using qm::ui::ToWxCommandId;

// Adds to the program fixture what the list tests share: a layout with every column, the status
// text, and header notices sent without a mouse.
class ListViewTest : public ProgramTest {
 protected:
  // Shows every column: the default ones, then 6 to 15.
  void ShowAllColumns() {
    // Position and column id part ways after the fifth column: position 5 holds column 16 and
    // position 7 holds column 5. Tests using this layout have to convert between the two.
    qmtest::DocAccess(Doc()).VisibleColumns() = {0, 1, 2, 3, 4, 16, 17, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // The column layout was written straight into the document, so the list has to rebuild its
    // columns before the new ones can be used.
    List().BuildColumns();
    Pump();
  }
  std::string StatusText() const { return Frame().GetStatusBar()->GetStatusText(0).utf8_string(); }
  // Sends a header notice of `type` for the column at `index`, as a drag or click does;
  // whether the header may carry on.
  bool SendHeader(wxEventType type, int index, int newPosition = 0) {
    // The event is handled before ProcessEvent returns, so the handler's answer can be read at
    // once. A header event starts out allowed and turns to not allowed only through a veto; true
    // therefore also comes back when no handler objects.
    wxHeaderCtrlEvent event(type, List().Header()->GetId());
    event.SetEventObject(List().Header());
    event.SetColumn(index);
    // The new position matters for the end of a move only; for other notices the default 0 is just
    // a filler.
    event.SetNewOrder(static_cast<unsigned int>(newPosition));
    // This only notifies. No real drag takes place, so the header does not move the column by
    // itself, and a test that needs the new order has to set it afterwards.
    List().Header()->GetEventHandler()->ProcessEvent(event);
    return event.IsAllowed();
  }
};

TEST_F(ListViewTest, EachNodeListsItsRecordsWithItsHeaders) {
  StartOnMachine();
  // Comes before the table because these entries are part of its counts: 36 contacts, 2 servers
  // and 3 PC-Fax entries make the 41 of the top node, and 2 + 2 + 1 groups make its 5.
  AddPcFaxEntries(3, {{u"Clients", {1, 2}}});
  const struct {
    NodeKind node;
    std::string name;
    std::size_t contacts, faxGroups, emailGroups, servers, pcFax, pcFaxGroups;
    std::string idTitle, infoTitle;
    std::string status;
  } cases[] = {
      {NODE_ADDRESS_BOOKS, "AddressBooks", 36, 2, 2, 2, 3, 1, "ID", "Register / Group Information",
       "Entry Data: 41, Group Data: 5"},
      {NODE_MACHINE, "Machine", 36, 2, 2, 2, 0, 0, "ID", "Register / Group Information",
       "Entry Data: 38, Group Data: 4"},
      {NODE_CONTACT, "Contact", 36, 0, 0, 0, 0, 0, "ID", "Fax Number / Email Address",
       "Entry Data: 36, Group Data: 0"},
      {NODE_GROUP, "Group", 0, 2, 2, 0, 0, 0, "Group ID", "Register / Group Information",
       "Entry Data: 0, Group Data: 4"},
      {NODE_FAX, "Fax", 0, 2, 0, 0, 0, 0, "Group ID", "Register / Group Information",
       "Entry Data: 0, Group Data: 2"},
      {NODE_EMAIL, "Email", 0, 0, 2, 0, 0, 0, "Group ID", "Register / Group Information",
       "Entry Data: 0, Group Data: 2"},
      {NODE_SERVER, "Server", 0, 0, 0, 2, 0, 0, "Address ID", "Server Name / IP Address", "Entry Data: 2"},
      {NODE_PCFAX, "PcFax", 0, 0, 0, 0, 3, 1, "ID", "Fax Number",
       "Entry Data: 3, Group Data: 1, QAD File Name " +
           (Doc().GetPcFaxFileName().empty() ? std::string("New") : qm::Utf16ToUtf8(Doc().GetPcFaxFileName()))},
  };
  // Only the third and fifth titles change with the node. The server node's status text has no
  // group part, and the PC-Fax node's ends with the file name, or "New" while there is none.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelectNode(c.node);
    const std::vector<ItemKey> keys = Keys();
    // Masking off the low 16 bits drops the id and leaves the kind: 0x30004 becomes 0x30000.
    // Counting each kind separately also catches rows of a kind that the node must not list, which
    // a total could hide.
    const auto count = [&](DWORD kindValue) {
      return static_cast<std::size_t>(
          std::count_if(keys.begin(), keys.end(), [&](ItemKey key) { return (key & 0xFFFF0000) == kindValue; }));
    };
    EXPECT_EQ(count(KEY_CONTACT), c.contacts);
    EXPECT_EQ(count(KEY_FAXGROUP), c.faxGroups);
    EXPECT_EQ(count(KEY_EMAILGROUP), c.emailGroups);
    EXPECT_EQ(count(KEY_SERVER), c.servers);
    EXPECT_EQ(count(KEY_PCFAX), c.pcFax);
    EXPECT_EQ(count(KEY_PCFAXGROUP), c.pcFaxGroups);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Type", "Register / Group", c.idTitle, "Name", c.infoTitle,
                                                  "Index Key", "Favorite", "Updated On"}));
    EXPECT_EQ(StatusText(), c.status);
    EXPECT_FALSE(List().IsOverlayShown());
    EXPECT_TRUE(qmtest::SaveScreenshot(List(), "CQmtListView_" + c.name));
  }
}

// Cells are looked up by column id, not by position. The three leading spaces in the first two
// columns are part of the expected text. Server ids are padded to three digits ("001") while
// contact ids are not ("1"), and PC-Fax rows show no id at all.
TEST_F(ListViewTest, TheCellsShowTheRecordsOfEachKind) {
  StartOnMachine();
  AddPcFaxEntries(1, {{u"Clients", {1}}});
  SelectNode(NODE_ADDRESS_BOOKS);
  ShowAllColumns();
  const struct {
    ItemKey key;
    std::vector<std::pair<ColumnId, std::string>> cells;
    int image;
  } cases[] = {
      {0x30001,
       {{0, "   Contact"}, {1, ""}, {2, "1"}, {3, "Anderson, Claire"},
        {4, "0312-555-0141 / claire.anderson@northwind.example"}, {6, "0312-555-0141"}, {16, "ANDERSON"},
        {17, "OFF"}},
       2},
      {0x3000A, {{3, "Front Desk"}, {17, "ON"}}, 2},
      {0x40001,
       {{0, "   Server"}, {2, "001"}, {3, "Scans (Reception)"}, {4, "fileserver.office.lan"}, {8, "Computer (SMB)"},
        {10, "Scans"}, {13, "445"}},
       3},
      {0x40002,
       {{8, "Server (FTP)"}, {9, "192.168.10.20"}, {10, ""}, {11, "/incoming/scans"}, {12, "archive"}, {13, "21"}},
       3},
      {0x80001,
       {{0, "   PC Fax Address Book"}, {2, ""}, {3, "Customer 001"}, {4, "0600-555-0001"}, {14, "Northwind"},
        {15, "first line second line"}},
       4},
      {0x8000001, {{1, "   Group"}, {2, ""}, {3, "Clients"}, {4, "(1)"}}, 4},
  };
  // The image in the first column tells the kind: 2 for a contact, 3 for a server, 4 for the
  // PC-Fax book, entries and groups alike.
  for (const auto& c : cases) {
    const int row = RowOf(c.key);
    // A negative row counts as not found. The assertion ends the test here, so the cell checks
    // below do not run with such a row.
    ASSERT_GE(row, 0) << std::hex << c.key;
    for (const auto& [column, text] : c.cells) {
      EXPECT_EQ(qm::Utf16ToUtf8(List().GetCellText(row, column)), text) << std::hex << c.key << " column " << column;
    }
    EXPECT_EQ(List().RowCellImage(row, 0), c.image);
  }
  // The fax group shows the group mark; what the list control shows by position matches.
  const int group = RowOf(0x1000001);
  // The second argument picks the cell: the group mark 5 belongs to the second column, next to the
  // kind image in the first.
  EXPECT_EQ(List().RowCellImage(group, 1), 5);
  // The list control counts by position and GetCellText by column id. Both are 3 for the name, as
  // the first five columns stand in id order.
  EXPECT_EQ(qm::ui::FromWx(Rows().GetItemText(group, 3)), List().GetCellText(group, COLUMN_NAME));
  EXPECT_TRUE(qmtest::SaveScreenshot(List(), "CQmtListView_AllColumns"));
}

TEST_F(ListViewTest, EveryColumnSortsBothWaysAndShowsItsArrow) {
  StartOnMachine();
  AddPcFaxEntries(4, {{u"Clients", {1}}});
  SelectNode(NODE_ADDRESS_BOOKS);
  ShowAllColumns();
  CAdrData book;
  // One snapshot serves the whole test, since sorting changes the order of the rows and not the
  // records.
  ASSERT_TRUE(Doc().GetCurrentBook(book));
  for (int position = 0; position < static_cast<int>(COLUMN_COUNT); ++position) {
    // OnColumnClick takes a position while the sort context takes a column id, so the id is looked
    // up for each position.
    const ColumnId column = static_cast<ColumnId>(List().GetColumnIdAt(position));
    SCOPED_TRACE(column);
    std::vector<bool> directions;
    for (int click = 0; click < 2; ++click) {
      List().OnColumnClick(position);
      // After a click the flag holds the next click's direction.
      const bool ascending = !List().IsSortAscending();
      directions.push_back(ascending);
      const SortContext context{column, ascending, &book};
      const std::vector<ItemKey> keys = Keys();
      // Comparing each row with the one before it is enough to show that the whole list is in
      // order. Ties are allowed, hence at most zero: two rows with the same favorite state compare
      // as 0. Starting at 1 also makes a list of one row or none pass.
      for (std::size_t i = 1; i < keys.size(); ++i) {
        EXPECT_LE(CompareItems(keys[i - 1], keys[i], &context), 0) << "rows " << i - 1 << ", " << i;
      }
      const bool fixed = column == COLUMN_TYPE || column == COLUMN_REGISTER_GROUP;
      // The first two columns keep their own header image, whose number equals the column id, so
      // they never show an arrow. The others show 2 for ascending and 3 for descending.
      EXPECT_EQ(List().GetHeaderImage(position), fixed ? column : (ascending ? 2 : 3));
      EXPECT_EQ(List().GetSortColumnId(), column);
    }
    // The second click on the same column has to reverse the first, whichever way that went.
    EXPECT_NE(directions[0], directions[1]);
    // Position 0 is left out because nothing here has set the sort before its first click, which
    // may be a repeat on the current column. Each later position follows a different column that
    // was left descending, so ascending shows that the direction is not carried over.
    if (position != 0) {
      EXPECT_TRUE(directions[0]) << "a new column sorts ascending first";
    }
  }
  // Name ascending, then ID: the arrow moves and ID sorts ascending by number.
  const int name = List().HeaderIndexFromColumnId(COLUMN_NAME);
  const int id = List().HeaderIndexFromColumnId(COLUMN_ID);
  List().OnColumnClick(name);
  List().OnColumnClick(id);
  // -1 means no image: only the column sorted by keeps an arrow.
  EXPECT_EQ(List().GetHeaderImage(name), -1);
  EXPECT_EQ(List().GetHeaderImage(id), 2);
  const std::vector<ItemKey> keys = Keys();
  // PC-Fax rows have no number and come first.
  EXPECT_TRUE(KeyKind(keys.front()) == ADRKIND_PCFAX || KeyKind(keys.front()) == ADRKIND_PCFAXGROUP);
}

TEST_F(ListViewTest, SortCommandsSortAsAClickAndAreEnabledForShownColumns) {
  StartOnMachine();
  SelectNode(NODE_CONTACT);
  // The command id is translated to the id wxWidgets uses, and the event goes to the frame, the
  // way a menu choice arrives.
  wxCommandEvent sortByName(wxEVT_MENU, ToWxCommandId(ID_VIEW_SORT_NAME));
  Frame().ProcessWindowEvent(sortByName);
  EXPECT_EQ(List().GetSortColumnId(), COLUMN_NAME);
  EXPECT_EQ(Column(COLUMN_NAME).front(), "Anderson, Claire");
  // The same command again reverses the order, as a second header click does: the name that was
  // first is now last.
  Frame().ProcessWindowEvent(sortByName);
  EXPECT_EQ(Column(COLUMN_NAME).back(), "Anderson, Claire");

  // An update event carries the answer back. The handler sets the enabled and checked state in the
  // event, and the test reads both after processing. The name command is checked because the list
  // was just sorted by it.
  wxUpdateUIEvent name(ToWxCommandId(ID_VIEW_SORT_NAME));
  Frame().ProcessWindowEvent(name);
  EXPECT_TRUE(name.GetEnabled());
  EXPECT_TRUE(name.GetChecked());
  // The company column is not among the default columns of this node, so its command can be
  // neither chosen nor checked.
  wxUpdateUIEvent company(ToWxCommandId(ID_VIEW_SORT_COMPANY));
  Frame().ProcessWindowEvent(company);
  EXPECT_FALSE(company.GetEnabled());
  EXPECT_FALSE(company.GetChecked());
}

TEST_F(ListViewTest, TheFirstTwoColumnsStayFirstAndOtherMovesAreKept) {
  StartOnMachine();
  // Both directions are refused: columns 0 and 1 may not leave their places, and columns 4 and 5
  // may not move into position 1 or 0. For a fixed column even the start of a drag is vetoed.
  EXPECT_FALSE(SendHeader(wxEVT_HEADER_END_REORDER, 0, 4));
  EXPECT_FALSE(SendHeader(wxEVT_HEADER_END_REORDER, 1, 3));
  EXPECT_FALSE(SendHeader(wxEVT_HEADER_END_REORDER, 4, 1));
  EXPECT_FALSE(SendHeader(wxEVT_HEADER_END_REORDER, 5, 0));
  EXPECT_FALSE(SendHeader(wxEVT_HEADER_BEGIN_REORDER, 1));
  // "Register / Group Information" (position 4) to position 2: allowed and kept.
  ASSERT_TRUE(SendHeader(wxEVT_HEADER_END_REORDER, 4, 2));
  // The notice only gave permission, so the move is made by hand. The order array holds build
  // indexes: moving 4 to position 2 turns 0 1 2 3 4 5 6 7 into 0 1 4 2 3 5 6 7. Indexes 5, 6 and 7
  // were built for columns 16, 17 and 5, which gives the column list expected below.
  wxArrayInt order = List().Header()->GetColumnsOrder();
  wxHeaderCtrl::MoveColumnInOrderArray(order, 4, 2);
  List().Header()->SetColumnsOrder(order);
  Pump();
  EXPECT_EQ(Doc().VisibleColumns(), (std::vector<ColumnId>{0, 1, 4, 2, 3, 16, 17, 5}));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Type", "Register / Group", "Register / Group Information", "ID",
                                                "Name", "Index Key", "Favorite", "Updated On"}));
  // The position of a column stays the one it was built at.
  EXPECT_EQ(List().HeaderIndexFromColumnId(COLUMN_REGISTER_GROUP_INFO), 4);
  // The rows, unlike the header, count by the place shown: position 2 now reads the moved column,
  // although its header index is still 4.
  EXPECT_EQ(qm::ui::FromWx(Rows().GetItemText(0, 2)), List().GetCellText(0, COLUMN_REGISTER_GROUP_INFO));

  // A resized column's width is kept in the layout, whatever its place.
  wxHeaderCtrlEvent resize(wxEVT_HEADER_END_RESIZE, List().Header()->GetId());
  resize.SetEventObject(List().Header());
  // Three ways of counting meet here. The header event names the name column by its build index 3,
  // the document's column table is indexed by column id, and the rows have it at shown position 4
  // after the move above.
  resize.SetColumn(3);
  resize.SetWidth(222);
  List().Header()->GetEventHandler()->ProcessEvent(resize);
  EXPECT_EQ(Doc().ColumnTable()[COLUMN_NAME].width, 222);
  EXPECT_EQ(Rows().GetColumnWidth(4), 222);
}

TEST_F(ListViewTest, TypingFindsTheFirstRowStartingWithTheTypedText) {
  StartOnMachine();
  SelectNode(NODE_CONTACT);
  // The first row that starts with a text depends on the order of the rows, so the list is sorted
  // by name before typing.
  List().OnColumnClick(List().HeaderIndexFromColumnId(COLUMN_NAME));
  // Time between the keys is what the test says, however long the machine takes.
  qmtest::ManualClock clock;
  // Declared after the clock it uses, so it is destroyed first and the manual clock outlives its
  // use.
  const qm::ScopedClock scoped(clock);
  // The character goes straight to the handler of the rows, so the test does not need real
  // keyboard focus. Pump lets the events that follow from the key run before the result is read.
  const auto type = [&](int code) {
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = code;
    key.SetEventObject(&Rows());
    Rows().GetEventHandler()->ProcessEvent(key);
    Pump();
  };
  // Gives a name only when exactly one row is selected, and "-" otherwise. Each comparison below
  // therefore also checks that the search left a single selection.
  const auto selectedName = [&] {
    const std::vector<int> rows = List().GetSelectedRows();
    return rows.size() == 1 ? qm::Utf16ToUtf8(List().GetCellText(rows.front(), COLUMN_NAME)) : std::string("-");
  };
  type('g');
  EXPECT_EQ(selectedName(), "Garcia, Lucia");
  // The second key extends the text to "gR". Letter case does not matter for the match, which
  // finds Greenfield, but the text is kept as it was typed.
  type('R');
  EXPECT_EQ(selectedName(), "Greenfield Clinic");
  EXPECT_EQ(List().TypeAheadText(), u"gR");
  // Backspace shortens the text without moving; the next character searches with it.
  wxKeyEvent back(wxEVT_KEY_DOWN);
  back.m_keyCode = WXK_BACK;
  Rows().GetEventHandler()->ProcessEvent(back);
  EXPECT_EQ(List().TypeAheadText(), u"g");
  EXPECT_EQ(selectedName(), "Greenfield Clinic");
  // A key just under two seconds later goes on with the text; two seconds after the last
  // key the text starts again.
  clock.Advance(std::chrono::milliseconds(1999));
  type('r');
  EXPECT_EQ(List().TypeAheadText(), u"gr");
  EXPECT_EQ(selectedName(), "Greenfield Clinic");
  // A full two seconds is already too long: "h" starts a new text and finds Hughes. Continuing
  // with "grh" would have found nothing and left Greenfield selected.
  clock.Advance(std::chrono::seconds(2));
  type('h');
  EXPECT_EQ(selectedName(), "Hughes, Daniel");
  // The text is now "hz", which no name starts with, and a search without a match leaves the
  // selection where it was.
  type('z');
  EXPECT_EQ(selectedName(), "Hughes, Daniel");
  // The found row is focused and in the middle of the page.
  const int row = List().GetSelectedRows().front();
  EXPECT_EQ(Rows().GetItemState(row, wxLIST_STATE_FOCUSED), wxLIST_STATE_FOCUSED);
  // A row found by typing fills the detail pane too, as the selection really changes.
  EXPECT_NE(Detail().Texts().size(), 0u);
}

TEST_F(ListViewTest, TheSearchBarKeepsRowsWithATextStartingWithIt) {
  StartOnMachine();
  SelectNode(NODE_CONTACT);
  Frame().SearchBar()->SearchEdit()->SetValue("ch");
  Pump();
  const std::vector<std::string> names = Column(COLUMN_NAME);
  // A text has to start with the typed letters; containing them is not enough. "ch" finds "Chen,
  // Wei" in spite of the capital letter.
  EXPECT_EQ(names.size(), 1u);
  EXPECT_NE(std::find(names.begin(), names.end(), "Chen, Wei"), names.end());
  // Matching ignores letter case and looks at every visible column but the first two.
  Frame().SearchBar()->SearchEdit()->SetValue("0312-555-01");
  Pump();
  // Guards the loop below, which would pass without checking anything if the filter had removed
  // every row.
  EXPECT_GT(List().GetRowCount(), 5);
  for (int row = 0; row < List().GetRowCount(); ++row) {
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the beginning of the text. The combined cell puts the fax number before the e-mail address,
    // which is why it starts with the number.
    EXPECT_EQ(List().GetCellText(row, COLUMN_REGISTER_GROUP_INFO).rfind(u"0312-555-01", 0), 0u);
  }
  EXPECT_TRUE(qmtest::SaveScreenshot(Frame(), "CMainFrame_SearchBar"));
  // An empty search text lifts the filter and brings back all 36 contacts.
  Frame().SearchBar()->SearchEdit()->SetValue("");
  Pump();
  EXPECT_EQ(List().GetRowCount(), 36);
}

TEST_F(ListViewTest, AnUnavailableMachineBookIsCoveredByANotice) {
  StartOffline();
  for (NodeKind node : {NODE_MACHINE, NODE_CONTACT, NODE_GROUP, NODE_FAX, NODE_EMAIL, NODE_SERVER}) {
    SelectNode(node);
    EXPECT_TRUE(List().IsOverlayShown()) << node;
    // The rows are disabled as well as covered, so they take no mouse or keyboard input under the
    // notice.
    EXPECT_FALSE(Rows().IsEnabled());
    ASSERT_NE(List().Overlay(), nullptr);
    EXPECT_TRUE(List().Overlay()->IsShownOnScreen());
    EXPECT_EQ(List().Overlay()->GetLabel(),
              "Communication failure. Please check the cable connection to the machine.");
  }
  EXPECT_TRUE(qmtest::SaveScreenshot(Frame(), "CMainFrame_Offline"));
  // Resizing keeps the notice over the rows.
  Frame().SetSize(900, 600);
  Pump();
  // The label sits in a window of its own, and it is that window which has to cover the rows.
  // Comparing the rectangles after the resize shows that it followed them.
  EXPECT_EQ(List().Overlay()->GetParent()->GetRect(), Rows().GetRect());
  // The PC-Fax book does not come from the machine, so its node stays usable offline. So does the
  // top node, which lists both books.
  for (NodeKind node : {NODE_PCFAX, NODE_ADDRESS_BOOKS}) {
    SelectNode(node);
    EXPECT_FALSE(List().IsOverlayShown()) << node;
    EXPECT_TRUE(Rows().IsEnabled());
  }
}

TEST_F(ListViewTest, ContextMenusFollowTheSelection) {
  StartOnMachine();
  AddPcFaxEntries(3, {{u"West & East", {1}}, {u"North", {}}});
  SelectNode(NODE_ADDRESS_BOOKS);
  // Lists the plain entries with their enabled state, in menu order. Separators and submenus are
  // left out here but are included in GetMenuItemCount, so the two counts differ.
  const auto items = [](const wxMenu& menu) {
    std::vector<std::pair<UINT, bool>> ids;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
      if (!item->IsSeparator() && !item->IsSubMenu())
        ids.emplace_back(qm::ui::FromWxCommandId(item->GetId()), item->IsEnabled());
    }
    return ids;
  };
  // No row selected: the node's New entries, Select All, Search and a greyed Paste.
  SelectRows({});
  std::unique_ptr<wxMenu> none = List().BuildContextMenu();
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->FindItemByPosition(0)->GetItemLabelText(), "New");
  EXPECT_EQ(items(*none), (std::vector<std::pair<UINT, bool>>{
                              {ID_EDIT_SELECT_ALL, true}, {ID_EDIT_FIND, true}, {ID_EDIT_PASTE, false}}));

  // One PC-Fax entry: "Current Membership" with every PC-Fax group, "&" shown as it is.
  SelectRows({RowOf(0x80002)});
  std::unique_ptr<wxMenu> one = List().BuildContextMenu();
  ASSERT_NE(one, nullptr);
  // The membership submenu is the last item. The item count is taken from the menu itself, so
  // entries added before it do not disturb this lookup.
  const wxMenuItem* membership = one->FindItemByPosition(one->GetMenuItemCount() - 1);
  ASSERT_TRUE(membership->IsSubMenu());
  EXPECT_EQ(membership->GetItemLabelText(), "Current Membership");
  ASSERT_EQ(membership->GetSubMenu()->GetMenuItemCount(), 2u);
  // GetItemLabelText removes mnemonic marks and turns a doubled "&" into a single one. The group
  // name comes out whole only if its "&" was doubled when the item was made.
  EXPECT_EQ(membership->GetSubMenu()->FindItemByPosition(0)->GetItemLabelText(), "West & East");
  // A submenu entry's command is the first membership id plus its place in the submenu: 0 is "West
  // & East" and 1 is "North", which is offered although it has no members.
  EXPECT_EQ(membership->GetSubMenu()->FindItemByPosition(1)->GetId(), ToWxCommandId(ID_MEMBERSHIP_FIRST + 1));
  // Choosing the first adds the entry to "West & East".
  wxCommandEvent choose(wxEVT_MENU, ToWxCommandId(ID_MEMBERSHIP_FIRST));
  List().ProcessWindowEvent(choose);
  CAdrData book;
  ASSERT_TRUE(Doc().GetCurrentBook(book));
  CAdrGroupPcFax group;
  // The entry's id is 2, from key 0x80002. The group had entry 1 as its only member, so its count
  // cell goes from "(1)" to "(2)".
  ASSERT_EQ(book.GetPcFaxGroup(1, &group), ADR_OK);
  EXPECT_TRUE(group.IsMember(2));
  EXPECT_TRUE(Doc().IsPcFaxModified());
  EXPECT_EQ(List().GetCellText(RowOf(0x8000001), COLUMN_REGISTER_GROUP_INFO), u"(2)");

  // A contact: the plain menu with Edit first.
  SelectRows({RowOf(0x30001)});
  std::unique_ptr<wxMenu> contact = List().BuildContextMenu();
  ASSERT_NE(contact, nullptr);
  EXPECT_EQ(items(*contact).front(), (std::pair<UINT, bool>{ID_TOOL_EDIT, true}));
  EXPECT_EQ(contact->GetMenuItemCount(), 7u);

  // A contact and a fax group: Edit and Copy greyed, no submenu.
  SelectRows({RowOf(0x30001), RowOf(0x1000001)});
  std::unique_ptr<wxMenu> mixed = List().BuildContextMenu();
  ASSERT_NE(mixed, nullptr);
  // One selected row of each of two kinds is enough to grey Edit and Copy, while Delete stays
  // available for the mix.
  EXPECT_EQ(items(*mixed), (std::vector<std::pair<UINT, bool>>{{ID_TOOL_EDIT, false},
                                                              {ID_EDIT_SELECT_ALL, true},
                                                              {ID_EDIT_FIND, true},
                                                              {ID_EDIT_COPY, false},
                                                              {ID_EDIT_DELETE, true}}));
  // Two PC-Fax entries: Copy allowed and the membership submenu offered.
  SelectRows({RowOf(0x80001), RowOf(0x80003)});
  std::unique_ptr<wxMenu> entries = List().BuildContextMenu();
  EXPECT_EQ(entries->GetMenuItemCount(), 9u);
  EXPECT_EQ(List().MembershipGroupNames().size(), 2u);

  // An empty list greys Select All and Search.
  SelectNode(NODE_SERVER);
  // Filtering with a text that no server starts with empties the list without changing the book.
  // New stays enabled, since it does not depend on rows.
  Frame().SearchBar()->SearchEdit()->SetValue("nothing starts like this");
  Pump();
  ASSERT_EQ(List().GetRowCount(), 0);
  std::unique_ptr<wxMenu> empty = List().BuildContextMenu();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(items(*empty), (std::vector<std::pair<UINT, bool>>{{ID_NEW_SERVER, true},
                                                              {ID_EDIT_SELECT_ALL, false},
                                                              {ID_EDIT_FIND, false},
                                                              {ID_EDIT_PASTE, false}}));
}

TEST_F(ListViewTest, ChangedRecordsAreDrawnOnLightYellowUntilSaved) {
  StartOnMachine();
  SelectNode(NODE_CONTACT);
  // The row is looked up before the edit and used again after it, so the later checks fail if the
  // changed name moves the row.
  const int row = RowOf(0x30004);
  // A null attribute means the row is drawn in the list's normal colours.
  EXPECT_EQ(List().RowAttr(row), nullptr);
  CAdrData book;
  ASSERT_TRUE(Doc().GetCurrentBook(book));
  CAdrMemberAioContact contact;
  ASSERT_EQ(book.GetAioContact(4, &contact), ADR_OK);
  contact.SetName(u"Chen, Wei (Sales)");
  CAdrData before;
  // The change has to lie between BeginEdit and EndEdit, which form one step of the history.
  // EndEdit hands back the book as it was before, and the current book is read afterwards, so
  // UpdateRows has both states to compare.
  ASSERT_TRUE(Doc().History().BeginEdit());
  Doc().History().SetAioContact(&contact);
  ASSERT_TRUE(Doc().History().EndEdit(&before));
  CAdrData after;
  Doc().GetCurrentBook(after);
  ASSERT_EQ(List().UpdateRows(&after, &before), 1);
  // The changed row keeps its place, takes the new name and the colour.
  EXPECT_EQ(List().GetCellText(row, COLUMN_NAME), u"Chen, Wei (Sales)");
  EXPECT_TRUE(Doc().IsRecordModified(4, 2));
  ASSERT_NE(List().RowAttr(row), nullptr);
  EXPECT_EQ(List().RowAttr(row)->GetBackgroundColour(), wxColour(0xFF, 0xFF, 0x99));
  // The next contact was not edited and keeps its normal colours: the mark belongs to single
  // records and not to the whole book.
  EXPECT_EQ(List().RowAttr(RowOf(0x30005)), nullptr);
  // Clears the selection so that its highlight does not hide the yellow row in the picture.
  SelectRows({});
  EXPECT_TRUE(qmtest::SaveScreenshot(List(), "CQmtListView_Modified"));
  // Undo goes back to the snapshot where it was not changed.
  Doc().History().SetCurrentIndex(Doc().History().GetCurrentIndex() - 1);
  List().Refresh();
  EXPECT_EQ(List().RowAttr(RowOf(0x30004)), nullptr);
  EXPECT_FALSE(Doc().IsRecordModified(4, 2));
  EXPECT_FALSE(Doc().IsRecordModified(4, 0));
}

TEST_F(ListViewTest, IncrementalUpdatesAddRewriteAndRemoveRows) {
  StartOnMachine();
  AddPcFaxEntries(2, {{u"Clients", {1}}});
  SelectNode(NODE_PCFAX);
  CAdrData before;
  ASSERT_TRUE(Doc().GetCurrentBook(before));
  // Starting from a copy, the two books differ only in the edits that follow: entry 1 and group 1
  // go, entry 7 and contact 100 come. Entry 2 is in both and its row has to survive.
  CAdrData after(before);
  after.Remove(ADRKIND_PCFAX, 1);
  after.Remove(ADRKIND_PCFAXGROUP, 1);
  CAdrMemberPcFax added;
  added.SetId(7);
  added.SetName(u"Added");
  after.SetPcFax(&added);
  const auto contact = [] {
    CAdrMemberAioContact c;
    c.SetId(100);
    c.SetName(u"Hidden from this node");
    return c;
  }();
  // A record of a kind this node does not list. The update must skip it, or a contact would turn
  // up among the PC-Fax rows.
  after.SetAioContact(&contact);
  ASSERT_EQ(List().UpdateRows(&after, &before), 1);
  // Comparing the complete key list checks the removals, the addition and the skipped contact at
  // once.
  EXPECT_EQ(Keys(), (std::vector<ItemKey>{0x80002, 0x80007}));
  // Without a new book there is nothing to update to, and the call reports 0 instead of 1.
  EXPECT_EQ(List().UpdateRows(nullptr, &before), 0);
}

}  // namespace

namespace {

TEST_F(ListViewTest, TheSelectedRowsRecordsAreCollectedIntoABook) {
  StartOnMachine();
  AddPcFaxEntries(2, {{u"Clients", {1}}});
  SelectNode(NODE_ADDRESS_BOOKS);
  // One row of each of the six kinds. The fax group, the e-mail group and the PC-Fax group are
  // separate kinds here, each collected into its own part of the target.
  SelectRows({RowOf(0x30004), RowOf(0x40002), RowOf(0x80002), RowOf(0x1000001), RowOf(0x2000002), RowOf(0x8000001)});
  CAdrData source;
  ASSERT_TRUE(Doc().GetCurrentBook(source));
  CAdrData target;
  EXPECT_EQ(List().CollectSelection(&source, &target), 1);
  EXPECT_EQ(target.GetCount(ADRKIND_AIOCONTACT), 1u);
  EXPECT_EQ(target.GetCount(ADRKIND_AIOSERVER), 1u);
  // The selected group "Clients" has entry 1 as its member, but only entry 2 is selected. A count
  // of 1 shows that the members of a selected group are not collected along with it.
  EXPECT_EQ(target.GetCount(ADRKIND_PCFAX), 1u);
  EXPECT_EQ(target.GetCount(ADRKIND_AIOFAXGROUP), 1u);
  EXPECT_EQ(target.GetCount(ADRKIND_AIOEMAILGROUP), 1u);
  EXPECT_EQ(target.GetCount(ADRKIND_PCFAXGROUP), 1u);
  // Exists takes the id first and then the kind, the reverse of Remove, and answers with a status
  // code: ADR_OK means the record is there.
  EXPECT_EQ(target.Exists(4, ADRKIND_AIOCONTACT), ADR_OK);
  EXPECT_EQ(List().CollectSelection(nullptr, &target), 0);
  EXPECT_EQ(List().CollectSelection(&source, nullptr), 0);
}

TEST_F(ListViewTest, AFullPcFaxGroupTakesNoMoreMembers) {
  StartOnMachine();
  std::vector<WORD> thirty;
  // Thirty members fill the group. With 32 entries in the book, 31 and 32 exist but are outside
  // it, so adding them fails for lack of room and not because they are unknown.
  for (WORD id = 1; id <= 30; ++id) thirty.push_back(id);
  AddPcFaxEntries(32, {{u"Full", thirty}});
  MessageAnswers answers({wxID_OK, wxID_OK});
  EXPECT_EQ(Doc().AddToPcFaxGroup({31}, 1), 0);
  // The wording depends on the request: the single entry got "Cannot add", and this list of three
  // gets the general error, although entry 1 is a member already.
  EXPECT_EQ(Doc().AddToPcFaxGroup({31, 32, 1}, 1), 0);
  // Has to hold before the texts are read by index below.
  ASSERT_EQ(answers.Texts().size(), 2u);
  EXPECT_EQ(qm::Utf16ToUtf8(answers.Texts()[0]), "Cannot add. Maximum number of members exceeded.");
  EXPECT_EQ(qm::Utf16ToUtf8(answers.Texts()[1]),
            "Error: Maximum number of data exceeded. Delete unused data and try again.");
  // Entries that are all members already change nothing.
  EXPECT_EQ(Doc().AddToPcFaxGroup({1, 2}, 1), 0);
  // There is no group 9. The result is 0 here too, as for a full group and for entries that are
  // members already, so 0 means only that nothing was added.
  EXPECT_EQ(Doc().AddToPcFaxGroup({31}, 9), 0);
}

}  // namespace
