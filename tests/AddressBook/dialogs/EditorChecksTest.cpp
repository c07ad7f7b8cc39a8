/*
 * Exercises the input rules behind the record editors directly, without opening a window. Number
 * parsing and length counting are compared by value. The checks that speak to the user run in a
 * fixture whose scripted UI services record each message box and hand out answers queued
 * beforehand. Those tests therefore assert the returned verdict together with the texts shown,
 * including that passing input shows nothing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "AddressBook/dialogs/rules/EditorChecks.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/ScriptedUiServices.h"

namespace {

using qm::ui::ScriptedUiServices;

TEST(EditorChecksTest, EntryNumbersAreReadAsAtoiReadsThem) {
  // Leading blanks are skipped, one sign is accepted and reading stops at the first character that
  // is no digit, so "5a" gives 5 and "abc" gives 0. Numbers outside the range of int are held at
  // its ends.
  const std::pair<std::u16string, int> cases[] = {
      {u"007", 7},
      {u"120", 120},
      {u"", 0},
      {u"abc", 0},
      {u"5a", 5},
      {u"  42", 42},
      {u"\t9", 9},
      {u"+3", 3},
      {u"-4", -4},
      {u"1 2", 1},
      {u"99999999999", INT_MAX},
      {u"-99999999999", INT_MIN},
      {u"\uff11", 0},  // a full-width digit is no digit
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseEntryNumber(text), value) << (&text - &cases[0].first);
}

class EditorMessagesTest : public ::testing::Test {
 protected:
  std::vector<ScriptedUiServices::Shown> Messages() const { return ui.ShownOf(ScriptedUiServices::Kind::Message); }

  // Must stay declared before `scope`, which is built from it; members are destroyed in reverse
  // order, so the scope ends while the services still exist.
  ScriptedUiServices ui;
  qm::ui::ScopedServices scope{ui};
};

TEST_F(EditorMessagesTest, MissingFieldsAreListedOneALineUnderFillIn) {
  EXPECT_FALSE(ShowMissingFields({}));
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(ShowMissingFields({IDS_ID, IDS_NAME, IDS_INDEX_KEY}));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, u"Fill in\n\nID\nName\nIndex Key\n");
  EXPECT_EQ(Messages()[0].caption, u"Quillmate");
  // The mask keeps only the button bits of the style, so an icon flag does not affect the
  // comparison.
  EXPECT_EQ(Messages()[0].style & qm::ui::MB_TYPEMASK, qm::ui::MB_OK);
}

TEST_F(EditorMessagesTest, ATextBeyondItsLimitNamesTheLimit) {
  // Limits are inclusive: 5 characters pass a limit of 5, and the sixth fails.
  EXPECT_TRUE(CheckTextLimit(u"12345", 5));
  EXPECT_TRUE(CheckLengthLimit(200, 200));
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(CheckTextLimit(u"123456", 5));
  EXPECT_FALSE(CheckLengthLimit(201, 200));
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0].text, u"Please enter no more than 5 characters.");
  EXPECT_EQ(Messages()[1].text, u"Please enter no more than 200 characters.");
}

TEST_F(EditorMessagesTest, AByteLimitedTextIsMeasuredInUtf8AndNamesItsLimit) {
  // 21 characters of three bytes are 63 bytes, the most that fit in 64.
  EXPECT_TRUE(CheckByteLimit(std::u16string(21, u'\u65e5'), 64));
  EXPECT_TRUE(Messages().empty());
  // 22 characters of three bytes are 66 bytes.
  EXPECT_FALSE(CheckByteLimit(std::u16string(22, u'\u65e5'), 64));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, u"Please enter no more than 64 characters.");
}

TEST_F(EditorMessagesTest, TheFirstFieldOverItsLimitFailsWithItsControl) {
  // Each face is a surrogate pair: two UTF-16 units, but four bytes in UTF-8. The pair of faces
  // thus measures 4 with the last flag false and 8 with it true.
  const std::u16string faces = u"\U0001F600\U0001F600";
  EXPECT_TRUE(CheckFieldLimits({{faces, 4, 11, false}, {faces, 8, 12, true}}).ok);
  // The third field is too long as well, yet one message is expected, because checking stops at
  // the first failure.
  const EditorCheck check = CheckFieldLimits({{u"abc", 3, 11, false}, {faces, 7, 12, true}, {u"abcd", 3, 13, false}});
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.focus, 12u);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, u"Please enter no more than 7 characters.");
}

TEST_F(EditorMessagesTest, MultilineLengthCountsLineBreaksAsAsked) {
  // With 0 the plain UTF-16 units count: five letters, CR LF and LF make 8. With 2 each break
  // counts as two, whether CR LF or LF, so 5 + 2 * 2 = 9.
  EXPECT_EQ(MultilineLength(u"ab\r\ncd\ne", 0), 8u);
  EXPECT_EQ(MultilineLength(u"ab\r\ncd\ne", 2), 9u);
  EXPECT_EQ(MultilineLength(u"\U0001F600", 0), 2u);
}

TEST_F(EditorMessagesTest, TakingOverANumberAsksWithOkAndCancel) {
  // Answers are used in the order pushed, so the first question gets OK and the second Cancel.
  ui.PushAnswer(qm::ui::IDOK);
  ui.PushAnswer(qm::ui::IDCANCEL);
  EXPECT_TRUE(ConfirmOverwriteId());
  EXPECT_FALSE(ConfirmOverwriteId());
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0].text, u"The specified ID already exists. Do you want to overwrite?");
  EXPECT_EQ(Messages()[0].style & qm::ui::MB_TYPEMASK, qm::ui::MB_OKCANCEL);
}

}  // namespace
