/*
 * Gives e-mail groups their ID range of 1 to 10, their cap of 10 members and a copy constructor
 * built on CopyAioGroup.
 */
#include "AddressBook/model/AdrGroupAioEmail.h"

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/GroupOps.h"

CAdrGroupAioEmail::CAdrGroupAioEmail(const CAdrGroupAioEmail& src) : CAdrGroup() {
  try {
    CopyAioGroup(this, &src);
  } catch (int) {
  }
}

void CAdrGroupAioEmail::SetId(WORD id) { SetIdInRange(id, ADR_MAX_AIOEMAILGROUP); }

WORD CAdrGroupAioEmail::GetMemberCap() const { return ADR_CAP_AIOEMAILGROUP_MEMBERS; }
