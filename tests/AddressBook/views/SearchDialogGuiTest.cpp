// The Search dialog over the real program's list: opening and Clear, the five match
// modes, searching down and up from the selection, going on from the beginning, and
// closing.
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "AddressBook/dialogs/DlgSearch.h"
#include "AddressBook/resources/Resource.h"
#include "ProgramFixture.h"
#include "platform/ui/wx/CommandIds.h"
#include "support/DialogInput.h"
#include "support/Screenshot.h"

namespace {

using namespace viewgui;

class SearchDialogTest : public ProgramTest {
 protected:
  // Opens the dialog with the Search command and sorts the contacts by number.
  CDlgSearch& Open() {
    SelectNode(NODE_CONTACT);
    List().OnColumnClick(List().HeaderIndexFromColumnId(COLUMN_ID));
    wxCommandEvent find(wxEVT_MENU, qm::ui::ToWxCommandId(ID_EDIT_FIND));
    Frame().ProcessWindowEvent(find);
    Pump();
    return *List().SearchDialog();
  }
  void Search(CDlgSearch& dialog, const std::u16string& text, int mode, bool up = false) {
    dialog.FindControl<wxTextCtrl>(IDC_FIND_TEXT)->SetValue(qm::ui::ToWx(text));
    dialog.FindControl<wxComboBox>(IDC_FIND_OPTIONS)->SetSelection(mode);
    dialog.FindControl<wxRadioButton>(up ? IDC_FIND_UP : IDC_FIND_DOWN)->SetValue(true);
    qmtest::Press(dialog, IDC_FIND_NEXT);
    Pump();
  }
  // The number of the one selected contact, 0 when not exactly one is selected.
  int Selected() const {
    const std::vector<ItemKey> keys = List().GetSelectedKeys();
    return keys.size() == 1 ? KeyId(keys.front()) : 0;
  }
};

TEST_F(SearchDialogTest, OpeningShowsDownAnyWordAndNothingToSearchFor) {
  StartOnMachine();
  CDlgSearch& dialog = Open();
  ASSERT_TRUE(dialog.IsShown());
  EXPECT_FALSE(dialog.IsModal());
  auto* modes = dialog.FindControl<wxComboBox>(IDC_FIND_OPTIONS);
  ASSERT_NE(modes, nullptr);
  ASSERT_EQ(modes->GetCount(), 5u);
  EXPECT_EQ(modes->GetString(0), "Any of these words");
  EXPECT_EQ(modes->GetString(4), "End with these words");
  EXPECT_EQ(modes->GetSelection(), 0);
  EXPECT_TRUE(dialog.FindControl<wxRadioButton>(IDC_FIND_DOWN)->GetValue());
  EXPECT_FALSE(dialog.GetDlgItem(IDC_FIND_NEXT)->IsEnabled());
  auto* edit = dialog.FindControl<wxTextCtrl>(IDC_FIND_TEXT);
  edit->SetValue("kato");
  EXPECT_TRUE(dialog.GetDlgItem(IDC_FIND_NEXT)->IsEnabled());
  EXPECT_TRUE(qmtest::SaveScreenshot(dialog, "CDlgSearch"));
  edit->SetValue("");
  EXPECT_FALSE(dialog.GetDlgItem(IDC_FIND_NEXT)->IsEnabled());
  // 254 characters at most: a 255th cannot be added.
  edit->SetValue(wxString('x', 254));
  edit->SetInsertionPointEnd();
  edit->WriteText("y");
  dialog.UpdateData(true);
  EXPECT_EQ(dialog.m_searchText, std::u16string(254, u'x'));

  // Clear brings the first state back without adding the modes again.
  modes->SetSelection(3);
  dialog.FindControl<wxRadioButton>(IDC_FIND_UP)->SetValue(true);
  qmtest::Press(dialog, IDC_FIND_CLEAR);
  EXPECT_EQ(modes->GetCount(), 5u);
  EXPECT_EQ(modes->GetSelection(), 0);
  EXPECT_TRUE(dialog.FindControl<wxRadioButton>(IDC_FIND_DOWN)->GetValue());
  EXPECT_EQ(edit->GetValue(), "");
  // A second Search command only brings it to the front.
  wxCommandEvent find(wxEVT_MENU, qm::ui::ToWxCommandId(ID_EDIT_FIND));
  Frame().ProcessWindowEvent(find);
  EXPECT_EQ(List().SearchDialog(), &dialog);
}

TEST_F(SearchDialogTest, EachModeFindsTheNextMatchingRowDownwards) {
  StartOnMachine();
  CDlgSearch& dialog = Open();
  const struct {
    std::u16string text;
    int mode;
    std::vector<int> found;  // the contacts found by successive Next, from no selection
  } cases[] = {
      // Any: some word somewhere.
      {u"fabrikam wingtip", 0, {4, 11}},
      // All: every word in some text of the row.
      {u"ourcompany 0312", 1, {10, 13, 16}},
      // None: no word anywhere (the contacts without an e-mail address).
      {u"example", 2, {2, 5, 12, 30}},
      // Start: some text starts with a word (case ignored).
      {u"gar HUG", 3, {11, 13}},
      // End: some text ends with a word.
      {u"shop MAN", 4, {15, 33}},
  };
  MessageAnswers answers({});
  for (const auto& c : cases) {
    SCOPED_TRACE(qm::Utf16ToUtf8(c.text));
    SelectRows({});
    for (int expected : c.found) {
      Search(dialog, c.text, c.mode);
      EXPECT_EQ(Selected(), expected);
    }
  }
  // A search text of only spaces has no words: All and None match the next row.
  SelectRows({RowOf(0x30005)});
  Search(dialog, u"   ", 1);
  EXPECT_EQ(Selected(), 6);
  Search(dialog, u"   ", 2);
  EXPECT_EQ(Selected(), 7);
  const std::size_t asked = answers.Texts().size();
  Search(dialog, u"   ", 0);
  EXPECT_EQ(answers.Texts().size(), asked + 1);
  EXPECT_EQ(Selected(), 7);
}

TEST_F(SearchDialogTest, UpwardsAndFromTheBeginningAfterTheQuestion) {
  StartOnMachine();
  CDlgSearch& dialog = Open();
  // From contact 20 upwards the next "ourcompany" is 19, then 16.
  SelectRows({RowOf(0x30014)});
  Search(dialog, u"ourcompany", 0, true);
  EXPECT_EQ(Selected(), 19);
  Search(dialog, u"ourcompany", 0, true);
  EXPECT_EQ(Selected(), 16);

  // Downwards past the last match: the question, Yes goes on from the first row.
  SelectRows({RowOf(0x30023)});
  {
    MessageAnswers answers({wxID_YES});
    Search(dialog, u"ourcompany", 0);
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(qm::Utf16ToUtf8(answers.Texts()[0]),
              "Finished searching to the end. Do you want to continue searching from the beginning?");
    EXPECT_EQ(Selected(), 10);
  }
  // Upwards before the first match: the same question; No keeps the selection.
  SelectRows({RowOf(0x30005)});
  {
    MessageAnswers answers({wxID_NO});
    Search(dialog, u"ourcompany", 0, true);
    EXPECT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(Selected(), 5);
  }
  // Nothing at all: each Yes asks again; No ends.
  {
    MessageAnswers answers({wxID_YES, wxID_YES, wxID_NO});
    Search(dialog, u"nowhere", 0);
    EXPECT_EQ(answers.Texts().size(), 3u);
  }
}

TEST_F(SearchDialogTest, ClosingTellsTheListAndASecondSearchOpensANewDialog) {
  StartOnMachine();
  CDlgSearch& first = Open();
  qmtest::Press(first, qm::ui::IDCANCEL);
  EXPECT_EQ(List().SearchDialog(), nullptr);
  Pump();
  CDlgSearch& second = Open();
  EXPECT_NE(List().SearchDialog(), nullptr);
  second.Close();
  Pump();
  EXPECT_EQ(List().SearchDialog(), nullptr);
  // The list's search without a request or words finds nothing.
  EXPECT_EQ(List().OnSearchDlgFind(nullptr), 0);
  _SEARCHREQUEST empty;
  EXPECT_EQ(List().OnSearchDlgFind(&empty), 0);
}

TEST_F(SearchDialogTest, TheSearchCommandOfTheTreeOpensTheListsDialog) {
  StartOnMachine();
  Tree().SetFocus();
  qm::ui::test::PumpEventsUntil([&] { return Frame().GetActiveView() == &Tree(); }, std::chrono::seconds(3));
  wxCommandEvent find(wxEVT_MENU, qm::ui::ToWxCommandId(ID_EDIT_FIND));
  Frame().ProcessWindowEvent(find);
  EXPECT_NE(List().SearchDialog(), nullptr);
}

}  // namespace
