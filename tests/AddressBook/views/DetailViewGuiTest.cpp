// The detail panel of the real program: the texts and fields of the selected record of
// each kind, emptied for no or several rows, laid out once per burst of changes, with
// fields that show no caret.
#include <gtest/gtest.h>

#include "AddressBook/dialogs/NoCaretEdit.h"
#include "AddressBook/views/rules/DetailLayout.h"
#include "AddressBook/views/rules/DetailTexts.h"
#include "ProgramFixture.h"
#include "support/Screenshot.h"

namespace {

using namespace viewgui;

class DetailViewTest : public ProgramTest {
 protected:
  // Builds the texts afresh from the document's current book, so the panel is compared with the
  // live data. The result of the build is not checked here; a failure shows up through the fixed
  // text counts in the test.
  std::vector<std::u16string> Expected(ItemKey key) const {
    CAdrData book;
    Doc().GetCurrentBook(book);
    std::vector<std::u16string> texts;
    BuildDetailTexts(book, texts, key);
    return texts;
  }
};

TEST_F(DetailViewTest, TheSelectedRecordOfEachKindIsShownInPairs) {
  StartOnMachine();
  AddPcFaxEntries(2, {{u"Clients", {1, 2}}});
  // This node's list shows every kind used below, so each row can be selected without changing the
  // node.
  SelectNode(NODE_ADDRESS_BOOKS);
  // The counts are fixed by hand as a second check beside Expected(). For example, 18 texts for
  // the fax group are 4 pairs plus 5 listed members, and 12 for the PC-Fax entry are 5 pairs plus
  // one group.
  const struct {
    ItemKey key;
    std::string name;
    std::size_t texts;
  } cases[] = {
      {0x3000D, "Contact", 12},       {0x40001, "ServerSmb", 16},   {0x40002, "ServerFtp", 14},
      {0x80001, "PcFaxEntry", 12},    {0x1000001, "FaxGroup", 18},  {0x2000002, "EmailGroup", 14},
      {0x8000001, "PcFaxGroup", 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelectRows({RowOf(c.key)});
    ASSERT_EQ(Detail().Texts(), Expected(c.key));
    EXPECT_EQ(Detail().Texts().size(), c.texts);
    const auto& edits = Detail().Edits();
    // There may be more fields than texts. Surplus ones must be hidden, or a shorter record would
    // show leftovers of a longer one; the assertion also protects the indexing below.
    ASSERT_GE(edits.size(), c.texts);
    for (std::size_t i = 0; i < edits.size(); ++i) {
      EXPECT_EQ(edits[i]->IsShown(), i < c.texts) << i;
      if (i >= c.texts) continue;
      EXPECT_EQ(qm::ui::FromWx(edits[i]->GetValue()), Detail().Texts()[i]) << i;
      // Indexes 0 to 3 are the two pairs above the line, and only these are bold.
      EXPECT_EQ(edits[i]->GetFont().GetWeight() == wxFONTWEIGHT_BOLD, i < 4) << i;
    }
    // Labels at 10 with 30 % of the width, values beside them; both fields of a pair equally tall.
    const DetailColumns columns = DetailColumnsForWidth(Detail().GetClientSize().GetWidth());
    EXPECT_EQ(edits[0]->GetPosition().x, 10);
    EXPECT_EQ(edits[0]->GetSize().GetWidth(), columns.labelWidth);
    EXPECT_EQ(edits[1]->GetPosition().x, columns.valueX);
    EXPECT_EQ(edits[1]->GetSize().GetWidth(), columns.valueWidth);
    EXPECT_EQ(edits[0]->GetSize().GetHeight(), edits[1]->GetSize().GetHeight());
    ASSERT_NE(Detail().Separator(), nullptr);
    EXPECT_TRUE(Detail().Separator()->IsShown());
    // GetBottom() is the last row inside the rectangle, so + 1 gives the first row below the field
    // and + 5 the gap.
    EXPECT_EQ(Detail().Separator()->GetPosition().y, edits[2]->GetRect().GetBottom() + 1 + 5);
    EXPECT_EQ(edits[4]->GetPosition().y, Detail().Separator()->GetPosition().y + 11);
    EXPECT_TRUE(qmtest::SaveScreenshot(Detail(), "CQmtDetailView_" + c.name));
  }
}

TEST_F(DetailViewTest, NoOrSeveralSelectedRowsEmptyThePanel) {
  StartOnMachine();
  SelectNode(NODE_CONTACT);
  SelectRows({RowOf(0x30001)});
  // The filled panel is checked first, so that the emptiness after the second selection is a real
  // change.
  EXPECT_EQ(Detail().Texts().size(), 12u);
  SelectRows({RowOf(0x30001), RowOf(0x30002)});
  EXPECT_TRUE(Detail().Texts().empty());
  for (CNoCaretEdit* edit : Detail().Edits()) EXPECT_FALSE(edit->IsShown());
  EXPECT_FALSE(Detail().Separator()->IsShown());
  SelectRows({RowOf(0x30002)});
  // Index 3 is the value of the second pair, the name. Reading it after the panel was emptied
  // shows that the fields come back with the new record.
  EXPECT_EQ(qm::Utf16ToUtf8(Detail().Texts()[3]), "Baker Logistics");
  SelectRows({});
  EXPECT_TRUE(Detail().Texts().empty());
  // An empty panel keeps a content height of 10, the same as LayoutDetail gives for no fields.
  EXPECT_EQ(Detail().ContentHeight(), 10);
}

TEST_F(DetailViewTest, ABurstOfChangesIsLaidOutOnce) {
  StartOnMachine();
  // Work still pending from the start is finished first, otherwise it would be counted as part of
  // the burst.
  Pump();
  const int layouts = Detail().LayoutCount();
  const int recreations = Detail().RecreateCount();
  for (int i = 0; i < 5; ++i) Detail().SetDetail({u"ID : ", qm::Format(u"%03d", i), u"Name : ", u"X"});
  Detail().PostRelayout(false, true);
  EXPECT_TRUE(Detail().IsRelayoutPending());
  // Nothing has been laid out so far: the requests are only noted until events are pumped.
  EXPECT_EQ(Detail().LayoutCount(), layouts);
  Pump();
  // Six requests lead to exactly one recreation. For layouts only a lower bound is required.
  EXPECT_EQ(Detail().RecreateCount(), recreations + 1);
  EXPECT_GE(Detail().LayoutCount(), layouts + 1);
  // The last of the five calls wins, with i = 4.
  EXPECT_EQ(Detail().Edits()[1]->GetValue(), "004");
  // With two pairs there is nothing below the bold ones: no line.
  EXPECT_FALSE(Detail().Separator()->IsShown());
}

TEST_F(DetailViewTest, ALongValueWrapsAndItsLabelGrowsWithIt) {
  StartOnMachine();
  std::u16string note;
  // The phrase has 23 characters, so the note is 920 characters long and needs many lines in the
  // value column.
  for (int i = 0; i < 40; ++i) note += u"a long note that wraps ";
  Detail().SetDetail({u"Name : ", u"X", u"Updated On : ", u"", u"Note : ", note, u"Company : ", u"Acme"});
  Pump();
  const auto& edits = Detail().Edits();
  // Field 3 is the empty "Updated On" value and serves as the measure of a single line.
  EXPECT_GT(edits[5]->GetSize().GetHeight(), 3 * edits[3]->GetSize().GetHeight());
  EXPECT_EQ(edits[4]->GetSize().GetHeight(), edits[5]->GetSize().GetHeight());
  // The next pair must move down by the full wrapped height, staying 5 pixels below the note
  // instead of overlapping it.
  EXPECT_EQ(edits[6]->GetPosition().y, edits[5]->GetRect().GetBottom() + 1 + 5);
  EXPECT_TRUE(qmtest::SaveScreenshot(Detail(), "CQmtDetailView_Wrapped"));
}

TEST_F(DetailViewTest, TheFieldsHideTheirCaretWhenFocused) {
  StartOnMachine();
  SelectNode(NODE_CONTACT);
  SelectRows({RowOf(0x30001)});
  CNoCaretEdit& value = *Detail().Edits()[3];
  Frame().Raise();
  value.SetFocus();
  // Focus can arrive only after events are handled, so the test waits for it, at most three
  // seconds, before looking at the caret.
  qm::ui::test::PumpEventsUntil([&] { return wxWindow::FindFocus() == &value; }, std::chrono::seconds(3));
  EXPECT_FALSE(value.IsCaretShown());
  EXPECT_FALSE(value.IsEditable());
}

}  // namespace
