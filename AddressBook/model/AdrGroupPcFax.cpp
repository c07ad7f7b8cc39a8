/*
 * Gives PC-Fax groups their ID range of 1 to 500, their cap of 30 members, a copy constructor
 * built on CopyPcFaxGroup and the text of their update time.
 */
#include "AddressBook/model/AdrGroupPcFax.h"

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/GroupOps.h"
#include "AddressBook/model/UpdateTimeText.h"

CAdrGroupPcFax::CAdrGroupPcFax(const CAdrGroupPcFax& src) : CAdrGroup() {
  try {
    CopyPcFaxGroup(this, &src);
  } catch (int) {
  }
}

void CAdrGroupPcFax::SetId(WORD id) { SetIdInRange(id, ADR_MAX_PCFAXGROUP); }

WORD CAdrGroupPcFax::GetMemberCap() const { return ADR_CAP_PCFAXGROUP_MEMBERS; }

std::u16string CAdrGroupPcFax::GetUpdatedOnText() const { return FormatUpdateTime(m_updateTime); }
