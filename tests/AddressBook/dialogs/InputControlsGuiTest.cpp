// The dialogs' input controls on a real edit window: the byte-limited edit under paste
// and typing (keys typed through the X server), the edit that reports its changes to its
// dialog, and the address edit's checks.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AddressBook/dialogs/DlgCtrlEdit.h"
#include "AddressBook/dialogs/EditBoxByteLimit.h"
#include "AddressBook/dialogs/IpAddrEdit.h"
#include "platform/ui/wx/WxText.h"
#include "support/WxTestSupport.h"

namespace {

using qm::ui::test::PumpEventsUntil;

// A shown dialog with one edit, as the program's dialogs hold them.
class EditHost {
 public:
  EditHost() : m_dialog(new wxDialog(nullptr, wxID_ANY, "Edit")) {
    m_edit = new wxTextCtrl(m_dialog, 1001, "", wxPoint(10, 10), wxSize(300, -1));
    m_dialog->SetClientSize(320, 60);
    m_dialog->Show();
  }
  ~EditHost() { m_dialog->Destroy(); }
  EditHost(const EditHost&) = delete;
  EditHost& operator=(const EditHost&) = delete;

  wxDialog& Dialog() const { return *m_dialog; }
  wxTextCtrl& Edit() const { return *m_edit; }
  std::u16string Text() const { return qm::ui::FromWx(m_edit->GetValue()); }
  std::pair<long, long> Selection() const {
    long from = -1;
    long to = -1;
    m_edit->GetSelection(&from, &to);
    return {from, to};
  }
  // Brings the dialog to the front with the focus in its edit, as a click would.
  bool Focus() const {
    m_dialog->Raise();
    m_edit->SetFocus();
    return PumpEventsUntil([this] { return wxWindow::FindFocus() == m_edit; }, std::chrono::seconds(3));
  }

 private:
  wxDialog* m_dialog;
  wxTextCtrl* m_edit;
};

// Puts `data` on the clipboard, as copying in another program does.
bool PutOnClipboard(wxDataObject* data) {
  wxClipboardLocker clipboard;
  return !!clipboard && wxTheClipboard->SetData(data);
}

// --- Byte-limited edit ------------------------------------------------------------------

TEST(EditBoxByteLimitGuiTest, PastingInsertsTheLongestLeadingPartThatFits) {
  const struct {
    int limit;
    std::u16string text;
    long from, to;  // the selection, in characters
    std::u16string clipboard;
    std::u16string after;
    long caret;  // where the selection ends afterwards
  } cases[] = {
      {10, u"", 0, 0, u"abcdefghijkl", u"abcdefghij", 10},
      {10, u"abc", 3, 3, u"de", u"abcde", 5},
      {10, u"abcdefgh", 8, 8, u"xyz", u"abcdefghxy", 10},
      // Room 1 and a first character of 2 bytes: nothing, and the selection stays.
      {10, u"abcdefghi", 3, 3, u"\u00e9xyz", u"abcdefghi", 3},
      {6, u"", 0, 0, u"a\u00e9\u20acb", u"a\u00e9\u20ac", 3},
      // The selected bytes count as free; the selection is measured in characters.
      {10, u"0123456789", 2, 5, u"\u20acx", u"01\u20ac56789", 3},
      {10, u"\u20ac\u20ac\u20acx", 1, 2, u"\u00e9\u00e9", u"\u20ac\u00e9\u20acx", 2},
      {10, u"0123456789", 10, 10, u"x", u"0123456789", 10},
      // A control left without a limit refuses every paste.
      {0, u"", 0, 0, u"abc", u"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qm::ui::ToWx(c.text + u" + " + c.clipboard).utf8_string());
    EditHost host;
    CEditBoxByteLimit limited;
    limited.SetLimit(c.limit);
    limited.Attach(&host.Edit());
    host.Edit().ChangeValue(qm::ui::ToWx(c.text));
    host.Edit().SetSelection(c.from, c.to);
    ASSERT_TRUE(PutOnClipboard(new wxTextDataObject(qm::ui::ToWx(c.clipboard))));
    host.Edit().Paste();
    EXPECT_EQ(host.Text(), c.after);
    if (c.after == c.text) {
      EXPECT_EQ(host.Selection(), std::make_pair(c.from, c.to));
    } else {
      EXPECT_EQ(host.Selection().second, c.caret);
    }
  }
}

TEST(EditBoxByteLimitGuiTest, AClipboardWithoutTextPastesNothing) {
  EditHost host;
  CEditBoxByteLimit limited;
  limited.SetLimit(10);
  limited.Attach(&host.Edit());
  host.Edit().ChangeValue("abc");
  host.Edit().SetSelection(1, 2);
  // GTK offers a bitmap on the clipboard as PNG.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  wxBitmap picture(8, 8);
  ASSERT_TRUE(PutOnClipboard(new wxBitmapDataObject(picture)));
  host.Edit().Paste();
  EXPECT_EQ(host.Text(), u"abc");
  EXPECT_EQ(host.Selection(), std::make_pair(1L, 2L));
}

// Keys are typed through the X server into the focused edit, so that the native edit
// handles what the control lets through.
TEST(EditBoxByteLimitGuiTest, TypingStopsAtTheLimitAndAnOverlongTextGoesBackAtTheNextKey) {
  EditHost host;
  CEditBoxByteLimit limited;
  limited.SetLimit(5);
  limited.Attach(&host.Edit());
  int released = 0;
  host.Edit().Bind(wxEVT_KEY_UP, [&released](wxKeyEvent& event) {
    ++released;
    event.Skip();
  });
  host.Edit().ChangeValue("abc");
  ASSERT_TRUE(host.Focus());
  host.Edit().SetInsertionPointEnd();  // the edit selected its whole text on taking the focus
  wxUIActionSimulator keys;
  // Types one key and waits until the edit has handled it.
  const auto type = [&](int key) {
    const int before = released;
    keys.Char(key);
    return PumpEventsUntil([&] { return released > before; }, std::chrono::seconds(3));
  };
  const auto shows = [&](const std::u16string& text, long from, long to) {
    const bool shown = PumpEventsUntil(
        [&] { return host.Text() == text && host.Selection() == std::make_pair(from, to); }, std::chrono::seconds(1));
    return shown ? ::testing::AssertionSuccess()
                 : ::testing::AssertionFailure() << qm::ui::ToWx(host.Text()).utf8_string() << " ("
                                                 << host.Selection().first << ", " << host.Selection().second << ")";
  };

  ASSERT_TRUE(type('d'));
  ASSERT_TRUE(type('e'));
  EXPECT_TRUE(shows(u"abcde", 5, 5));
  // No room left: 'f' is dropped, Backspace still works.
  ASSERT_TRUE(type('f'));
  EXPECT_TRUE(shows(u"abcde", 5, 5));
  ASSERT_TRUE(type(WXK_BACK));
  EXPECT_TRUE(shows(u"abcd", 4, 4));

  // The program set a text one byte over the limit; with one byte selected there is no
  // room, and the dropped character leaves the selected text in place.
  host.Edit().ChangeValue("abcdef");
  host.Edit().SetSelection(2, 3);
  ASSERT_TRUE(type('x'));
  EXPECT_TRUE(shows(u"abcdef", 2, 3));

  // Further over the limit, the next character puts back the text of the last key press
  // made with room left ('e', which saw "abcd") at the same selection, and is dropped.
  host.Edit().ChangeValue("0123456789");
  host.Edit().SetSelection(1, 2);
  ASSERT_TRUE(type('g'));
  EXPECT_TRUE(shows(u"abcd", 1, 2));
  ASSERT_TRUE(type('h'));
  EXPECT_TRUE(shows(u"ahcd", 2, 2));
}

// --- Edit that reports its changes ------------------------------------------------------

TEST(DlgCtrlEditGuiTest, AChangeReachesTheDialogAsTitleUpdateThenEditChangedAndNothingElse) {
  EditHost host;
  CDlgCtrlEdit edit;
  edit.Attach(&host.Edit());
  std::vector<std::string> received;
  host.Dialog().Bind(EVT_DLG_UPDATETITLE,
                     [&](wxCommandEvent& event) { received.push_back("title " + std::to_string(event.GetId())); });
  host.Dialog().Bind(EVT_DLG_EDITCHANGED,
                     [&](wxCommandEvent& event) { received.push_back("changed " + std::to_string(event.GetId())); });
  host.Dialog().Bind(wxEVT_TEXT, [&](wxCommandEvent&) { received.push_back("text"); });
  const std::vector<std::string> pair = {"title 1001", "changed 1001"};

  host.Edit().SetValue("12");
  EXPECT_EQ(received, pair);

  received.clear();
  ASSERT_TRUE(host.Focus());
  host.Edit().SetInsertionPointEnd();
  wxUIActionSimulator keys;
  keys.Char('3');
  EXPECT_TRUE(PumpEventsUntil([&] { return host.Text() == u"123"; }, std::chrono::seconds(3)));
  EXPECT_EQ(received, pair);
}

// --- Address edit -----------------------------------------------------------------------

TEST(IpAddrEditGuiTest, TheEditsTextIsCheckedAsAnIPv4OrIPv6Address) {
  const struct {
    std::u16string text;
    BOOL valid;
    BOOL isIPv6;
  } cases[] = {
      {u"192.168.0.10", TRUE, FALSE},  {u"fe80::1", TRUE, TRUE}, {u"host", FALSE, TRUE}, {u"", FALSE, FALSE},
      {u"192.168.0.10 ", FALSE, TRUE},
  };
  EditHost host;
  CIpAddrEdit address;
  BOOL isIPv6 = TRUE;
  EXPECT_FALSE(address.IsValidAddressEx(isIPv6));  // not attached yet
  EXPECT_FALSE(isIPv6);
  address.Attach(&host.Edit());
  for (const auto& c : cases) {
    SCOPED_TRACE(qm::ui::ToWx(c.text).utf8_string());
    host.Edit().SetValue(qm::ui::ToWx(c.text));
    isIPv6 = 7;
    EXPECT_EQ(address.IsValidAddressEx(isIPv6), c.valid);
    EXPECT_EQ(isIPv6, c.isIPv6);
    EXPECT_EQ(address.IsValidAddress(), c.valid);
  }
}

}  // namespace
