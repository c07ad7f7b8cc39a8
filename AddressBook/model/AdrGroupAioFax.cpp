/*
 * Gives fax groups their ID range of 1 to 6, their cap of 120 members and a copy constructor built
 * on CopyAioGroup.
 */
#include "AddressBook/model/AdrGroupAioFax.h"

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/GroupOps.h"

CAdrGroupAioFax::CAdrGroupAioFax(const CAdrGroupAioFax& src) : CAdrGroup() {
  try {
    CopyAioGroup(this, &src);
  } catch (int) {
  }
}

void CAdrGroupAioFax::SetId(WORD id) { SetIdInRange(id, ADR_MAX_AIOFAXGROUP); }

WORD CAdrGroupAioFax::GetMemberCap() const { return ADR_CAP_AIOFAXGROUP_MEMBERS; }
