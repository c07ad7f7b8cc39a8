/*
 * Exercises the rules applied when a contact editor is confirmed: byte limits, required fields,
 * number range, e-mail and fax syntax, and the two overwrite questions. A scripted UI stands in
 * for message boxes: a test queues the answer first, runs the check, then compares the verdict,
 * the control to focus and the texts shown. The remaining tests cover writing the input into a
 * contact and building the caption. All cases run against the same sample book, in which number 6
 * is free.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddressBook/dialogs/rules/AioContactMemberChecks.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/resources/Resource.h"
#include "EditorTestSupport.h"
#include "platform/ui/ScriptedUiServices.h"

namespace {

using qm::ui::ScriptedUiServices;

// The scripted UI is declared before the scope that refers to it, so it is built first and
// destroyed last. Reversing the two members would leave the scope with a reference to an object
// outside its lifetime.
class ContactChecksTest : public ::testing::Test {
 protected:
  // A valid input for a new contact 6.
  static ContactInput Valid() { return {u"006", u"Foster", u"F", u"foster@example.com", u"0316", false}; }
  // The default starting number equals the "006" of Valid(), so the takeover question stays out of
  // the way unless a test changes the number text or passes another start.
  EditorCheck Check(const ContactInput& input, WORD startingNumber = 6) {
    return CheckContactInput(input, startingNumber, m_book);
  }
  // Returns the message texts in the order shown. They pile up until ui.Clear(), so a test that
  // loops over cases either clears first or looks at the last entry.
  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> texts;
    for (const auto& shown : ui.ShownOf(ScriptedUiServices::Kind::Message)) texts.push_back(shown.text);
    return texts;
  }

  CAdrData m_book = editortest::OfficeBook();
  ScriptedUiServices ui;
  qm::ui::ScopedServices scope{ui};
};

TEST_F(ContactChecksTest, AValidContactPassesWithoutAMessage) {
  const EditorCheck check = Check(Valid());
  EXPECT_TRUE(check.ok);
  EXPECT_TRUE(Texts().empty());
}

// Text that got past an edit's byte budget is refused at OK with the field's limit.
TEST_F(ContactChecksTest, ByteLimitsAreCheckedAgainFieldByField) {
  EXPECT_TRUE(CheckContactByteLimits(Valid()).ok);
  // U+65E5 takes three bytes in UTF-8. Seven of them are only 7 characters but 21 bytes, one over
  // the 20 allowed for the index key, which shows that bytes are counted and not characters.
  const std::u16string three = u"\u65e5";
  const struct {
    ContactInput input;
    UINT focus;
    std::u16string message;
  } cases[] = {
      {{u"006", std::u16string(90, u'n'), u"F", u"", u"0316"}, IDC_CONTACT_NAME, u"64"},
      {{u"006", u"Foster", std::u16string(7, three[0]), u"", u"0316"}, IDC_INDEX_KEY, u"20"},
      {{u"006", u"Foster", u"F", std::u16string(90, u'e') + u"@example.com", u""}, IDC_CONTACT_EMAIL, u"64"},
      {{u"006", u"Foster", u"F", u"", std::u16string(51, u'1')}, IDC_CONTACT_FAX, u"50"},
      // The name first when several are over.
      {{u"006", std::u16string(65, u'n'), u"F", u"", std::u16string(51, u'1')}, IDC_CONTACT_NAME, u"64"},
  };
  // The messages are not cleared between rows, hence the look at back(). The row index for a
  // failure text is the distance of c from the start of the array, which works because c is a
  // reference.
  for (const auto& c : cases) {
    const EditorCheck check = CheckContactByteLimits(c.input);
    EXPECT_FALSE(check.ok) << (&c - cases);
    EXPECT_EQ(check.focus, c.focus) << (&c - cases);
    EXPECT_EQ(Texts().back(), u"Please enter no more than " + c.message + u" characters.") << (&c - cases);
  }
  // One message per row in total: the last row has both name and fax over their limits, yet adds a
  // single box, so checking stops at the first field that fails.
  EXPECT_EQ(Texts().size(), std::size(cases));
}

TEST_F(ContactChecksTest, RequiredFieldsAreListedTogetherAndEitherAddressIsEnough) {
  // Missing fields are collected into one box instead of one box each. E-mail and fax are listed
  // only when both are empty, as in the first row; either one alone satisfies the rule, as the
  // last two rows show.
  const struct {
    ContactInput input;
    std::u16string message;  // empty: passes
  } cases[] = {
      {{u"006", u"", u"", u"", u"", false}, u"Fill in\n\nName\nIndex Key\nEmail Address\nFax Number\n"},
      {{u"", u"Foster", u"F", u"", u"0316", false}, u"Fill in\n\nID\n"},
      {{u"006", u"Foster", u"F", u"", u"0316", false}, u""},
      {{u"006", u"Foster", u"F", u"foster@example.com", u"", false}, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    ui.Clear();
    const EditorCheck check = Check(c.input);
    // The empty expected message doubles as the "passes" marker, here and in the text comparison
    // below.
    EXPECT_EQ(check.ok, c.message.empty());
    EXPECT_EQ(check.focus, 0u);  // the focus stays where it is
    EXPECT_EQ(Texts(), c.message.empty() ? std::vector<std::u16string>{} : std::vector{c.message});
  }
}

TEST_F(ContactChecksTest, TheNumberIsReadLikeAtoiAndMustLieIn1To120) {
  const std::u16string range = u"The value of ID is invalid.\nSpecify the number within the range from 1 to 120.";
  // Digits are read up to the first other character, so "7x" counts as 7. "abc" has no leading
  // digit, reads as 0 and is refused by the same range message as a typed 0.
  const struct {
    std::u16string idText;
    bool ok;
  } cases[] = {{u"1", true}, {u"120", true}, {u"7x", true}, {u"0", false}, {u"121", false}, {u"abc", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "number \"" << std::string(c.idText.begin(), c.idText.end()) << "\"");
    ui.Clear();
    ContactInput input = Valid();
    input.idText = c.idText;
    // The number may be that of another contact: taking it over is answered with OK.
    ui.PushAnswer(qm::ui::IDOK);
    const EditorCheck check = Check(input);
    EXPECT_EQ(check.ok, c.ok);
    // Texts are compared for refused numbers only. An accepted one may have shown the takeover
    // question, for instance 1, which is Anderson's number while the check starts from 6.
    if (!c.ok) {
      EXPECT_EQ(check.focus, IDC_CONTACT_ID);
      EXPECT_EQ(Texts(), std::vector{range});
    }
  }
}

TEST_F(ContactChecksTest, EmailAndFaxNumberRules) {
  const std::u16string atSign = u"The E-mail Address format is incorrect.";
  const std::u16string emailChars =
      u"Invalid characters in Email Address.\nYou can only use alphanumeric characters(a-z A-Z 0-9) and "
      u"symbols(@ . ! # $ % & ' * + - / = ? ^ _ ` { | } ~).";
  const std::u16string faxChars =
      u"Invalid characters in Fax Number.\nYou can only use numeric characters(0-9) and symbols(* # : = -).";
  // An at-sign at either end or a second one gives the format message. Two dots in a row, before
  // or after the at-sign, give the character message although a single dot is allowed. In the fax
  // number a blank, a letter and a plus sign are refused.
  const struct {
    std::u16string email;
    std::u16string fax;
    std::u16string message;  // empty: passes
    UINT focus;
  } cases[] = {
      {u"foster", u"", u"", 0},  // no at-sign passes both checks
      {u"first.last+tag@mail-server.example.com", u"", u"", 0},
      {u"@example.com", u"", atSign, IDC_CONTACT_EMAIL},
      {u"foster@", u"", atSign, IDC_CONTACT_EMAIL},
      {u"a@b@c", u"", atSign, IDC_CONTACT_EMAIL},
      {u"fos..ter@example.com", u"", emailChars, IDC_CONTACT_EMAIL},
      {u"foster@exam..ple.com", u"", emailChars, IDC_CONTACT_EMAIL},
      {u"", u"03-16*#:=9", u"", 0},
      {u"", u"0316 1", faxChars, IDC_CONTACT_FAX},
      {u"", u"03a16", faxChars, IDC_CONTACT_FAX},
      {u"", u"+4930", faxChars, IDC_CONTACT_FAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    ui.Clear();
    // Both address fields are replaced in each round, so a row with an empty e-mail relies on its
    // fax number alone, and the other way round.
    ContactInput input = Valid();
    input.email = c.email;
    input.fax = c.fax;
    const EditorCheck check = Check(input);
    EXPECT_EQ(check.ok, c.message.empty());
    EXPECT_EQ(check.focus, c.focus);
    EXPECT_EQ(Texts(), c.message.empty() ? std::vector<std::u16string>{} : std::vector{c.message});
  }
}

TEST_F(ContactChecksTest, TakingOverAnotherContactsNumberAsksAndCancelFails) {
  ContactInput input = Valid();
  input.idText = u"2";  // Baker's number
  ui.PushAnswer(qm::ui::IDCANCEL);
  EditorCheck check = Check(input);
  EXPECT_FALSE(check.ok);
  // A declined question names no control, unlike a syntax error, so the focus is not moved.
  EXPECT_EQ(check.focus, 0u);
  EXPECT_EQ(Texts(), std::vector<std::u16string>{u"The specified ID already exists. Do you want to overwrite?"});

  ui.Clear();
  ui.PushAnswer(qm::ui::IDOK);
  EXPECT_TRUE(Check(input).ok);

  // The contact's own starting number asks nothing.
  ui.Clear();
  // With 2 as the starting number the typed 2 is the contact's own, and no answer needs to be
  // queued.
  EXPECT_TRUE(Check(input, 2).ok);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(ContactChecksTest, SameNameAddressAndFaxAsAnotherContactAsksYesOrNo) {
  const std::u16string same =
      u"The same data already exists for [Name], [Email Address], and [Fax Number].\nDo you want to overwrite?";
  // Name, e-mail and fax are all set to Anderson's values while the number stays 6, so the
  // duplicate question is the only one that can come up.
  ContactInput input = Valid();
  input.name = u"Anderson";
  input.email = u"anderson@example.com";
  input.fax = u"0311";
  for (const int answer : {qm::ui::IDNO, qm::ui::IDYES}) {
    ui.Clear();
    ui.PushAnswer(answer);
    EXPECT_EQ(Check(input).ok, answer == qm::ui::IDYES);
    EXPECT_EQ(Texts(), std::vector{same});
    // The style also carries icon and default-button bits; the mask leaves just the button set. It
    // matters because this question is answered with Yes or No, whereas the takeover question
    // takes OK or Cancel.
    EXPECT_EQ(ui.ShownOf(ScriptedUiServices::Kind::Message)[0].style & qm::ui::MB_TYPEMASK, qm::ui::MB_YESNO);
  }
  // Letter case makes a difference, and the contact itself is never compared.
  ui.Clear();
  input.name = u"ANDERSON";
  EXPECT_TRUE(Check(input).ok);
  input.name = u"Anderson";
  // Starting number 1 marks the input as Anderson's own record, which is left out of the
  // comparison. Number 6 is not in use either, so nothing is asked.
  EXPECT_TRUE(Check(input, 1).ok);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(ContactChecksTest, OkWritesEveryFieldAsTyped) {
  // The contact starts with values that differ from the input, so a field that was not written
  // would show up below.
  CAdrMemberAioContact contact = editortest::Contact(6, u"Old", u"1", u"old@example.com");
  ContactInput input = Valid();
  input.idText = u"009";
  // Blanks around the name must survive storing: nothing is trimmed. The number text, in contrast,
  // is converted, "009" becoming 9.
  input.name = u" Foster ";
  input.favorite = true;
  StoreContactInput(input, contact);
  EXPECT_EQ(contact.GetId(), 9);
  EXPECT_EQ(contact.GetName(), u" Foster ");
  EXPECT_EQ(contact.m_indexKey, u"F");
  EXPECT_EQ(contact.m_favorite, 1);
  EXPECT_EQ(contact.m_emailAddress, u"foster@example.com");
  EXPECT_EQ(contact.m_faxNumber, u"0316");
}

// The number is padded to three digits, 7 becoming 007. An empty name still leaves the separator
// and its trailing blank.
TEST_F(ContactChecksTest, TheCaptionShowsTheStartingNumberAndTheName) {
  EXPECT_EQ(ContactTitle(7, u"Foster"), u"Contact - 007 : Foster");
  EXPECT_EQ(ContactTitle(120, u""), u"Contact - 120 : ");
}

}  // namespace
