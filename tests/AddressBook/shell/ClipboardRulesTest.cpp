/*
 * Checks which tree nodes accept the clipboard's content as a paste target. The answer depends on
 * the kind of entries, on whether the machine is available and, for contacts going to the PC fax
 * book, on their fax numbers.
 */
#include <gtest/gtest.h>

#include "AddressBook/shell/rules/ClipboardRules.h"

namespace {

CAdrMemberAioContact Contact(WORD id, std::u16string fax) {
  CAdrMemberAioContact contact;
  contact.SetId(id);
  contact.SetName(u"C");
  contact.m_faxNumber = std::move(fax);
  return contact;
}

TEST(ClipboardRulesTest, ContactsGoToThePcFaxBookOnlyWhenEachHasAFaxNumber) {
  CAdrData clipboard;
  // An empty clipboard answers no, although "all have a fax number" would hold trivially for no
  // contacts.
  EXPECT_FALSE(AllContactsHaveFax(clipboard));
  const auto withFax = Contact(1, u"0111");
  clipboard.SetAioContact(&withFax);
  EXPECT_TRUE(AllContactsHaveFax(clipboard));
  EXPECT_TRUE(ClipboardFitsNode(clipboard, FALSE, NODE_PCFAX));
  const auto withoutFax = Contact(2, u"");
  // Joins the first contact on the same clipboard; a single one without a number is enough to
  // refuse them all.
  clipboard.SetAioContact(&withoutFax);
  EXPECT_FALSE(AllContactsHaveFax(clipboard));
  EXPECT_FALSE(ClipboardFitsNode(clipboard, FALSE, NODE_PCFAX));
}

TEST(ClipboardRulesTest, EachNodeTakesItsKindsAndTheMachineNodesNeedTheMachine) {
  CAdrData contacts;
  // Has no fax number, which is why the last digit of the contacts row is 0.
  const auto contact = Contact(1, u"");
  contacts.SetAioContact(&contact);
  CAdrData faxGroups;
  CAdrGroupAioFax faxGroup;
  faxGroup.SetId(1);
  faxGroups.SetAioFaxGroup(&faxGroup);
  CAdrData servers;
  CAdrMemberAioServer server;
  server.SetId(1);
  servers.SetAioServer(&server);
  CAdrData pcFax;
  CAdrGroupPcFax pcFaxGroup;
  pcFaxGroup.SetId(1);
  pcFax.SetPcFaxGroup(&pcFaxGroup);
  const CAdrData empty;

  const struct {
    const CAdrData* clipboard;
    // Nodes 1 to 8 with the machine, then 2 to 7 without it.
    std::string fits;
  } cases[] = {
      {&contacts, "11100000"},
      {&faxGroups, "11011000"},
      {&servers, "11000010"},
      {&pcFax, "10000001"},
      {&empty, "00000000"},
  };
  for (const auto& c : cases) {
    // Digit n stands for node n, so "11011000" means that nodes 1, 2, 4 and 5 accept the fax
    // group.
    std::string fits;
    for (NodeKind node = NODE_ADDRESS_BOOKS; node <= NODE_PCFAX; ++node) {
      fits += ClipboardFitsNode(*c.clipboard, TRUE, node) ? '1' : '0';
    }
    EXPECT_EQ(fits, c.fits);
    for (NodeKind node = NODE_MACHINE; node <= NODE_SERVER; ++node) {
      EXPECT_FALSE(ClipboardFitsNode(*c.clipboard, FALSE, node)) << node;
    }
    // With no node selected nothing fits, even when the machine is there.
    EXPECT_FALSE(ClipboardFitsNode(*c.clipboard, TRUE, NODE_NONE));
  }
}

}  // namespace
