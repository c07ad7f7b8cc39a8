/*
 * Checks the rules for the subject and body of an e-mail: which characters they may hold, how line
 * breaks are stored and counted, and how long each may be. The rules run without a window, and the
 * fixture's scripted UI services collect the messages they show. Each failed check is judged by
 * its verdict, the control that should get the focus and the exact text shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddressBook/dialogs/rules/EmailSubCommChecks.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/ScriptedUiServices.h"

namespace {

using qm::ui::ScriptedUiServices;

class EmailSubCommChecksTest : public ::testing::Test {
 protected:
  // Reduces the recorded message boxes to their texts, in the order shown, so one comparison
  // covers both number and wording.
  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> texts;
    for (const auto& shown : ui.ShownOf(ScriptedUiServices::Kind::Message)) texts.push_back(shown.text);
    return texts;
  }

  ScriptedUiServices ui;
  qm::ui::ScopedServices scope{ui};
};

TEST_F(EmailSubCommChecksTest, SubjectIsPrintableAsciiAndTheBodyMayBreakLines) {
  const std::u16string rule = u"\nYou can only use alphanumeric(a-z A-Z 0-9) characters and symbols.";
  // The tilde is the last printable ASCII character and passes, while the next code, 0x7F, fails.
  // A line break is refused in the subject but accepted in the body; a tab is refused in both.
  const struct {
    std::u16string subject;
    std::u16string body;
    std::u16string message;  // empty: passes
    UINT focus;
  } cases[] = {
      {u"", u"", u"", 0},
      {u"Scan from ~Front Desk~", u"Hello,\r\nsee the scan.\nRegards", u"", 0},
      {u"Tab\there", u"", u"Invalid characters in Subject Line." + rule, IDC_EMAIL_SUBJECT},
      {u"Caf\u00e9", u"", u"Invalid characters in Subject Line." + rule, IDC_EMAIL_SUBJECT},
      {u"Line\nbreak", u"", u"Invalid characters in Subject Line." + rule, IDC_EMAIL_SUBJECT},
      {u"Fine", u"Tab\tin body", u"Invalid characters in Message Body." + rule, IDC_EMAIL_BODY},
      {u"Fine", u"\u00fcber", u"Invalid characters in Message Body." + rule, IDC_EMAIL_BODY},
      {u"Fine", u"del\u007f", u"Invalid characters in Message Body." + rule, IDC_EMAIL_BODY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    // Without this the messages of earlier cases would still be listed and the exact comparison of
    // texts below would fail.
    ui.Clear();
    const EditorCheck check = CheckSubCommInput(c.subject, c.body);
    EXPECT_EQ(check.ok, c.message.empty());
    // A passing check names no control, hence focus 0 in those rows.
    EXPECT_EQ(check.focus, c.focus);
    EXPECT_EQ(Texts(), c.message.empty() ? std::vector<std::u16string>{} : std::vector{c.message});
  }
}

TEST_F(EmailSubCommChecksTest, LineBreaksAreKeptAsLineFeedsAndCountTwice) {
  EXPECT_EQ(BodyWithoutCarriageReturns(u"one\r\ntwo\r\nthree"), u"one\ntwo\nthree");
  // Eleven letters plus two breaks at two each make 15.
  EXPECT_EQ(BodyLength(u"one\ntwo\nthree"), 15u);
  // CR LF is one break and counts two, not three: 6 + 2 = 8.
  EXPECT_EQ(BodyLength(u"one\r\ntwo"), 8u);
}

TEST_F(EmailSubCommChecksTest, SubjectOf50AndBodyOf200FitWithLineBreaksCountedTwice) {
  // Both limits are inclusive, so exactly 50 and exactly 200 characters pass without a message.
  EXPECT_TRUE(CheckSubCommLimits(std::u16string(50, u's'), std::u16string(200, u'b')).ok);
  EditorCheck check = CheckSubCommLimits(std::u16string(51, u's'), u"");
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.focus, IDC_EMAIL_SUBJECT);
  // 199 characters of which one is a line break: 200 as counted, then 201 with a second.
  std::u16string body = std::u16string(99, u'b') + u"\n" + std::u16string(99, u'b');
  EXPECT_TRUE(CheckSubCommLimits(u"", body).ok);
  body.back() = u'\n';
  check = CheckSubCommLimits(u"", body);
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.focus, IDC_EMAIL_BODY);
  // Four checks ran, but only the two failing ones left a message.
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"Please enter no more than 50 characters.",
                                                  u"Please enter no more than 200 characters."}));
}

}  // namespace
