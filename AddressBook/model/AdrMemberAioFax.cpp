/*
 * Derives a fax entry from a contact, and copies and compares such entries. Both the copy
 * constructor and FromContact set the ID first, as that step can throw and the rest are plain
 * assignments.
 */
#include "AddressBook/model/AdrMemberAioFax.h"

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrMemberAioContact.h"

CAdrMemberAioFax::CAdrMemberAioFax(const CAdrMemberAioFax& src) : CAdrMember() {
  try {
    SetId(src.GetId());
    m_name = src.m_name;
    m_faxNumber = src.m_faxNumber;
    m_modified = src.m_modified;
  } catch (int) {
  }
}

void CAdrMemberAioFax::SetId(WORD id) { SetIdInRange(id, ADR_MAX_AIOCONTACT); }

int CAdrMemberAioFax::FromContact(CAdrMemberAioFax* dest, const CAdrMemberAioContact* contact) {
  if (dest == nullptr || contact == nullptr) return ADR_ERR_PARAM;
  if (contact->m_faxNumber.empty()) return 1;
  // Nothing catches a refused ID here, so unlike in the constructor the throw reaches the caller.
  dest->SetId(contact->GetId());
  dest->m_name = contact->GetName();
  dest->m_faxNumber = contact->m_faxNumber;
  dest->m_modified = contact->m_modified;
  return ADR_OK;
}

BOOL CAdrMemberAioFax::IsEqual(const CAdrMemberAioFax* other) const {
  if (other == nullptr) return FALSE;
  if (other == this) return TRUE;
  return m_id == other->m_id && m_name == other->m_name && m_faxNumber == other->m_faxNumber;
}
