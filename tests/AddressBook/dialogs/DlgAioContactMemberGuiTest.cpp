// The contact editor driven as a user drives it: typing into its fields, the number's
// check box, the errors of bad input, OK writing the contact and Cancel leaving it.
#include <gtest/gtest.h>

#include "AddressBook/dialogs/DlgAioContactMember.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/resources/Resource.h"
#include "EditorTestSupport.h"
#include "EditorWindows.h"

namespace {

using namespace editortest;
using qmtest::ClickCheck;
using qmtest::Press;
using qmtest::Retype;
using qmtest::Type;
using qmtest::WhenModal;

class ContactEditorTest : public EditorWindowTest {
 protected:
  // GoogleTest builds a new fixture for each test, so a contact stored into this book by one test
  // is not seen by the next.
  CAdrData m_book = OfficeBook();
};

TEST_F(ContactEditorTest, ANewContactIsTypedInAndOkStoresItUnderTheTypedNumber) {
  CAdrMemberAioContact contact;
  contact.SetId(6);
  CDlgAioContactMember dialog(nullptr, m_book, contact);
  // The steps are handed over before DoModal blocks and run while the dialog is open. The Press at
  // their end is what lets DoModal return.
  WhenModal(dialog, [&] {
    EXPECT_EQ(Text(dialog, IDC_CONTACT_ID), u"006");
    EXPECT_FALSE(Enabled(dialog, IDC_CONTACT_ID));
    EXPECT_EQ(Title(dialog), u"Contact - 006 : ");
    Type(Edit(dialog, IDC_CONTACT_NAME), u"Foster");
    // The caption follows the name only when the number changes.
    EXPECT_EQ(Title(dialog), u"Contact - 006 : ");
    ClickCheck(dialog, IDC_SPECIFY_NUMBER, true);
    EXPECT_TRUE(Enabled(dialog, IDC_CONTACT_ID));
    // Retyping the number refreshes the caption, which picks up the name typed earlier but keeps
    // the starting number 006 instead of showing 7.
    Retype(Edit(dialog, IDC_CONTACT_ID), u"7");
    EXPECT_EQ(Title(dialog), u"Contact - 006 : Foster");
    Type(Edit(dialog, IDC_INDEX_KEY), u"F");
    Type(Edit(dialog, IDC_CONTACT_EMAIL), u"foster@example.com");
    // The value mixes digits with - and #, two of the symbols a fax number may hold, and has to
    // come back unchanged.
    Type(Edit(dialog, IDC_CONTACT_FAX), u"0316-22#1");
    ClickCheck(dialog, IDC_FAVORITE, true);
    EXPECT_TRUE(qmtest::SaveScreenshot(dialog, "CDlgAioContactMember"));
    Press(dialog, qm::ui::IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), qm::ui::IDOK);
  // No message was shown: 7 is free in the book, so the overwrite question does not come up.
  EXPECT_TRUE(answers.Texts().empty());
  EXPECT_EQ(contact.GetId(), 7);
  EXPECT_EQ(contact.GetName(), u"Foster");
  EXPECT_EQ(contact.m_indexKey, u"F");
  EXPECT_EQ(contact.m_emailAddress, u"foster@example.com");
  EXPECT_EQ(contact.m_faxNumber, u"0316-22#1");
  EXPECT_EQ(contact.m_favorite, 1);
  // The caller stores it into the book under its number.
  m_book.SetAioContact(&contact);
  CAdrMemberAioContact stored;
  // Reading the contact back under 7 shows that the book files it by the number OK wrote into the
  // contact, not by the 6 it was opened with.
  ASSERT_EQ(m_book.GetAioContact(7, &stored), ADR_OK);
  EXPECT_TRUE(stored.IsEqual(&contact));
}

// Each OK stops at one message and leaves the dialog open, so the steps repair one field before
// spoiling the next. The order matters: a field left bad would answer in place of the one under
// test.
TEST_F(ContactEditorTest, BadInputShowsItsMessageAndPutsTheFocusOnTheField) {
  CAdrMemberAioContact contact = Contact(1, u"Anderson", u"0311", u"anderson@example.com");
  CDlgAioContactMember dialog(nullptr, m_book, contact);
  WhenModal(dialog, [&] {
    EXPECT_EQ(Text(dialog, IDC_CONTACT_NAME), u"Anderson");
    EXPECT_EQ(Text(dialog, IDC_CONTACT_EMAIL), u"anderson@example.com");
    EXPECT_EQ(Title(dialog), u"Contact - 001 : Anderson");

    // Two dots in a row bring the message about characters, while an address with nothing before
    // the @ brings the one about the format.
    Retype(Edit(dialog, IDC_CONTACT_EMAIL), u"ander..son@example.com");
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(),
              u"Invalid characters in Email Address.\nYou can only use alphanumeric characters(a-z A-Z 0-9) and "
              u"symbols(@ . ! # $ % & ' * + - / = ? ^ _ ` { | } ~).");
    EXPECT_TRUE(FocusedWithTextSelected(dialog, IDC_CONTACT_EMAIL));

    Retype(Edit(dialog, IDC_CONTACT_EMAIL), u"@example.com");
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(), u"The E-mail Address format is incorrect.");

    // An empty address passes the e-mail checks, which lets the next OK reach the fax number,
    // where the blank and the x are refused.
    Retype(Edit(dialog, IDC_CONTACT_EMAIL), u"");
    Retype(Edit(dialog, IDC_CONTACT_FAX), u"0311 x");
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(),
              u"Invalid characters in Fax Number.\nYou can only use numeric characters(0-9) and symbols(* # : = -).");
    EXPECT_TRUE(FocusedWithTextSelected(dialog, IDC_CONTACT_FAX));

    // The e-mail field is still empty from the step before, so all four fields are now blank and
    // the message names them all in one go.
    Retype(Edit(dialog, IDC_CONTACT_FAX), u"");
    Retype(Edit(dialog, IDC_CONTACT_NAME), u"");
    Retype(Edit(dialog, IDC_INDEX_KEY), u"");
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(), u"Fill in\n\nName\nIndex Key\nEmail Address\nFax Number\n");

    Retype(Edit(dialog, IDC_CONTACT_NAME), u"Anderson");
    Retype(Edit(dialog, IDC_INDEX_KEY), u"A");
    // The e-mail field stays empty here. A fax number alone satisfies the fill-in check, so the
    // next OK gets as far as the number.
    Retype(Edit(dialog, IDC_CONTACT_FAX), u"0311");
    ClickCheck(dialog, IDC_SPECIFY_NUMBER, true);
    Retype(Edit(dialog, IDC_CONTACT_ID), u"abc");
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(), u"The value of ID is invalid.\nSpecify the number within the range from 1 to 120.");
    EXPECT_TRUE(FocusedWithTextSelected(dialog, IDC_CONTACT_ID));
    // Five presses of OK gave five messages, one each, and none of them closed the dialog.
    EXPECT_EQ(answers.Texts().size(), 5u);
    EXPECT_TRUE(dialog.IsModal());
    Press(dialog, qm::ui::IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDCANCEL);
  // Cancel leaves the contact as it came.
  const CAdrMemberAioContact original = Contact(1, u"Anderson", u"0311", u"anderson@example.com");
  EXPECT_TRUE(contact.IsEqual(&original));
}

TEST_F(ContactEditorTest, AnotherContactsNumberAsksAndCancelKeepsEverythingTyped) {
  CAdrMemberAioContact contact = Contact(1, u"Anderson", u"0311", u"anderson@example.com");
  CDlgAioContactMember dialog(nullptr, m_book, contact);
  // The answers are queued before the dialog opens and used in order: the first overwrite question
  // gets Cancel, the second OK.
  answers.Answer(wxID_CANCEL);
  answers.Answer(wxID_OK);
  WhenModal(dialog, [&] {
    ClickCheck(dialog, IDC_SPECIFY_NUMBER, true);
    Retype(Edit(dialog, IDC_CONTACT_ID), u"2");
    Retype(Edit(dialog, IDC_CONTACT_NAME), u"Andersen");
    Press(dialog, qm::ui::IDOK);
    EXPECT_EQ(answers.Last(), u"The specified ID already exists. Do you want to overwrite?");
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_EQ(Text(dialog, IDC_CONTACT_ID), u"2");
    EXPECT_EQ(Text(dialog, IDC_CONTACT_NAME), u"Andersen");
    // Nothing was changed since the refusal, yet the question comes again: an earlier answer is
    // not remembered, which makes two messages in all.
    Press(dialog, qm::ui::IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDOK);
  EXPECT_EQ(answers.Texts().size(), 2u);
  EXPECT_EQ(contact.GetId(), 2);
  EXPECT_EQ(contact.GetName(), u"Andersen");
}

// Clearing the box only locks the field. The 7 stays in it and OK stores it, whereas the group
// editor puts its starting number back at this point.
TEST_F(ContactEditorTest, ANumberTypedBeforeTheBoxIsClearedIsStillUsed) {
  CAdrMemberAioContact contact = Contact(5, u"Evans", u"0315", u"");
  CDlgAioContactMember dialog(nullptr, m_book, contact);
  WhenModal(dialog, [&] {
    ClickCheck(dialog, IDC_SPECIFY_NUMBER, true);
    Retype(Edit(dialog, IDC_CONTACT_ID), u"7");
    ClickCheck(dialog, IDC_SPECIFY_NUMBER, false);
    EXPECT_FALSE(Enabled(dialog, IDC_CONTACT_ID));
    EXPECT_EQ(Text(dialog, IDC_CONTACT_ID), u"7");
    // Typing stops at three characters.
    EXPECT_EQ(Edit(dialog, IDC_CONTACT_ID).GetValue().length(), 1u);
    Press(dialog, qm::ui::IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDOK);
  EXPECT_EQ(contact.GetId(), 7);
}

TEST_F(ContactEditorTest, TextFieldsKeepWithinTheirUtf8ByteBudgets) {
  CAdrMemberAioContact contact;
  contact.SetId(6);
  CDlgAioContactMember dialog(nullptr, m_book, contact);
  // No button is pressed in this test, so the fields are set up without a modal loop and the
  // dialog is destroyed by hand at the end.
  dialog.InitDialog();
  // 64 bytes: 64 letters, or 21 characters of three bytes.
  Type(Edit(dialog, IDC_CONTACT_NAME), std::u16string(70, u'a'));
  EXPECT_EQ(Text(dialog, IDC_CONTACT_NAME), std::u16string(64, u'a'));
  // 25 characters of three bytes would need 75 bytes. 21 take 63, and a 22nd would make 66, so one
  // of the 64 bytes stays unused.
  Retype(Edit(dialog, IDC_CONTACT_NAME), std::u16string(25, u'\u65e5'));
  EXPECT_EQ(Text(dialog, IDC_CONTACT_NAME), std::u16string(21, u'\u65e5'));
  // A character of four bytes is never split: 5 of them fill 20 bytes of the index key.
  std::u16string faces;
  for (int i = 0; i < 6; ++i) faces += u"\U0001F600";
  Type(Edit(dialog, IDC_INDEX_KEY), faces);
  // Each face is two UTF-16 units, so the five that fit are the first 10 units of the string. The
  // sixth would bring the field to 24 bytes.
  EXPECT_EQ(Text(dialog, IDC_INDEX_KEY), faces.substr(0, 10));
  // A paste is cut to the leading part that fits: 50 bytes of fax number.
  qmtest::PasteText(Edit(dialog, IDC_CONTACT_FAX), std::u16string(60, u'1'));
  EXPECT_EQ(Text(dialog, IDC_CONTACT_FAX), std::u16string(50, u'1'));
  dialog.Destroy();
}

}  // namespace
