// Email Message Settings driven as a user drives it: subject and body typed, line breaks
// kept as line feeds, the characters refused and the character limits.
#include <gtest/gtest.h>

#include "AddressBook/dialogs/DlgEmailSubComm.h"
#include "AddressBook/model/AdrSubComm.h"
#include "AddressBook/resources/Resource.h"
#include "EditorWindows.h"

namespace {

using namespace editortest;
using qmtest::Press;
using qmtest::Retype;
using qmtest::Type;
using qmtest::WhenModal;

// No state is needed beyond the base class: a test makes its own CAdrSubComm and gives it to the
// dialog, which changes it on OK and leaves it alone on Cancel.
class EmailMessageTest : public EditorWindowTest {};

TEST_F(EmailMessageTest, SubjectAndBodyTypedOnThreeLinesAreStoredWithLineFeeds) {
  CAdrSubComm subComm;
  subComm.m_subject = u"Scan";
  subComm.m_body = u"Hello";
  CDlgEmailSubComm dialog(nullptr, subComm);
  WhenModal(dialog, [&] {
    EXPECT_EQ(Title(dialog), u"Email Message Settings");
    EXPECT_EQ(Text(dialog, IDC_EMAIL_SUBJECT), u"Scan");
    // Type adds at the insertion point, so it is moved to the end first; Retype, used for the
    // body, replaces the whole text.
    Edit(dialog, IDC_EMAIL_SUBJECT).SetInsertionPointEnd();
    Type(Edit(dialog, IDC_EMAIL_SUBJECT), u" from the front desk");
    Retype(Edit(dialog, IDC_EMAIL_BODY), u"Hello,\nyour scan is attached.\nRegards");
    EXPECT_TRUE(qmtest::SaveScreenshot(dialog, "CDlgEmailSubComm"));
    Press(dialog, qm::ui::IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDOK);
  EXPECT_EQ(subComm.m_subject, u"Scan from the front desk");
  EXPECT_EQ(subComm.m_body, u"Hello,\nyour scan is attached.\nRegards");

  // It shows again on three lines.
  CDlgEmailSubComm again(nullptr, subComm);
  again.InitDialog();
  // Two line feeds make three lines, so a break is neither lost nor doubled on the way back into
  // the control.
  EXPECT_EQ(Edit(again, IDC_EMAIL_BODY).GetNumberOfLines(), 3);
  again.Destroy();
}

TEST_F(EmailMessageTest, CharactersOutsidePrintableAsciiAreRefusedWithTheFieldFocused) {
  CAdrSubComm subComm;
  CDlgEmailSubComm dialog(nullptr, subComm);
  WhenModal(dialog, [&] {
    // The last letter is U+00E9, above the printable ASCII range. It can be typed and is refused
    // at OK.
    Type(Edit(dialog, IDC_EMAIL_SUBJECT), u"Caf\u00e9");
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(
        answers.Last(),
        u"Invalid characters in Subject Line.\nYou can only use alphanumeric(a-z A-Z 0-9) characters and symbols.");
    EXPECT_TRUE(FocusedWithTextSelected(dialog, IDC_EMAIL_SUBJECT));
    Retype(Edit(dialog, IDC_EMAIL_SUBJECT), u"Cafe");
    // A tab is a control character and is refused in the body, although line breaks are accepted
    // there.
    Type(Edit(dialog, IDC_EMAIL_BODY), u"Tab\there");
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(
        answers.Last(),
        u"Invalid characters in Message Body.\nYou can only use alphanumeric(a-z A-Z 0-9) characters and symbols.");
    EXPECT_TRUE(FocusedWithTextSelected(dialog, IDC_EMAIL_BODY));
    Press(dialog, qm::ui::IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDCANCEL);
  // The valid subject typed later, Cafe, must not reach the object either, because the dialog was
  // cancelled.
  EXPECT_EQ(subComm.m_subject, u"");
}

TEST_F(EmailMessageTest, TypingStopsAtTheLimitsWhereALineBreakCountsTwice) {
  CAdrSubComm subComm;
  CDlgEmailSubComm dialog(nullptr, subComm);
  dialog.InitDialog();
  // Five characters more than the subject takes; the surplus is dropped while typing.
  Type(Edit(dialog, IDC_EMAIL_SUBJECT), std::u16string(55, u's'));
  EXPECT_EQ(Text(dialog, IDC_EMAIL_SUBJECT).size(), 50u);
  // The limit is 200 as counted: 197 letters plus 2 for the break make 199, the x fills the last
  // place and the y is dropped. The text itself then holds 197 + 1 + 1 = 199 characters, because
  // the break is a single line feed in it.
  Type(Edit(dialog, IDC_EMAIL_BODY), std::u16string(197, u'b'));
  Type(Edit(dialog, IDC_EMAIL_BODY), u"\nxy");  // the break takes two: room for one more
  EXPECT_EQ(Text(dialog, IDC_EMAIL_BODY), std::u16string(197, u'b') + u"\nx");
  // Pasting has to obey the same limit as typing, so a full body takes nothing more.
  qmtest::PasteText(Edit(dialog, IDC_EMAIL_BODY), u"more");
  EXPECT_EQ(Text(dialog, IDC_EMAIL_BODY).size(), 199u);
  dialog.Destroy();
}

TEST_F(EmailMessageTest, AStoredBodyThatIsTooLongMustBeShortenedBeforeOk) {
  CAdrSubComm subComm;
  // The limit on typing does not cut a text that is already stored, so OK has to check the length
  // again: 100 + 2 + 99 is one over 200.
  subComm.m_body = std::u16string(100, u'a') + u"\n" + std::u16string(99, u'b');  // 201 as counted
  CDlgEmailSubComm dialog(nullptr, subComm);
  // Noted during the steps, because after DoModal the dialog is closed in either case and the
  // refusal could no longer be told from a plain Cancel.
  bool openAfterOk = false;
  WhenModal(dialog, [&] {
    Press(dialog, qm::ui::IDOK);
    openAfterOk = dialog.IsModal();
    EXPECT_EQ(answers.Last(), u"Please enter no more than 200 characters.");
    Press(dialog, qm::ui::IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDCANCEL);
  EXPECT_TRUE(openAfterOk);
}

}  // namespace
