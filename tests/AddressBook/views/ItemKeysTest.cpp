/*
 * Checks the numeric codes that tie the tree, the list and the records together. A tree node gives
 * a list filter, the filter decides which kinds of record are listed and which headers two columns
 * get, and an item key packs a record's kind and number into one value. The tests are tables, so a
 * new node, filter or kind needs a row in each table it touches.
 */
#include <gtest/gtest.h>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/views/rules/ItemKeys.h"

namespace {

TEST(ItemKeysTest, EachNodeKindGivesItsFilterAndTheMachineFiltersAreKnown) {
  // Filters and item keys share a layout but not their codes: 0x80000 is the filter for machine
  // groups, while 0x0008 in a key is a PC-Fax entry, and 0x1000000 is the PC-Fax filter but a fax
  // group's key. Compare a filter with a kind only through FilterShowsKind.
  const struct {
    NodeKind node;
    ListFilter filter;
    bool machine;
  } cases[] = {
      {NODE_ADDRESS_BOOKS, 0xFFFF0000, false}, {NODE_MACHINE, 0xFF0000, true}, {NODE_CONTACT, 0x30000, true},
      {NODE_GROUP, 0x80000, true},             {NODE_FAX, 0x10000, true},      {NODE_EMAIL, 0x20000, true},
      {NODE_SERVER, 0x40000, true},            {NODE_PCFAX, 0x1000000, false}, {NODE_NONE, 0xFFFF0000, false},
      {0, 0xFFFF0000, false},                  {42, 0xFFFF0000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    EXPECT_EQ(FilterFromNodeKind(c.node), c.filter);
    EXPECT_EQ(IsMachineFilter(c.filter), c.machine);
  }
}

TEST(ItemKeysTest, EachFilterShowsItsKinds) {
  // The order of this array gives the meaning of the columns in shows below.
  const WORD kinds[] = {ADRKIND_AIOCONTACT, ADRKIND_AIOFAXGROUP, ADRKIND_AIOEMAILGROUP,
                        ADRKIND_AIOSERVER,  ADRKIND_PCFAX,       ADRKIND_PCFAXGROUP};
  const struct {
    ListFilter filter;
    bool shows[6];
  } cases[] = {
      {LISTFILTER_ALL, {true, true, true, true, true, true}},
      {LISTFILTER_MACHINE, {true, true, true, true, false, false}},
      {LISTFILTER_CONTACT, {true, false, false, false, false, false}},
      {LISTFILTER_GROUP, {false, true, true, false, false, false}},
      {LISTFILTER_FAX, {false, true, false, false, false, false}},
      {LISTFILTER_EMAIL, {false, false, true, false, false, false}},
      {LISTFILTER_SERVER, {false, false, false, true, false, false}},
      {LISTFILTER_PCFAX, {false, false, false, false, true, true}},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(FilterShowsKind(c.filter, kinds[i]), c.shows[i]) << std::hex << c.filter << " kind " << kinds[i];
    }
  }
  // Even the widest filter does not show this kind, so it is not a match for every value.
  EXPECT_FALSE(FilterShowsKind(LISTFILTER_ALL, ADRKIND_AIOFAX));
}

TEST(ItemKeysTest, TheHeadersOfTheIdAndInformationColumnsFollowTheFilter) {
  // Filters that mix several kinds use the plain ID header and the general information header; a
  // filter for one kind of record can name its column more exactly.
  const struct {
    ListFilter filter;
    UINT id;
    UINT info;
  } cases[] = {
      {LISTFILTER_CONTACT, IDS_ID, IDS_FAX_OR_EMAIL},
      {LISTFILTER_SERVER, IDS_ADDRESS_ID, IDS_SERVER_NAME},
      {LISTFILTER_GROUP, IDS_GROUP_ID, IDS_REGISTER_GROUP_INFO},
      {LISTFILTER_FAX, IDS_GROUP_ID, IDS_REGISTER_GROUP_INFO},
      {LISTFILTER_EMAIL, IDS_GROUP_ID, IDS_REGISTER_GROUP_INFO},
      {LISTFILTER_PCFAX, IDS_ID, IDS_FAX_NUMBER},
      {LISTFILTER_MACHINE, IDS_ID, IDS_REGISTER_GROUP_INFO},
      {LISTFILTER_ALL, IDS_ID, IDS_REGISTER_GROUP_INFO},
  };
  for (const auto& c : cases) {
    const FilterHeaderTexts texts = HeaderTextsForFilter(c.filter);
    EXPECT_EQ(texts.idColumn, c.id) << std::hex << c.filter;
    EXPECT_EQ(texts.infoColumn, c.info) << std::hex << c.filter;
  }
}

TEST(ItemKeysTest, KeysSplitIntoKindAndNumberAndNameTheirTypeCode) {
  const struct {
    WORD kind;
    BYTE member;
    BYTE group;
    int typeCode;
  } cases[] = {
      {ADRKIND_AIOCONTACT, 3, 0, 2},    {ADRKIND_AIOSERVER, 4, 0, 3},     {ADRKIND_PCFAX, 8, 0, 4},
      {ADRKIND_AIOFAXGROUP, 0, 1, 5},   {ADRKIND_AIOEMAILGROUP, 0, 2, 6}, {ADRKIND_PCFAXGROUP, 0, 8, 7},
      {ADRKIND_AIOFAX, 1, 0, 0},        {ADRKIND_AIOEMAIL, 2, 0, 1},      {ADRKIND_SUBCOMM, 0x10, 0, -1},
  };
  for (const auto& c : cases) {
    // The kind goes into the high word and the number into the low word. The kind itself has two
    // bytes: the low one for single records, the high one for groups, so a fax group (0x0100)
    // gives member 0 and group 1.
    const ItemKey key = MakeItemKey(c.kind, 117);
    EXPECT_EQ(KeyKind(key), c.kind);
    EXPECT_EQ(KeyId(key), 117);
    EXPECT_EQ(MemberKindByte(key), c.member) << c.kind;
    EXPECT_EQ(GroupKindByte(key), c.group) << c.kind;
    // Type codes run from 0 to 7, and a kind without one gives -1.
    EXPECT_EQ(ModifiedTypeCode(key), c.typeCode) << c.kind;
  }
  // Kind 0x0800 in the high word and 5 in the low word.
  EXPECT_EQ(MakeItemKey(ADRKIND_PCFAXGROUP, 5), 0x8000005u);
}

}  // namespace
