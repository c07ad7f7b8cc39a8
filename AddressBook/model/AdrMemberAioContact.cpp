/*
 * Copies and compares machine contacts and merges the edited fax and e-mail views back into them.
 * Copying and merging set the ID first, so a refused number throws before another field changes.
 */
#include "AddressBook/model/AdrMemberAioContact.h"

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrMemberAioEmail.h"
#include "AddressBook/model/AdrMemberAioFax.h"

CAdrMemberAioContact::CAdrMemberAioContact(const CAdrMemberAioContact& src) : CAdrMember() {
  try {
    // A source with a name but ID 0 makes SetId throw at once, so the copy stays at its defaults,
    // without the name.
    CopyFrom(&src);
  } catch (int) {
  }
}

void CAdrMemberAioContact::SetId(WORD id) { SetIdInRange(id, ADR_MAX_AIOCONTACT); }

void CAdrMemberAioContact::CopyFrom(const CAdrMemberAioContact* src) {
  if (src == nullptr) ThrowAdrParam();
  if (IsEqual(src)) return;
  SetId(src->GetId());
  m_name = src->m_name;
  m_indexKey = src->m_indexKey;
  m_favorite = src->m_favorite;
  m_faxNumber = src->m_faxNumber;
  m_emailAddress = src->m_emailAddress;
  m_modified = src->m_modified;
}

BOOL CAdrMemberAioContact::IsEqual(const CAdrMemberAioContact* other) const {
  if (other == nullptr) return FALSE;
  return m_id == other->m_id && m_name == other->m_name && m_indexKey == other->m_indexKey &&
         m_favorite == other->m_favorite && m_faxNumber == other->m_faxNumber &&
         m_emailAddress == other->m_emailAddress;
}

void CAdrMemberAioContact::MergeAioFax(const CAdrMemberAioFax* fax) {
  if (fax == nullptr) ThrowAdrParam();
  SetId(fax->GetId());
  m_name = fax->GetName();
  m_faxNumber = fax->m_faxNumber;
  // Assigned rather than combined: a view with flag 0 clears a flag the contact already had.
  m_modified = fax->m_modified;
}

void CAdrMemberAioContact::MergeAioEmail(const CAdrMemberAioEmail* email) {
  if (email == nullptr) ThrowAdrParam();
  SetId(email->GetId());
  m_name = email->GetName();
  m_emailAddress = email->m_emailAddress;
  m_modified = email->m_modified;
}
