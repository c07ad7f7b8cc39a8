/*
 * Translates between the views' codes by plain switches that keep no state: a tree node becomes a
 * list filter, and the filter then decides which record kinds are listed and which column headers
 * are used. Filters and key kinds share numbers with different meanings: 0x80000 is the Group
 * filter but also the kind value of a PC-Fax entry, so one must not be passed for the other.
 */
#include "AddressBook/views/rules/ItemKeys.h"

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/resources/Resource.h"

ListFilter FilterFromNodeKind(NodeKind kind) {
  switch (kind) {
    case NODE_MACHINE:
      return LISTFILTER_MACHINE;
    case NODE_CONTACT:
      return LISTFILTER_CONTACT;
    case NODE_GROUP:
      return LISTFILTER_GROUP;
    case NODE_FAX:
      return LISTFILTER_FAX;
    case NODE_EMAIL:
      return LISTFILTER_EMAIL;
    case NODE_SERVER:
      return LISTFILTER_SERVER;
    case NODE_PCFAX:
      return LISTFILTER_PCFAX;
    default:
      return LISTFILTER_ALL;
  }
}

// LISTFILTER_ALL gives false although it lists machine records too, because it also shows the
// PC-Fax book.
bool IsMachineFilter(ListFilter filter) {
  switch (filter) {
    case LISTFILTER_MACHINE:
    case LISTFILTER_CONTACT:
    case LISTFILTER_GROUP:
    case LISTFILTER_FAX:
    case LISTFILTER_EMAIL:
    case LISTFILTER_SERVER:
      return true;
    default:
      return false;
  }
}

bool FilterShowsKind(ListFilter filter, WORD adrKind) {
  const bool all = filter == LISTFILTER_ALL;
  // The wider filters include the narrower ones: a fax group is listed under All, Machine, Group
  // and Fax.
  const bool machine = all || filter == LISTFILTER_MACHINE;
  switch (adrKind) {
    case ADRKIND_AIOCONTACT:
      return machine || filter == LISTFILTER_CONTACT;
    case ADRKIND_AIOFAXGROUP:
      return machine || filter == LISTFILTER_GROUP || filter == LISTFILTER_FAX;
    case ADRKIND_AIOEMAILGROUP:
      return machine || filter == LISTFILTER_GROUP || filter == LISTFILTER_EMAIL;
    case ADRKIND_AIOSERVER:
      return machine || filter == LISTFILTER_SERVER;
    case ADRKIND_PCFAX:
    case ADRKIND_PCFAXGROUP:
      // Tests all and not machine, which keeps PC-Fax records out of the machine book's list.
      return all || filter == LISTFILTER_PCFAX;
    default:
      return false;
  }
}

FilterHeaderTexts HeaderTextsForFilter(ListFilter filter) {
  switch (filter) {
    case LISTFILTER_CONTACT:
      return {IDS_ID, IDS_FAX_OR_EMAIL};
    case LISTFILTER_SERVER:
      return {IDS_ADDRESS_ID, IDS_SERVER_NAME};
    case LISTFILTER_GROUP:
    case LISTFILTER_FAX:
    case LISTFILTER_EMAIL:
      return {IDS_GROUP_ID, IDS_REGISTER_GROUP_INFO};
    case LISTFILTER_PCFAX:
      return {IDS_ID, IDS_FAX_NUMBER};
    // The Machine and All filters mix several kinds of record, so they get the general headers.
    default:
      return {IDS_ID, IDS_REGISTER_GROUP_INFO};
  }
}

int ModifiedTypeCode(ItemKey key) {
  // Switches on the whole upper half of the key, so entry and group kinds need no separate steps:
  // 0x2000005 has kind 0x200 and gives 6.
  switch (KeyKind(key)) {
    case ADRKIND_AIOFAX:
      return 0;
    case ADRKIND_AIOEMAIL:
      return 1;
    case ADRKIND_AIOCONTACT:
      return 2;
    case ADRKIND_AIOSERVER:
      return 3;
    case ADRKIND_PCFAX:
      return 4;
    case ADRKIND_AIOFAXGROUP:
      return 5;
    case ADRKIND_AIOEMAILGROUP:
      return 6;
    case ADRKIND_PCFAXGROUP:
      return 7;
    default:
      return -1;
  }
}
