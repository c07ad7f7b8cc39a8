// The limited fields of the record editors against text that comes without a key: text
// inserted the way a middle-click paste, a drop or an input method inserts it is cut to
// what fits as it arrives, and a text over its limit that got into a field unreported is
// refused at OK with the field's message, the field focused with its text selected and
// nothing saved. Also the fields whose edits and OK must count alike: the PC-Fax company
// and note, and the search text.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AddressBook/dialogs/DlgAioContactMember.h"
#include "AddressBook/dialogs/DlgAioEmailEditGroup.h"
#include "AddressBook/dialogs/DlgAioFaxEditGroup.h"
#include "AddressBook/dialogs/DlgAioServerMember.h"
#include "AddressBook/dialogs/DlgEmailSubComm.h"
#include "AddressBook/dialogs/DlgPcFaxGroup.h"
#include "AddressBook/dialogs/DlgPcFaxMember.h"
#include "AddressBook/dialogs/DlgSearch.h"
#include "AddressBook/dialogs/rules/AioContactMemberChecks.h"
#include "AddressBook/dialogs/rules/AioEditGroupChecks.h"
#include "AddressBook/dialogs/rules/AioServerMemberChecks.h"
#include "AddressBook/dialogs/rules/EmailSubCommChecks.h"
#include "AddressBook/dialogs/rules/PcFaxMemberChecks.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrShareData.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/services/ShareUtils.h"
#include "EditorTestSupport.h"
#include "EditorWindows.h"
#include "platform/accounts/MemoryAccountBackend.h"
#include "platform/base/Text.h"
#include "support/ManualClock.h"
#include "support/PrimarySelection.h"

namespace {

using namespace editortest;
using qmtest::Press;
using qmtest::Type;
using qmtest::WhenModal;

std::u16string Repeat(std::u16string_view part, int times) {
  std::u16string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

constexpr char16_t kFace[] = u"\U0001F600";  // outside the basic plane: 2 units, 4 bytes
constexpr char16_t kSun[] = u"\u65e5";        // 3 bytes

// Inserts `text` at the caret as a middle-click paste, a drop or an input method does: the
// native edit takes it whole and reports the change, without any key or paste command.
void Arrive(wxTextCtrl& edit, std::u16string_view text) { edit.WriteText(qm::ui::ToWx(text)); }

// Whether the caret comes to stand at `position` with nothing selected.
bool CaretAt(const wxTextCtrl& edit, long position) {
  const auto at = [&] {
    long from = 0;
    long to = 0;
    edit.GetSelection(&from, &to);
    return from == position && to == position;
  };
  return qm::ui::test::PumpEventsUntil(at, std::chrono::seconds(1));
}

// The search dialog's owner, which records what it was asked to find.
class RecordingOwner : public CSearchOwner {
 public:
  LRESULT OnSearchDlgFind(const _SEARCHREQUEST* request) override {
    texts.push_back(request->text);
    return 1;
  }
  LRESULT OnSearchDlgClosed() override { return 0; }
  std::vector<std::u16string> texts;
};

// The records the editors work on, each a copy the caller owns.
struct Records {
  CAdrData book = OfficeBook();
  CAdrMemberAioContact contact = Contact(1, u"Anderson", u"0311", u"anderson@example.com", u"A");
  CAdrGroupAioFax faxGroup = FaxGroup(1, u"Sales", {1, 2});
  CAdrGroupAioEmail emailGroup = EmailGroup(1, u"Team", {1, 3});
  CAdrMemberAioServer server = Server(1, u"Scans", u"fileserver");
  CAdrShareData share;
  CAdrMemberPcFax pcFax = PcFax(4, u"Warehouse", u"0204");
  CAdrGroupPcFax pcFaxGroup = PcFaxGroup(1, u"Branches", {2, 3});
  CAdrSubComm subComm;
  RecordingOwner searchOwner;
};

// One byte-limited field of an editor.
struct LimitedField {
  const char* name;
  std::function<std::unique_ptr<qm::ui::CTemplateDialog>(Records&)> open;
  UINT id;
  std::size_t bytes;
  std::function<std::u16string(const Records&)> saved;  // the record's value of the field
};

const LimitedField kFields[] = {
    {"contact name",
     [](Records& r) { return std::make_unique<CDlgAioContactMember>(nullptr, r.book, r.contact); }, IDC_CONTACT_NAME,
     64, [](const Records& r) { return r.contact.GetName(); }},
    {"contact index key",
     [](Records& r) { return std::make_unique<CDlgAioContactMember>(nullptr, r.book, r.contact); }, IDC_INDEX_KEY, 20,
     [](const Records& r) { return r.contact.m_indexKey; }},
    {"contact e-mail address",
     [](Records& r) { return std::make_unique<CDlgAioContactMember>(nullptr, r.book, r.contact); },
     IDC_CONTACT_EMAIL, 64, [](const Records& r) { return r.contact.m_emailAddress; }},
    {"contact fax number",
     [](Records& r) { return std::make_unique<CDlgAioContactMember>(nullptr, r.book, r.contact); }, IDC_CONTACT_FAX,
     50, [](const Records& r) { return r.contact.m_faxNumber; }},
    {"fax group name",
     [](Records& r) { return std::make_unique<CDlgAioFaxEditGroup>(nullptr, r.book, r.faxGroup); }, IDC_GROUP_NAME,
     64, [](const Records& r) { return r.faxGroup.GetName(); }},
    {"fax group index key",
     [](Records& r) { return std::make_unique<CDlgAioFaxEditGroup>(nullptr, r.book, r.faxGroup); }, IDC_INDEX_KEY, 20,
     [](const Records& r) { return r.faxGroup.m_indexKey; }},
    {"e-mail group name",
     [](Records& r) { return std::make_unique<CDlgAioEmailEditGroup>(nullptr, r.book, r.emailGroup); },
     IDC_GROUP_NAME, 64, [](const Records& r) { return r.emailGroup.GetName(); }},
    {"e-mail group index key",
     [](Records& r) { return std::make_unique<CDlgAioEmailEditGroup>(nullptr, r.book, r.emailGroup); }, IDC_INDEX_KEY,
     20, [](const Records& r) { return r.emailGroup.m_indexKey; }},
    {"server destination name",
     [](Records& r) { return std::make_unique<CDlgAioServerMember>(nullptr, r.book, r.server, r.share); },
     IDC_SERVER_NAME, 64, [](const Records& r) { return r.server.GetName(); }},
    {"PC-Fax entry name",
     [](Records& r) { return std::make_unique<CDlgPcFaxMember>(nullptr, r.book, r.pcFax); }, IDC_PCFAX_NAME, 64,
     [](const Records& r) { return r.pcFax.GetName(); }},
    {"PC-Fax group name",
     [](Records& r) { return std::make_unique<CDlgPcFaxGroup>(nullptr, r.book, r.pcFaxGroup); }, IDC_GROUP_NAME, 64,
     [](const Records& r) { return r.pcFaxGroup.GetName(); }},
};

// Digits fit every field's characters; the fax numbers take nothing else.
std::u16string Overlong(std::size_t bytes) { return std::u16string(bytes + 40, u'7'); }

// Ends every modal dialog but `kept` (and the message boxes, which `MessageAnswers`
// answers) with Cancel before it shows, and counts them: an editor that lets OK through
// shows its member confirmation, which must not wait for a hand.
class OtherDialogsCancelled : public wxModalDialogHook {
 public:
  explicit OtherDialogsCancelled(const wxDialog* kept) : m_kept(kept) { Register(); }
  ~OtherDialogsCancelled() override { Unregister(); }
  int count = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    if (dialog == m_kept || dynamic_cast<wxMessageDialog*>(dialog) != nullptr) return wxID_NONE;
    ++count;
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}

 private:
  const wxDialog* m_kept;
};

class LimitedFieldsTest : public EditorWindowTest {
 protected:
  LimitedFieldsTest() { SetShareBackend(&m_accounts); }
  ~LimitedFieldsTest() override { SetShareBackend(nullptr); }

  qm::accounts::MemoryAccountBackend m_accounts;
  qmtest::ManualClock m_clock;
  qm::ScopedClock m_clockScope{m_clock};
};

TEST_F(LimitedFieldsTest, TextArrivingWithoutAKeyIsCutToWhatFits) {
  for (const LimitedField& field : kFields) {
    SCOPED_TRACE(field.name);
    Records records;
    std::unique_ptr<qm::ui::CTemplateDialog> dialog = field.open(records);
    dialog->InitDialog();
    wxTextCtrl& edit = Edit(*dialog, field.id);
    const std::u16string opened = Text(*dialog, field.id);
    // At the end: the leading part that fits is kept, and the caret stands behind it.
    edit.SetInsertionPointEnd();
    Arrive(edit, Overlong(field.bytes));
    EXPECT_EQ(Text(*dialog, field.id), opened + std::u16string(field.bytes - opened.size(), u'7'));
    EXPECT_TRUE(CaretAt(edit, static_cast<long>(field.bytes)));
    // In the middle, over a selection: the selected part counts as free, the text after
    // it stays, and a character that does not fit whole ends what is taken, though a
    // later one would fit.
    edit.SetValue("12345");
    edit.SetSelection(1, 3);
    Arrive(edit, std::u16string(field.bytes - 4, u'8') + kSun + u"9");
    EXPECT_EQ(Text(*dialog, field.id), u"1" + std::u16string(field.bytes - 4, u'8') + u"45");
    EXPECT_TRUE(CaretAt(edit, static_cast<long>(field.bytes - 3)));
    dialog->Destroy();
  }
  EXPECT_TRUE(answers.Texts().empty());
}

// One field whose characters the editor limits, and the check box that makes it editable
// (clicked into the state given), if any.
struct CharacterLimitedField {
  const char* name;
  std::function<qm::ui::CTemplateDialog*(Records&)> open;
  UINT id;
  std::size_t chars;
  UINT unlock = 0;
  bool unlockChecked = true;
};

const CharacterLimitedField kCharacterFields[] = {
    {"contact number", [](Records& r) { return new CDlgAioContactMember(nullptr, r.book, r.contact); },
     IDC_CONTACT_ID, kContactIdChars, IDC_SPECIFY_NUMBER},
    {"fax group number", [](Records& r) { return new CDlgAioFaxEditGroup(nullptr, r.book, r.faxGroup); }, IDC_NUMBER,
     kGroupIdChars, IDC_SPECIFY_NUMBER},
    {"server number", [](Records& r) { return new CDlgAioServerMember(nullptr, r.book, r.server, r.share); },
     IDC_NUMBER, kServerIdChars, IDC_SPECIFY_NUMBER},
    {"server port", [](Records& r) { return new CDlgAioServerMember(nullptr, r.book, r.server, r.share); },
     IDC_SERVER_PORT, kServerPortChars, IDC_SERVER_DEFAULT_PORT, false},
    {"server host", [](Records& r) { return new CDlgAioServerMember(nullptr, r.book, r.server, r.share); },
     IDC_SERVER_HOST, kServerHostChars},
    {"server share", [](Records& r) { return new CDlgAioServerMember(nullptr, r.book, r.server, r.share); },
     IDC_SERVER_SHARE, kServerShareChars},
    {"server path", [](Records& r) { return new CDlgAioServerMember(nullptr, r.book, r.server, r.share); },
     IDC_SERVER_PATH, kServerPathChars},
    {"server login", [](Records& r) { return new CDlgAioServerMember(nullptr, r.book, r.server, r.share); },
     IDC_SERVER_LOGIN, kServerLoginChars},
    {"server password", [](Records& r) { return new CDlgAioServerMember(nullptr, r.book, r.server, r.share); },
     IDC_SERVER_PASSWORD, kServerPasswordChars},
    {"e-mail subject", [](Records& r) { return new CDlgEmailSubComm(nullptr, r.subComm); }, IDC_EMAIL_SUBJECT,
     kSubjectChars},
    {"PC-Fax fax number", [](Records& r) { return new CDlgPcFaxMember(nullptr, r.book, r.pcFax); }, IDC_PCFAX_FAX,
     kPcFaxFaxChars},
    {"PC-Fax company", [](Records& r) { return new CDlgPcFaxMember(nullptr, r.book, r.pcFax); }, IDC_PCFAX_COMPANY,
     kPcFaxCompanyChars},
    {"search text", [](Records& r) { return new CDlgSearch(nullptr, &r.searchOwner); }, IDC_FIND_TEXT,
     kMaxSearchText},
};

// Whether `text` is `first` digits '4' with one run of the `second` digits '3' put in
// somewhere, and nothing else.
bool HoldsBothPastes(const std::u16string& text, std::size_t first, std::size_t second) {
  const std::size_t at = text.find(u'3');
  if (at == std::u16string::npos) return second == 0 && text == std::u16string(first, u'4');
  return text.size() == first + second && text.compare(at, second, std::u16string(second, u'3')) == 0 &&
         std::count(text.begin(), text.end(), u'4') == static_cast<std::ptrdiff_t>(first);
}

// A paste longer than a field, Ctrl+V or a middle click of the X selection, both through
// the X server, leaves the leading part that fits; a second paste into a field that holds
// part of its limit adds what still fits.
TEST_F(LimitedFieldsTest, APasteLongerThanACharacterLimitedFieldIsCutToTheLimit) {
  for (const CharacterLimitedField& field : kCharacterFields) {
    SCOPED_TRACE(field.name);
    Records records;
    qm::ui::CTemplateDialog* dialog = field.open(records);
    dialog->InitDialog();
    dialog->Show();
    if (field.unlock != 0) qmtest::ClickCheck(*dialog, field.unlock, field.unlockChecked);
    wxTextCtrl& edit = Edit(*dialog, field.id);
    // In front with the focus in the field, as a click there leaves it.
    ASSERT_TRUE(qm::ui::test::PumpEventsUntil(
        [&] {
          if (wxWindow::FindFocus() == &edit) return true;
          dialog->Raise();
          edit.SetFocus();
          wxMilliSleep(20);
          return false;
        },
        std::chrono::seconds(5)));
    const auto holds = [&](const std::function<bool(const std::u16string&)>& expected) {
      return qm::ui::test::PumpEventsUntil([&] { return expected(Text(*dialog, field.id)); }, std::chrono::seconds(3));
    };
    const auto is = [](std::u16string text) { return [text](const std::u16string& now) { return now == text; }; };

    // Ctrl+V of more digits than fit.
    edit.ChangeValue("");
    {
      wxClipboardLocker clipboard;
      ASSERT_FALSE(!clipboard);
      ASSERT_TRUE(wxTheClipboard->SetData(new wxTextDataObject(wxString(field.chars + 10, '6'))));
    }
    // With no window manager the X server gives the keys to the window under the pointer.
    wxUIActionSimulator hand;
    hand.MouseMove(edit.ClientToScreen(wxPoint(edit.GetClientSize().x / 2, edit.GetClientSize().y / 2)));
    hand.Char('v', wxMOD_CONTROL);
    EXPECT_TRUE(holds(is(std::u16string(field.chars, u'6')))) << qm::Utf16ToUtf8(Text(*dialog, field.id));
    if (field.id == IDC_SERVER_HOST) qmtest::SaveScreenshot(*dialog, "CDlgAioServerMember_PastedHost");

    // A middle click of a selection longer than the field.
    edit.ChangeValue("");
    {
      qmtest::PrimarySelection selection(wxString(field.chars + 20, '5'));
      ASSERT_TRUE(selection.Owns());
      qmtest::MiddleClick(edit);
      EXPECT_TRUE(holds(is(std::u16string(field.chars, u'5')))) << qm::Utf16ToUtf8(Text(*dialog, field.id));
    }
    if (field.id == IDC_PCFAX_FAX) qmtest::SaveScreenshot(*dialog, "CDlgPcFaxMember_MiddleClickedFax");

    // Two middle clicks: four fifths of the limit, then three fifths more.
    edit.ChangeValue("");
    const std::size_t first = field.chars * 4 / 5;
    const std::size_t second = field.chars * 3 / 5;
    {
      qmtest::PrimarySelection selection(wxString(first, '4'));
      ASSERT_TRUE(selection.Owns());
      qmtest::MiddleClick(edit);
      EXPECT_TRUE(holds(is(std::u16string(first, u'4')))) << qm::Utf16ToUtf8(Text(*dialog, field.id));
    }
    {
      qmtest::PrimarySelection selection(wxString(second, '3'));
      ASSERT_TRUE(selection.Owns());
      qmtest::MiddleClick(edit);
      EXPECT_TRUE(holds([&](const std::u16string& now) { return HoldsBothPastes(now, first, field.chars - first); }))
          << qm::Utf16ToUtf8(Text(*dialog, field.id));
    }
    dialog->Destroy();
    qm::ui::test::PumpEventsUntil([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(3));
  }
  EXPECT_TRUE(answers.Texts().empty());
}

TEST_F(LimitedFieldsTest, AnOverlongTextThatGotPastTheEditIsRefusedAtOkAndNothingIsSaved) {
  for (const LimitedField& field : kFields) {
    SCOPED_TRACE(field.name);
    Records records;
    const std::u16string before = field.saved(records);
    std::unique_ptr<qm::ui::CTemplateDialog> dialog = field.open(records);
    const std::u16string overlong = std::u16string(field.bytes / 3 + 1, kSun[0]);
    OtherDialogsCancelled others(dialog.get());
    WhenModal(*dialog, [&] {
      // Put in without a change report, which the edit cannot cut.
      Edit(*dialog, field.id).ChangeValue(qm::ui::ToWx(overlong));
      Press(*dialog, qm::ui::IDOK);
      EXPECT_EQ(answers.Last(), u"Please enter no more than " + qm::ui::FromWx(wxString::Format("%zu", field.bytes)) +
                                    u" characters.");
      EXPECT_TRUE(FocusedWithTextSelected(*dialog, field.id));
      EXPECT_TRUE(dialog->IsModal());
      EXPECT_EQ(Text(*dialog, field.id), overlong);
      if (dialog->IsModal()) Press(*dialog, qm::ui::IDCANCEL);
    });
    EXPECT_EQ(dialog->DoModal(), qm::ui::IDCANCEL);
    EXPECT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(others.count, 0);
    EXPECT_EQ(field.saved(records), before);
    answers.Clear();
  }
}

// What a middle-click paste put into the contact editor is what OK saves: the name and
// the e-mail address within their 64 bytes, not 90 bytes or 102 characters cut later by
// the record.
TEST_F(LimitedFieldsTest, AContactGetsWhatTheFieldsShowAndNoMore) {
  Records records;
  CDlgAioContactMember dialog(nullptr, records.book, records.contact);
  std::u16string shownName;
  std::u16string shownEmail;
  WhenModal(dialog, [&] {
    wxTextCtrl& name = Edit(dialog, IDC_CONTACT_NAME);
    name.SelectAll();
    Arrive(name, Repeat(u"Anderson ", 10));
    shownName = Text(dialog, IDC_CONTACT_NAME);
    wxTextCtrl& email = Edit(dialog, IDC_CONTACT_EMAIL);
    email.SelectAll();
    Arrive(email, std::u16string(90, u'a') + u"@example.com");
    shownEmail = Text(dialog, IDC_CONTACT_EMAIL);
    EXPECT_TRUE(qmtest::SaveScreenshot(dialog, "CDlgAioContactMember-cut-paste"));
    Press(dialog, qm::ui::IDOK);
    if (dialog.IsModal()) Press(dialog, qm::ui::IDCANCEL);  // OK refused
  });
  ASSERT_EQ(dialog.DoModal(), qm::ui::IDOK);
  EXPECT_TRUE(answers.Texts().empty());
  EXPECT_EQ(shownName, Repeat(u"Anderson ", 7) + u"A");
  EXPECT_EQ(records.contact.GetName(), shownName);
  EXPECT_EQ(shownEmail, std::u16string(64, u'a'));
  EXPECT_EQ(records.contact.m_emailAddress, shownEmail);
}

// The company's edit and OK both count UTF-16 units, as the entry keeps the company: 32
// characters outside the basic plane fill it and are saved whole, a 33rd cannot get in.
TEST_F(LimitedFieldsTest, ThePcFaxCompanyCountsAlikeInTheEditAndAtOk) {
  Records records;
  CDlgPcFaxMember dialog(nullptr, records.book, records.pcFax);
  WhenModal(dialog, [&] {
    Type(Edit(dialog, IDC_PCFAX_COMPANY), Repeat(kFace, 40));
    EXPECT_EQ(Text(dialog, IDC_PCFAX_COMPANY), Repeat(kFace, 32));
    Arrive(Edit(dialog, IDC_PCFAX_COMPANY), kFace);
    EXPECT_EQ(Text(dialog, IDC_PCFAX_COMPANY), Repeat(kFace, 32));
    Press(dialog, qm::ui::IDOK);
    if (dialog.IsModal()) Press(dialog, qm::ui::IDCANCEL);  // OK refused
  });
  ASSERT_EQ(dialog.DoModal(), qm::ui::IDOK);
  EXPECT_TRUE(answers.Texts().empty());
  EXPECT_EQ(records.pcFax.m_company, Repeat(kFace, 32));
}

// A note kept with CR LF line breaks counts them as OK does: a note of 254 units with 27
// of them takes no more typing, and OK saves it.
TEST_F(LimitedFieldsTest, ANoteWithCrLfLineBreaksCountsTheSameWhileTypingAndAtOk) {
  Records records;
  const std::u16string note = std::u16string(200, u'n') + Repeat(u"\r\n", 27);
  ASSERT_EQ(note.size(), 254u);
  records.pcFax.m_note = note;
  CDlgPcFaxMember dialog(nullptr, records.book, records.pcFax);
  WhenModal(dialog, [&] {
    wxTextCtrl& edit = Edit(dialog, IDC_PCFAX_NOTE);
    EXPECT_EQ(Text(dialog, IDC_PCFAX_NOTE), note);
    edit.SetInsertionPoint(10);
    Type(edit, u"abc\n");
    qmtest::PasteText(edit, u"xyz");
    EXPECT_EQ(Text(dialog, IDC_PCFAX_NOTE), note);
    // A multi-line edit is cut right after it reported the change.
    Arrive(edit, u"uvw");
    EXPECT_TRUE(qm::ui::test::PumpEventsUntil([&] { return Text(dialog, IDC_PCFAX_NOTE) == note; },
                                              std::chrono::seconds(1)));
    Press(dialog, qm::ui::IDOK);
    if (dialog.IsModal()) Press(dialog, qm::ui::IDCANCEL);  // OK refused
  });
  ASSERT_EQ(dialog.DoModal(), qm::ui::IDOK);
  EXPECT_TRUE(answers.Texts().empty());
  EXPECT_EQ(records.pcFax.m_note, note);
}

// The search text holds at most 254 UTF-16 units and is cut on a whole character: a
// character outside the basic plane that does not fit whole is left out, never half of it.
TEST_F(LimitedFieldsTest, TheSearchTextIsCutOnAWholeCharacter) {
  RecordingOwner owner;
  auto* dialog = new CDlgSearch(nullptr, &owner);
  dialog->Create();
  wxTextCtrl& edit = Edit(*dialog, IDC_FIND_TEXT);
  const std::u16string x253(253, u'x');
  Type(edit, x253 + kFace);
  EXPECT_EQ(Text(*dialog, IDC_FIND_TEXT), x253);
  Arrive(edit, kFace);
  EXPECT_EQ(Text(*dialog, IDC_FIND_TEXT), x253);
  Press(*dialog, IDC_FIND_NEXT);
  // A text the edit holds unreported is cut the same way when the dialog reads it.
  edit.ChangeValue(qm::ui::ToWx(x253 + kFace));
  Press(*dialog, IDC_FIND_NEXT);
  edit.ChangeValue(qm::ui::ToWx(std::u16string(252, u'x') + kFace + u"x"));
  Press(*dialog, IDC_FIND_NEXT);
  EXPECT_EQ(owner.texts, (std::vector<std::u16string>{x253, x253, std::u16string(252, u'x') + kFace}));
  Press(*dialog, qm::ui::IDCANCEL);
}

}  // namespace
