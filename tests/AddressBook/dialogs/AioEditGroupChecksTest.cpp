/*
 * Exercises the rules behind the group editor for its two kinds, fax groups and e-mail groups. One
 * set of functions serves both, and the kind passed in decides which address a contact needs, the
 * highest group number and the largest member count. The tests follow an edit from the contacts
 * offered, through input checks and the takeover question, to storing the fields and replacing the
 * members. Message boxes are answered from a queue that must be filled before the call that asks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddressBook/dialogs/rules/AioEditGroupChecks.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/resources/Resource.h"
#include "EditorTestSupport.h"
#include "platform/ui/ScriptedUiServices.h"

namespace {

using qm::ui::ScriptedUiServices;

// Keeps the order of the list, so comparing its result also checks how the members were sorted.
std::vector<WORD> Numbers(const IdMemberList& members) {
  std::vector<WORD> numbers;
  for (const IdMember& member : members) numbers.push_back(member.number);
  return numbers;
}

// An entry with value 0 in the member set does not count as a member, so the presence of a key
// alone is not enough.
std::vector<WORD> Members(const CAdrGroup& group) {
  std::vector<WORD> numbers;
  for (const auto& [number, value] : group.m_memberSet) {
    if (value != 0) numbers.push_back(number);
  }
  return numbers;
}

class GroupChecksTest : public ::testing::Test {
 protected:
  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> texts;
    for (const auto& shown : ui.ShownOf(ScriptedUiServices::Kind::Message)) texts.push_back(shown.text);
    return texts;
  }

  CAdrData m_book = editortest::OfficeBook();
  ScriptedUiServices ui;
  // Has to follow ui in the declarations: members are destroyed in reverse order, so the scope
  // ends while the UI it refers to still exists.
  qm::ui::ScopedServices scope{ui};
};

TEST_F(GroupChecksTest, AFaxGroupOffersContactsWithAFaxNumberAndAnEmailGroupThoseWithAnAddress) {
  // Anderson and Dalton have both kinds of address and appear in both lists. Baker and Evans have
  // just a fax number, Carter just an e-mail address.
  EXPECT_EQ(OfferedContacts(m_book, kAioFaxGroupKind),
            (IdMemberList{{1, u"Anderson"}, {2, u"Baker"}, {4, u"Dalton"}, {5, u"Evans"}}));
  EXPECT_EQ(OfferedContacts(m_book, kAioEmailGroupKind),
            (IdMemberList{{1, u"Anderson"}, {3, u"Carter"}, {4, u"Dalton"}}));
  EXPECT_TRUE(OfferedContacts(CAdrData(), kAioFaxGroupKind).empty());
}

TEST_F(GroupChecksTest, MembersWithoutTheirAddressOrWithoutAContactAreNotOffered) {
  // Carter has no fax number, 9 is no contact.
  const CAdrGroupAioFax fax = editortest::FaxGroup(3, u"Mixed", {5, 3, 9, 1});
  // The members were given as 5, 3, 9, 1. Two are dropped and the remaining two come back in
  // ascending order of number, not in the order given.
  EXPECT_EQ(Numbers(OfferedMembers(m_book, kAioFaxGroupKind, fax)), (std::vector<WORD>{1, 5}));
  // Number 2, Baker, is the one dropped here because he has no e-mail address.
  const CAdrGroupAioEmail email = editortest::EmailGroup(2, u"Mixed", {2, 3, 4});
  EXPECT_EQ(OfferedMembers(m_book, kAioEmailGroupKind, email), (IdMemberList{{3, u"Carter"}, {4, u"Dalton"}}));
}

TEST_F(GroupChecksTest, RequiredFieldsAndTheNumberRangeOfEachKind) {
  const std::u16string fill = u"Fill in\n\nGroup ID\nGroup Name\nIndex Key\n";
  // The same number can be valid for one kind and not for the other: 7 is refused for a fax group,
  // whose range ends at 6, while an e-mail group takes numbers up to 10. A missing field names no
  // control to focus; a number out of range points to the number field.
  const struct {
    const AioGroupKind* kind;
    AioGroupInput input;
    std::u16string message;  // empty: passes
    UINT focus;
  } cases[] = {
      {&kAioFaxGroupKind, {u"", u"", u"", false}, fill, 0},
      {&kAioFaxGroupKind, {u"003", u"Sales", u"", false}, u"Fill in\n\nIndex Key\n", 0},
      {&kAioFaxGroupKind, {u"6", u"Sales", u"S", false}, u"", 0},
      {&kAioFaxGroupKind,
       {u"7", u"Sales", u"S", false},
       u"The value of ID is invalid.\nSpecify the number within the range from 1 to 6.",
       IDC_NUMBER},
      {&kAioFaxGroupKind,
       {u"0", u"Sales", u"S", false},
       u"The value of ID is invalid.\nSpecify the number within the range from 1 to 6.",
       IDC_NUMBER},
      {&kAioEmailGroupKind, {u"10", u"Team", u"T", true}, u"", 0},
      {&kAioEmailGroupKind,
       {u"11", u"Team", u"T", true},
       u"The value of ID is invalid.\nSpecify the number within the range from 1 to 10.",
       IDC_NUMBER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    ui.Clear();
    const EditorCheck check = CheckAioGroupInput(c.input, *c.kind);
    EXPECT_EQ(check.ok, c.message.empty());
    EXPECT_EQ(check.focus, c.focus);
    EXPECT_EQ(Texts(), c.message.empty() ? std::vector<std::u16string>{} : std::vector{c.message});
  }
}

// 64 and 20 single-byte characters are exactly at the limits and pass without a box. 65 is one
// over, and seven characters of three bytes make 21 against a limit of 20.
TEST_F(GroupChecksTest, NameAndIndexKeyAreCheckedAgainInBytes) {
  EXPECT_TRUE(CheckAioGroupByteLimits({u"001", std::u16string(64, u'n'), std::u16string(20, u'k'), false}).ok);
  EXPECT_EQ(CheckAioGroupByteLimits({u"001", std::u16string(65, u'n'), u"K", false}).focus, IDC_GROUP_NAME);
  EXPECT_EQ(CheckAioGroupByteLimits({u"001", u"Sales", std::u16string(7, u'\u65e5'), false}).focus, IDC_INDEX_KEY);
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"Please enter no more than 64 characters.",
                                                  u"Please enter no more than 20 characters."}));
}

TEST_F(GroupChecksTest, OkWritesNumberNameIndexKeyAndFavourite) {
  CAdrGroupAioEmail group = editortest::EmailGroup(1, u"Team", {1, 3});
  StoreAioGroupInput({u"004", u"Crew", u"C", true}, group);
  EXPECT_EQ(group.GetId(), 4);
  EXPECT_EQ(group.GetName(), u"Crew");
  EXPECT_EQ(group.m_indexKey, u"C");
  EXPECT_EQ(group.m_favorite, 1);
  // Storing the typed fields leaves the members alone, even though the group gets a new number;
  // they are replaced separately by ApplyChosenMembers.
  EXPECT_EQ(Members(group), (std::vector<WORD>{1, 3}));
}

TEST_F(GroupChecksTest, TakingOverTheNumberOfAnotherGroupOfTheSameKindAsks) {
  // Fax group 2 exists; e-mail group 2 does not; the starting number never asks.
  ui.PushAnswer(qm::ui::IDCANCEL);
  // The arguments are the wanted number and then the one the edit started with. Cancel keeps the
  // number from being taken over.
  EXPECT_FALSE(ConfirmAioGroupNumber(m_book, kAioFaxGroupKind, 2, 1));
  EXPECT_EQ(Texts(), std::vector<std::u16string>{u"The specified ID already exists. Do you want to overwrite?"});
  ui.Clear();
  ui.PushAnswer(qm::ui::IDOK);
  EXPECT_TRUE(ConfirmAioGroupNumber(m_book, kAioFaxGroupKind, 2, 1));
  ui.Clear();
  // Number 2 is looked up among groups of the given kind, so fax group 2 does not stand in the way
  // of an e-mail group 2.
  EXPECT_TRUE(ConfirmAioGroupNumber(m_book, kAioEmailGroupKind, 2, 1));
  EXPECT_TRUE(ConfirmAioGroupNumber(m_book, kAioFaxGroupKind, 1, 1));
  EXPECT_TRUE(Texts().empty());
}

TEST_F(GroupChecksTest, TheFirstMembershipChoiceLoadsTheMembersOfTheGroupBeingEditedAlsoAfterARenumber) {
  // Fax group 1 "Sales" {1, 2} was renumbered to 2 by an OK that a question stopped: its
  // members are still those of group 1, not those of group 2 "Support" {4}.
  CAdrGroupAioFax edited = editortest::FaxGroup(2, u"Sales", {});
  // The number passed in, 1, selects the source group, not the number 2 that the edited group
  // already carries. Looking it up by its own number would bring in member 4 of "Support".
  EXPECT_TRUE(LoadEditedGroupMembers(m_book, kAioFaxGroupKind, 1, edited));
  EXPECT_EQ(Members(edited), (std::vector<WORD>{1, 2}));
  // Loading takes over the members and nothing else; the new number must remain.
  EXPECT_EQ(edited.GetId(), 2);
  // A new group has none in the book.
  CAdrGroupAioFax fresh = editortest::FaxGroup(3, u"New", {});
  // FALSE tells the caller that the book has no group of this kind under number 3. The group then
  // stays without members.
  EXPECT_FALSE(LoadEditedGroupMembers(m_book, kAioFaxGroupKind, 3, fresh));
  EXPECT_TRUE(Members(fresh).empty());
}

TEST_F(GroupChecksTest, TheChoosersResultReplacesTheMembersUpToTheMaximum) {
  IdMemberList chosen;
  for (WORD number = 1; number <= 12; ++number) chosen.push_back({number, u"Contact"});
  CAdrGroupAioEmail email = editortest::EmailGroup(1, u"Team", {20, 30});
  // Twelve contacts are offered against a limit of 10: the first ten are kept in order, 11 and 12
  // fall away, and the former members 20 and 30 are gone. The returned list holds what was kept,
  // so the caller can show the same selection.
  const IdMemberList kept = ApplyChosenMembers(chosen, kAioEmailGroupKind.maxMembers, email);
  EXPECT_EQ(kept.size(), 10u);
  EXPECT_EQ(kept.back().number, 10);
  EXPECT_EQ(Members(email), (std::vector<WORD>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

  IdMemberList many;
  // 121 is one more than a fax group holds, so the last contact is cut off.
  for (WORD number = 1; number <= 121; ++number) many.push_back({number, u"Contact"});
  CAdrGroupAioFax fax = editortest::FaxGroup(1, u"Sales", {1});
  EXPECT_EQ(ApplyChosenMembers(many, kAioFaxGroupKind.maxMembers, fax).size(), 120u);
  EXPECT_EQ(fax.GetMemberCount(), 120);
  EXPECT_FALSE(fax.IsMember(121));
}

// The caption starts from the text in the field, not from a stored number: "3" is padded to 003
// and empty text reads as 000. The words before it come from the kind.
TEST_F(GroupChecksTest, TheCaptionFollowsTheTypedNumber) {
  EXPECT_EQ(AioGroupTitle(kAioFaxGroupKind, u"3", u"Sales"), u"Group Dial - 003 : Sales");
  EXPECT_EQ(AioGroupTitle(kAioEmailGroupKind, u"", u"Team"), u"Group Address - 000 : Team");
}

}  // namespace
