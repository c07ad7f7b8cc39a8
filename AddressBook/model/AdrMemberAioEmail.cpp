/*
 * Extracts the e-mail view of a contact, which CAdrMemberAioContact::MergeAioEmail can write back,
 * and copies and compares such views.
 */
#include "AddressBook/model/AdrMemberAioEmail.h"

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrMemberAioContact.h"

CAdrMemberAioEmail::CAdrMemberAioEmail(const CAdrMemberAioEmail& src) : CAdrMember() {
  try {
    SetId(src.GetId());
    m_name = src.m_name;
    m_emailAddress = src.m_emailAddress;
    m_modified = src.m_modified;
  } catch (int) {
  }
}

void CAdrMemberAioEmail::SetId(WORD id) { SetIdInRange(id, ADR_MAX_AIOCONTACT); }

int CAdrMemberAioEmail::FromContact(CAdrMemberAioEmail* dest, const CAdrMemberAioContact* contact) {
  if (dest == nullptr || contact == nullptr) return ADR_ERR_PARAM;
  // A contact without an address gives 1 and leaves `dest` as it was; an ID out of range is thrown
  // by SetId, not returned.
  if (contact->m_emailAddress.empty()) return 1;
  dest->SetId(contact->GetId());
  dest->m_name = contact->GetName();
  dest->m_emailAddress = contact->m_emailAddress;
  dest->m_modified = contact->m_modified;
  return ADR_OK;
}

BOOL CAdrMemberAioEmail::IsEqual(const CAdrMemberAioEmail* other) const {
  if (other == nullptr) return FALSE;
  if (other == this) return TRUE;
  // The modified flag is left out, so views differing only there are equal.
  return m_id == other->m_id && m_name == other->m_name && m_emailAddress == other->m_emailAddress;
}
