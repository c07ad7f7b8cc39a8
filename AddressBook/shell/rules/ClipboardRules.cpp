/*
 * Decides whether the copied records suit a tree node by asking the buffer for its count of each
 * kind. Only the PC-Fax node looks further, into the contacts' fax numbers through
 * AllContactsHaveFax.
 */
#include "AddressBook/shell/rules/ClipboardRules.h"

#include "AddressBook/model/AdrDefs.h"

namespace {

bool Has(const CAdrData& clipboard, WORD kind) { return clipboard.GetCount(kind) != 0; }

}  // namespace

BOOL AllContactsHaveFax(const CAdrData& clipboard) {
  // Without this test the loop below would find no contact to object to, and a buffer without
  // contacts would pass.
  if (!Has(clipboard, ADRKIND_AIOCONTACT)) return FALSE;
  for (WORD id = 0; id <= ADR_MAX_AIOCONTACT; ++id) {
    CAdrMemberAioContact contact;
    // Numbers that hold no contact fail to read and are passed over; one contact without a fax
    // number settles the answer.
    if (clipboard.GetAioContact(id, &contact) == ADR_OK && contact.GetFaxNumber().empty()) return FALSE;
  }
  return TRUE;
}

BOOL ClipboardFitsNode(const CAdrData& clipboard, BOOL machine, NodeKind node) {
  const bool contacts = Has(clipboard, ADRKIND_AIOCONTACT);
  const bool faxGroups = Has(clipboard, ADRKIND_AIOFAXGROUP);
  const bool emailGroups = Has(clipboard, ADRKIND_AIOEMAILGROUP);
  const bool servers = Has(clipboard, ADRKIND_AIOSERVER);
  const bool pcFax = Has(clipboard, ADRKIND_PCFAX) || Has(clipboard, ADRKIND_PCFAXGROUP);
  bool fits = false;
  switch (node) {
    case NODE_ADDRESS_BOOKS:
      fits = contacts || faxGroups || emailGroups || servers || pcFax;
      break;
    case NODE_PCFAX:
      // With PC-Fax records present the contacts are not looked at.
      fits = pcFax || AllContactsHaveFax(clipboard);
      break;
    case NODE_MACHINE:
      fits = machine && (contacts || faxGroups || emailGroups || servers);
      break;
    case NODE_CONTACT:
      fits = machine && contacts;
      break;
    case NODE_GROUP:
      fits = machine && (faxGroups || emailGroups);
      break;
    case NODE_FAX:
      fits = machine && faxGroups;
      break;
    case NODE_EMAIL:
      fits = machine && emailGroups;
      break;
    case NODE_SERVER:
      fits = machine && servers;
      break;
    default:
      break;
  }
  return fits ? TRUE : FALSE;
}
