/*
 * Checks which dragged items may be dropped where. A drag must first be of compatible kinds; a
 * target then accepts it by a mask of kinds, and contacts are also looked up in the records to see
 * whether they have the fax number or e-mail address the target needs. The larger tests write the
 * answers as strings of 0 and 1, one character per target, so that a whole row of decisions can be
 * compared at once.
 */
#include <gtest/gtest.h>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/views/rules/DropRules.h"
#include "ViewRecords.h"

namespace {

using viewtest::Contact;

const ItemKey kContact1 = MakeItemKey(ADRKIND_AIOCONTACT, 1);  // fax and e-mail
const ItemKey kContact2 = MakeItemKey(ADRKIND_AIOCONTACT, 2);  // e-mail only
const ItemKey kContact3 = MakeItemKey(ADRKIND_AIOCONTACT, 3);  // fax only
const ItemKey kServer = MakeItemKey(ADRKIND_AIOSERVER, 1);
const ItemKey kPcFax = MakeItemKey(ADRKIND_PCFAX, 1);
const ItemKey kPcFaxGroup = MakeItemKey(ADRKIND_PCFAXGROUP, 1);
const ItemKey kFaxGroup = MakeItemKey(ADRKIND_AIOFAXGROUP, 1);
const ItemKey kEmailGroup = MakeItemKey(ADRKIND_AIOEMAILGROUP, 1);

// Holds only the three contacts. The server, PC-Fax and group keys have no record here, and the
// tests still expect them to be accepted by matching targets.
CAdrData Records() {
  CAdrData book;
  for (const auto& contact : {Contact(1, u"Both", u"0100", u"a@example.com"), Contact(2, u"Mail", u"", u"b@example.com"),
                              Contact(3, u"Fax", u"0300", u"")}) {
    book.SetAioContact(&contact);
  }
  return book;
}

TEST(DropRulesTest, DragsOfOneKindOrOfPcFaxEntriesAndGroups) {
  const struct {
    std::vector<ItemKey> keys;
    BOOL allowed;
  } cases[] = {
      {{}, FALSE},
      {{kServer}, TRUE},
      {{kContact1, kContact2}, TRUE},
      {{kFaxGroup, MakeItemKey(ADRKIND_AIOFAXGROUP, 2)}, TRUE},
      {{kPcFax, kPcFaxGroup}, TRUE},
      {{kContact1, kFaxGroup}, FALSE},
      {{kContact1, kServer}, FALSE},
      {{kFaxGroup, kEmailGroup}, FALSE},
      {{kPcFax, kContact1}, FALSE},
  };
  for (const auto& c : cases) EXPECT_EQ(CanDragKeys(c.keys), c.allowed) << c.keys.size();
}

TEST(DropRulesTest, TreeNodesTakeTheirKinds) {
  const CAdrData records = Records();
  const struct {
    std::vector<ItemKey> keys;
    // Nodes 1 to 9 with the machine access setting on.
    const char* accepted;
  } cases[] = {
      {{kContact1}, "111000010"},
      {{kContact1, kContact2}, "111000000"},  // contact 2 has no fax number for the PC-Fax book
      {{kServer}, "110000100"},
      {{kFaxGroup}, "110110000"},
      {{kEmailGroup}, "110101000"},
      {{kPcFax, kPcFaxGroup}, "100000010"},
  };
  for (const auto& c : cases) {
    std::string accepted;
    // The loop relies on the node kinds being consecutive numbers from 1 to 9. The last,
    // NODE_NONE, accepts nothing.
    for (NodeKind node = NODE_ADDRESS_BOOKS; node <= NODE_NONE; ++node) {
      accepted += CanDropKeysOnNode(c.keys, records, node, true) ? '1' : '0';
    }
    EXPECT_EQ(accepted, c.accepted) << std::hex << c.keys.front();
  }
  // With the setting off, the contact and server nodes refuse what they accepted above, while the
  // machine node still takes a server.
  EXPECT_FALSE(CanDropKeysOnNode({kContact1}, records, NODE_CONTACT, false));
  EXPECT_FALSE(CanDropKeysOnNode({kServer}, records, NODE_SERVER, false));
  EXPECT_TRUE(CanDropKeysOnNode({kServer}, records, NODE_MACHINE, false));
  EXPECT_FALSE(CanDropKeysOnNode({}, records, NODE_ADDRESS_BOOKS, true));
}

TEST(DropRulesTest, GroupRowsTakeEntriesWithTheAddressTheyNeed) {
  const CAdrData records = Records();
  const struct {
    std::vector<ItemKey> keys;
    // Onto a fax group, an e-mail group, a PC-Fax group, a contact row.
    const char* accepted;
  } cases[] = {
      {{kContact1}, "1100"},
      {{kContact2}, "0100"},
      {{kContact3}, "1000"},
      {{kContact1, kContact3}, "1000"},
      {{kPcFax}, "0010"},
      {{kPcFax, kPcFaxGroup}, "0000"},
      {{kServer}, "0000"},
      {{MakeItemKey(ADRKIND_AIOCONTACT, 9)}, "1100"},  // not among the records: passes
  };
  for (const auto& c : cases) {
    std::string accepted;
    for (const ItemKey target : {kFaxGroup, kEmailGroup, kPcFaxGroup, kContact1}) {
      accepted += CanDropKeysOnRow(c.keys, records, target) ? '1' : '0';
    }
    EXPECT_EQ(accepted, c.accepted) << std::hex << c.keys.front();
  }
}

TEST(DropRulesTest, MasksAndTheirFit) {
  // Every kind bit of the drag must lie within the mask. 0x08080000 combines PC-Fax entries
  // (0x0008) and groups (0x0800) in one value.
  EXPECT_TRUE(KindsFitMask(0x00030000, NodeAcceptMask(NODE_CONTACT)));
  EXPECT_FALSE(KindsFitMask(0x00040000, NodeAcceptMask(NODE_CONTACT)));
  EXPECT_TRUE(KindsFitMask(0x08080000, NodeAcceptMask(NODE_PCFAX)));
  EXPECT_FALSE(KindsFitMask(0x01000000, NodeAcceptMask(NODE_PCFAX)));
  EXPECT_EQ(NodeAcceptMask(NODE_NONE), 0u);
  EXPECT_EQ(RowAcceptMask(kContact1), 0u);
  // 0x0009 has no bit 0x0002, so a contact (0x0003) does not fit, in line with the third column of
  // the table above.
  EXPECT_EQ(RowAcceptMask(kPcFaxGroup), 0x00090000u);
  // When the mask carries both bits of the contact kind, an e-mail address alone is enough.
  EXPECT_TRUE(ContactsHaveAddressFor(0x00030000, {kContact2}, Records()));
}

}  // namespace
