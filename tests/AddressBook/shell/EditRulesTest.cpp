/*
 * Calls the edit rules directly with hand-made contexts and keys, so no window, document or
 * machine is needed. The first test runs a table of commands through four contexts, the second
 * feeds key lists to the copy rule, and the third checks single values of the numbering rule and
 * of the book lookup. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/shell/rules/EditRules.h"

namespace {

TEST(EditRulesTest, CommandStatesFollowTheListSelectionTheMachineAndTheHistory) {
  // list active, selected rows, machine available, history index, snapshots
  const EditCommandContext none{false, 0, false, -1, 0};
  const EditCommandContext listOne{true, 1, false, 0, 1};
  const EditCommandContext listTwo{true, 2, true, 1, 3};
  const EditCommandContext treeOne{false, 1, true, 2, 3};
  // Each digit of a row's string answers for one context in a fixed order. "0100" means enabled in
  // listOne alone, so reordering the contexts in the loop below would shift the meaning of every
  // row.
  const struct {
    UINT command;
    // Enabled in the contexts none, listOne, listTwo, treeOne.
    const char* states;
  } table[] = {
      {ID_TOOL_EDIT, "0100"},
      {ID_EDIT_DELETE, "0110"},
      {ID_NEW_PCFAX_ENTRY, "1111"},
      {ID_NEW_PCFAX_GROUP, "1111"},
      {ID_TOOLBAR_NEW_PCFAX, "1111"},
      {ID_NEW_CONTACT, "0011"},
      {ID_NEW_SERVER, "0011"},
      {ID_NEW_FAX_GROUP, "0011"},
      {ID_NEW_EMAIL_GROUP, "0011"},
      {ID_TOOLBAR_NEW_MACHINE, "0011"},
      {ID_TOOL_EMAIL_SETTINGS, "0011"},
      {ID_FILE_SAVE_MACHINE, "0011"},
      {ID_EDIT_UNDO, "0011"},
      {ID_EDIT_REDO, "0010"},
  };
  for (const auto& row : table) {
    std::string states;
    for (const EditCommandContext* context : {&none, &listOne, &listTwo, &treeOne}) {
      // Adding the result to '0' turns 0 and 1 into digits. A result of -1 would become '/', which
      // matches no row, so an undecided command fails here too.
      states += static_cast<char>('0' + EditCommandEnabled(row.command, *context));
    }
    EXPECT_EQ(states, row.states) << "command " << row.command;
  }
  // -1 is a third answer besides enabled and disabled, and it must stay distinct from 0.
  EXPECT_EQ(EditCommandEnabled(ID_EDIT_FIND, listOne), -1);
  EXPECT_EQ(EditCommandEnabled(ID_EDIT_COPY, listOne), -1);
}

TEST(EditRulesTest, CopyTakesOneKindAtATimeButMixesMachineFaxAndPcFaxEntries) {
  const ItemKey contact = MakeItemKey(ADRKIND_AIOCONTACT, 1);
  const ItemKey contact2 = MakeItemKey(ADRKIND_AIOCONTACT, 2);
  const ItemKey server = MakeItemKey(ADRKIND_AIOSERVER, 1);
  const ItemKey pcFax = MakeItemKey(ADRKIND_PCFAX, 1);
  const ItemKey pcFaxGroup = MakeItemKey(ADRKIND_PCFAXGROUP, 1);
  const ItemKey faxGroup = MakeItemKey(ADRKIND_AIOFAXGROUP, 1);
  const ItemKey emailGroup = MakeItemKey(ADRKIND_AIOEMAILGROUP, 1);
  const struct {
    std::vector<ItemKey> keys;
    BOOL allowed;
  } cases[] = {
      {{}, FALSE},
      {{server}, TRUE},
      {{contact, contact2}, TRUE},
      {{contact, server}, FALSE},
      {{contact, faxGroup}, FALSE},
      {{pcFax, pcFaxGroup}, TRUE},
      {{faxGroup, pcFax}, TRUE},  // a fax group counts as machine fax entries
      {{pcFaxGroup, faxGroup}, TRUE},
      {{faxGroup, emailGroup}, FALSE},
      {{pcFax, server}, FALSE},
  };
  for (const auto& c : cases) {
    // The empty list has no first key, so 0 is printed for it instead of reading keys[0].
    EXPECT_EQ(CanCopyKeys(c.keys), c.allowed) << "keys " << c.keys.size() << " first " << std::hex
                                              << (c.keys.empty() ? 0 : c.keys[0]);
  }
}

TEST(EditRulesTest, NumberingRuleAndBookOfARow) {
  EXPECT_EQ(FreeIdModeForRule(1), ADRFREE_FIRST_GAP);
  EXPECT_EQ(FreeIdModeForRule(2), ADRFREE_AFTER_HIGHEST);
  // Rule 0 falls back to the same mode as rule 2.
  EXPECT_EQ(FreeIdModeForRule(0), ADRFREE_AFTER_HIGHEST);
  EXPECT_EQ(BookOfKey(MakeItemKey(ADRKIND_AIOCONTACT, 4)), ADRBOOK_AIO);
  EXPECT_EQ(BookOfKey(MakeItemKey(ADRKIND_AIOSERVER, 4)), ADRBOOK_AIO);
  EXPECT_EQ(BookOfKey(MakeItemKey(ADRKIND_AIOFAXGROUP, 4)), ADRBOOK_AIO);
  EXPECT_EQ(BookOfKey(MakeItemKey(ADRKIND_AIOEMAILGROUP, 4)), ADRBOOK_AIO);
  EXPECT_EQ(BookOfKey(MakeItemKey(ADRKIND_PCFAX, 4)), ADRBOOK_PCFAX);
  EXPECT_EQ(BookOfKey(MakeItemKey(ADRKIND_PCFAXGROUP, 4)), ADRBOOK_PCFAX);
  // This kind belongs to neither book, which is reported as 0.
  EXPECT_EQ(BookOfKey(MakeItemKey(ADRKIND_AIOFAX, 4)), 0);
}

}  // namespace
