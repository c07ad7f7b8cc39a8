/*
 * Checks the input rules for address book fields and the messages shown when they are broken. The
 * first three tests are plain tables of text and expected result. The message tests put scripted
 * UI services in place of real windows, call the function and read back the text, caption and
 * buttons that were recorded.
 */
#include <gtest/gtest.h>

#include <string>

#include "AddressBook/model/InputValidation.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/ScriptedUiServices.h"

namespace {

// One call of IsValidChars: charClass picks the basic set of characters, and extra lists single
// characters accepted on top of it.
struct CharsCase {
  std::u16string text;
  int charClass;
  std::u16string extra;
  BOOL valid;
};

TEST(InputValidation, IsValidCharsTable) {
  // Empty text passes in each class listed, so a required field needs its own check. The line feed
  // class takes a bare line feed but not a carriage return. The unknown class 9 accepts nothing by
  // itself, yet extra still applies: "abc" fails alone and passes with extra "abc".
  const CharsCase cases[] = {
      {u"", CHARCLASS_PRINTABLE, u"", TRUE},
      {u"", CHARCLASS_PRINTABLE_LF, u"", TRUE},
      {u"", CHARCLASS_ALPHA, u"", TRUE},
      {u"", CHARCLASS_DIGIT, u"", TRUE},
      {u"", CHARCLASS_ALNUM, u"", TRUE},
      {u" ~Az09!", CHARCLASS_PRINTABLE, u"", TRUE},
      {u"a\tb", CHARCLASS_PRINTABLE, u"", FALSE},
      {u"a\nb", CHARCLASS_PRINTABLE, u"", FALSE},
      {u"\u007f", CHARCLASS_PRINTABLE, u"", FALSE},
      {u"caf\u00e9", CHARCLASS_PRINTABLE, u"", FALSE},
      {u"\u65e5", CHARCLASS_PRINTABLE, u"", FALSE},
      {u"line 1\nline 2", CHARCLASS_PRINTABLE_LF, u"", TRUE},
      {u"line 1\r\nline 2", CHARCLASS_PRINTABLE_LF, u"", FALSE},
      {u"AbcZ", CHARCLASS_ALPHA, u"", TRUE},
      {u"Abc1", CHARCLASS_ALPHA, u"", FALSE},
      {u"0123456789", CHARCLASS_DIGIT, u"", TRUE},
      {u"12*#:=-3", CHARCLASS_DIGIT, u"*#:=-", TRUE},
      {u"12 3", CHARCLASS_DIGIT, u"*#:=-", FALSE},
      {u"+123", CHARCLASS_DIGIT, u"*#:=-", FALSE},
      {u"12-3", CHARCLASS_DIGIT, u"", FALSE},
      {u"host-1.example:8080", CHARCLASS_ALNUM, u".-:", TRUE},
      {u"host_1", CHARCLASS_ALNUM, u".-:", FALSE},
      {u"\u0660", CHARCLASS_DIGIT, u"", FALSE},  // Arabic-Indic zero is not an ASCII digit
      {u"abc", 9, u"", FALSE},
      {u"abc", 9, u"abc", TRUE},
  };
  // The loop variable must stay a reference: its address minus the table's start gives the row
  // number in the failure text.
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidChars(c.text, c.charClass, c.extra), c.valid)
        << "class " << c.charClass << " case " << (&c - cases);
  }
}

TEST(InputValidation, CheckEmailAtSignTable) {
  // Text without an at sign passes, as only its placing is judged; empty text does not. With one
  // at sign both sides need text, and two at signs fail.
  const std::pair<std::u16string, BOOL> cases[] = {
      {u"", FALSE},  {u"@example.com", FALSE},    {u"user@", FALSE},     {u"a@b@c", FALSE},
      {u"@", FALSE}, {u"user@example.com", TRUE}, {u"no-at-sign", TRUE}, {u"a@b", TRUE},
  };
  for (const auto& [address, expected] : cases)
    EXPECT_EQ(CheckEmailAtSign(address), expected) << (&address - &cases[0].first);
}

TEST(InputValidation, IsValidEmailAddressTable) {
  // Stricter than the at sign check. In either part a dot may not come first, last or twice in a
  // row. Underscore and plus are accepted before the at sign but refused after it. A single word
  // without an at sign is valid, while non-ASCII letters are refused on both sides.
  const std::pair<std::u16string, BOOL> cases[] = {
      {u"plainword", TRUE},
      {u"first.last+tag@mail-server.example.com", TRUE},
      {u"a!#$%&'*+-/=?^_`{|}~z@example.com", TRUE},
      {u"UPPER@EXAMPLE.COM", TRUE},
      {u"", FALSE},
      {u"first..last@example.com", FALSE},
      {u".first@example.com", FALSE},
      {u"first.@example.com", FALSE},
      {u"first last@example.com", FALSE},
      {u"user@exa..mple.com", FALSE},
      {u"user@.example.com", FALSE},
      {u"user@example.com.", FALSE},
      {u"user@exa_mple.com", FALSE},
      {u"user@exa+mple.com", FALSE},
      {u"@example.com", FALSE},
      {u"user@", FALSE},
      {u"user@a@b", FALSE},
      {u"us\u00e9r@example.com", FALSE},
      {u"user@ex\u00e4mple.com", FALSE},
      {u"..", FALSE},
      {u".", FALSE},
  };
  for (const auto& [address, expected] : cases) {
    EXPECT_EQ(IsValidEmailAddress(address), expected) << "case " << (&address - &cases[0].first);
  }
}

class MessagesTest : public ::testing::Test {
 protected:
  // Declared before scope, which refers to it: members are destroyed in reverse order, so the
  // services outlive their registration.
  qm::ui::ScriptedUiServices ui;
  qm::ui::ScopedServices scope{ui};
};

TEST_F(MessagesTest, IdRangeMessageShowsTheRangeOnItsSecondLine) {
  const std::pair<int, std::u16string> cases[] = {
      {6, u"The value of ID is invalid.\nSpecify the number within the range from 1 to 6."},
      {120, u"The value of ID is invalid.\nSpecify the number within the range from 1 to 120."},
  };
  for (const auto& [maxId, text] : cases) {
    // Without this the second row would also find the first row's message and the count of one
    // would fail.
    ui.Clear();
    ShowIdRangeMessage(maxId);
    const auto shown = ui.ShownOf(qm::ui::ScriptedUiServices::Kind::Message);
    // An assertion, not an expectation, because the next lines index the first element.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(shown[0].caption, u"Quillmate");
    // The mask keeps only the button bits, so an icon in the style does not affect the test.
    EXPECT_EQ(shown[0].style & qm::ui::MB_TYPEMASK, qm::ui::MB_OK);
  }
}

TEST_F(MessagesTest, InvalidCharsMessageNamesTheFieldAndTheRule) {
  struct Case {
    // String ID of the field's label, which goes into the first line of the message.
    UINT field;
    // String ID of the rule, which becomes the whole second line.
    UINT rule;
    std::u16string text;
  };
  // Field and rule are looked up separately, so two fields can share one rule, as the login
  // password and the message body do.
  const Case cases[] = {
      {IDS_FAX_NUMBER, IDS_RULE_FAX_NUMBER,
       u"Invalid characters in Fax Number.\nYou can only use numeric characters(0-9) and symbols(* # : = -)."},
      {IDS_EMAIL_ADDRESS, IDS_RULE_EMAIL,
       u"Invalid characters in Email Address.\nYou can only use alphanumeric characters(a-z A-Z 0-9) and "
       u"symbols(@ . ! # $ % & ' * + - / = ? ^ _ ` { | } ~)."},
      {IDS_SERVER_NAME, IDS_RULE_SERVER_NAME,
       u"Invalid characters in Server Name / IP Address.\nYou can only use alphanumeric characters and symbols(- . "
       u":)."},
      {IDS_LOGIN_PASSWORD, IDS_RULE_PRINTABLE,
       u"Invalid characters in Login Password.\nYou can only use alphanumeric(a-z A-Z 0-9) characters and symbols."},
      {IDS_MESSAGE_BODY, IDS_RULE_PRINTABLE,
       u"Invalid characters in Message Body.\nYou can only use alphanumeric(a-z A-Z 0-9) characters and symbols."},
      {1, 2, u"Invalid characters in .\n"},  // strings missing from the table leave their parts empty
  };
  for (const auto& c : cases) {
    ui.Clear();
    ShowInvalidCharsMessage(c.field, c.rule);
    const auto shown = ui.ShownOf(qm::ui::ScriptedUiServices::Kind::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, c.text);
    EXPECT_EQ(shown[0].caption, u"Quillmate");
    EXPECT_EQ(shown[0].style & qm::ui::MB_TYPEMASK, qm::ui::MB_OK);
  }
}

}  // namespace
