/*
 * Drives the address picker over a fixed book of two people and one list. Rows are selected in the
 * book, the select handler is called directly, and the result is read back as indexes into the
 * given items. Some tests work on a dialog that is never shown; the last goes through
 * RunAddressPicker with a modal hook acting as the user. That test changes the picker attached for
 * the whole process, so it sets an empty one before it ends.
 */
#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/testing.h>

#include <vector>

#include "IFDLL/import/ui/AddressPickerDlg.h"
#include "platform/ui/wx/WxText.h"

namespace {

const AbAddressParams kParams{u"Import to Address Book", u"Address to Import", u"Select"};
// Book rows follow this order, so an index in a picked result is also a row number. The entry
// flagged true has no address and must appear in bold.
const std::vector<AbPickItem> kItems{
    {u"Ann", u"ann@example.com", false}, {u"Team", u"", true}, {u"Bob", u"0123", false}};

void SelectRows(CAddressPickerDlg& dialog, std::initializer_list<long> rows) {
  wxListCtrl* book = dialog.GetBookList();
  // The old selection is cleared first, or the rows of an earlier call would be sent to the dialog
  // again.
  for (long row = 0; row < book->GetItemCount(); ++row) book->SetItemState(row, 0, wxLIST_STATE_SELECTED);
  for (long row : rows) book->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  wxCommandEvent click(wxEVT_BUTTON);
  dialog.OnSelect(click);
}

// Answers the address dialog: selects rows, presses Select, then ends with `answer`.
class PickRows : public wxExpectModalBase<CAddressPickerDlg, PickRows> {
 public:
  PickRows(std::vector<long> rows, int answer) : m_rows(std::move(rows)), m_answer(answer) {}

 protected:
  // Runs in place of showing the dialog, and the returned answer becomes the result of its modal
  // call.
  int OnInvoked(CAddressPickerDlg* dialog) const override {
    wxListCtrl* book = dialog->GetBookList();
    for (long row : m_rows) book->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxCommandEvent click(wxEVT_BUTTON);
    dialog->OnSelect(click);
    return m_answer;
  }

 private:
  std::vector<long> m_rows;
  int m_answer;
};

TEST(AddressPickerDlg, ShowsTheBookAndAddsSelectedEntriesToTheWellOnce) {
  CAddressPickerDlg dialog(nullptr, kParams, kItems);
  EXPECT_EQ(qm::ui::FromWx(dialog.GetTitle()), u"Import to Address Book");
  wxListCtrl* book = dialog.GetBookList();
  ASSERT_EQ(book->GetItemCount(), 3);
  EXPECT_EQ(qm::ui::FromWx(book->GetItemText(0, 0)), u"Ann");
  EXPECT_EQ(qm::ui::FromWx(book->GetItemText(0, 1)), u"ann@example.com");
  EXPECT_EQ(qm::ui::FromWx(book->GetItemText(2, 1)), u"0123");
  const auto isBold = [book](long row) {
    const wxFont font = book->GetItemFont(row);
    return font.IsOk() && font.GetWeight() >= wxFONTWEIGHT_BOLD;
  };
  EXPECT_TRUE(isBold(1));  // a list
  EXPECT_FALSE(isBold(0));

  // The first call yields 0 and 2 in row order, although the caller names 2 first. The second
  // finds 0 already picked and appends only 1, which gives 0, 2, 1.
  SelectRows(dialog, {2, 0});
  SelectRows(dialog, {0, 1});
  EXPECT_EQ(dialog.GetPicked(), (std::vector<std::size_t>{0, 2, 1}));
  ASSERT_EQ(dialog.GetWell()->GetCount(), 3u);
  EXPECT_EQ(qm::ui::FromWx(dialog.GetWell()->GetString(1)), u"Bob");
}

TEST(AddressPickerDlg, DoubleClickAddsTheEntry) {
  CAddressPickerDlg dialog(nullptr, kParams, kItems);
  wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, dialog.GetBookList()->GetId());
  activated.SetEventObject(dialog.GetBookList());
  activated.m_itemIndex = 2;
  dialog.GetBookList()->GetEventHandler()->ProcessEvent(activated);
  EXPECT_EQ(dialog.GetPicked(), (std::vector<std::size_t>{2}));
}

TEST(AddressPickerDlg, AttachedAsTheAddressDialog) {
  AttachAddressPicker();
  std::vector<std::size_t> picked;
  HRESULT result = MAPI_E_CALL_FAILED;
  wxTEST_DIALOG(result = RunAddressPicker(nullptr, kParams, kItems, picked), PickRows({1, 2}, wxID_OK));
  EXPECT_EQ(result, AB_OK);
  EXPECT_EQ(picked, (std::vector<std::size_t>{1, 2}));

  // The vector still holds 1 and 2 from the first run, so finding it empty shows that cancelling
  // clears it.
  wxTEST_DIALOG(result = RunAddressPicker(nullptr, kParams, kItems, picked), PickRows({0}, wxID_CANCEL));
  EXPECT_EQ(result, MAPI_E_USER_CANCEL);
  EXPECT_TRUE(picked.empty());
  SetAddressPicker({});
}

}  // namespace
